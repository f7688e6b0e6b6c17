#pragma once
// File names made from texts of any length (folder paths, rom names) that must still fit the
// file system's longest name.
#include <string>

namespace zd {

// `name` when it fits with `decorationLength` more bytes (a prefix and an extension); else its
// start, cut at a character, and a checksum of the whole, so that every name still has a file
// of its own and the same one every time.
std::string FitFileNameLength(const std::string& name, size_t decorationLength);

}  // namespace zd
