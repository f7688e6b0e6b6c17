/*
 * Hashes files with SHA-256 and keeps a text manifest of path and hash pairs. FileSha256 streams a
 * file through nettle in 64 KiB blocks and turns the digest into text with LowerHex.
 * ReadSeedManifest parses lines of 64 hex digits, a space and a path into a SeedManifest.
 * WriteSeedManifest writes those pairs after a comment heading, and ReplaceFileAtomically puts the
 * file in place.
 */
#include "shell/modSeedManifest.h"

#include <nettle/sha2.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <vector>

#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

constexpr char kManifestHeading[] =
    "# The default files copied into this folder, with their SHA-256 as copied.\n"
    "# A file that still has its hash is replaced when a newer default comes; an edited one "
    "never is.\n";

bool IsLowerHex(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string LowerHex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high nibble comes first, so byte 0xA5 gives "a" then "5".
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

std::string FileSha256(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // errno may still be zero when the open fails, so ENOENT is reported instead.
  if (!file) throw ZdError::FromErrno(errno ? errno : ENOENT, path);
  sha256_ctx context;
  sha256_init(&context);
  std::vector<char> buffer(64 * 1024);
  // The last, partial block sets failbit, but gcount still gives its byte count, so it is hashed
  // before the loop ends.
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = file.gcount();
    if (got > 0)
      sha256_update(&context, static_cast<size_t>(got),
                    reinterpret_cast<const uint8_t*>(buffer.data()));
  }
  // Only bad() means a read error; the failbit from reaching the end is expected.
  if (file.bad()) throw ZdError::FromErrno(errno ? errno : EIO, path);
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  return LowerHex(digest, SHA256_DIGEST_SIZE);
}

SeedManifest ReadSeedManifest(const std::string& path) {
  SeedManifest manifest;
  const std::optional<std::string> bytes = ReadFileBytesIfPresent(path);
  if (!bytes) return manifest;
  constexpr size_t kHashLength = SHA256_DIGEST_SIZE * 2;
  for (const TextLine& place : SplitLines(*bytes)) {
    const std::string line = bytes->substr(place.start, place.end - place.start);
    // A line needs 64 hex digits, a space at index 64 and at least one path character; the '#'
    // heading lines fail the hex test and are skipped.
    if (line.size() <= kHashLength + 1 || line[kHashLength] != ' ') continue;
    const std::string hash = line.substr(0, kHashLength);
    if (!IsLowerHex(hash)) continue;
    // When a path appears twice, the later line's hash wins.
    manifest[line.substr(kHashLength + 1)] = hash;
  }
  return manifest;
}

void WriteSeedManifest(const std::string& path, const SeedManifest& manifest) {
  std::string text = kManifestHeading;
  for (const auto& [name, hash] : manifest) {
    // A name with a line break cannot be written as a line; such a file is just not updated.
    if (name.find_first_of("\r\n") != std::string::npos) continue;
    text += hash + " " + name + "\n";
  }
  ReplaceFileAtomically(path, text);
}

}  // namespace zd
