// libFuzzer target: sound scheme files ("Sounds.zdData") on arbitrary bytes. A read gives the
// 15 events of a scheme or, for a foreign file, none; the events read, once written, read back
// the same, and writing them again gives the same file.
#include "FuzzSupport.h"
#include "sound/SoundSchemeFile.h"

namespace {

using zd::fuzz::Require;
using zd::fuzz::Scratch;

std::string WrittenScheme(const std::vector<zd::EventSound>& events) {
  zd::WriteSoundSchemeFile(Scratch().Path() + "written.zdData", events);
  return Scratch().Read("written.zdData");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<zd::EventSound> events(zd::kSoundSchemeRecords);
  events[0] = {"/usr/share/sounds/start.wav", true, ""};
  events[7] = {"Sounds/fehler \xC3\xA4.wav", false, "kept"};
  zd::fuzz::WriteSeeds({WrittenScheme(events)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = Scratch().Write("input.zdData", zd::fuzz::Bytes(data, size));
  const zd::SoundSchemeContents read = zd::ReadSoundSchemeFile(file);
  if (!read.headerMatches) {
    Require(read.events.empty(), "a foreign file gives no events");
    return 0;
  }
  Require(read.events.size() == zd::kSoundSchemeRecords, "a scheme holds every event");
  const std::string written = WrittenScheme(read.events);
  const zd::SoundSchemeContents reread =
      zd::ReadSoundSchemeFile(Scratch().Path() + "written.zdData");
  Require(reread.headerMatches, "a written scheme has its header");
  Require(WrittenScheme(reread.events) == written, "a written scheme reads back as written");
  return 0;
}
