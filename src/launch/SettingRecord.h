#pragma once
// One stored choice of a configuration page: the field's name, its value and the check box's
// option text.
#include <string>

#include "shell/RecordVariant.h"

namespace zd {

struct SettingRecord {
  std::string Name;        // "chkSound"
  RecordVariant Value;     // a check box's state, or a drop-down's or text box's value
  std::string Reserved;    // stored empty
  std::string CheckValue;  // a check box's "value" attribute; empty for other fields
  bool operator==(const SettingRecord&) const = default;
};

// A stored value as a check box state: numbers other than 0, and "True" or a number other
// than 0 as text, are ticked.
bool SettingIsTicked(const RecordVariant& value);
// A stored value as the text a field shows ("True"/"False" for a check box state).
std::string SettingText(const RecordVariant& value);

}  // namespace zd
