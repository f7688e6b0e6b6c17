// Discovery of installed programs by the rules file, on trees made here: PATH, Snap's
// /snap/bin and <snap>.<app> names, AppImages found by a glob, Flatpak exports of the system and
// of the user, and the flatpak program asked to run a Flatpak's own program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "DataFolders.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "platform/ProgramDiscovery.h"
#include "platform/ProgramRules.h"
#include "platform/modProgramSearch.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

using test::TempDir;

// A made-up machine: the system below "sys/", the home folder "home/", PATH "path/" and
// "sys/snap/bin/", the usual program folders "games/". Every program it holds leaves a mark
// when it runs, which discovery must never make it do.
class MadeUpMachine {
 public:
  // Each environment holder sits in an optional so it can be filled in the constructor body once
  // tree_ exists. Pointing the discovery root at sys/ makes the rule path /opt/emu/bin/emu resolve
  // to sys/opt/emu/bin/emu. games/ holds programs the rules do not name; such a program is found
  // there with the source "PATH" and an empty rule line.
  MadeUpMachine() {
    for (const char* folder : {"sys/snap/bin", "home", "path", "games"})
      std::filesystem::create_directories(tree_.File(folder));
    path_.emplace("PATH", (tree_.File("path") + ":" + tree_.File("sys/snap/bin")).c_str());
    common_.emplace("ZEPHYRDECK_PROGRAM_FOLDERS", tree_.File("games").c_str());
    root_.emplace("ZEPHYRDECK_DISCOVERY_ROOT", tree_.File("sys").c_str());
    home_.emplace("HOME", tree_.File("home").c_str());
  }
  // Every program is a shell script that touches RunMark(). Calling it with 0644 gives a file
  // without the run bit, which discovery has to pass over.
  void Program(const std::string& relative, mode_t mode = 0755) const {
    const std::string path = tree_.File(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test::WriteFile(path, "#!/bin/sh\ntouch '" + RunMark() + "'\n");
    ::chmod(path.c_str(), mode);
  }
  // A relative target is taken from the link's own folder, so Link("home/AppImages", "real")
  // points at home/real.
  void Link(const std::string& relative, const std::string& target) const {
    const std::string path = tree_.File(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::create_symlink(target, path);
  }
  DiscoveryRoots Roots() const { return {tree_.File("sys"), tree_.File("home")}; }
  std::string File(const std::string& relative) const { return tree_.File(relative); }
  // This file appears only if some program in the tree was run.
  std::string RunMark() const { return tree_.File("ran"); }

 private:
  TempDir tree_;
  std::optional<test::ScopedEnvironment> path_, common_, root_, home_;
};

constexpr char kRules[] =
    "; the rules of the made-up machine\n"
    "[retroarch]\n"
    "path=retroarch\n"
    "snap=retroarch\n"
    "appimage=~/Applications/RetroArch*.AppImage\n"
    "appimage=~/AppImages/RetroArch*.AppImage\n"
    "flatpak=org.libretro.RetroArch\n"
    "[mupen64plus]\n"
    "snap=mupen64plus.mupen64plus\n"
    "[mame]\n"
    "flatpak-run=org.mamedev.MAME mame\n"
    "[emu]\n"
    "file=/opt/emu/bin/emu\n"
    "file=~/emulators/emu-[0-9]*\n";

TEST(DiscoverProgram, FindsEachKindOfInstallByTheFirstRuleThatMatches) {
  struct Row {
    const char* layout;
    std::vector<std::string> programs;                       // executable files
    std::vector<std::string> plainFiles;                     // files without the run bit
    std::vector<std::pair<std::string, std::string>> links;  // link, target
    const char* program;
    // When nothing should be found, the rule and source are expected to be empty as well.
    const char* expectedPath;  // below the tree; "" for missing
    const char* expectedRule;
    // The "file:line" of the matching rule, or empty for a program the rules do not name and that
    // gets the default search.
    const char* expectedSource;
    const char* expectedRunArguments;
  };
  // Taken together, the rows expect these choices. The AppImage with the highest name wins, and a
  // glob matches in any letter case. A file without the run bit is skipped. The system's Flatpak
  // is preferred over the user's. Across keys, the rule written first wins. flatpak-run yields the
  // flatpak program plus its arguments, and finds nothing without that program. A file reached
  // through two linked folders is reported once, by the path of the first glob.
  const Row rows[] = {
      {"on PATH",
       {"path/retroarch"},
       {},
       {},
       "retroarch",
       "path/retroarch",
       "PATH",
       "rules.ini:3",
       ""},
      {"on PATH, through /snap/bin",
       {"sys/snap/bin/retroarch"},
       {},
       {},
       "retroarch",
       "sys/snap/bin/retroarch",
       "Snap",
       "rules.ini:3",
       ""},
      {"a Snap's <snap>.<app> name",
       {"sys/snap/bin/mupen64plus.mupen64plus"},
       {},
       {},
       "mupen64plus",
       "sys/snap/bin/mupen64plus.mupen64plus",
       "Snap",
       "rules.ini:9",
       ""},
      {"an AppImage, the highest name of two",
       {"home/Applications/RetroArch-1.15.AppImage", "home/Applications/RetroArch-1.16.AppImage"},
       {},
       {},
       "retroarch",
       "home/Applications/RetroArch-1.16.AppImage",
       "AppImage",
       "rules.ini:5",
       ""},
      {"an AppImage named in other letter case",
       {"home/AppImages/retroarch-linux.appimage"},
       {},
       {},
       "retroarch",
       "home/AppImages/retroarch-linux.appimage",
       "AppImage",
       "rules.ini:6",
       ""},
      {"an AppImage without the run bit, and a Flatpak of the user's",
       {"home/.local/share/flatpak/exports/bin/org.libretro.RetroArch"},
       {"home/Applications/RetroArch.AppImage"},
       {},
       "retroarch",
       "home/.local/share/flatpak/exports/bin/org.libretro.RetroArch",
       "Flatpak user",
       "rules.ini:7",
       ""},
      {"Flatpaks of the system and of the user: the system's",
       {"sys/var/lib/flatpak/exports/bin/org.libretro.RetroArch",
        "home/.local/share/flatpak/exports/bin/org.libretro.RetroArch"},
       {},
       {},
       "retroarch",
       "sys/var/lib/flatpak/exports/bin/org.libretro.RetroArch",
       "Flatpak system",
       "rules.ini:7",
       ""},
      {"on PATH and a Flatpak: the rule written first",
       {"path/retroarch", "sys/var/lib/flatpak/exports/bin/org.libretro.RetroArch"},
       {},
       {},
       "retroarch",
       "path/retroarch",
       "PATH",
       "rules.ini:3",
       ""},
      {"a Flatpak run through the flatpak program",
       {"sys/var/lib/flatpak/exports/bin/org.mamedev.MAME", "path/flatpak"},
       {},
       {},
       "mame",
       "path/flatpak",
       "Flatpak system",
       "rules.ini:11",
       "run --command=mame org.mamedev.MAME"},
      {"a Flatpak to run, but no flatpak program",
       {"sys/var/lib/flatpak/exports/bin/org.mamedev.MAME"},
       {},
       {},
       "mame",
       "",
       "",
       "",
       ""},
      {"a static path below the moved root",
       {"sys/opt/emu/bin/emu"},
       {},
       {},
       "emu",
       "sys/opt/emu/bin/emu",
       "static path",
       "rules.ini:13",
       ""},
      {"a glob with a set",
       {"home/emulators/emu-2"},
       {"home/emulators/emu-x"},
       {},
       "emu",
       "home/emulators/emu-2",
       "static path",
       "rules.ini:14",
       ""},
      {"a program the rules do not name: its name on PATH",
       {"games/fceux"},
       {},
       {},
       "fceux",
       "games/fceux",
       "PATH",
       "",
       ""},
      {"a program the rules do not name: /snap/bin",
       {"sys/snap/bin/fceux"},
       {},
       {},
       "fceux",
       "sys/snap/bin/fceux",
       "Snap",
       "",
       ""},
      {"an AppImage linked from a folder linked twice",
       {"home/real/RetroArch.AppImage"},
       {},
       {{"home/Applications", "real"}, {"home/AppImages", "real"}},
       "retroarch",
       "home/Applications/RetroArch.AppImage",
       "AppImage",
       "rules.ini:5",
       ""},
      {"nothing installed", {}, {"path/retroarch"}, {}, "retroarch", "", "", "", ""},
  };
  // Parsed once for all rows. front() in the failure message is evaluated only when the assertion
  // fails, so it never reads an empty vector.
  const ProgramRules rules = ParseProgramRules(kRules, "rules.ini");
  ASSERT_TRUE(rules.problems.empty()) << rules.problems.front();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layout);
    // Each row gets a fresh tree and fresh environment, so one row's files cannot satisfy
    // another's search.
    MadeUpMachine machine;
    for (const std::string& program : row.programs) machine.Program(program);
    for (const std::string& file : row.plainFiles) machine.Program(file, 0644);
    for (const auto& [link, target] : row.links) machine.Link(link, target);
    std::vector<std::string> problems;
    const DiscoveredProgram found =
        DiscoverProgram(rules.For(row.program), machine.Roots(), &problems);
    EXPECT_EQ(found.path, *row.expectedPath ? machine.File(row.expectedPath) : "");
    EXPECT_EQ(found.rule, row.expectedRule);
    EXPECT_EQ(found.source, row.expectedSource);
    EXPECT_EQ(found.runArguments, row.expectedRunArguments);
    EXPECT_EQ(found.program, row.program);
    EXPECT_TRUE(problems.empty());
    // The launch's search of a bare name is the same search.
    if (rules.For(row.program).steps == DefaultProgramRule(row.program).steps) {
      EXPECT_EQ(FindProgramOnSystem(row.program), found.path);
    }
    EXPECT_FALSE(std::filesystem::exists(machine.RunMark())) << "a found program was run";
  }
}

// home/Applications links to itself, so the glob at rules.ini:5 meets a loop. The search is
// expected to report that with the rule's line, then go on and match the glob at :6.
TEST(DiscoverProgram, ALoopOfLinkedFoldersIsReportedWithItsRuleLine) {
  MadeUpMachine machine;
  machine.Link("home/Applications", "Applications");
  machine.Program("home/AppImages/RetroArch.AppImage");
  std::vector<std::string> problems;
  const ProgramRules rules = ParseProgramRules(kRules, "rules.ini");
  const DiscoveredProgram found =
      DiscoverProgram(rules.For("retroarch"), machine.Roots(), &problems);
  EXPECT_EQ(found.path, machine.File("home/AppImages/RetroArch.AppImage"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "rules.ini:5: " + machine.File("home/Applications") +
                             " is a loop of linked folders; passed over");
}

TEST(ParseProgramRules, ReportsEachBadLineWithItsFileAndLineAndKeepsTheRest) {
  static constexpr char kText[] =
      "[retroarch]\n"
      "path=retroarch\n"
      "where=/usr/bin\n"
      "appimage=~/Applications/RetroArch[.AppImage\n"
      "appimage=~/App*/RetroArch.AppImage\n"
      "appimage=Applications/RetroArch.AppImage\n"
      "flatpak-run=org.libretro.RetroArch\n"
      "flatpak=org/libretro\n"
      "snap=\n"
      "no equals sign\n"
      "fla\0tpak=x\n"
      "flatpak=org.libretro.RetroArch\n"
      "[]\n";
  const ProgramRules rules = ParseProgramRules(std::string(kText, sizeof kText - 1), "Rules.ini");
  ASSERT_EQ(rules.programs.size(), 1u);
  const std::vector<ProgramRuleStep>& steps = rules.programs[0].steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].source, "Rules.ini:2");
  EXPECT_EQ(steps[1].source, "Rules.ini:12");
  EXPECT_EQ(steps[1].key, "flatpak");
  const std::vector<std::string> expected = {
      "Rules.ini:3: unknown key \"where\"",
      "Rules.ini:4: \"~/Applications/RetroArch[.AppImage\" is a broken glob: a \"[\" without its "
      "\"]\"",
      "Rules.ini:5: \"~/App*/RetroArch.AppImage\" has a wildcard outside its file name",
      "Rules.ini:6: \"Applications/RetroArch.AppImage\" is neither an absolute path nor one below "
      "~/",
      "Rules.ini:7: \"flatpak-run\" needs the Flatpak's id and the program inside it",
      "Rules.ini:8: \"org/libretro\" must be a plain name",
      "Rules.ini:9: \"snap\" names nothing",
      "Rules.ini:10: \"no equals sign\" is no key=value line",
      "Rules.ini:11: not a text line",
      "Rules.ini:13: \"[]\" is no section name",
  };
  EXPECT_EQ(rules.problems, expected);
}

// ZD_SOURCE_DATA_DIR points the test at the shipped data folder rather than a copy made for the
// test.
TEST(ParseProgramRules, TheShippedRulesHaveNoFaultAndNameEveryShippedProgram) {
  const std::string path = std::string(ZD_SOURCE_DATA_DIR) + "/Data/ProgramRules.ini";
  const ProgramRules rules = ReadProgramRules(path);
  EXPECT_TRUE(rules.problems.empty()) << rules.problems.front();
  for (const char* program : {"retroarch", "mednafen", "fceux", "mupen64plus", "mame"}) {
    SCOPED_TRACE(program);
    const ProgramRule rule = rules.For(program);
    ASSERT_FALSE(rule.steps.empty());
    // A default rule's steps have an empty source, as the fceux rows show, so a non-empty source
    // proves that the shipped file has a section for the program.
    EXPECT_NE(rule.steps[0].source, "") << "the shipped file names it";
  }
}

}  // namespace
}  // namespace zd
