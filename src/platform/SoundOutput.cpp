#include "platform/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>

namespace zd {

namespace {

// Every sound plays on this one mixer channel, so a new one cuts off the last.
constexpr int kChannel = 0;

// How long a waited sound may hold the caller beyond its own length, for devices that stall.
constexpr double kWaitSlackSeconds = 2.0;
// The longest wait for a sound whose length the mixer cannot tell.
constexpr double kUnknownLengthSeconds = 60.0;

}  // namespace

SoundOutput::~SoundOutput() { Close(); }

bool SoundOutput::EnsureOpen() {
  if (device_ == DeviceState::kOpen) return true;
  if (device_ == DeviceState::kUnavailable) return false;
  device_ = DeviceState::kUnavailable;
  // The GUI toolkit owns the process's signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MID | MIX_INIT_FLAC);
  // No format changes allowed: SDL converts for the hardware, and what reaches the device
  // (or the disk driver's file) is always kFrequency, kChannels, 16-bit.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_SetPostMix(&SoundOutput::CountMixedBuffer, this);
  device_ = DeviceState::kOpen;
  return true;
}

void SoundOutput::CountMixedBuffer(void* self, std::uint8_t* stream, int length) {
  auto* output = static_cast<SoundOutput*>(self);
  output->mixedBuffers_.fetch_add(1, std::memory_order_relaxed);
  // Signed samples: silence is all zero bytes.
  if (std::any_of(stream, stream + length, [](std::uint8_t byte) { return byte != 0; }))
    output->NoteHeard();
}

void SoundOutput::NoteHeard() {
  lastHeard_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

bool SoundOutput::Play(const std::string& path, bool wait, int times) {
  if (!EnsureOpen()) return false;
  Stop();
  double seconds = 0;
  if (!Start(path, times, seconds)) {
    Stop();
    return false;
  }
  ++soundNumber_;
  NoteHeard();
  if (wait && times > 0)
    WaitUntilPlayed(seconds > 0 ? seconds * times + kWaitSlackSeconds : kUnknownLengthSeconds);
  return true;
}

bool SoundOutput::Start(const std::string& path, int times, double& seconds) {
  if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
    chunk_ = chunk;
    seconds = static_cast<double>(chunk->alen) / (kFrequency * kChannels * 2);
    return Mix_PlayChannel(kChannel, chunk, times > 0 ? times - 1 : -1) == kChannel;
  }
  if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
    music_ = music;
    seconds = Mix_MusicDuration(music);
    return Mix_PlayMusic(music, times) == 0;
  }
  return false;
}

bool SoundOutput::Playing() const {
  return (chunk_ && Mix_Playing(kChannel)) || (music_ && Mix_PlayingMusic());
}

void SoundOutput::WaitUntilPlayed(double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Playing() && Clock::now() < deadline) SDL_Delay(5);
  // The mixer is done once its last buffer is filled; that buffer reaches the device when
  // the next one is asked for. Two more buffers make sure the end has been handed over.
  const std::uint64_t mixed = mixedBuffers_.load();
  while (mixedBuffers_.load() < mixed + 2 && Clock::now() < deadline) SDL_Delay(2);
}

void SoundOutput::Stop() {
  if (chunk_) {
    Mix_HaltChannel(kChannel);
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
    chunk_ = nullptr;
  }
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
  }
}

bool SoundOutput::IsPlaying() const { return device_ == DeviceState::kOpen && Playing(); }

std::optional<std::chrono::milliseconds> SoundOutput::CloseWhenIdle() {
  using std::chrono::milliseconds;
  if (device_ != DeviceState::kOpen) return std::nullopt;
  if (Playing()) return idleCloseDelay_;
  const Clock::duration quiet =
      Clock::now() - Clock::time_point(Clock::duration(lastHeard_.load(std::memory_order_relaxed)));
  if (quiet < idleCloseDelay_) return std::chrono::ceil<milliseconds>(idleCloseDelay_ - quiet);
  Close();
  return std::nullopt;
}

void SoundOutput::Close() {
  if (device_ != DeviceState::kOpen) return;
  Stop();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = DeviceState::kUnopened;
}

}  // namespace zd
