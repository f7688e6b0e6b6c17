// The first run's offer of the emulators found on this computer, on a made-up system.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeProgramSystem.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "setup/modFirstRun.h"
#include "shell/AppState.h"

namespace zd {
namespace {

using test::FakeProgramSystem;
using test::ScriptedHost;

// A fresh program folder with the shipped profiles of mednafen (seven groups) and mupen64plus.
struct FreshHome {
  // Writes seven mednafen profiles for groups 1 to 7, named mednafen-<group>.htm, each with
  // ParamOrder "%rompath%%rom%". It adds mupen64plus for group 8 and fceux for group 4, neither
  // with a ParamOrder line, then loads the setup tables into state.
  explicit FreshHome(ScriptedHost& host) : state(host) {
    state.appDir = home.Folder();
    std::filesystem::create_directory(home.File("HtmlProfiles"));
    const std::pair<int, const char*> mednafenGroups[] = {
        {1, "Genesis"},   {2, "Game Boy"},       {3, "Master System"}, {4, "NES"},
        {5, "PC Engine"}, {6, "Super Nintendo"}, {7, "Virtual Boy"}};
    for (const auto& [group, name] : mednafenGroups)
      test::WriteFile(home.File("HtmlProfiles/mednafen-" + std::to_string(group) + ".htm"),
                      test::ProfilePage(std::string("Name=Mednafen - ") + name +
                                        "\r\nGroup=" + std::to_string(group) +
                                        "\r\nExeName=mednafen\r\nParamOrder=%rompath%%rom%\r\n"));
    test::WriteFile(home.File("HtmlProfiles/mupen64plus.htm"),
                    test::ProfilePage("Name=Mupen64Plus\r\nGroup=8\r\nExeName=mupen64plus\r\n"));
    test::WriteFile(home.File("HtmlProfiles/fceux.htm"),
                    test::ProfilePage("Name=FCEUX\r\nGroup=4\r\nExeName=fceux\r\n"));
    LoadEmuIndex(state);
  }
  test::TempDir home;
  AppState state;
};

TEST(FirstRun, OffersTheInstalledEmulatorsAndYesHandsThemToSetup) {
  // Only mednafen, mupen64plus and retroarch exist as programs. fceux has a profile but no
  // program, so it must never be offered.
  FakeProgramSystem system;
  const std::string mednafen = system.Program("games/mednafen");
  const std::string mupen = system.Program("path/mupen64plus");
  // RetroArch with Debian's Nestopia core and its .info: offered for the NES.
  const std::string retroarch = system.Program("path/retroarch");
  const std::string nestopia =
      system.File("sys/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so");
  std::filesystem::create_directories(std::filesystem::path(nestopia).parent_path());
  test::WriteFile(nestopia, "core");
  std::filesystem::create_directories(system.File("sys/usr/share/libretro/info"));
  // The core counts because both the .so in the libretro library folder and its .info are present.
  // Its extension list includes nes, the NES group's extension. The display_name becomes the
  // offered name after "RetroArch - ".
  test::WriteFile(system.File("sys/usr/share/libretro/info/nestopia_libretro.info"),
                  "display_name = \"Nintendo - NES / Famicom (Nestopia UE)\"\n"
                  "supported_extensions = \"nes|fds|unf|unif\"\n");
  ScriptedHost host;
  FreshHome fresh(host);

  std::vector<FoundEmulator> handed;
  // Answers are queued before the call that shows the box. Yes makes OfferInstalledEmulators pass
  // the found list to the callback.
  host.Answer(kIdYes);
  OfferInstalledEmulators(fresh.state,
                          [&](const std::vector<FoundEmulator>& found) { handed = found; });
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // A line per system, each emulator with its program.
  EXPECT_EQ(messages[0].text,
            "Zephyrdeck found emulators on this computer:\n\n"
            "Sega Genesis: Mednafen - Genesis (" +
                mednafen +
                ")\n"
                "Nintendo Gameboy: Mednafen - Game Boy (" +
                mednafen +
                ")\n"
                "Sega Master System: Mednafen - Master System (" +
                mednafen +
                ")\n"
                "Nintendo Entertainment System: Mednafen - NES (" +
                mednafen + "), RetroArch - Nintendo - NES / Famicom (Nestopia UE) (" + retroarch +
                ")\n"
                "PC Engine / Turbo Graphix 16: Mednafen - PC Engine (" +
                mednafen +
                ")\n"
                "Super Nintendo Entertainment System: Mednafen - Super Nintendo (" +
                mednafen +
                ")\n"
                "Nintendo Virtual Boy: Mednafen - Virtual Boy (" +
                mednafen +
                ")\n"
                "Nintendo 64: Mupen64Plus (" +
                mupen + ")\n\nSet them up now?");
  EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
  // The nine entries are the seven mednafen groups, Mupen64Plus and the RetroArch core. The core
  // comes last, at index 8, after the profile-based ones.
  ASSERT_EQ(handed.size(), 9u);  // fceux is not installed
  EXPECT_EQ(handed[8].programPath, retroarch);
  EXPECT_EQ(handed[8].group, 4);
  // The core's command loads the core file with -L, both paths quoted, with %params% between them.
  EXPECT_EQ(handed[8].profile.ParamOrder, "-L \"" + nestopia + "\" %params% \"%rompath%%rom%\"");

  // Setup adds them as Auto does: every mednafen group and the N64 get their emulator.
  SetupTables tables = fresh.state.setup;
  // AddFoundEmulators works on a copy of the tables, so nothing is kept until SaveItems. It
  // returns one line per emulator added.
  const std::vector<std::string> lines = AddFoundEmulators(tables, handed);
  ASSERT_EQ(lines.size(), 9u);
  for (int group = 1; group <= 8; ++group) {
    SCOPED_TRACE(group);
    // Group 4's first emulator is Mednafen - NES, not the RetroArch core, so the mednafen check
    // holds for groups 1 to 7.
    const Emulator& emulator = tables.emulatorLists[group].Emulators.at(0);
    EXPECT_EQ(emulator.ProgramPath, group == 8 ? mupen : mednafen);
    EXPECT_FALSE(emulator.ProfilePath.empty());
    // The mupen64plus profile gives no ParamOrder, so it gets "%rompath%%rom% %params%".
    // Mednafen's own order is kept as written.
    EXPECT_EQ(emulator.ParamOrder, group == 8 ? "%rompath%%rom% %params%" : "%rompath%%rom%");
  }
  EXPECT_EQ(tables.emulatorLists[1].Emulators[0].Name, "Mednafen - Genesis");

  // OK keeps them, and the next start offers nothing more.
  SaveItems(fresh.state, tables);
  // Saving and reloading goes through the files, so the groups now hold emulators and the offer is
  // no longer due.
  LoadEmuIndex(fresh.state);
  EXPECT_EQ(fresh.state.setup.emulatorLists[7].Emulators[0].Name, "Mednafen - Virtual Boy");
  EXPECT_FALSE(ShouldOfferInstalledEmulators(fresh.state));
  // The added-emulators message is the header, then each line followed by "\n".
  EXPECT_EQ(AddedEmulatorsMessage({"A", "B"}), "Added the following emulators:\nA\nB\n");
}

TEST(FirstRun, NoIsRememberedAndNothingIsAskedWhenThereIsNothingToOffer) {
  FakeProgramSystem system;
  system.Program("games/mednafen");
  // Counts calls to the setup callback; all four blocks below must leave it at zero.
  int opened = 0;
  auto openSetup = [&](const std::vector<FoundEmulator>&) { ++opened; };
  {
    ScriptedHost host;
    FreshHome fresh(host);
    // No shows one question, skips the callback and marks the offer as declined in this state.
    host.Answer(kIdNo);
    OfferInstalledEmulators(fresh.state, openSetup);
    EXPECT_EQ(host.TakeMessages().size(), 1u);
    EXPECT_FALSE(ShouldOfferInstalledEmulators(fresh.state));
    // Declined: the next start asks nothing.
    OfferInstalledEmulators(fresh.state, openSetup);
    EXPECT_EQ(host.TakeMessages().size(), 0u);
  }
  {
    // A group with an emulator: the user has set up already.
    ScriptedHost host;
    FreshHome fresh(host);
    // Naming the first emulator of any one group is enough to count as already set up, even for
    // group 12, which has no shipped profile here.
    fresh.state.setup.emulatorLists[12].Emulators[0].Name = "Own";
    EXPECT_FALSE(ShouldOfferInstalledEmulators(fresh.state));
    OfferInstalledEmulators(fresh.state, openSetup);
  }
  {
    // No setup dialog to hand them to.
    ScriptedHost host;
    FreshHome fresh(host);
    // A null callback must not be called. The final count covers only openSetup.
    OfferInstalledEmulators(fresh.state, nullptr);
  }
  {
    // Nothing installed.
    std::filesystem::remove(system.File("games/mednafen"));
    ScriptedHost host;
    FreshHome fresh(host);
    EXPECT_TRUE(ShouldOfferInstalledEmulators(fresh.state));
    EXPECT_TRUE(FindInstalledEmulators(fresh.state).empty());
    OfferInstalledEmulators(fresh.state, openSetup);
  }
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace zd
