/*
 * Checks the two-way mapping between a page's form fields and stored SettingRecords.
 * RecordsFromPage turns fields into records in page order, and AssignmentsForPage maps stored
 * records back to field positions by name.
 */
#include <gtest/gtest.h>

#include "launch/modPageFields.h"

namespace zd {
namespace {

// Only names starting with chk, cmb or txt in any case give records, so unnamed and opt fields are
// skipped. A chk field with no checked state counts as false.
TEST(PageFields, OneRecordPerOptionFieldInDocumentOrder) {
  const std::vector<PageField> page{
      {"", std::nullopt, ""},
      {"CHKSound", true, "-sound"},
      {"optMode", std::nullopt, "1"},
      {"cmbSpeed", std::nullopt, "2"},
      {"chkOff", false, "-off"},
      {"txtName", std::nullopt, "Ann \"Lee\"\n<b>"},
      {"chkNotABox", std::nullopt, "x"},
  };
  const std::vector<SettingRecord> expected{
      {"CHKSound", RecordVariant::Boolean(true), "", "-sound"},
      {"cmbSpeed", RecordVariant::Text("2"), "", ""},
      {"chkOff", RecordVariant::Boolean(false), "", "-off"},
      {"txtName", RecordVariant::Text("Ann \"Lee\"\n<b>"), "", ""},
      {"chkNotABox", RecordVariant::Boolean(false), "", "x"},
  };
  EXPECT_EQ(RecordsFromPage(page), expected);
  // A page with no such field yields one default record, not an empty vector.
  EXPECT_EQ(RecordsFromPage({{"save", std::nullopt, "Save"}}),
            std::vector<SettingRecord>{SettingRecord{}});
}

TEST(PageFields, StoredChoicesGoToTheFieldsOfTheirNames) {
  const std::vector<SettingRecord> stored{
      {"chkSound", RecordVariant::Boolean(true), "", "-sound"},
      {"cmbSpeed", RecordVariant::Text("2"), "", ""},
      {"txtOldName", RecordVariant::Text("gone"), "", ""},
      {"txtLevel", RecordVariant::Int16(3), "", ""},
  };
  // The page was changed since: a field renamed, one added, the others matched in any case.
  const std::vector<std::string> names{"", "chksound", "cmbSpeed", "txtNewName", "txtLevel", "x"};
  const std::vector<FieldAssignment> expected{
      {1, true, ""}, {2, std::nullopt, "2"}, {4, std::nullopt, "3"}};
  // Names match in any case, so chkSound goes to position 1. Unmatched records are dropped, and
  // Int16(3) is handed over as the text "3".
  EXPECT_EQ(AssignmentsForPage(stored, names), expected);
}

}  // namespace
}  // namespace zd
