#pragma once
// What makes a rom the same rom wherever it lies: the size and SHA-1 of its data (a copier or
// iNES header left out, as the software lists count it). The play history keys on it, so a
// rom moved to another folder keeps what was played.
#include <cstdint>
#include <string>

#include "identify/RomIdentity.h"

namespace zd {

struct RomIdentity {
  std::uint64_t size = 0;
  std::string sha1;  // 40 lower-case hexadecimal digits

  bool operator==(const RomIdentity&) const = default;
};

// Reads the whole file; throws ZdError naming the path when it cannot be read.
inline RomIdentity IdentifyRom(const std::string& path) {
  const RomDataDigest digest = RomDataHash(path);
  return {static_cast<std::uint64_t>(digest.size), digest.Sha1Hex()};
}

}  // namespace zd
