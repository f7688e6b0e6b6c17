// zdtool discover on made-up machines: each layout of installs against the lines it prints,
// and --save storing what was found as Auto and OK would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "DataFolders.h"
#include "RunZdtool.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "emulators/modSetupFiles.h"

namespace zd {
namespace {

using test::TempDir;

// A program folder with three shipped profiles and the shipped rules, on a machine whose
// system lies below "sys/", whose home is "home/" and whose PATH is "path/" and
// "sys/snap/bin/". Its programs leave a mark if anything runs them.
class DiscoverMachine {
 public:
  // Builds the whole machine inside one temporary tree. The app folder gets copies of the shipped
  // profile pages and rules from the source data folder. PATH, the program folders, the discovery
  // root and HOME are then pointed into the tree.
  DiscoverMachine() {
    for (const char* folder :
         {"app/HtmlProfiles", "app/Data", "sys/snap/bin", "home", "path", "games"})
      std::filesystem::create_directories(tree_.File(folder));
    for (const char* page : {"fceux.htm", "mame.htm", "retroarch.htm", "profiles.css"})
      std::filesystem::copy_file(std::string(ZD_SOURCE_DATA_DIR) + "/HtmlProfiles/" + page,
                                 tree_.File(std::string("app/HtmlProfiles/") + page));
    std::filesystem::copy_file(std::string(ZD_SOURCE_DATA_DIR) + "/Data/ProgramRules.ini",
                               tree_.File("app/Data/ProgramRules.ini"));
    // PATH names only the tree's own "path" and "sys/snap/bin", so a program found through PATH
    // can only be one a row placed there.
    path_.emplace("PATH", (tree_.File("path") + ":" + tree_.File("sys/snap/bin")).c_str());
    common_.emplace("ZEPHYRDECK_PROGRAM_FOLDERS", tree_.File("games").c_str());
    root_.emplace("ZEPHYRDECK_DISCOVERY_ROOT", tree_.File("sys").c_str());
    home_.emplace("HOME", tree_.File("home").c_str());
  }
  // Creates missing parent folders first, so a row can place a file at any depth, then writes the
  // bytes and sets the mode: 0644 for data such as cores and info files, 0755 for a program.
  void Place(const std::string& relative, const std::string& bytes, mode_t mode) const {
    const std::string path = tree_.File(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test::WriteFile(path, bytes);
    ::chmod(path.c_str(), mode);
  }
  // Each program is a shell script that only creates "ran" in the tree, so AnythingRan tells
  // whether discovery executed anything it found.
  void Program(const std::string& relative) const {
    Place(relative, "#!/bin/sh\ntouch '" + tree_.File("ran") + "'\n", 0755);
  }
  std::string App() const { return tree_.File("app"); }
  std::string File(const std::string& relative) const { return tree_.File(relative); }
  bool AnythingRan() const { return std::filesystem::exists(tree_.File("ran")); }

 private:
  TempDir tree_;
  // Declared after tree_, so these are set after the folders exist and destroyed before the
  // temporary tree is.
  std::optional<test::ScopedEnvironment> path_, common_, root_, home_;
};

constexpr char kDebianCores[] = "sys/usr/lib/x86_64-linux-gnu/libretro/";
// Its display_name and systemname reappear in the expected core lines as "<display_name> for
// <systemname>".
constexpr char kNestopiaInfo[] =
    "display_name = \"Nintendo - NES / Famicom (Nestopia UE)\"\n"
    "supported_extensions = \"nes|fds|unf|unif\"\nsystemname = \"Nintendo Entertainment System\"\n";

// Splits on "\n" only, and a final line break adds no empty last element, so the output compares
// line for line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ToolDiscover, PrintsALinePerProgramAndCoreWithTheRuleThatFoundIt) {
  struct Row {
    const char* layout;
    std::function<void(const DiscoverMachine&)> install;
    std::vector<std::string> expected;  // "@" stands for the made-up machine's folder
  };
  // Each expected line has five tab-separated fields: the name, found or missing, the path or
  // command, the rule that found it, and the profile name or, for a core, what it plays. A missing
  // program leaves the path and rule empty.
  const Row rows[] = {
      {"nothing installed",
       [](const DiscoverMachine&) {},
       {"fceux\tmissing\t\t\tFCEUX", "mame\tmissing\t\t\tMame",
        "retroarch\tmissing\t\t\tRetroArch"}},
      {"PATH, an AppImage with Debian's cores, a Flatpak run through flatpak",
       [](const DiscoverMachine& machine) {
         machine.Program("path/fceux");
         machine.Program("home/Applications/RetroArch-Linux-x86_64.AppImage");
         // Gambatte gets no info file, and its expected line says it plays no group's roms.
         machine.Place(std::string(kDebianCores) + "nestopia_libretro.so", "core", 0644);
         machine.Place(std::string(kDebianCores) + "gambatte_libretro.so", "core", 0644);
         machine.Place("sys/usr/share/libretro/info/nestopia_libretro.info", kNestopiaInfo, 0644);
         // The expected mame line is a command that starts with the path of the flatpak program
         // placed on PATH below.
         machine.Program("sys/var/lib/flatpak/exports/bin/org.mamedev.MAME");
         machine.Program("path/flatpak");
       },
       {"fceux\tfound\t@/path/fceux\tPATH\tFCEUX",
        "mame\tfound\t@/path/flatpak run --command=mame org.mamedev.MAME\tFlatpak system\tMame",
        "retroarch\tfound\t@/home/Applications/"
        "RetroArch-Linux-x86_64.AppImage\tAppImage\tRetroArch",
        "core gambatte_libretro.so\tfound\t@/sys/usr/lib/x86_64-linux-gnu/libretro/"
        "gambatte_libretro.so\tcore folder\tgambatte plays no group's roms",
        "core nestopia_libretro.so\tfound\t@/sys/usr/lib/x86_64-linux-gnu/libretro/"
        "nestopia_libretro.so\tcore folder\tNintendo - NES / Famicom (Nestopia UE) for Nintendo "
        "Entertainment System"}},
      {"a Snap, and the user's Flatpak with a core of its own",
       [](const DiscoverMachine& machine) {
         // Although sys/snap/bin is also on PATH, the expected rule for this fceux is Snap, not
         // PATH.
         machine.Program("sys/snap/bin/fceux");
         machine.Program("home/.local/share/flatpak/exports/bin/org.libretro.RetroArch");
         // The core and its info file lie in the RetroArch Flatpak's own config folder, with no
         // info file below the discovery root.
         const std::string cores = "home/.var/app/org.libretro.RetroArch/config/retroarch/cores/";
         machine.Place(cores + "nestopia_libretro.so", "core", 0644);
         machine.Place(cores + "nestopia_libretro.info", kNestopiaInfo, 0644);
       },
       {"fceux\tfound\t@/sys/snap/bin/fceux\tSnap\tFCEUX", "mame\tmissing\t\t\tMame",
        "retroarch\tfound\t@/home/.local/share/flatpak/exports/bin/org.libretro.RetroArch\t"
        "Flatpak user\tRetroArch",
        "core nestopia_libretro.so\tfound\t@/home/.var/app/org.libretro.RetroArch/config/"
        "retroarch/cores/nestopia_libretro.so\tcore folder\tNintendo - NES / Famicom (Nestopia "
        "UE) for Nintendo Entertainment System"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layout);
    // A fresh machine per row keeps one row's installs out of the next.
    DiscoverMachine machine;
    row.install(machine);
    const test::ToolRun run = test::RunZdtoolArgs({"discover", machine.App()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> expected;
    for (std::string line : row.expected) {
      // Example: if File("") is "/tmp/t/", "@/path/fceux" becomes "/tmp/t//path/fceux", and the
      // loop below turns that into "/tmp/t/path/fceux".
      for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + 1))
        line.replace(at, 1, machine.File(""));
      // File("") ends in "/": the lines name "@/..." once.
      for (size_t at = line.find("//"); at != std::string::npos; at = line.find("//"))
        line.erase(at, 1);
      expected.push_back(line);
    }
    // Whole vectors are compared, so the order counts too: the three programs first, then the
    // cores, gambatte before nestopia.
    EXPECT_EQ(Lines(run.out), expected);
    // Discovery must find every program without starting any of them.
    EXPECT_FALSE(machine.AnythingRan());
  }
}

TEST(ToolDiscover, SaveStoresTheFoundEmulatorsAsAutoDoes) {
  DiscoverMachine machine;
  machine.Program("home/Applications/RetroArch.AppImage");
  // The core's full path is taken here for the command line expected below.
  const std::string core = machine.File(std::string(kDebianCores) + "nestopia_libretro.so");
  machine.Place(std::string(kDebianCores) + "nestopia_libretro.so", "core", 0644);
  machine.Place("sys/usr/share/libretro/info/nestopia_libretro.info", kNestopiaInfo, 0644);
  machine.Program("path/fceux");
  const test::ToolRun run = test::RunZdtoolArgs({"discover", machine.App(), "--save"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<EmulatorList> lists;
  ArchiverTable archivers;
  // Decoded from the app folder that was passed to discover.
  DecodeEmulatorsFile(RecordReader::FromFile(machine.File("app/") + kEmulatorsFileName), lists,
                      archivers);
  ASSERT_GT(lists.size(), 4u);
  // The list at index 4 is expected to hold FCEUX from PATH first, then RetroArch with the
  // Nestopia core, named after the core's display_name.
  const std::vector<Emulator>& nes = lists[4].Emulators;
  ASSERT_EQ(nes.size(), 2u);
  EXPECT_EQ(nes[0].Name, "FCEUX");
  EXPECT_EQ(nes[0].ProgramPath, machine.File("path/fceux"));
  EXPECT_EQ(nes[1].Name, "RetroArch - Nintendo - NES / Famicom (Nestopia UE)");
  EXPECT_EQ(nes[1].ProgramPath, machine.File("home/Applications/RetroArch.AppImage"));
  // The saved parameters load the found core with -L, quoted, ahead of the %params% and
  // %rompath%%rom% placeholders.
  EXPECT_EQ(nes[1].ParamOrder, "-L \"" + core + "\" %params% \"%rompath%%rom%\"");
  // The profile is the copy in the app folder, not the one in the source data folder.
  EXPECT_EQ(nes[1].ProfilePath, machine.File("app/HtmlProfiles/retroarch.htm"));
}

}  // namespace
}  // namespace zd
