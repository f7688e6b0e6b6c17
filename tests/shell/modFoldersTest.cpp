/*
 * Checks where the program's folders come from: environment variables such as XDG_CONFIG_HOME,
 * HOME and TMPDIR, the password database when HOME is unusable, a per-user scratch folder in the
 * temp folder, and program folders under appDir made on demand. ScopedEnvironment sets a variable,
 * or unsets it when given nullptr, for the length of its scope, so nested blocks layer one setting
 * on another. Every non-empty folder these tests expect ends in a slash.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/modFolders.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnvironment;

TEST(Folders, WindowsAndTempFoldersComeFromTheEnvironment) {
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
    // A set XDG_CONFIG_HOME is used as it is, with a slash added.
    EXPECT_EQ(GetWindowsFolder(), "/cfg/");
  }
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/ann");
    EXPECT_EQ(GetWindowsFolder(), "/home/ann/.config/");
    // A relative XDG_CONFIG_HOME is ignored, and the HOME-based default is used instead.
    ScopedEnvironment relative("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(GetWindowsFolder(), "/home/ann/.config/");
  }
  {
    ScopedEnvironment temp("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempFolder(), "/var/tmp/");
  }
  ScopedEnvironment temp("TMPDIR", nullptr);
  // With TMPDIR unset, the temp folder falls back to /tmp/.
  EXPECT_EQ(GetTempFolder(), "/tmp/");
}

// Without a usable $HOME the folders come from the password database, never from the folder
// the program happens to be started in.
TEST(Folders, WithoutHomeTheyComeFromThePasswordDatabase) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  std::string databaseHome = user->pw_dir;
  // pw_dir may lack the trailing slash that the getters add.
  if (databaseHome.back() != '/') databaseHome += '/';
  ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironment data("XDG_DATA_HOME", nullptr);
  // These three are unset so that every folder has to fall back to the home folder.
  ScopedEnvironment programHome("ZEPHYRDECK_HOME", nullptr);
  struct Case {
    const char* home;  // nullptr: unset
    std::string expected;
  } cases[] = {
      {nullptr, databaseHome},
      {"", databaseHome},
      {"relative/home", databaseHome},
      {"/home/ann", "/home/ann/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home ? c.home : "(unset)");
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(GetUserHomeFolder(), c.expected);
    EXPECT_EQ(GetWindowsFolder(), c.expected + ".config/");
    // With empty inputs, the program folder is the data folder under the home:
    // .local/share/zephyrdeck/.
    EXPECT_EQ(ResolveProgramFolder(ProgramFolderInputsFromSystem("", "")),
              c.expected + ".local/share/zephyrdeck/");
  }
}

TEST(Folders, ScratchFolderIsTheUsersOwnOrNone) {
  test::TempDir dir;
  ScopedEnvironment temp("TMPDIR", dir.Folder().c_str());
  // The folder's name carries the user id, so users who share a temp folder get separate scratch
  // folders.
  const std::string expected = dir.Folder() + "Zphrdck-" + std::to_string(::getuid()) + "/";
  EXPECT_EQ(GetScratchFolder(), expected);
  EXPECT_FALSE(fs::exists(expected));  // not made by the getter

  EXPECT_EQ(CreateScratchFolder(), expected);
  // The mode is exactly read, write and execute for the owner, with nothing for group or others.
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(GetScratchFolder(), expected);

  // A link planted in its place is refused, and so is a file.
  fs::remove(expected);
  test::TempDir elsewhere;
  // The link is made at the path without its trailing slash, so it takes the folder's place.
  fs::create_directory_symlink(elsewhere.Path(), expected.substr(0, expected.size() - 1));
  // Both the getter and the maker return "" rather than use a folder reached through a link, and
  // the getter does the same for a plain file.
  EXPECT_EQ(GetScratchFolder(), "");
  EXPECT_EQ(CreateScratchFolder(), "");
  fs::remove(expected.substr(0, expected.size() - 1));
  test::WriteFile(expected.substr(0, expected.size() - 1), "x");
  EXPECT_EQ(GetScratchFolder(), "");
}

TEST(Folders, ProgramFoldersAreMadeWhenMissing) {
  test::ScriptedHost host;
  AppState state(host);
  test::TempDir dir;
  // The Db and TempRender folders are expected under appDir; the web folder is expected under
  // SkinFolder.
  state.appDir = dir.Folder();
  state.SkinFolder = dir.Folder() + "Skins/Default/";
  // Each getter creates its folder when it is missing, as the is_directory checks below confirm.
  EXPECT_EQ(GetDbFolder(state), dir.Folder() + "Db/");
  EXPECT_EQ(GetTempRenderFolder(state), dir.Folder() + "TempRender/");
  EXPECT_TRUE(fs::is_directory(dir.File("Db")));
  EXPECT_TRUE(fs::is_directory(dir.File("TempRender")));

  // A missing web folder is created and reported once, in a critical OK box.
  EXPECT_EQ(GetWebFolder(state), state.SkinFolder + "web/");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Warning! The contents of the HTML templates folder was missing! You need these files "
            "to use Zephyrdeck, and will probably need to reinstall!");
  EXPECT_EQ(messages[0].title, "Files missing!");
  EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
  EXPECT_TRUE(fs::is_directory(state.SkinFolder + "web"));
  EXPECT_EQ(GetWebFolder(state), state.SkinFolder + "web/");  // no second warning
}

}  // namespace
}  // namespace zd
