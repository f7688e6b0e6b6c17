#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/modFolders.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Folders, WindowsAndTempFoldersComeFromTheEnvironment) {
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(GetWindowsFolder(), "/cfg/");
  }
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/ann");
    EXPECT_EQ(GetWindowsFolder(), "/home/ann/.config/");
    ScopedEnvironment relative("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(GetWindowsFolder(), "/home/ann/.config/");
  }
  {
    ScopedEnvironment temp("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempFolder(), "/var/tmp/");
  }
  ScopedEnvironment temp("TMPDIR", nullptr);
  EXPECT_EQ(GetTempFolder(), "/tmp/");
}

TEST(Folders, ScratchFolderIsTheUsersOwnOrNone) {
  test::TempDir dir;
  ScopedEnvironment temp("TMPDIR", dir.Folder().c_str());
  const std::string expected = dir.Folder() + "Zphrdck-" + std::to_string(::getuid()) + "/";
  EXPECT_EQ(GetScratchFolder(), expected);
  EXPECT_FALSE(fs::exists(expected));  // not made by the getter

  EXPECT_EQ(CreateScratchFolder(), expected);
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(GetScratchFolder(), expected);

  // A link planted in its place is refused, and so is a file.
  fs::remove(expected);
  test::TempDir elsewhere;
  fs::create_directory_symlink(elsewhere.Path(), expected.substr(0, expected.size() - 1));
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
  state.appDir = dir.Folder();
  state.SkinFolder = dir.Folder() + "Skins/Default/";
  EXPECT_EQ(GetDbFolder(state), dir.Folder() + "Db/");
  EXPECT_EQ(GetTempRenderFolder(state), dir.Folder() + "TempRender/");
  EXPECT_TRUE(fs::is_directory(dir.File("Db")));
  EXPECT_TRUE(fs::is_directory(dir.File("TempRender")));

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
