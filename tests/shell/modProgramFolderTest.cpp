/*
 * Tests how the program folder is chosen, filled and laid out. ResolveProgramFolder picks the
 * first source that is given in a ProgramFolderInputs, which ProgramFolderInputsFromSystem fills
 * from the environment. SeedProgramFolder copies what is missing from a data folder into the home
 * folder. It keeps a manifest of SHA-256 hashes, so a later change in the data folder replaces
 * only the home copies whose content still matches what was seeded. CreateApplicationFolders makes
 * every folder named by ApplicationFolderNames, and GetWebFolder finds the skin's web folder.
 */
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
#include "shell/modSeedManifest.h"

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

  // Every case starts from inputs in which every source is set. It then blanks the sources ahead
  // of the one it expects, in this order: switch, variable, portable marker with executableFolder,
  // XDG_DATA_HOME plus "zephyrdeck/", then userHome plus ".local/share/zephyrdeck/". Each result
  // ends in exactly one slash: "/switch" gains one and "/variable/" keeps its own.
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
         // A relative XDG_DATA_HOME is skipped, so the choice falls through to userHome.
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
  // rfind with a start position of 0 only tests whether the resolved folder begins with the bin
  // path. A home variable set in the environment would win over the portable marker and fail this
  // check.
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

  // The returned count is of files copied. welcome.htm is the only one. Visuals.ini already exists
  // and keeps the user's text, and the empty Help folder is created without being counted.
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  EXPECT_EQ(ReadFile(home.File("Visuals.ini")), "[Skin]\nmine\n");
  EXPECT_EQ(ReadFile(home.File("Skins/Default/web/welcome.htm")), "<p>welcome</p>");
  EXPECT_TRUE(fs::is_directory(home.Path() / "Help"));

  // A second start copies nothing, and a file the user deleted comes back.
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
  fs::remove(home.Path() / "Skins/Default/web/welcome.htm");
  // Only the deleted file is copied back, so the count is 1. The untouched files are not counted
  // again.
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  // Nothing half-written is left beside the copies.
  for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".seeding-"), std::string::npos);
}

// A table of the program folder's state before a start with a changed default: which files
// get the new default and which stay as they are.
TEST(SeedProgramFolder, ANewerDefaultReplacesOnlySeededFilesNobodyChanged) {
  // The state of the home copy before the default changes. It was either seeded by this code (then
  // left alone or edited), or it was already there before any manifest recorded it (equal to the
  // default or not).
  enum class Before { SeededUnchanged, SeededEdited, OlderCopyEqual, OlderCopyDiffering };
  struct Case {
    const char* name;
    Before before;
    bool defaultChanges;
    bool updated;
  };
  const Case cases[] = {
      {"seeded and unchanged takes the new default", Before::SeededUnchanged, true, true},
      {"seeded and edited by the user is kept", Before::SeededEdited, true, false},
      {"seeded and unchanged with the same default is left", Before::SeededUnchanged, false, false},
      {"a copy from before the manifest, equal to the default, is recorded and updated later",
       Before::OlderCopyEqual, true, true},
      {"a copy from before the manifest that differs is the user's", Before::OlderCopyDiffering,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    TempDir home;
    fs::create_directories(data.Path() / "Data");
    const std::string table = "Data/Snes.ini";
    const std::string oldDefault = "[Licenses]\n1=Nintendo\n";
    const std::string newDefault = "[Licenses]\n1=Nintendo\n2=Ajinomoto\n";
    const std::string edited = "[Licenses]\n1=Nintendo (mine)\n";
    WriteFile(data.File(table), oldDefault);

    switch (c.before) {
      case Before::SeededUnchanged:
        EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
        break;
      case Before::SeededEdited:
        EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
        WriteFile(home.File(table), edited);
        break;
      // A copy that already exists is not overwritten, so the count is 0. Per the case names, its
      // hash is still recorded when it equals the default, and that lets the next changed default
      // replace it.
      case Before::OlderCopyEqual:
        fs::create_directories(home.Path() / "Data");
        WriteFile(home.File(table), oldDefault);
        EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
        break;
      case Before::OlderCopyDiffering:
        fs::create_directories(home.Path() / "Data");
        WriteFile(home.File(table), edited);
        EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
        break;
    }
    // Kept so that a file that must not be updated can be checked for being byte-for-byte the same
    // afterwards.
    const std::string before = ReadFile(home.File(table));

    if (c.defaultChanges) WriteFile(data.File(table), newDefault);
    // Only the cases marked updated copy one file. In the others the home copy is the user's, or
    // the default is unchanged.
    EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), c.updated ? 1 : 0);
    EXPECT_EQ(ReadFile(home.File(table)), c.updated ? newDefault : before);
    // The next start finds everything in order and changes nothing.
    EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
    for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".seeding-"), std::string::npos);
  }
}

// After the second seeding writes "two", the manifest must hold the hash of "two". The user's
// later text then no longer matches, so "three" is not copied over it and the count is 0.
TEST(SeedProgramFolder, AnUpdatedFileThatIsEditedLaterIsKeptFromThenOn) {
  TempDir data;
  TempDir home;
  WriteFile(data.File("Credits.txt"), "one");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  WriteFile(data.File("Credits.txt"), "two");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 1);
  EXPECT_EQ(ReadFile(home.File("Credits.txt")), "two");
  WriteFile(home.File("Credits.txt"), "my own credits");
  WriteFile(data.File("Credits.txt"), "three");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
  EXPECT_EQ(ReadFile(home.File("Credits.txt")), "my own credits");
}

// FileSha256 returns the hash as 64 lowercase hex digits and throws ZdError for a missing file.
// Manifest lines, as the damaged file shows, are a hash, one space, then the relative path. A path
// holding a space must survive the write and read round trip.
TEST(SeedManifest, KeepsEachFilesHashAndPassesOverDamagedLines) {
  TempDir home;
  WriteFile(home.File("a.txt"), "abc");
  // The standard test vector for "abc".
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(FileSha256(home.File("a.txt")), abc);
  EXPECT_THROW(FileSha256(home.File("absent.txt")), ZdError);

  const SeedManifest written = {{"Data/Snes.ini", abc}, {"web/a b.htm", abc}};
  WriteSeedManifest(home.File(kSeedManifestName), written);
  EXPECT_EQ(ReadSeedManifest(home.File(kSeedManifestName)), written);

  // The reader must drop the comment line, the line without a hash, the hash one digit short, and
  // the 64 non-hex characters. Only the well-formed Data/Snes.ini line survives. A missing
  // manifest reads as empty rather than throwing.
  WriteFile(home.File("damaged.txt"), "# comment\nnot a hash line\n" + abc.substr(1) +
                                          " short.ini\n" + abc + " Data/Snes.ini\n" +
                                          std::string(64, 'G') + " upper.ini\n");
  const SeedManifest read = ReadSeedManifest(home.File("damaged.txt"));
  EXPECT_EQ(read, (SeedManifest{{"Data/Snes.ini", abc}}));
  EXPECT_TRUE(ReadSeedManifest(home.File("absent.txt")).empty());
}

TEST(SeedProgramFolder, LeavesAUsersFolderOrLinkInPlaceOfAFile) {
  TempDir data;
  TempDir home;
  WriteFile(data.File("Credits.txt"), "credits");
  WriteFile(data.File("Notes.txt"), "notes");
  fs::create_directory(home.Path() / "Credits.txt");
  // The link's target does not exist, so the link dangles. It still counts as the user's entry and
  // must not be replaced by the data file.
  fs::create_symlink("/nonexistent/target", home.Path() / "Notes.txt");
  EXPECT_EQ(SeedProgramFolder(data.Folder(), home.Folder()), 0);
  EXPECT_TRUE(fs::is_directory(home.Path() / "Credits.txt"));
  EXPECT_TRUE(fs::is_symlink(home.Path() / "Notes.txt"));
}

TEST(SeedProgramFolder, AMissingDataFolderSeedsNothingAndAnUnwritableHomeIsReported) {
  TempDir home;
  // An empty data folder path and an absent data folder both copy nothing and do not throw.
  EXPECT_EQ(SeedProgramFolder("", home.Folder()), 0);
  EXPECT_EQ(SeedProgramFolder(home.File("absent/"), home.Folder()), 0);

  // Root ignores the read-only mode, so the write would succeed and the throw check could not
  // hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir data;
  WriteFile(data.File("a.ini"), "x");
  ::chmod(home.Path().c_str(), 0500);
  // Mode 0500 leaves the home folder readable but not writable. Copying a.ini must then fail with
  // ZdError rather than count zero. The mode is restored afterwards so the temporary folder can be
  // removed.
  EXPECT_THROW(SeedProgramFolder(data.Folder(), home.Folder()), ZdError);
  ::chmod(home.Path().c_str(), 0700);
}

TEST(CreateApplicationFolders, MakesEveryFolderAndKeepsWhatIsThere) {
  TempDir home;
  fs::create_directory(home.Path() / "Db");
  WriteFile(home.File("Db/keep.zddata"), "kept");
  const std::string appDir = home.Folder() + "new/";
  // Called on an existing home folder that already holds Db/keep.zddata, and on a folder that does
  // not exist yet. Both must end with every named folder, and nested ones such as
  // Configuration/Arcade must exist too.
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
  // With the skin folder equal to the program folder, the web folder is the program folder plus
  // "web/".
  EXPECT_EQ(GetWebFolder(state), home.Folder() + "web/");

  WriteFile(home.File("blocked"), "a file where the program folder should be");
  // A regular file standing where the program folder should be makes folder creation throw
  // ZdError.
  EXPECT_THROW(CreateApplicationFolders(home.File("blocked") + "/"), ZdError);
}

}  // namespace
}  // namespace zd
