// A program folder gets a link to the plug-in of the build (or of the installation), the
// front end's plug-in scan finds the plug-in through that link, and an entry of the user's
// own is left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunZdtool.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "browser/FileGroups.h"
#include "plugins/modReadPlugins.h"
#include "shell/modBundledPlugins.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// An empty folder argument makes the lookup skip the program folder and find the build's plug-in.
// equivalent compares the files themselves, not the path strings.
TEST(KeyplugBundled, TheBuildsPluginIsFoundBesideTheProgramOrInTheBuildTree) {
  test::TempDir dir;
  EXPECT_TRUE(fs::equivalent(FindBundledKeyboardPlugin(""), ZD_KEYPLUG_PATH));
  // Beside the program, as installed, it comes first.
  fs::copy_file(ZD_KEYPLUG_PATH, dir.File("snes9x-keyplug"));
  // Once a copy sits in the given folder, that copy is returned in place of the build's plug-in.
  EXPECT_EQ(FindBundledKeyboardPlugin(dir.Folder()), dir.File("snes9x-keyplug"));
}

// appDir does not exist yet, so the link call has to create it along with its Plugins folder.
TEST(KeyplugBundled, AProgramFolderGetsALinkThatThePluginScanIdentifies) {
  test::TempDir dir;
  const std::string appDir = dir.Folder() + "home/";
  ASSERT_TRUE(LinkBundledPlugin(FindBundledKeyboardPlugin(""), appDir));
  const fs::path link = appDir + "Plugins/snes9x-keyplug";
  // A symlink rather than a copy, so it resolves to the build's plug-in file.
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::equivalent(link, ZD_KEYPLUG_PATH));

  test::ScriptedHost host;
  AppState state(host);
  state.appDir = appDir;
  // The scan has to find exactly this one plug-in, and it reports the link's path as the program
  // path, not the link's target.
  const std::vector<Plugin> table = ReadPlugins(state, BuiltInGroupTable());
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].Name, "Snes9X Keyboard Defn.");
  EXPECT_EQ(table[0].Group, 6);
  EXPECT_EQ(table[0].Author, "Nebulon");
  EXPECT_EQ(table[0].ProgramPath, link.string());
}

TEST(KeyplugBundled, AnEntryAlreadyThereIsLeftAlone) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  } cases[] = {
      {"a program of the user's", [](const fs::path& p) { test::WriteFile(p, "#!/bin/sh\n"); }},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink("/nowhere/keyplug", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
  };
  // For every kind of entry already in place, the call returns false and the entry's type stays
  // the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path entry = dir.Path() / "Plugins" / "snes9x-keyplug";
    fs::create_directories(entry.parent_path());
    c.make(entry);
    // symlink_status looks at the link itself, so a dangling link is seen as a link rather than as
    // a missing file.
    const fs::file_type before = fs::symlink_status(entry).type();
    EXPECT_FALSE(LinkBundledPlugin(ZD_KEYPLUG_PATH, dir.Folder()));
    EXPECT_EQ(fs::symlink_status(entry).type(), before);
  }
  test::TempDir dir;
  // With no plug-in path, nothing is linked and not even the Plugins folder is made.
  EXPECT_FALSE(LinkBundledPlugin("", dir.Folder()));
  EXPECT_FALSE(fs::exists(dir.Path() / "Plugins"));
}

TEST(KeyplugBundled, TheDemoHomeHasThePlugin) {
  test::TempDir dir;
  // The demo-home command has to set up the same link in the folder it creates.
  const test::ToolRun run = test::RunZdtoolArgs({"demo-home", dir.Folder() + "demo"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path link = dir.Path() / "demo" / "Plugins" / "snes9x-keyplug";
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::equivalent(link, ZD_KEYPLUG_PATH));
}

}  // namespace
}  // namespace zd
