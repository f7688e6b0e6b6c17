/*
 * Works out which files make up a RAR volume set and whether a volume announces a successor.
 * NamingOf recognises "name.partN.rar" sets and old "name.rar, name.r00" sets. VolumeNaming turns
 * a volume index into a file name. FindRarVolumes walks those names in order, and asks the user
 * for a missing volume when RarVolumeContinues or a later file shows that the set goes on.
 */
#include "archives/modUnrar.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>

#include "archives/ArchiveSource.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Padded(size_t number, size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// How the volumes of a set are named: "stem" + the volume's text + "suffix".
struct VolumeNaming {
  std::string stem;
  std::string suffix;
  size_t width = 0;
  size_t first = 0;
  bool oldStyle = false;  // .rar, .r00, .r01 ... .r99, .s00 ...

  // Example: with stem "x", suffix ".rar" and the old style, index 0 is "x.rar", 1 is "x.r00" and
  // 101 is "x.s00". The letter steps up from the suffix's second character every 100 volumes.
  std::string Name(size_t index) const {
    if (!oldStyle) return stem + Padded(first + index, width) + suffix;
    if (index == 0) return stem + suffix;
    const size_t number = index - 1;
    const char letter = static_cast<char>(suffix[1] + number / 100);
    std::string name = stem + "." + letter + Padded(number % 100, 2);
    return name;
  }
};

std::optional<VolumeNaming> NamingOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  const std::string suffix = path.substr(dot);
  // name.partN.rar
  const std::string before = path.substr(0, dot);
  size_t digits = before.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(before[digits - 1]))) --digits;
  // For "name.part07.rar" the trailing digits "07" follow ".part" (case ignored). That gives stem
  // "name.part", width 2 and numbering from 1, so Name(0) is "name.part01.rar" whichever part was
  // opened.
  if (digits < before.size() && digits >= 5 &&
      EqualsNoCase(before.substr(digits - 5, 5), ".part")) {
    VolumeNaming naming;
    naming.stem = before.substr(0, digits);
    naming.suffix = suffix;
    naming.width = before.size() - digits;
    naming.first = 1;
    return naming;
  }
  VolumeNaming naming;
  naming.oldStyle = true;
  naming.stem = before;
  naming.suffix = suffix;
  // "name.rar" begins an old-style set when "name.r00" is there.
  if (!IsRegularFile(naming.Name(1))) return std::nullopt;
  return naming;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool RarVolumeContinues(const std::string& path) {
  try {
    FileByteSource source(path);
    std::string bytes;
    if (!source.ReadExact(0, 8, bytes)) return false;
    // In the old format, blocks after the 7-byte marker are stepped over by their 16-bit size,
    // plus the 32-bit data size when flag 0x8000 is set. Flag 0x0001 of the end block (type 0x7B)
    // is the answer.
    if (bytes.compare(0, 7, "Rar!\x1A\x07\x00", 7) == 0) {
      uint64_t offset = 7;
      while (source.ReadExact(offset, 7, bytes)) {
        const uint8_t type = static_cast<uint8_t>(bytes[2]);
        const uint16_t flags = LittleEndian16(bytes, 3);
        const uint16_t size = LittleEndian16(bytes, 5);
        if (type == 0x7B) return (flags & 0x0001) != 0;
        uint64_t added = 0;
        std::string extra;
        if ((flags & 0x8000) && source.ReadExact(offset + 7, 4, extra))
          added = LittleEndian32(extra, 0);
        // A block size under 7 would not advance the offset, so it ends the walk with false.
        if (size < 7) return false;
        offset += size + added;
      }
      return false;
    }
    if (bytes.compare(0, 8, "Rar!\x1A\x07\x01\x00", 8) != 0) return false;
    uint64_t offset = 8;
    // Reads one byte at a time, 7 bits each, low bits first. Ten bytes without a final byte count
    // as a failure.
    auto readVint = [&](uint64_t& at, uint64_t& value) {
      value = 0;
      for (int shift = 0; shift < 64; shift += 7) {
        std::string byte;
        if (!source.ReadExact(at++, 1, byte)) return false;
        value |= static_cast<uint64_t>(byte[0] & 0x7F) << shift;
        if (!(byte[0] & 0x80)) return true;
      }
      return false;
    };
    for (;;) {
      // Each RAR5 header starts with a 4-byte CRC followed by its size. The next header comes
      // after this header and its data.
      uint64_t at = offset + 4;
      uint64_t headerSize = 0;
      if (!readVint(at, headerSize) || headerSize == 0) return false;
      const uint64_t headerStart = at;
      uint64_t type = 0, flags = 0, extraSize = 0, dataSize = 0;
      if (!readVint(at, type) || !readVint(at, flags)) return false;
      if ((flags & 0x1) && !readVint(at, extraSize)) return false;
      if ((flags & 0x2) && !readVint(at, dataSize)) return false;
      // Type 5 is the end-of-archive header. Bit 0x1 of its first field means another volume
      // follows.
      if (type == 5) {
        uint64_t endFlags = 0;
        return readVint(at, endFlags) && (endFlags & 0x1) != 0;
      }
      offset = headerStart + headerSize + dataSize;
    }
  } catch (const ZdError&) {
    return false;
  }
}

std::vector<std::string> FindRarVolumes(AppState& state, const std::string& path,
                                        ExtractionReport& report) {
  const std::optional<VolumeNaming> naming = NamingOf(path);
  if (!naming) return {path};
  std::vector<std::string> volumes;
  constexpr size_t kMostVolumes = 999;
  // At most 999 volume names are tried.
  for (size_t index = 0; index < kMostVolumes; ++index) {
    const std::string name = naming->Name(index);
    if (IsRegularFile(name)) {
      volumes.push_back(name);
      continue;
    }
    // Wanted when the last volume says so, or a later one is there.
    auto wanted = [&] {
      // A missing first volume is always asked for. A later gap is asked for only when the
      // previous volume says the set continues or one of the next nine names exists. Otherwise the
      // set simply ended there.
      if (volumes.empty()) return index == 0;
      if (RarVolumeContinues(volumes.back())) return true;
      for (size_t later = index + 1; later < index + 10; ++later)
        if (IsRegularFile(naming->Name(later))) return true;
      return false;
    };
    if (!wanted()) break;
    bool found = false;
    // OK looks for the file again and Cancel stops asking, so the prompt repeats until the file
    // appears or the user cancels.
    while (!found) {
      const int answer = ShowMessage(state, kTextInsertDiskStart + name + kTextInsertDiskEnd,
                                     kMbOkCancel | kMbExclamation);
      if (answer != kIdOk) break;
      found = IsRegularFile(name);
    }
    if (!found) {
      report.notes.push_back("The volume " + FileNameOf(name) +
                             " was not there: what the volumes before it hold was unpacked.");
      report.Problem(kUnpackTruncated);
      break;
    }
    volumes.push_back(name);
  }
  // If the first volume was cancelled, the opened path is still returned, so the caller always
  // gets at least one file.
  if (volumes.empty()) volumes.push_back(path);
  return volumes;
}

}  // namespace zd
