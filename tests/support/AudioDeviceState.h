#pragma once
// Whether the process holds SDL's audio: its audio subsystem, or the thread that mixes for an
// open device (silence too, when nothing plays). The thread names itself once it runs, and is
// gone when the device has been closed.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zd::test {

inline bool AudioThreadRuns() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    std::ifstream comm(it->path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) return true;
  }
  return false;
}

inline bool AudioDeviceHeld() { return SDL_WasInit(SDL_INIT_AUDIO) != 0 || AudioThreadRuns(); }

}  // namespace zd::test
