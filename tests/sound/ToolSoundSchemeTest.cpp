/*
 * Runs the zdtool "sound-scheme-set" and "sound-scheme" commands on a temporary file. Valid sets
 * create the file and store path and wait flag. Index 15, a non-numeric index and a missing path
 * exit with 2. Showing prints one line per event as index, "wait" or "async", and path, separated
 * by tabs.
 */
#include <gtest/gtest.h>

#include "RunZdtool.h"
#include "TempDir.h"
#include "sound/SoundSchemeFile.h"

namespace zd {
namespace {

TEST(ToolSoundScheme, SetsEventsAndShowsTheScheme) {
  test::TempDir dir;
  // The path is passed inside single quotes as one argument.
  const std::string file = "'" + dir.File("Sounds.zdData") + "'";
  struct Case {
    const char* arguments;
    int exitCode;
  } steps[] = {
      {" 0 Sounds/startup.wav", 0},
      {" 8 'Sounds/la unch.wav' --wait", 0},
      {" 15 x.wav", 2},
      {" one x.wav", 2},
      {" 3", 2},
  };
  for (const Case& step : steps) {
    SCOPED_TRACE(step.arguments);
    EXPECT_EQ(test::RunZdtool("sound-scheme-set " + file + step.arguments).exitCode, step.exitCode);
  }
  SoundSchemeContents contents = ReadSoundSchemeFile(dir.File("Sounds.zdData"));
  ASSERT_TRUE(contents.headerMatches);
  EXPECT_EQ(contents.events[0], (EventSound{"Sounds/startup.wav", false, ""}));
  EXPECT_EQ(contents.events[8], (EventSound{"Sounds/la unch.wav", true, ""}));

  test::ToolRun shown = test::RunZdtool("sound-scheme " + file);
  EXPECT_EQ(shown.exitCode, 0);
  std::string expected = "0\tasync\tSounds/startup.wav\n";
  for (int event = 1; event < 15; ++event)
    expected +=
        std::to_string(event) + (event == 8 ? "\twait\tSounds/la unch.wav\n" : "\tasync\t\n");
  EXPECT_EQ(shown.out, expected);
}

// A file without a scheme header makes both commands exit with 1 and is left byte for byte as it
// was.
TEST(ToolSoundScheme, RefusesAFileThatIsNoScheme) {
  test::TempDir dir;
  test::WriteFile(dir.File("other.zdData"), "Zephyrdeck emulator data");
  const std::string file = "'" + dir.File("other.zdData") + "'";
  EXPECT_EQ(test::RunZdtool("sound-scheme " + file).exitCode, 1);
  EXPECT_EQ(test::RunZdtool("sound-scheme-set " + file + " 1 x.wav").exitCode, 1);
  EXPECT_EQ(test::ReadFile(dir.File("other.zdData")), "Zephyrdeck emulator data");
}

}  // namespace
}  // namespace zd
