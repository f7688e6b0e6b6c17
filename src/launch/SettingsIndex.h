#pragma once
// Finds a loaded setting record by its field's whole name, without regard to case. The first
// record of a name counts.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launch/SettingRecord.h"

namespace zd {

class SettingsIndex {
 public:
  std::optional<size_t> Find(const std::string& name) const;

 private:
  friend SettingsIndex CreateSettingsString(const std::vector<SettingRecord>& records);
  std::map<std::string, size_t> positions_;  // folded name -> record index
};

SettingsIndex CreateSettingsString(const std::vector<SettingRecord>& records);

// The kind of option field a name stands for, from its prefix in any case.
enum class FieldKind { None, Check, Choice, Text };
FieldKind FieldKindOf(const std::string& name);
// The name without its three-letter prefix ("Speed" of "chkSpeed").
std::string FieldStem(const std::string& name);

}  // namespace zd
