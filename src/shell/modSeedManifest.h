#pragma once
// The record of the default files seeding copied into the program folder: each file's
// SHA-256 as it was copied. A file still equal to its record was never changed by the user,
// so a newer default may take its place; a file that differs is the user's and stays.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace zd {

// The manifest's file in the program folder.
inline constexpr char kSeedManifestName[] = "SeededFiles.txt";

// Path relative to the program folder ("Data/Snes.ini") → lower-case hexadecimal SHA-256.
using SeedManifest = std::map<std::string, std::string>;

// A digest's bytes as lower-case hexadecimal digits, two a byte.
std::string LowerHex(const uint8_t* bytes, size_t count);

// The SHA-256 of a file's bytes in lower-case hexadecimal; throws ZdError when it cannot be
// read.
std::string FileSha256(const std::string& path);

// The manifest at `path`; empty when the file does not exist. Lines that are not a hash, a
// blank and a path are passed over.
SeedManifest ReadSeedManifest(const std::string& path);
// Writes the manifest beside the old one and renames it into place.
void WriteSeedManifest(const std::string& path, const SeedManifest& manifest);

}  // namespace zd
