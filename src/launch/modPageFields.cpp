/*
 * Converts between a configuration page's fields and stored setting records in both directions.
 * RecordsFromPage reads fields into records, and AssignmentsForPage maps records back onto page
 * elements by name through a settings index. Both classify by FieldKindOf of the name alone and
 * skip kind None.
 */
#include "launch/modPageFields.h"

#include "launch/SettingsIndex.h"

namespace zd {

std::vector<SettingRecord> RecordsFromPage(const std::vector<PageField>& fields) {
  std::vector<SettingRecord> records;
  for (const PageField& field : fields) {
    switch (FieldKindOf(field.name)) {
      case FieldKind::Check:
        // An unset check state counts as unticked; the box's option text is kept as the record's
        // check value, which the conversion later reads as a parameter or directive.
        records.push_back(
            {field.name, RecordVariant::Boolean(field.checked.value_or(false)), "", field.value});
        break;
      case FieldKind::Choice:
      case FieldKind::Text:
        records.push_back({field.name, RecordVariant::Text(field.value), "", ""});
        break;
      case FieldKind::None:
        break;
    }
  }
  if (records.empty()) records.emplace_back();
  return records;
}

std::vector<FieldAssignment> AssignmentsForPage(const std::vector<SettingRecord>& records,
                                                const std::vector<std::string>& names) {
  const SettingsIndex index = CreateSettingsString(records);
  std::vector<FieldAssignment> assignments;
  for (size_t i = 0; i < names.size(); ++i) {
    const FieldKind kind = FieldKindOf(names[i]);
    if (kind == FieldKind::None) continue;
    // `i` is the element's position in `names`, not in `records`; a name without a record gives no
    // assignment.
    std::optional<size_t> at = index.Find(names[i]);
    if (!at) continue;
    const RecordVariant& value = records[*at].Value;
    if (kind == FieldKind::Check)
      assignments.push_back({i, SettingIsTicked(value), ""});
    else
      assignments.push_back({i, std::nullopt, SettingText(value)});
  }
  return assignments;
}

}  // namespace zd
