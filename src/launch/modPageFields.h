#pragma once
// The option fields of a configuration page and the records stored for them. The page side
// (reading and setting the fields) is the details pane's; this is what the fields mean.
#include <optional>
#include <string>
#include <vector>

#include "launch/SettingRecord.h"

namespace zd {

// One element of the page, in document order.
struct PageField {
  std::string name;             // the name attribute
  std::optional<bool> checked;  // check boxes only
  // The field's current value; a check box's is its "value" attribute, its option text.
  std::string value;
};

// What FillPageFields sets on the element at `index`: its check state, or its value.
struct FieldAssignment {
  size_t index = 0;
  std::optional<bool> checked;
  std::string value;
  bool operator==(const FieldAssignment&) const = default;
};

// One record per chk, cmb or txt element in document order; one empty record when there is
// none.
std::vector<SettingRecord> RecordsFromPage(const std::vector<PageField>& fields);

// The assignments that show the records on a page whose element names are `names` (document
// order). Elements without a record keep what the page says.
std::vector<FieldAssignment> AssignmentsForPage(const std::vector<SettingRecord>& records,
                                                const std::vector<std::string>& names);

}  // namespace zd
