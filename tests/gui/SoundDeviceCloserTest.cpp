#include <gtest/gtest.h>

#include <chrono>

#include "AudioDeviceState.h"
#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "sound/SoundDeviceCloser.h"
#include "sound/SoundEngine.h"

namespace zd {
namespace {

using test::AudioDeviceHeld;
using test::ConstantWav;
using test::FindSound;
using test::TempDir;
using test::WaitFor;
using test::WriteFile;

constexpr std::chrono::milliseconds kShortIdleDelay(20);

// Lets events run for a few idle delays: long enough for the device to have been let go,
// were it to be.
void RunEventsForSomeIdleDelays() {
  QEventLoop loop;
  QTimer::singleShot(10 * kShortIdleDelay, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(SoundDeviceCloser, LetsTheDeviceGoWhenSoundsHaveEndedAndTheNextSoundOpensItAgain) {
  test::GuiApp();
  TempDir dir;
  WriteFile(dir.File("start.wav"), ConstantWav(4000, 0.05));
  WriteFile(dir.File("click.wav"), ConstantWav(-6000, 0.2));
  WriteFile(dir.File("page.wav"), ConstantWav(3000, 0.05));
  test::ScriptedHost host;
  AppState state(host);
  SoundEngine engine(state, kShortIdleDelay);
  SoundDeviceCloser closer(engine);

  engine.PlayFile(dir.File("start.wav"), /*wait=*/false);
  ASSERT_TRUE(AudioDeviceHeld());
  EXPECT_TRUE(WaitFor([] { return !AudioDeviceHeld(); }));

  {
    test::DiskAudioCapture capture(dir.File("out.raw"));
    engine.PlayFile(dir.File("click.wav"), /*wait=*/false);
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_TRUE(WaitFor([] { return !AudioDeviceHeld(); }));
    // The device was closed after the whole sound had been played.
    EXPECT_GE(FindSound(capture.LeftSamples(), -6000).frames,
              static_cast<size_t>(0.2 * SoundOutput::kFrequency * 0.97));
  }

  // A page's endless sound holds the device until the page's sound ends.
  engine.PlayPageSound(dir.File("page.wav"), -1);
  RunEventsForSomeIdleDelays();
  EXPECT_TRUE(AudioDeviceHeld());
  EXPECT_TRUE(engine.IsPlaying());
  engine.StopPageSound();
  EXPECT_TRUE(WaitFor([] { return !AudioDeviceHeld(); }));
}

}  // namespace
}  // namespace zd
