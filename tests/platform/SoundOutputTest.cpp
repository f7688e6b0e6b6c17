/*
 * Plays WAV files of one constant sample value through SoundOutput and captures what reaches the
 * audio device into a raw file. FindSound then measures the run of that value, giving the frames
 * heard and where they start and end. The tests check that a waited Play returns only after its
 * sound was mixed, that a new sound cuts the old one, and that looping sounds stop. They also
 * check that the device is let go only after the idle delay, that it is opened again when needed,
 * and that unplayable files or a missing device give false.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "AudioDeviceState.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "platform/SoundOutput.h"

namespace zd {
namespace {

using test::AudioDeviceHeld;
using test::ConstantWav;
using test::DiskAudioCapture;
using test::FindSound;
using test::TempDir;
using test::WriteFile;

// Kept as a double so fractions of a second multiply into frame counts without integer truncation.
constexpr double kFramesPerSecond = SoundOutput::kFrequency;

// The source rates differ from the output rate, so every case goes through resampling; for
// example, 0.2 s needs at least 0.2 × kFramesPerSecond × 0.97 frames.
TEST(SoundOutput, AWaitedSoundHasReachedTheDeviceWhenPlayReturns) {
  struct Case {
    int frequency;
    double seconds;
  } cases[] = {{22050, 0.05}, {11025, 0.2}, {44100, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frequency) + " Hz, " + std::to_string(c.seconds) + " s");
    TempDir dir;
    WriteFile(dir.File("beep.wav"), ConstantWav(9000, c.seconds, c.frequency));
    DiskAudioCapture capture(dir.File("out.raw"));
    {
      SoundOutput output;
      ASSERT_TRUE(output.Play(dir.File("beep.wav"), /*wait=*/true));
      // A waited Play must return only after its sound has finished, so nothing is still playing.
      EXPECT_FALSE(output.IsPlaying());
      // Whatever had not been mixed by now is cut off here.
      output.Stop();
    }
    test::SoundSpan beep = FindSound(capture.LeftSamples(), 9000);
    // Resampling may soften a few frames at the edges, no more.
    EXPECT_GE(beep.frames, static_cast<size_t>(c.seconds * kFramesPerSecond * 0.97));
  }
}

TEST(SoundOutput, ANewSoundReplacesTheOneStillPlaying) {
  TempDir dir;
  WriteFile(dir.File("long.wav"), ConstantWav(6000, 3.0));
  WriteFile(dir.File("short.wav"), ConstantWav(-7000, 0.2));
  DiskAudioCapture capture(dir.File("out.raw"));
  {
    SoundOutput output;
    ASSERT_TRUE(output.Play(dir.File("long.wav"), /*wait=*/false));
    EXPECT_TRUE(output.IsPlaying());
    ASSERT_TRUE(output.Play(dir.File("short.wav"), /*wait=*/true));
    output.Stop();
  }
  auto samples = capture.LeftSamples();
  test::SoundSpan first = FindSound(samples, 6000);
  test::SoundSpan second = FindSound(samples, -7000);
  // Well under half of the 3 s sound was heard, so the second Play cut it short instead of
  // queueing after it.
  EXPECT_LT(first.frames, static_cast<size_t>(3.0 * kFramesPerSecond * 0.5));
  EXPECT_GE(second.frames, static_cast<size_t>(0.2 * kFramesPerSecond * 0.97));
  // The order check applies only when some of the first sound reached the capture.
  if (first.frames > 0) {
    EXPECT_LT(first.last, second.first);
  }
}

TEST(SoundOutput, StopEndsAnEndlessSound) {
  TempDir dir;
  WriteFile(dir.File("loop.wav"), ConstantWav(5000, 0.05));
  SoundOutput output;
  // With times set to -1 the sound repeats without end, so it is still playing after Play returns
  // despite wait being true.
  ASSERT_TRUE(output.Play(dir.File("loop.wav"), /*wait=*/true, /*times=*/-1));
  EXPECT_TRUE(output.IsPlaying());
  output.Stop();
  EXPECT_FALSE(output.IsPlaying());
}

TEST(SoundOutput, TheDeviceIsLetGoOnlyOnceNoSoundHasPlayedForTheIdleDelay) {
  using std::chrono::hours;
  using std::chrono::milliseconds;
  TempDir dir;
  WriteFile(dir.File("short.wav"), ConstantWav(5000, 0.05));
  WriteFile(dir.File("long.wav"), ConstantWav(5000, 30.0));
  struct Case {
    const char* name;
    milliseconds idleDelay;
    const char* file;
    bool wait;
    int times;
    bool stopped;
    bool letGo;
  } cases[] = {
      {"played through", milliseconds(0), "short.wav", true, 1, false, true},
      {"played through, the delay not yet over", hours(1), "short.wav", true, 1, false, false},
      {"still playing", milliseconds(0), "long.wav", false, 1, false, false},
      {"endless", milliseconds(0), "short.wav", false, -1, false, false},
      {"endless, then stopped", milliseconds(0), "short.wav", false, -1, true, true},
  };
  // A zero delay lets go at once only when nothing is playing. A stopped endless sound counts as
  // idle, but one that is still looping or running does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own output, so the device state of one case does not carry into the next.
    SoundOutput output(c.idleDelay);
    ASSERT_TRUE(output.Play(dir.File(c.file), c.wait, c.times));
    if (c.stopped) output.Stop();
    ASSERT_TRUE(AudioDeviceHeld());
    // Nothing left to ask about once the device is gone; while it is open, it is asked again.
    EXPECT_EQ(output.CloseWhenIdle().has_value(), !c.letGo);
    EXPECT_EQ(AudioDeviceHeld(), !c.letGo);
    // Expected to play only when the device is held, the sound was not waited for, and it was not
    // stopped.
    EXPECT_EQ(output.IsPlaying(), !c.letGo && !c.wait && !c.stopped);
  }
}

TEST(SoundOutput, ASoundAfterTheDeviceWasLetGoReachesItAgain) {
  TempDir dir;
  WriteFile(dir.File("first.wav"), ConstantWav(6000, 0.05));
  WriteFile(dir.File("second.wav"), ConstantWav(-7000, 0.2));
  DiskAudioCapture capture(dir.File("out.raw"));
  {
    SoundOutput output(std::chrono::milliseconds(0));
    ASSERT_TRUE(output.Play(dir.File("first.wav"), /*wait=*/true));
    // The identifier of the sound just played; the next Play, made after the device was let go,
    // must give a different one.
    const std::uint64_t first = output.CurrentSound();
    output.CloseWhenIdle();
    ASSERT_FALSE(AudioDeviceHeld());
    ASSERT_TRUE(output.Play(dir.File("second.wav"), /*wait=*/false));
    EXPECT_NE(output.CurrentSound(), first);
    EXPECT_TRUE(output.IsPlaying());
    ASSERT_TRUE(output.Play(dir.File("second.wav"), /*wait=*/true));
    output.Stop();
  }
  EXPECT_GE(FindSound(capture.LeftSamples(), -7000).frames,
            static_cast<size_t>(0.2 * kFramesPerSecond * 0.97));
}

TEST(SoundOutput, FilesItCannotPlayAreSilence) {
  TempDir dir;
  WriteFile(dir.File("noise.wav"), "RIFF but not really a wave file");
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing file", dir.File("missing.wav")},
      {"damaged file", dir.File("noise.wav")},
      {"folder", dir.Folder()},
  };
  // One output serves all cases, so each failure must also leave nothing playing for the next
  // case.
  SoundOutput output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(output.Play(c.path, /*wait=*/true));
    EXPECT_FALSE(output.IsPlaying());
  }
}

TEST(SoundOutput, WithoutAnAudioDeviceEverySoundIsSilence) {
  TempDir dir;
  WriteFile(dir.File("beep.wav"), ConstantWav(9000, 0.1));
  // SDL reads this variable to choose its audio driver; an unknown name makes opening the device
  // fail.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SoundOutput output;
  EXPECT_FALSE(output.Play(dir.File("beep.wav"), /*wait=*/true));
  EXPECT_FALSE(output.Play(dir.File("beep.wav"), /*wait=*/false));
  EXPECT_FALSE(output.IsPlaying());
  output.Stop();
  // A missing device is not looked for again after the idle time.
  EXPECT_FALSE(output.CloseWhenIdle().has_value());
  // Even with a working driver named, this output is expected to stay silent.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(output.Play(dir.File("beep.wav"), /*wait=*/true));
}

}  // namespace
}  // namespace zd
