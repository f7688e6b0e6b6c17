#pragma once
// The baseline of the benches that rewrite a file: one plain read of the file and one plain
// write of the same bytes back, without the program's safe-replace steps.
#include <cstdio>
#include <string>

inline size_t ReadAndWriteBack(const std::string& path, std::string& buffer) {
  FILE* in = std::fopen(path.c_str(), "rb");
  const size_t got = in ? std::fread(buffer.data(), 1, buffer.size(), in) : 0;
  if (in) std::fclose(in);
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(buffer.data(), 1, got, out);
    std::fclose(out);
  }
  return got;
}
