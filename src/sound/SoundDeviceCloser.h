#pragma once
// Lets the sound engine's audio device go once no sound has been heard for a while: while it is
// open, SDL's audio thread wakes the process dozens of times a second to mix silence. The next
// sound opens it again. Asks the engine after each sound, then as often as the engine says.
#include <QTimer>

namespace zd {

class SoundEngine;

class SoundDeviceCloser {
 public:
  explicit SoundDeviceCloser(SoundEngine& engine);
  ~SoundDeviceCloser();
  SoundDeviceCloser(const SoundDeviceCloser&) = delete;
  SoundDeviceCloser& operator=(const SoundDeviceCloser&) = delete;

 private:
  void Check();

  SoundEngine& engine_;
  QTimer nextCheck_;
};

}  // namespace zd
