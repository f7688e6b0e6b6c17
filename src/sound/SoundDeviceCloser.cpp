/*
 * Check runs after every sound through the engine's hook, and again on a single-shot timer. It
 * lets the engine close an idle device, then re-arms the timer with the wait the engine returns,
 * or stops it when none is returned.
 */
#include "sound/SoundDeviceCloser.h"

#include "sound/SoundEngine.h"

namespace zd {

SoundDeviceCloser::SoundDeviceCloser(SoundEngine& engine) : engine_(engine) {
  nextCheck_.setSingleShot(true);
  QObject::connect(&nextCheck_, &QTimer::timeout, [this] { Check(); });
  engine_.soundPlayed = [this] { Check(); };
}

// The hook is cleared so that the engine stops calling into a destroyed closer.
SoundDeviceCloser::~SoundDeviceCloser() { engine_.soundPlayed = nullptr; }

void SoundDeviceCloser::Check() {
  if (const auto wait = engine_.CloseDeviceWhenIdle())
    nextCheck_.start(*wait);
  else
    nextCheck_.stop();
}

}  // namespace zd
