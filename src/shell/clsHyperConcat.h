#pragma once
// Builds a long text piece by piece (folder scans, database search strings, settings strings)
// without copying what is already there on every append.
#include <algorithm>
#include <string>
#include <string_view>

namespace zd {

class clsHyperConcat {
 public:
  clsHyperConcat() { buffer_.reserve(kGrowth); }

  void Concat(std::string_view text) {
    if (buffer_.size() + text.size() >= buffer_.capacity())
      buffer_.reserve(buffer_.capacity() + std::max(kGrowth, text.size()));
    buffer_.append(text);
  }
  const std::string& GetString() const { return buffer_; }

 private:
  static constexpr size_t kGrowth = 15000;
  std::string buffer_;
};

}  // namespace zd
