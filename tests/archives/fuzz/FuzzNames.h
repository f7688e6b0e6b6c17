#pragma once
// What every archive reader must hold to on any input: it returns (no crash, no endless walk,
// nothing read outside the input) with at most the list's limit of names, each valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "archives/ArchiveSource.h"
#include "shell/TextEncoding.h"

namespace zd::fuzz {

using Reader = std::vector<std::string> (*)(const ByteSource&);

inline int CheckReader(Reader reader, const uint8_t* data, size_t size) {
  const MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> names = reader(source);
  if (names.size() > kMaxArchiveNames) std::abort();
  for (const std::string& name : names)
    if (!IsValidUtf8(name)) std::abort();
  return 0;
}

}  // namespace zd::fuzz
