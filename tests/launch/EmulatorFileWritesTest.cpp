/*
 * Checks how emulator settings files are found and written. Profile path tokens and environment
 * folders resolve to a path, and refusal rules decide which files may be touched. Entries whose
 * values hold line breaks are taken out before writing. Writes outside the emulator's folder are
 * asked about once per profile and path. The helper WrittenAtOnceAsOneByOne is the shared
 * yardstick: it writes the same entries once through clsCfgWriter, one call per entry, and once
 * through WriteEmulatorFile, then demands identical bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "launch/modEmulatorFileWrites.h"
#include "shell/clsCfgWriter.h"
#include "shell/modPrivateProfile.h"

namespace zd {
namespace {

using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

TEST(ConfigPaths, TokensInAnyCaseAndRelativePaths) {
  // Each folder ends in a slash and a token is replaced by plain text, so what follows a token is
  // appended directly with no separator added.
  const ConfigPathFolders folders{"/opt/emu/", "/home/ann/", "/home/ann/.config/"};
  struct Case {
    std::string configPath;
    std::string path;
  };
  // Tokens match in any case. A path with no token and no leading slash is taken relative to the
  // emulator folder, and an unknown token stays as text, so it gets that prefix too. Nothing is
  // normalised: "%EmuPath%cfg/%EMUPATH%x" becomes "/opt/emu/cfg//opt/emu/x", with the double slash
  // kept.
  const Case cases[] = {
      {"%emupath%emu.cfg", "/opt/emu/emu.cfg"},
      {"%EmuPath%cfg/%EMUPATH%x", "/opt/emu/cfg//opt/emu/x"},
      {"%home%.fceux/fceux.cfg", "/home/ann/.fceux/fceux.cfg"},
      {"%Config%mupen64plus/mupen64plus.cfg", "/home/ann/.config/mupen64plus/mupen64plus.cfg"},
      {"emu.ini", "/opt/emu/emu.ini"},
      {"/etc/emu.ini", "/etc/emu.ini"},
      {"%unknown%x", "/opt/emu/%unknown%x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configPath);
    EXPECT_EQ(ResolveConfigPath(c.configPath, folders), c.path);
  }
}

TEST(ConfigPaths, TheConfigFolderFollowsXdgConfigHome) {
  // HOME is kept so it can be set back at the end; only configHome reads XDG_CONFIG_HOME.
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  setenv("HOME", "/home/ann", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  // With XDG_CONFIG_HOME set, configHome is its value plus a slash ("/cfg" gives "/cfg/"). Without
  // it, configHome is HOME plus ".config/".
  EXPECT_EQ(CurrentConfigPathFolders("/e").configHome, "/cfg/");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CurrentConfigPathFolders("/e").configHome, "/home/ann/.config/");
  EXPECT_EQ(CurrentConfigPathFolders("/e").home, "/home/ann/");
  // The emulator folder also gets a trailing slash: "/e" gives "/e/".
  EXPECT_EQ(CurrentConfigPathFolders("/e").emulatorFolder, "/e/");
  setenv("HOME", home.c_str(), 1);
}

TEST(EmulatorFiles, WhatIsNeverWritten) {
  test::TempDir dir;
  fs::create_directories(dir.File("emu/cfg"));
  WriteFile(dir.File("emu/emu.cfg"), "x=1\n");
  WriteFile(dir.File("secret.cfg"), "x=1\n");
  // "emu/up" links back to the parent, so "emu/up/secret.cfg" names a file that lies outside "emu"
  // although its text does not show it.
  fs::create_symlink(dir.File("emu/.."), dir.File("emu/up"));
  struct Case {
    std::string path;
    bool refused;
    bool missing;
  };
  // Refusal looks at the text and at existence. Any ".." part is refused, even "cfg/../emu.cfg",
  // which leads back to an allowed file. A folder counts as missing, like an absent file. The link
  // path is not refused here; only IsInsideFolder catches it.
  const Case cases[] = {
      {dir.File("emu/emu.cfg"), false, false},
      {dir.File("emu/cfg/../emu.cfg"), true, false},
      {dir.File("emu/../secret.cfg"), true, false},
      {dir.File("emu/missing.cfg"), true, true},
      {dir.File("emu/cfg"), true, true},
      {dir.File("emu/up/secret.cfg"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FileRefusal refusal = EmulatorFileRefusal(c.path);
    // A refusal is read as a non-empty text; the missing flag is separate and is set only when the
    // target is absent or is not a file.
    EXPECT_EQ(!refusal.text.empty(), c.refused) << refusal.text;
    EXPECT_EQ(refusal.missing, c.missing);
  }
  EXPECT_EQ(EmulatorFileRefusal(dir.File("emu/missing.cfg")).text,
            dir.File("emu/missing.cfg") + " does not exist, so nothing is written into it.");
  // "/a/../b" does not exist, yet the ".." message is the one given, so the ".." rule wins over
  // the missing rule.
  EXPECT_EQ(EmulatorFileRefusal("/a/../b").text,
            "The path /a/../b holds \"..\", so nothing is written into it.");
  // A link that leads out of the folder does not count as inside it.
  EXPECT_TRUE(IsInsideFolder(dir.File("emu/emu.cfg"), dir.File("emu")));
  // IsInsideFolder follows the link, which is why it rejects this path even though
  // EmulatorFileRefusal let it through.
  EXPECT_FALSE(IsInsideFolder(dir.File("emu/up/secret.cfg"), dir.File("emu")));
  EXPECT_FALSE(IsInsideFolder(dir.File("secret.cfg"), dir.File("emu")));
}

TEST(EmulatorFiles, ValuesWithLineBreaksAreTakenOutAndNamed) {
  // An entry holds field name, section, key and value, in that order; refusal messages name the
  // field.
  std::vector<EmulatorFileEntry> entries{{"chkA", "S", "A", "1"},
                                         {"txtB", "S", "B", "x\ny"},
                                         {"txtC", "S", "C", "x\ry"},
                                         {"txtD", "S", "D", std::string("x\0y", 3)},
                                         {"txtE", "S", "E", "ok"}};
  // Entries are removed from the vector in place and the rest keep their order. There is one
  // message per removed entry, in entry order.
  std::vector<std::string> refusals = TakeMultiLineEntries(entries, "/e/emu.cfg");
  EXPECT_EQ(entries,
            (std::vector<EmulatorFileEntry>{{"chkA", "S", "A", "1"}, {"txtE", "S", "E", "ok"}}));
  // Three refusals: line feed in txtB, carriage return in txtC and NUL in txtD; the NUL value is
  // built with an explicit length so the byte survives.
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0],
            "The value of txtB holds a line break, which would add lines to /e/emu.cfg; it is not "
            "written.");
}

// Writes the entries into one copy of the file all at once and into another one by one through
// the settings writer, each write reading and replacing the file; expects the same bytes in both
// and gives them.
std::string WrittenAtOnceAsOneByOne(int style, const std::string& before,
                                    const std::vector<EmulatorFileEntry>& entries) {
  test::TempDir dir;
  const std::string oneByOne = dir.File("one.cfg");
  const std::string atOnce = dir.File("all.cfg");
  WriteFile(oneByOne, before);
  WriteFile(atOnce, before);
  test::ScriptedHost host;
  AppState state(host);
  // A new writer per entry re-reads the file each time, so every write sees what the previous one
  // left.
  for (const EmulatorFileEntry& entry : entries) {
    clsCfgWriter writer(state);
    writer.FileName = oneByOne;
    writer.ConfigType = style;
    writer.Header = entry.section;
    writer.KeyName = entry.key;
    writer.KeyData = entry.value;
    EXPECT_TRUE(writer.WriteData());
  }
  // This copy starts from the same bytes but is written in one call, independently of the other
  // copy.
  WriteEmulatorFile(state, atOnce, style, entries);
  EXPECT_EQ(ReadFile(atOnce), ReadFile(oneByOne));
  // The bytes are returned so callers can check that something actually changed.
  return ReadFile(atOnce);
}

// Writing all entries at once leaves the bytes that writing them one by one leaves.
TEST(EmulatorFiles, OneReplaceGivesTheBytesOfWriteByWrite) {
  struct Case {
    const char* name;
    int style;
    std::string before;
  };
  const Case cases[] = {
      {"INI with CR LF", kCfgStyleIni, "; emu\r\n[Video]\r\nFullscreen=0\r\n\r\n[Core]\r\nA=1\r\n"},
      {"INI in Windows-1252", kCfgStyleIni, "[Video]\nName=Caf\xE9\n"},
      {"flat", kCfgStyleFlat, "SDL.Fullscreen = 0\nSDL.Sound = 1\n"},
      {"flat without a last line break", kCfgStyleFlat, "a = 1"},
      {"options", kCfgStyleOptions, "[Video]\r\n-fullscreen\r\n-width 640\r\n"},
      {"options, removing", kCfgStyleRemoveOption, "[Video]\n-fullscreen\n-width 640\n[Sound]\n"},
  };
  // Fullscreen is written twice, "1" then "", so overwriting a key just written is compared as
  // well. "g" has an empty section for the flat style's dotted keys.
  const std::vector<EmulatorFileEntry> entries{
      {"a", "Video", "Fullscreen", "1"},
      {"b", "Video", "width", "800"},
      {"c", "Sound", "Rate", "44100"},
      {"d", "New", "Key", "caf\xC3\xA9"},
      {"e", "Video", "Name", "\xE2\x82\xAC uro"},
      {"f", "Video", "Fullscreen", ""},
      {"g", "", "SDL.Sound", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this check, two writers that both did nothing would also pass the comparison.
    EXPECT_NE(WrittenAtOnceAsOneByOne(c.style, c.before, entries), c.before);
  }
}

// The INI files launches write into, each with entries that reach what its lines hold.
TEST(EmulatorFiles, IniEntriesAtOnceGiveTheBytesOfWriteByWrite) {
  using Entries = std::vector<EmulatorFileEntry>;
  struct Case {
    const char* name;
    std::string before;
    Entries entries;
  };
  // The cases cover line endings (CR LF, LF, lone CR and mixed), names that differ only in case,
  // duplicate sections and keys, keys that look like section lines or hold line breaks, a missing
  // last line break, an empty file, and Windows-1252 versus UTF-8 bytes.
  const Case cases[] = {
      {"comments and blank lines, CR LF",
       "; emulator settings\r\n\r\n[Video]\r\n; the mode\r\nFullscreen=0\r\n\r\n[Core]\r\n"
       "A = 1 \r\n\r\n\r\n",
       {{"a", "video", "FULLSCREEN", "1"},
        {"b", "Video", "Width", "800"},
        {"c", "Core", "a", " 2 "},
        {"d", "Core", "B", "3"},
        {"e", "Sound", "Rate", "44100"},
        {"f", "Sound", "Rate", "48000"}}},
      {"duplicate sections and keys, LF",
       "[A]\nk=1\nk=2\n[B]\nk=3\n[a]\nk=4\nm=5\n",
       {{"a", "A", "k", "9"}, {"b", "A", "m", "8"}, {"c", "b", "K", "7"}, {"d", "A", "K", "6"}}},
      {"no sections, no last line break",
       "top=1\nnext=2",
       {{"a", "S", "k", "1"}, {"b", "S", "j", "2"}, {"c", "T", "k", "3"}}},
      {"empty", "", {{"a", "S", "k", "1"}, {"b", "S", "k", "2"}, {"c", "R", "x", ""}}},
      {"last section without a last line break",
       "[A]\r\nk=1\r\n[B]\r\nk=2",
       {{"a", "B", "j", "3"}, {"b", "B", "i", "4"}, {"c", "A", "j", "5"}}},
      {"CR alone ends the lines",
       "[A]\rk=1\r[B]\rk=2\r",
       {{"a", "A", "j", "3"}, {"b", "C", "k", "4"}, {"c", "B", "k", "5"}}},
      {"CR LF first, then LF alone",
       "[A]\r\nk=1\n[B]\nk=2\n",
       {{"a", "A", "j", "3"}, {"b", "C", "k", "4"}}},
      {"names with blanks, comments after the bracket and accented capitals",
       "[ Video ] ; main\n\tMode\t=\t1\n[CAF\xC3\x89]\nx=1\n",
       {{"a", "Video", "Mode", "2"},
        {"b", "caf\xC3\xA9", "X", "2"},
        {"c", "Caf\xC3\xA9", "y", "3"}}},
      {"a key that reads as a section line, then a write into it",
       "[S]\nk=1\n[Z]\nz=1\n",
       {{"a", "S", "[T]", "1"}, {"b", "T", "k", "2"}, {"c", "S", "j", "3"}, {"d", "Z", "z", "4"}}},
      {"a key holding a line break",
       "[S]\nk=1\n[Z]\nz=1\n",
       {{"a", "S", "[U]\nk", "1"}, {"b", "U", "k", "2"}, {"c", "Z", "[V]\r", "3"}}},
      {"Windows-1252 whose last byte that is not UTF-8 is written over",
       "[A]\r\nx=\xE9t\xE9\r\n[\xC3\xA9]\r\ny=1\r\n",
       {{"a", "A", "x", "plain"},
        {"b", "\xC3\xA9", "y", "2"},
        {"c", "\xC3\x83\xC2\xA9", "y", "3"}}},
      {"Windows-1252 given a character it has no byte for",
       "[A]\nx=\xE9\n[B]\ny=1\n",
       {{"a", "A", "z", "\xCE\xA9"}, {"b", "B", "y", "\xC3\xA9"}, {"c", "\xC3\x89", "y", "1"}}},
      {"Windows-1252 kept",
       "[Caf\xE9]\nx=1\n",
       {{"a", "caf\xC3\xA9", "x", "\xE2\x82\xAC"}, {"b", "CAF\xC3\x89", "y", "\xC3\xBF"}}},
      {"bytes that are not UTF-8 in values",
       "[A]\nx=1\n",
       {{"a", "A", "x", "\xFF\xC3"}, {"b", "A", "y", "\xE9"}, {"c", "B", "x", "ok"}}},
      {"bytes that are not UTF-8 in names of a Windows-1252 file",
       "[A]\nx=\xE9\n",
       {{"a", "S\xE9", "k", "1"}, {"b", "S\xE9", "k", "2"}, {"c", "A", "k\xFF", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is not used; the helper's own expectation does the comparing.
    WrittenAtOnceAsOneByOne(kCfgStyleIni, c.before, c.entries);
  }
}

TEST(EmulatorFiles, WritingOutsideTheEmulatorsFolderIsAskedOncePerProfileAndPath) {
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state(host);
  // The answer is stored in a settings file under appDir, so it lands in the temporary folder.
  state.appDir = dir.Folder();
  const std::string question =
      "The profile of FCEUX writes options into\n/home/ann/.fceux/fceux.cfg\nAllow this?";
  EXPECT_EQ(AllowWriteQuestion("FCEUX", "/home/ann/.fceux/fceux.cfg"), question);

  host.Answer(kIdNo);
  // The first answer, No, gives false and the second, Yes, gives true; each call asks, so two
  // messages collect.
  EXPECT_FALSE(AllowedToWriteOutside(state, "FCEUX", "/home/ann/.fceux/fceux.cfg"));
  host.Answer(kIdYes);
  EXPECT_TRUE(AllowedToWriteOutside(state, "FCEUX", "/home/ann/.fceux/fceux.cfg"));
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, question);
  EXPECT_EQ(messages[1].style, kMbYesNo | kMbQuestion);

  // Kept: not asked again for that path, asked again for another.
  EXPECT_TRUE(AllowedToWriteOutside(state, "FCEUX", "/home/ann/.fceux/fceux.cfg"));
  // The remembered answer is kept in section "Profile Writes" under the profile name, with the
  // allowed path as its value.
  EXPECT_EQ(GetPrivateProfileString("Profile Writes", "FCEUX", dir.File("Zephyrdeck.ini")),
            "/home/ann/.fceux/fceux.cfg");
  host.Answer(kIdNo);
  EXPECT_FALSE(AllowedToWriteOutside(state, "FCEUX", "/etc/fceux.cfg"));
  // Earlier messages were already taken, so the single message here is the new question for the
  // other path.
  EXPECT_EQ(host.TakeMessages().size(), 1u);
}

}  // namespace
}  // namespace zd
