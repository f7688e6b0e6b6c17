#pragma once
// Sound files played through the audio device (SDL2_mixer). One sound plays at a time: a new
// sound replaces the one still playing. Without an audio device every sound is silence.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zd {

class SoundOutput {
 public:
  // The format the device is opened with; the mixer converts every file to it.
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;  // signed 16-bit samples, native byte order
  // How long the device stays open after the last sound was heard: long enough that a burst
  // of event sounds does not reopen it each time, short enough that SDL's audio thread does
  // not mix silence for long (and the sound server's sink may suspend).
  static constexpr std::chrono::milliseconds kIdleCloseDelay{3000};

  explicit SoundOutput(std::chrono::milliseconds idleCloseDelay = kIdleCloseDelay)
      : idleCloseDelay_(idleCloseDelay) {}
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Plays a file (WAV, OGG, MP3, MIDI ...). `times` is how often it plays through: 1 once,
  // -1 endlessly. With `wait` the call returns only when the sound has reached the device
  // (an endless sound is never waited for). False when nothing could be played: no
  // device, or a file the mixer cannot read.
  bool Play(const std::string& path, bool wait, int times = 1);
  // Stops whatever is playing.
  void Stop();
  bool IsPlaying() const;
  // A number for the sound now playing, new with every Play; 0 when nothing plays.
  std::uint64_t CurrentSound() const { return IsPlaying() ? soundNumber_ : 0; }
  // Closes the device once nothing plays and nothing has been heard for the idle delay; the
  // next Play opens it again. Returns how long to wait before asking again while the device
  // stays open, nothing once it is closed (or was never opened, or is missing).
  std::optional<std::chrono::milliseconds> CloseWhenIdle();

 private:
  using Clock = std::chrono::steady_clock;

  bool EnsureOpen();
  bool Start(const std::string& path, int times, double& seconds);
  bool Playing() const;
  void WaitUntilPlayed(double seconds);
  void Close();
  void NoteHeard();
  // Runs on SDL's audio thread after each buffer is mixed.
  static void CountMixedBuffer(void* self, std::uint8_t* stream, int length);

  enum class DeviceState { kUnopened, kOpen, kUnavailable };
  DeviceState device_ = DeviceState::kUnopened;
  // The current sound: a fully decoded chunk where the mixer can decode the file (the
  // whole sound then reaches the device), else a streamed music (MIDI, modules).
  void* chunk_ = nullptr;  // Mix_Chunk
  void* music_ = nullptr;  // Mix_Music
  std::atomic<std::uint64_t> mixedBuffers_{0};
  // When a sound last reached the mixer's output (a buffer that was not all silence), or
  // last started; written on the audio thread too.
  std::atomic<Clock::rep> lastHeard_{0};
  std::chrono::milliseconds idleCloseDelay_;
  std::uint64_t soundNumber_ = 0;
};

}  // namespace zd
