/*
 * Table-driven checks for BuildLaunchCommand and KindOfProgram. Each LaunchCase row passes
 * LaunchInputs and a ProgramKind to BuildLaunchCommand, together with a stub program finder that
 * records which runner names it was asked for. The row then checks either the LaunchCommand field
 * by field, or a LaunchRefusal whose message must be valid UTF-8 and contain every listed name.
 * Dos, DosArguments and DosCommand build the MS-DOS rows and the runner command lines they expect,
 * and each With helper changes one input. A second table writes header bytes to a temporary file
 * and checks the kind that KindOfProgram reads back.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "launch/modLaunchCommand.h"
#include "shell/TextEncoding.h"

namespace zd {
namespace {

using Words = std::vector<std::string>;

// One row of the table: the inputs, the program kind, and either the expected command or the names
// a refusal must contain.
struct LaunchCase {
  const char* what;
  LaunchInputs inputs;
  ProgramKind kind;
  // The expected command; or, when `refusalNames` is not empty, a refusal naming all of them.
  LaunchCommand expected;
  // When non-empty, the row expects a LaunchRefusal, and `expected` is left default-constructed
  // and never read.
  Words refusalNames = {};
  // Runner names for which the stub finder in the loop returns an empty string, as if they were
  // not installed.
  Words missingRunners = {};
};

// Both folders end in '/', because the expected paths join a file name straight onto them, as in
// "/home/ann/roms/" + "Super Mario World.smc".
const std::string kDosEmu = "/home/ann/dos/nesticle/";
const std::string kRoms = "/home/ann/roms/";

// Positional LaunchInputs for an MS-DOS emulator in kDosEmu with roms in kRoms, not forced to full
// screen; paramOrder defaults to the rom path, a blank, then the parameters.
LaunchInputs Dos(const std::string& romName, const std::string& params = "",
                 const std::string& paramOrder = "%rompath%%rom% %params%") {
  return {kDosEmu, "nesticle.exe", paramOrder, kRoms, romName, params, false};
}

// Arguments the runner is expected to get: no autoexec, drive C: mounted on the emulator folder,
// D: on the rom folder, a switch to C:, the program line, then EXIT.
Words DosArguments(const std::string& programLine) {
  return {"-noautoexec",
          "-c",
          "MOUNT C \"" + kDosEmu + "\"",
          "-c",
          "MOUNT D \"" + kRoms + "\"",
          "-c",
          "C:",
          "-c",
          programLine,
          "-c",
          "EXIT"};
}

// The expected command runs in the emulator's folder; its program is "/usr/bin/dosbox" because the
// stub finder in the loop prefixes found names with "/usr/bin/".
LaunchCommand DosCommand(const std::string& programLine) {
  return {kDosEmu, "/usr/bin/dosbox", DosArguments(programLine), "dosbox"};
}

LaunchInputs WithExclusive(LaunchInputs inputs) {
  inputs.forceExclusive = true;
  return inputs;
}

LaunchInputs WithFolders(LaunchInputs inputs, const std::string& emulatorFolder,
                         const std::string& romFolder) {
  inputs.emulatorFolder = emulatorFolder;
  inputs.romFolder = romFolder;
  return inputs;
}

LaunchInputs WithExe(LaunchInputs inputs, const std::string& exeName) {
  inputs.exeName = exeName;
  return inputs;
}

TEST(BuildLaunchCommand, NativeMsDosAndWindowsPrograms) {
  const std::string tail126(126 - 13, 'x');  // after "D:\MARIO.NES "
  const LaunchCase cases[] = {
      {"native, normal mode",
       {"/home/ann/emu/snes9x/", "snes9x", "%rompath%%rom% %params%", kRoms,
        "Super Mario World.smc", "-fullscreen ", false},
       ProgramKind::Native,
       {"/home/ann/emu/snes9x/",
        "/home/ann/emu/snes9x/snes9x",
        {"/home/ann/roms/Super Mario World.smc", "-fullscreen"},
        ""}},
      {"native, Mame mode",
       {"/usr/games/", "mame", "%rompath%%rom% %params%", "", "sf2", " ", false},
       ProgramKind::Native,
       {"/usr/games/", "/usr/games/mame", {"sf2"}, ""},
       {},
       {"dosbox", "wine"}},
      {"native, bytes of the rom name kept",
       {"/e/", "emu", "-cart %rompath%%rom%", kRoms, "Pok\xe9mon;$(x).gb", "", false},
       ProgramKind::Native,
       {"/e/", "/e/emu", {"-cart", "/home/ann/roms/Pok\xe9mon;$(x).gb"}, ""}},
      {"MS-DOS", Dos("mario.nes", "-x "), ProgramKind::MsDos,
       DosCommand("NESTICLE.EXE D:\\MARIO.NES -x")},
      {"MS-DOS in full screen",
       WithExclusive(Dos("mario.nes")),
       ProgramKind::MsDos,
       {kDosEmu,
        "/usr/bin/dosbox",
        {"-noautoexec", "-fullscreen", "-c", "MOUNT C \"" + kDosEmu + "\"", "-c",
         "MOUNT D \"" + kRoms + "\"", "-c", "C:", "-c", "NESTICLE.EXE D:\\MARIO.NES", "-c", "EXIT"},
        "dosbox"}},
      {"MS-DOS, folders with blanks and names DOS allows",
       WithFolders(Dos("m_r-(2)!.n~s", "\"-a b\" "), "/home/ann/My Games/", "/mnt/My Roms/"),
       ProgramKind::MsDos,
       {"/home/ann/My Games/",
        "/usr/bin/dosbox",
        {"-noautoexec", "-c", "MOUNT C \"/home/ann/My Games/\"", "-c", "MOUNT D \"/mnt/My Roms/\"",
         "-c", "C:", "-c", "NESTICLE.EXE D:\\M_R-(2)!.N~S -a b", "-c", "EXIT"},
        "dosbox"}},
      {"MS-DOS, Mame mode: no rom folder",
       WithFolders(Dos("sf2", "", "%rompath%%rom%"), kDosEmu, ""),
       ProgramKind::MsDos,
       {kDosEmu,
        "/usr/bin/dosbox",
        {"-noautoexec", "-c", "MOUNT C \"" + kDosEmu + "\"", "-c", "C:", "-c", "NESTICLE.EXE SF2",
         "-c", "EXIT"},
        "dosbox"}},
      {"MS-DOS without parameters", Dos("mario.nes", " ", ""), ProgramKind::MsDos,
       DosCommand("NESTICLE.EXE")},
      {"MS-DOS, tail of 126 characters", Dos("mario.nes", tail126), ProgramKind::MsDos,
       DosCommand("NESTICLE.EXE D:\\MARIO.NES " + tail126)},
      {"MS-DOS, tail of 127 characters",
       Dos("mario.nes", tail126 + "y"),
       ProgramKind::MsDos,
       {},
       {"NESTICLE.EXE", "127", "126"}},
      {"MS-DOS, long rom name",
       Dos("Super Mario World.smc"),
       ProgramKind::MsDos,
       {},
       {"/home/ann/roms/Super Mario World.smc", "nesticle.exe"}},
      {"MS-DOS, rom base of 9", Dos("marioland.nes"), ProgramKind::MsDos, {}, {"marioland.nes"}},
      {"MS-DOS, extension of 4", Dos("mario.snes"), ProgramKind::MsDos, {}, {"mario.snes"}},
      {"MS-DOS, two dots", Dos("a.b.nes"), ProgramKind::MsDos, {}, {"a.b.nes"}},
      {"MS-DOS, trailing dot", Dos("mario."), ProgramKind::MsDos, {}, {"mario."}},
      {"MS-DOS, leading dot", Dos(".nes"), ProgramKind::MsDos, {}, {".nes"}},
      {"MS-DOS, blank in a short name", Dos("a b.nes"), ProgramKind::MsDos, {}, {"a b.nes"}},
      {"MS-DOS, percent sign in the rom name", Dos("50%.nes"), ProgramKind::MsDos, {}, {"50%.nes"}},
      {"MS-DOS, quote in the rom name", Dos("a\"b.nes"), ProgramKind::MsDos, {}, {"a\"b.nes"}},
      {"MS-DOS, UTF-8 rom name", Dos("poké.gb"), ProgramKind::MsDos, {}, {"poké.gb"}},
      {"MS-DOS, rom name not UTF-8", Dos("pok\xe9.gb"), ProgramKind::MsDos, {}, {"poké.gb"}},
      {"MS-DOS, long program name",
       WithExe(Dos("mario.nes"), "Nesticle Pro.exe"),
       ProgramKind::MsDos,
       {},
       {"/home/ann/dos/nesticle/Nesticle Pro.exe"}},
      {"MS-DOS, quote in the emulator folder",
       WithFolders(Dos("mario.nes"), "/home/ann/\"dos\"/", kRoms),
       ProgramKind::MsDos,
       {},
       {"/home/ann/\"dos\"/"}},
      {"MS-DOS, quote in the rom folder",
       WithFolders(Dos("mario.nes"), kDosEmu, "/r/a\"b/"),
       ProgramKind::MsDos,
       {},
       {"/r/a\"b/"}},
      {"MS-DOS, percent sign in a folder",
       WithFolders(Dos("mario.nes"), kDosEmu, "/r/100%/"),
       ProgramKind::MsDos,
       {},
       {"/r/100%/"}},
      {"MS-DOS, percent sign in the parameters",
       Dos("mario.nes", "-vol 50% "),
       ProgramKind::MsDos,
       {},
       {"NESTICLE.EXE", "%"}},
      {"MS-DOS without dosbox",
       Dos("mario.nes"),
       ProgramKind::MsDos,
       {},
       {"/home/ann/dos/nesticle/nesticle.exe", "\"dosbox\""},
       {"dosbox"}},
      {"Windows",
       {"/home/ann/win/kega/", "Fusion.exe", "%rompath%%rom% %params%", kRoms, "Sonic 2.bin",
        "-gen ", false},
       ProgramKind::Windows,
       {"/home/ann/win/kega/",
        "/usr/bin/wine",
        {"/home/ann/win/kega/Fusion.exe", "Z:\\home\\ann\\roms\\Sonic 2.bin", "-gen"},
        "wine"}},
      {"Windows, Mame mode",
       {"/home/ann/win/mame/", "mame.exe", "%rompath%%rom%", "", "sf2", " ", false},
       ProgramKind::Windows,
       {"/home/ann/win/mame/", "/usr/bin/wine", {"/home/ann/win/mame/mame.exe", "sf2"}, "wine"}},
      {"Windows without wine",
       {"/home/ann/win/kega/", "Fusion.exe", "%rom%", kRoms, "s.bin", "", false},
       ProgramKind::Windows,
       {},
       {"/home/ann/win/kega/Fusion.exe", "\"wine\""},
       {"wine"}},
  };
  // For every row, the finder must be asked only for the runner that the kind needs, whether the
  // plan succeeds or is refused.
  for (const LaunchCase& row : cases) {
    SCOPED_TRACE(row.what);
    Words asked;
    // Stub finder: it records each name asked for, then returns "" for a name listed in
    // missingRunners and "/usr/bin/<name>" otherwise.
    auto findProgram = [&](const std::string& name) {
      asked.push_back(name);
      for (const std::string& missing : row.missingRunners)
        if (missing == name) return std::string();
      return "/usr/bin/" + name;
    };
    LaunchPlan plan = BuildLaunchCommand(row.inputs, row.kind, findProgram);
    if (row.refusalNames.empty()) {
      // On failure this prints the refusal's message, so an unexpected refusal shows why it
      // happened.
      ASSERT_TRUE(std::holds_alternative<LaunchCommand>(plan))
          << std::get<LaunchRefusal>(plan).message;
      const LaunchCommand& command = std::get<LaunchCommand>(plan);
      EXPECT_EQ(command.folder, row.expected.folder);
      EXPECT_EQ(command.program, row.expected.program);
      EXPECT_EQ(command.arguments, row.expected.arguments);
      EXPECT_EQ(command.runner, row.expected.runner);
    } else {
      ASSERT_TRUE(std::holds_alternative<LaunchRefusal>(plan));
      const std::string& message = std::get<LaunchRefusal>(plan).message;
      // The message must stay valid UTF-8 even when the rom name given was not, as in the "rom
      // name not UTF-8" row.
      EXPECT_TRUE(IsValidUtf8(message)) << message;
      // Each listed name is searched for as a substring, so a row can check a number such as "127"
      // or a quoted runner name like "\"dosbox\"" without fixing the rest of the wording.
      for (const std::string& name : row.refusalNames)
        EXPECT_NE(message.find(name), std::string::npos) << name << " in: " << message;
    }
    // Only the runner the kind needs is looked for.
    Words expectedAsked;
    if (row.kind == ProgramKind::MsDos) expectedAsked = {"dosbox"};
    if (row.kind == ProgramKind::Windows) expectedAsked = {"wine"};
    EXPECT_EQ(asked, expectedAsked);
  }
}

// Pads the signature with zero bytes up to `size` and then sets one byte to 1. A nonZeroAt of 0
// means no byte is set, since offset 0 belongs to the signature. `size` must not be smaller than
// the signature.
std::string Header(const std::string& signature, size_t size, size_t nonZeroAt = 0) {
  std::string bytes = signature + std::string(size - signature.size(), '\0');
  if (nonZeroAt != 0) bytes[nonZeroAt] = '\x01';
  return bytes;
}

TEST(KindOfProgram, ReadsTheProgramsHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    ProgramKind expected;
  };
  // The rows bracket the offsets whose data marks an MS-DOS program. A single non-zero byte at 34
  // or at 59 counts as MS-DOS, while one at 33 or at 60, or none at all, counts as Windows. Both
  // "MZ" and "ZM" are accepted, but lower-case "mz" is not, and neither are files shorter than the
  // two-byte signature.
  const Case cases[] = {
      {"MZ with data at offset 34", Header("MZ", 64, 34), ProgramKind::MsDos},
      {"MZ with data at offset 59", Header("MZ", 64, 59), ProgramKind::MsDos},
      {"ZM with data in the DOS area", Header("ZM", 64, 40), ProgramKind::MsDos},
      {"MZ with zeros there (a Windows program)",
       Header("MZ", 64) + std::string("\x40\0\0\0PE\0\0", 8) + std::string(40, '\x90'),
       ProgramKind::Windows},
      {"MZ with data only at offset 33", Header("MZ", 64, 33), ProgramKind::Windows},
      {"MZ with data only at offset 60", Header("MZ", 64, 60), ProgramKind::Windows},
      {"ZM with zeros there", Header("ZM", 64), ProgramKind::Windows},
      {"MZ and nothing else", "MZ", ProgramKind::Windows},
      {"lower-case mz", Header("mz", 64, 40), ProgramKind::Native},
      {"ELF",
       "\x7f"
       "ELF\x02\x01\x01" +
           std::string(58, '\x01'),
       ProgramKind::Native},
      {"script", "#!/bin/sh\nexec snes9x \"$@\"\n", ProgramKind::Native},
      {"one byte", "M", ProgramKind::Native},
      {"empty file", "", ProgramKind::Native},
  };
  // Every row overwrites the same file "program" inside one temporary folder.
  test::TempDir folder;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    std::string path = folder.File("program");
    test::WriteFile(path, row.bytes);
    EXPECT_EQ(KindOfProgram(path), row.expected);
  }
  // A missing path and a folder are both read as Native rather than reported.
  EXPECT_EQ(KindOfProgram(folder.File("missing")), ProgramKind::Native);
  EXPECT_EQ(KindOfProgram(folder.Folder()), ProgramKind::Native);
}

}  // namespace
}  // namespace zd
