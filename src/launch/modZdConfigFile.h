#pragma once
// The ".zdConfig" file: a 64-byte header with the highest record index at offset 32, then the
// setting records from offset 64.
#include <optional>
#include <string>
#include <vector>

#include "launch/SettingRecord.h"
#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"

namespace zd {

inline constexpr char kZdConfigHeader[] = "Zephyrdeck Settings Data v0.1";
inline constexpr size_t kZdConfigHeaderSize = 64;
// The longest text a record can hold.
inline constexpr size_t kLongestSettingText = 0xFFFF;

struct ZdConfigContents {
  bool configured = false;  // false: missing or shorter than the header
  std::vector<SettingRecord> records;
  size_t declaredCount = 0;
  // Why records are missing: "" when every declared record was read.
  std::string damage;
};

// The whole file for `records` (one empty record stands for none).
RecordWriter EncodeZdConfig(const std::vector<SettingRecord>& records);
// Reads what is whole, and no further than the declared records reach; never throws for
// damaged bytes.
ZdConfigContents DecodeZdConfig(RecordReader reader);
ZdConfigContents DecodeZdConfig(const std::string& bytes);
// The file's records, read as far as they reach (whatever follows them is never read);
// nullopt when the file does not exist. Throws ZdError when it cannot be read.
std::optional<ZdConfigContents> ReadZdConfigFile(const std::string& path);

// The names of fields whose texts are too long for a record; such records must not be stored,
// since the record file would cut them without a word.
std::vector<std::string> OverlongSettings(const std::vector<SettingRecord>& records);

}  // namespace zd
