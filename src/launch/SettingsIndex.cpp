/*
 * Maps case-folded field names to record positions, and tells a field's kind and stem from its
 * three-letter prefix.
 */
#include "launch/SettingsIndex.h"

#include "shell/modTextCase.h"

namespace zd {

std::optional<size_t> SettingsIndex::Find(const std::string& name) const {
  auto found = positions_.find(LowerForCompare(name));
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

SettingsIndex CreateSettingsString(const std::vector<SettingRecord>& records) {
  SettingsIndex index;
  for (size_t i = 0; i < records.size(); ++i)
    if (!records[i].Name.empty()) index.positions_.emplace(LowerForCompare(records[i].Name), i);
  return index;
}

FieldKind FieldKindOf(const std::string& name) {
  if (StartsWithNoCase(name, "chk")) return FieldKind::Check;
  if (StartsWithNoCase(name, "cmb")) return FieldKind::Choice;
  if (StartsWithNoCase(name, "txt")) return FieldKind::Text;
  return FieldKind::None;
}

// A name of three characters or fewer gives an empty stem.
std::string FieldStem(const std::string& name) { return name.size() > 3 ? name.substr(3) : ""; }

}  // namespace zd
