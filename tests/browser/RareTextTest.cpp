#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "browser/RareText.h"
#include "browser/clsZdFileDatabase.h"

namespace zd {
namespace {

// A record's rare texts are values: a copy, a move or an assignment never leaves two records
// sharing one text, and an emptied text reads as empty from every side.
TEST(RareText, RecordsCopiedMovedAndAssignedKeepTheirOwnTexts) {
  ItemRecord original;
  original.FileName = "pacman.zip";
  original.ArcadeEmu = "/usr/games/mame";
  original.ExtraHTML = "<b>high score</b>";

  ItemRecord copy = original;
  copy.ArcadeEmu = "/opt/other-mame";
  copy.ExtraHTML.clear();
  EXPECT_EQ(original.ArcadeEmu, "/usr/games/mame");
  EXPECT_EQ(original.ExtraHTML, "<b>high score</b>");
  EXPECT_NE(copy, original);

  ItemRecord assigned;
  assigned.Misc = "kept until assigned over";
  assigned = original;
  EXPECT_EQ(assigned, original);
  EXPECT_TRUE(assigned.Misc.empty());
  assigned.ArcadeEmu = std::string();
  EXPECT_TRUE(assigned.ArcadeEmu.empty());
  EXPECT_EQ(assigned.ArcadeEmu.size(), 0u);
  EXPECT_EQ(static_cast<const std::string&>(assigned.ArcadeEmu), "");
  EXPECT_EQ(original.ArcadeEmu, "/usr/games/mame");

  ItemRecord moved = std::move(copy);
  EXPECT_EQ(moved.ArcadeEmu, "/opt/other-mame");
  moved = moved;  // assigned to itself: unchanged
  EXPECT_EQ(moved.ArcadeEmu, "/opt/other-mame");

  // An empty text and one never set are the same record.
  ItemRecord set;
  set.ArcadeProfile = "";
  EXPECT_EQ(set, ItemRecord());
  set.ArcadeProfile = "profile";
  set.ArcadeProfile = "";
  EXPECT_EQ(set, ItemRecord());
}

}  // namespace
}  // namespace zd
