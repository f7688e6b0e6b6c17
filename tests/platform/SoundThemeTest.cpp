/*
 * Checks how event sounds are looked up by name and theme across data folders, and how those data
 * folders come from the environment. The first test builds a user tree and a system tree, each
 * with a sounds/ folder holding index.theme files and sound files. It then checks each name and
 * theme pair against the expected path, where an empty string means no sound. The second test
 * builds an inheritance loop, and the third sets HOME and the XDG variables and undoes them at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/SoundTheme.h"

namespace zd {
namespace {

using test::TempDir;
using test::WriteFile;

// Creates the missing parent folders first, so a file several levels into the temporary tree is
// written in one call.
void Put(const std::string& path, const std::string& bytes = "sound") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFile(path, bytes);
}

TEST(FindThemeSound, FollowsThemesParentsFallbacksAndShorterNames) {
  TempDir user;
  TempDir system;
  const std::string userSounds = user.Folder() + "sounds/";
  const std::string systemSounds = system.Folder() + "sounds/";
  Put(systemSounds + "freedesktop/index.theme",
      "[Sound Theme]\nName=Default\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n");
  Put(systemSounds + "freedesktop/stereo/window-minimized.oga");
  Put(systemSounds + "freedesktop/stereo/dialog-error.oga");
  Put(systemSounds + "freedesktop/stereo/bell.oga");
  Put(userSounds + "freedesktop/stereo/bell.wav");  // the user's folder comes first
  Put(systemSounds + "calm/index.theme",
      "[Sound Theme]\r\nName=Calm\r\nInherits=freedesktop\r\nDirectories=mono, stereo\r\n");
  Put(systemSounds + "calm/mono/dialog-question.ogg");
  // The expected empty result for this name under calm shows that a .disabled file stops the
  // search instead of falling through to freedesktop.
  Put(systemSounds + "calm/stereo/window-minimized.disabled");
  Put(systemSounds + "desktop-login.wav");  // unthemed
  // The user's folder is listed before the system folder, which is why bell.wav wins over the
  // system bell.oga.
  const std::vector<std::string> folders = {user.Folder(), system.Folder()};

  struct Case {
    const char* name;
    const char* theme;
    std::string expected;
  } cases[] = {
      {"window-minimized", "freedesktop", systemSounds + "freedesktop/stereo/window-minimized.oga"},
      {"bell", "freedesktop", userSounds + "freedesktop/stereo/bell.wav"},
      {"dialog-error-serious", "freedesktop", systemSounds + "freedesktop/stereo/dialog-error.oga"},
      {"desktop-login", "freedesktop", systemSounds + "desktop-login.wav"},
      {"window-new", "freedesktop", ""},
      {"dialog-question", "calm", systemSounds + "calm/mono/dialog-question.ogg"},
      {"dialog-error", "calm", systemSounds + "freedesktop/stereo/dialog-error.oga"},
      {"window-minimized", "calm", ""},  // the theme disables it
      {"bell", "no-such-theme", userSounds + "freedesktop/stereo/bell.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.theme) + ": " + c.name);
    EXPECT_EQ(FindThemeSound(c.name, folders, c.theme), c.expected);
  }
}

TEST(FindThemeSound, AThemeInheritingItselfEndsTheSearch) {
  TempDir data;
  // Neither theme has the sound, and each inherits the other, so the expected empty result also
  // shows that the lookup terminates.
  Put(data.Folder() + "sounds/loop/index.theme", "[Sound Theme]\nInherits=loop,other\n");
  Put(data.Folder() + "sounds/other/index.theme", "[Sound Theme]\nInherits=loop\n");
  EXPECT_EQ(FindThemeSound("bell", {data.Folder()}, "loop"), "");
}

TEST(SoundDataFolders, PutsTheUsersFolderFirstAndDefaultsTheSystemFolders) {
  struct Case {
    const char* dataHome;
    const char* dataDirs;
    std::vector<std::string> expected;
  } cases[] = {
      {"/h/data", "/a:/b/", {"/h/data/", "/a/", "/b/"}},
      {"", "", {"/home/ann/.local/share/", "/usr/local/share/", "/usr/share/"}},
  };
  // HOME is saved before it is overridden so it can be put back once the cases have run.
  const char* savedHome = std::getenv("HOME");
  std::string home = savedHome ? savedHome : "";
  setenv("HOME", "/home/ann", 1);
  // "/a:/b/" yields "/a/" and "/b/", so every entry ends with "/"; with both variables empty, the
  // user folder comes from HOME plus .local/share/, and the two /usr folders are the defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDirs);
    setenv("XDG_DATA_HOME", c.dataHome, 1);
    setenv("XDG_DATA_DIRS", c.dataDirs, 1);
    EXPECT_EQ(SoundDataFolders(), c.expected);
  }
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
}

}  // namespace
}  // namespace zd
