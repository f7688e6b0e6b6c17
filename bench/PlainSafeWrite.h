#pragma once
// The baseline of a safe save: the bytes written to a temporary file beside `path`, synced and
// renamed over it, with plain calls. A bench whose measured code saves a file puts this in its
// baseline, in the same folder, so that both meet the same file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

inline void WriteSafely(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
  ::fsync(out);
  ::close(out);
  std::rename(temporary.c_str(), path.c_str());
}
