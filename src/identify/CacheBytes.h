#pragma once
// The program's own cache files of the identification (the list index, the folders' hashes):
// fields and plain tables as they lie in memory, little-endian, read back with every length
// checked against what is there.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zd {

static_assert(std::endian::native == std::endian::little);

class CacheWriter {
 public:
  template <typename T>
  void Put(const T& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(const std::string& text) {
    Put<uint64_t>(text.size());
    bytes_ += text;
  }
  template <typename T>
  void PutTable(const std::vector<T>& table) {
    Put<uint64_t>(table.size());
    PutRecords(table.size(), reinterpret_cast<const char*>(table.data()), sizeof(T));
  }
  // `count` records of `recordSize` bytes from `data`, as PutTable writes them.
  void PutRecords(uint64_t count, const char* data, size_t recordSize) {
    Put(count);
    bytes_.append(data, count * recordSize);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads back what Writer wrote; any read past the end makes the whole read fail.
class CacheReader {
 public:
  explicit CacheReader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    uint64_t size = 0;
    if (!Get(size) || bytes_.size() - at_ < size) return false;
    text.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }
  template <typename T>
  bool GetTable(std::vector<T>& table) {
    uint64_t count = 0;
    if (!Get(count) || (bytes_.size() - at_) / sizeof(T) < count) return false;
    table.resize(count);
    std::memcpy(table.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    return true;
  }
  // What GetText and GetTable would copy, where it lies in the bytes read.
  bool GetTextInPlace(std::string_view& text) {
    uint64_t size = 0;
    if (!Get(size) || bytes_.size() - at_ < size) return false;
    text = bytes_.substr(at_, size);
    at_ += size;
    return true;
  }
  bool GetRecordsInPlace(size_t recordSize, uint64_t& count, const char*& records) {
    if (!Get(count) || (bytes_.size() - at_) / recordSize < count) return false;
    records = bytes_.data() + at_;
    at_ += count * recordSize;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace zd
