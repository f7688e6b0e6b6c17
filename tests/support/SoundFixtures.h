#pragma once
// Sound fixtures: WAV files built in code, and the raw output of SDL's "disk" audio driver
// read back, so tests can measure what was really played.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"

namespace zd::test {

// A mono 16-bit WAV holding `seconds` of one constant sample value: the value tells in the
// device output which sound was playing.
inline std::string ConstantWav(int16_t value, double seconds, int frequency = 22050) {
  auto le16 = [](std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  auto le32 = [&](std::string& out, uint32_t v) {
    le16(out, static_cast<uint16_t>(v & 0xFFFF));
    le16(out, static_cast<uint16_t>(v >> 16));
  };
  const uint32_t frames = static_cast<uint32_t>(seconds * frequency);
  std::string wav = "RIFF";
  le32(wav, 36 + frames * 2);
  wav += "WAVEfmt ";
  le32(wav, 16);
  le16(wav, 1);  // PCM
  le16(wav, 1);  // mono
  le32(wav, static_cast<uint32_t>(frequency));
  le32(wav, static_cast<uint32_t>(frequency) * 2);
  le16(wav, 2);
  le16(wav, 16);
  wav += "data";
  le32(wav, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) le16(wav, static_cast<uint16_t>(value));
  return wav;
}

// Sends SDL's audio to a file for as long as it lives (SDL reads these when audio opens).
class DiskAudioCapture {
 public:
  explicit DiskAudioCapture(const std::string& path) : path_(path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  }
  ~DiskAudioCapture() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // The left-channel samples written so far (16-bit stereo output); complete only once
  // the audio device has been closed.
  std::vector<int16_t> LeftSamples() const {
    std::string bytes = ReadFile(path_);
    std::vector<int16_t> samples;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
      samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                             (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return samples;
  }

 private:
  std::string path_;
};

// Where a constant sound shows in the output: how many frames carry its value, and the
// first and last of them.
struct SoundSpan {
  size_t frames = 0;
  size_t first = 0;
  size_t last = 0;
};

inline SoundSpan FindSound(const std::vector<int16_t>& samples, int16_t value) {
  SoundSpan span;
  const int tolerance = std::abs(value) / 50 + 1;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i] - value) > tolerance) continue;
    if (span.frames++ == 0) span.first = i;
    span.last = i;
  }
  return span;
}

}  // namespace zd::test
