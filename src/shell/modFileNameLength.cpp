/*
 * Shortens an over-long name to a UTF-8-safe start followed by "~" and a 16-digit hex FNV-1a
 * checksum of the whole name.
 */
#include "shell/modFileNameLength.h"

#include <cstdint>
#include <cstdio>

#include "shell/TextEncoding.h"
#include "shell/modReplaceFile.h"

namespace zd {

std::string FitFileNameLength(const std::string& name, size_t decorationLength) {
  if (name.size() + decorationLength <= kLongestFileName) return name;
  uint64_t checksum = 0xcbf29ce484222325ull;  // 64-bit FNV-1a: the same on every machine
  for (unsigned char c : name) checksum = (checksum ^ c) * 0x100000001b3ull;
  char tail[18];
  std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(checksum));
  // The tail takes 17 bytes ("~" and 16 digits), so the kept start plus the tail plus
  // decorationLength comes to at most kLongestFileName.
  const size_t kept = kLongestFileName - decorationLength - (sizeof tail - 1);
  return std::string(CutUtf8(name, kept)) + tail;
}

}  // namespace zd
