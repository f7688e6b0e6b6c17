#pragma once
// What makes a rom the same rom wherever it lies: the size and SHA-1 of its data. The play
// history keys on it, so a rom moved to another folder keeps what was played.
#include <cstdint>
#include <string>

namespace zd {

struct RomIdentity {
  std::uint64_t size = 0;
  std::string sha1;  // 40 lower-case hexadecimal digits

  bool operator==(const RomIdentity&) const = default;
};

// Reads the whole file; throws ZdError naming the path when it cannot be read.
RomIdentity IdentifyRom(const std::string& path);

}  // namespace zd
