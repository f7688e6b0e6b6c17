#include <gtest/gtest.h>

#include <optional>

#include "SoundFixtures.h"
#include "TempDir.h"
#include "platform/SoundOutput.h"

namespace zd {
namespace {

using test::ConstantWav;
using test::DiskAudioCapture;
using test::FindSound;
using test::TempDir;
using test::WriteFile;

constexpr double kFramesPerSecond = SoundOutput::kFrequency;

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
  EXPECT_LT(first.frames, static_cast<size_t>(3.0 * kFramesPerSecond * 0.5));
  EXPECT_GE(second.frames, static_cast<size_t>(0.2 * kFramesPerSecond * 0.97));
  if (first.frames > 0) {
    EXPECT_LT(first.last, second.first);
  }
}

TEST(SoundOutput, StopEndsAnEndlessSound) {
  TempDir dir;
  WriteFile(dir.File("loop.wav"), ConstantWav(5000, 0.05));
  SoundOutput output;
  ASSERT_TRUE(output.Play(dir.File("loop.wav"), /*wait=*/true, /*times=*/-1));
  EXPECT_TRUE(output.IsPlaying());
  output.Stop();
  EXPECT_FALSE(output.IsPlaying());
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
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SoundOutput output;
  EXPECT_FALSE(output.Play(dir.File("beep.wav"), /*wait=*/true));
  EXPECT_FALSE(output.Play(dir.File("beep.wav"), /*wait=*/false));
  EXPECT_FALSE(output.IsPlaying());
  output.Stop();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zd
