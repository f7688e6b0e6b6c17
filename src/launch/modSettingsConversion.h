#pragma once
// Turns a rom's stored choices into what the emulator gets: command-line parameters (mode 1),
// entries of the emulator's own configuration file (mode 2), or both (mode 3).
//   A ticked check box alone gives its option text ("-sound"); in modes 2 and 3 an option text
//   "Section|Key|OnValue|OffValue" gives the entry [Section] Key = OnValue, or OffValue when
//   the box is not ticked.
//   A drop-down or text box counts only when the check box of the same stem is ticked and its
//   value is not "_blank": it gives the check box's option text and its value, or in modes 2
//   and 3 the entry [Section] Key = value when that option text is "Section|Key".
#include <optional>
#include <string>
#include <vector>

#include "launch/SettingRecord.h"

namespace zd {

struct EmulatorFileEntry {
  std::string field;  // the page field it came from
  std::string section;
  std::string key;
  std::string value;
  bool operator==(const EmulatorFileEntry&) const = default;
};

struct ConvertedSettings {
  std::string parameters;  // for "%params%"
  std::vector<EmulatorFileEntry> entries;
  // One text per value left out, naming its field.
  std::vector<std::string> refusals;
};

ConvertedSettings ConvertSettings(const std::vector<SettingRecord>& records, int mode);

// A value as one word of a command line: quoted when it holds blanks or is empty; nullopt
// when it holds a double quote, which no quoting can pass.
std::optional<std::string> ParameterWord(const std::string& value);

}  // namespace zd
