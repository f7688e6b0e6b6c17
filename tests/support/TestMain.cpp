// The entry of every test program. Tests run without a display, a sound card or Chromium's
// sandbox unless the environment asks for something else.
#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // Setup's searches and the first run's offer look in no common program folder (/usr/games
  // among them) unless a test names its own; PATH stays as it is.
  setenv("ZEPHYRDECK_PROGRAM_FOLDERS", "", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
