#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/ZdError.h"
#include "shell/modFolders.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

TEST(ResolveProgramFolder, TakesTheFirstSourceThatIsGiven) {
  ProgramFolderInputs all;
  all.homeSwitch = "/switch";
  all.homeVariable = "/variable/";
  all.executableFolder = "/opt/zd/bin";
  all.portableMarker = true;
  all.xdgDataHome = "/xdg";
  all.userHome = "/home/ann";

  struct Case {
    const char* name;
    std::function<void(ProgramFolderInputs&)> change;
    const char* folder;
  } cases[] = {
      {"--home wins", [](ProgramFolderInputs&) {}, "/switch/"},
      {"then ZEPHYRDECK_HOME", [](ProgramFolderInputs& in) { in.homeSwitch = ""; }, "/variable/"},
      {"then portable mode", [](ProgramFolderInputs& in) { in.homeSwitch = in.homeVariable = ""; },
       "/opt/zd/bin/"},
      {"then XDG_DATA_HOME",
       [](ProgramFolderInputs& in) {
         in.homeSwitch = in.homeVariable = "";
         in.portableMarker = false;
       },
       "/xdg/zephyrdeck/"},
      {"then ~/.local/share",
       [](ProgramFolderInputs& in) {
         in.homeSwitch = in.homeVariable = in.xdgDataHome = "";
         in.portableMarker = false;
       },
       "/home/ann/.local/share/zephyrdeck/"},
      {"a relative XDG_DATA_HOME is ignored",
       [](ProgramFolderInputs& in) {
         in.homeSwitch = in.homeVariable = "";
         in.portableMarker = false;
         in.xdgDataHome = "relative";
       },
       "/home/ann/.local/share/zephyrdeck/"},
      {"a root folder keeps one slash", [](ProgramFolderInputs& in) { in.homeSwitch = "/"; }, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolderInputs inputs = all;
    c.change(inputs);
    EXPECT_EQ(ResolveProgramFolder(inputs), c.folder);
  }
}

TEST(ProgramFolderInputsFromSystem, NoticesPortableTxtBesideTheProgram) {
  TempDir bin;
  EXPECT_FALSE(ProgramFolderInputsFromSystem("", bin.Path().string()).portableMarker);
  WriteFile(bin.File("portable.txt"), "");
  ProgramFolderInputs inputs = ProgramFolderInputsFromSystem("", bin.Path().string());
  EXPECT_TRUE(inputs.portableMarker);
  EXPECT_EQ(ResolveProgramFolder(inputs).rfind(bin.Path().string(), 0), 0u)
      << "unless ZEPHYRDECK_HOME is set in the test environment";
}

TEST(SeedProgramFolder, CopiesWhatIsMissingAndNeverOverwrites) {
  TempDir data;
  TempDir home;
  WriteFile(data.File("Visuals.ini"), "[Skin]\ndefault\n");
  fs::create_directories(data.Path() / "Skins/Default/web");
  WriteFile((data.Path() / "Skins/Default/web/welcome.htm").string(), "<p>welcome</p>");
  fs::create_directories(data.Path() / "Help");
  WriteFile(home.File("Visuals.ini"), "[Skin]\nmine\n");

  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  EXPECT_EQ(ReadFile(home.File("Visuals.ini")), "[Skin]\nmine\n");
  EXPECT_EQ(ReadFile(home.File("Skins/Default/web/welcome.htm")), "<p>welcome</p>");
  EXPECT_TRUE(fs::is_directory(home.Path() / "Help"));

  // A second start copies nothing, and a file the user deleted comes back.
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
  fs::remove(home.Path() / "Skins/Default/web/welcome.htm");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  // Nothing half-written is left beside the copies.
  for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".seeding-"), std::string::npos);
}

TEST(SeedProgramFolder, LeavesAUsersFolderOrLinkInPlaceOfAFile) {
  TempDir data;
  TempDir home;
  WriteFile(data.File("Credits.txt"), "credits");
  WriteFile(data.File("Notes.txt"), "notes");
  fs::create_directory(home.Path() / "Credits.txt");
  fs::create_symlink("/nonexistent/target", home.Path() / "Notes.txt");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
  EXPECT_TRUE(fs::is_directory(home.Path() / "Credits.txt"));
  EXPECT_TRUE(fs::is_symlink(home.Path() / "Notes.txt"));
}

TEST(SeedProgramFolder, AMissingDataFolderSeedsNothingAndAnUnwritableHomeIsReported) {
  TempDir home;
  EXPECT_EQ(SeedProgramFolder("", home.Folder()), 0);
  EXPECT_EQ(SeedProgramFolder(home.File("absent/"), home.Folder()), 0);

  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir data;
  WriteFile(data.File("a.ini"), "x");
  ::chmod(home.Path().c_str(), 0500);
  EXPECT_THROW(SeedProgramFolder(data.Folder(), home.Folder()), ZdError);
  ::chmod(home.Path().c_str(), 0700);
}

TEST(CreateApplicationFolders, MakesEveryFolderAndKeepsWhatIsThere) {
  TempDir home;
  fs::create_directory(home.Path() / "Db");
  WriteFile(home.File("Db/keep.zddata"), "kept");
  const std::string appDir = home.Folder() + "new/";
  CreateApplicationFolders(home.Folder());
  CreateApplicationFolders(appDir);
  for (const std::string& name : ApplicationFolderNames()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_directory(home.Path() / name));
    EXPECT_TRUE(fs::is_directory(appDir + name));
  }
  EXPECT_TRUE(fs::is_directory(home.Path() / "Configuration/Arcade"));
  EXPECT_EQ(ReadFile(home.File("Db/keep.zddata")), "kept");

  // The default skin lives in the program folder: its template folder is already there, and
  // finding it asks nothing of the person.
  ScriptedHost host;
  AppState state(host);
  state.appDir = state.SkinFolder = home.Folder();
  EXPECT_EQ(GetWebFolder(state), home.Folder() + "web/");

  WriteFile(home.File("blocked"), "a file where the program folder should be");
  EXPECT_THROW(CreateApplicationFolders(home.File("blocked") + "/"), ZdError);
}

}  // namespace
}  // namespace zd
