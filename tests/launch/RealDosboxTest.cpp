// A real MS-DOS program started through a real DOSBox, under an X server of the test's own:
// the program writes the command tail DOSBox gave it into ARGS.TXT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "browser/FileGroups.h"
#include "launch/modLaunchRom.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A tiny MS-DOS program (an MZ executable): it creates ARGS.TXT and writes the command tail
// from its program segment prefix into it.
std::string BuildArgsProgram() {
  const std::string code =
      "\x8C\xC8"          // mov ax,cs
      "\x1E"              // push ds            (the program segment prefix)
      "\x8E\xD8"          // mov ds,ax
      "\xB4\x3C"          // mov ah,3Ch         create file
      "\x31\xC9"          // xor cx,cx
      "\xBA\x27\x00"      // mov dx,name
      "\xCD\x21"          // int 21h
      "\x1F"              // pop ds
      "\x89\xC3"          // mov bx,ax
      "\xB4\x40"          // mov ah,40h         write
      "\x30\xED"          // xor ch,ch
      "\x8A\x0E\x80\x00"  // mov cl,[80h]       the tail's length
      "\xBA\x81\x00"      // mov dx,81h         the tail
      "\xCD\x21"          // int 21h
      "\xB4\x3E"          // mov ah,3Eh         close
      "\xCD\x21"          // int 21h
      "\xB8\x00\x4C"      // mov ax,4C00h       exit 0
      "\xCD\x21"          // int 21h
      "ARGS.TXT\0"s;
  std::string header(64, '\0');
  const size_t size = header.size() + code.size();
  auto put16 = [&header](size_t offset, unsigned value) {
    header[offset] = static_cast<char>(value & 0xFF);
    header[offset + 1] = static_cast<char>(value >> 8);
  };
  header[0] = 'M';
  header[1] = 'Z';
  put16(2, size % 512);
  put16(4, (size + 511) / 512);
  put16(8, 4);        // header paragraphs
  put16(10, 0x40);    // least memory after the program
  put16(12, 0xFFFF);  // most memory
  put16(14, 0x10);    // stack segment
  put16(16, 0x100);   // stack pointer
  put16(24, 0x40);    // relocation table (empty)
  // MS-DOS programs of old carry data in these header bytes; Windows programs leave them 0.
  const std::string mark = "Zephyrdeck DOS test prog.!";
  header.replace(34, mark.size(), mark);
  return header + code;
}

TEST(RealDosboxTest, AnMsDosEmulatorGetsTheRomAsDriveDAndItsShortNameInCapitals) {
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();
  ASSERT_FALSE(test::CommandOutput("command -v dosbox").empty())
      << "DOSBox is not installed (Debian package dosbox)";
  test::TempDir dir;
  const std::string emulatorFolder = dir.Folder() + "dos emu \xc3\xa9/";
  const std::string romFolder = dir.Folder() + "my roms/";
  fs::create_directories(emulatorFolder);
  fs::create_directories(romFolder);
  fs::create_directories(dir.Folder() + "home/.dosbox");
  test::WriteFile(emulatorFolder + "ARGS.EXE", BuildArgsProgram());
  test::WriteFile(romFolder + "game.bin", std::string(256, 'g'));

  test::ScriptedHost host;
  AppState state(host);
  state.appDir = dir.Folder() + "zd/";
  fs::create_directories(state.appDir);
  state.setup.groups = BuiltInGroupTable();
  state.setup.emulatorLists.resize(kMinEmulatorLists);
  state.setup.emulatorLists[kGroupGenesis].Emulators = {
      {"Args", emulatorFolder + "ARGS.EXE", "ARGS.EXE", "%rompath% %rom%", ""}};
  state.currentFolder = romFolder;
  state.currentItem = {kGroupGenesis, 0, -1, "game.bin", "Game"};
  LaunchHooks hooks;
  hooks.wait = [](int) {};

  const test::ScopedEnvironment display("DISPLAY", x.Display().c_str());
  const test::ScopedEnvironment home("HOME", (dir.Folder() + "home").c_str());
  const test::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
  // DOSBox's SDL 1.2 now and then fails to open a display that is there ("Couldn't open X11
  // display"); it is tried again, and at last without a window.
  std::optional<test::ScopedEnvironment> noWindow;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (attempt == 3) noWindow.emplace("SDL_VIDEODRIVER", "dummy");
    const LaunchOutcome outcome = LaunchRom(state, hooks);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.end.exitStatus, 0);
    if (fs::exists(emulatorFolder + "ARGS.TXT")) break;
    const std::string log = test::ReadFile(state.appDir + "Launch/emulator.log");
    ASSERT_NE(log.find("Couldn't open X11 display"), std::string::npos) << log;
  }
  EXPECT_EQ(test::ReadFile(emulatorFolder + "ARGS.TXT"), " D:\\ GAME.BIN");
  EXPECT_TRUE(host.TakeMessages().empty());
}

}  // namespace
}  // namespace zd
