#include <gtest/gtest.h>

#include <random>
#include <set>

#include "AllocationCount.h"
#include "browser/ItemSearchIndex.h"

namespace zd {
namespace {

// The search string kept as one plain text and searched from the start every time, with the
// places of the bars that start a name.
class PlainSearchString {
 public:
  void Clear() {
    text_.clear();
    nameStarts_.clear();
  }
  void Rebuild(const std::vector<std::string>& names) {
    Clear();
    for (size_t i = 0; i < names.size(); ++i) Append(names[i], static_cast<int>(i));
    if (text_.empty()) text_ = "|";
  }
  void Append(const std::string& name, int index) {
    if (text_.empty()) text_ = "|";
    nameStarts_.insert(text_.size() - 1);
    text_ += name + "/" + std::to_string(index) + "|";
  }
  bool ReplaceEntry(const std::string& find, const std::string& name, int index) {
    size_t at = NumberedPlace(find);
    if (at == std::string::npos) return false;
    size_t close = text_.find('|', at + find.size() + 2);
    size_t end = close == std::string::npos ? text_.size() : close + 1;
    const std::string entry = "|" + name + "/" + std::to_string(index) + "|";
    text_.replace(at, end - at, entry);
    // Bars inside the replaced text go; the one closing it and those after it move.
    std::set<size_t> moved;
    for (size_t start : nameStarts_) {
      if (start <= at)
        moved.insert(start);
      else if (start + 1 >= end)
        moved.insert(start + entry.size() - (end - at));
    }
    nameStarts_ = moved;
    return true;
  }
  bool Contains(const std::string& name) const {
    return Search("|" + name + "/") != std::string::npos;
  }
  int Find(const std::string& name) const {
    size_t at = NumberedPlace(name);
    return at == std::string::npos ? -1 : std::stoi(NumberAfter(at, name));
  }
  const std::string& Text() const { return text_; }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  size_t Search(const std::string& pattern, size_t from = 0) const {
    return Lower(text_).find(Lower(pattern), from);
  }
  // What follows "|" + name + "/" at `at` up to the next "|".
  std::string NumberAfter(size_t at, const std::string& name) const {
    size_t from = at + name.size() + 2;
    return text_.substr(from, text_.find('|', from) - from);
  }
  // The first place of "|" + name + "/" that starts a name and a number follows.
  size_t NumberedPlace(const std::string& name) const {
    for (size_t at = Search("|" + name + "/"); at != std::string::npos;
         at = Search("|" + name + "/", at + 1)) {
      std::string rest = NumberAfter(at, name);
      if (nameStarts_.count(at) != 0 && !rest.empty() &&
          rest.find_first_not_of("0123456789") == std::string::npos)
        return at;
    }
    return std::string::npos;
  }
  std::string text_;
  std::set<size_t> nameStarts_;
};

TEST(ItemSearchIndex, GivesTheSameResultsAsSearchingTheWholeString) {
  // Short names from few letters collide often; "/" and "|" inside names cut the string at
  // unusual places, which the index must reproduce too.
  const std::vector<std::string> parts = {"a", "B", "b", "1", "/", "|", ".smc", "/2"};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    bool allowBar = seed % 3 == 0;
    auto name = [&] {
      std::string out;
      int length = static_cast<int>(random() % 3);
      for (int i = 0; i < length; ++i) {
        std::string part = parts[random() % parts.size()];
        if (part == "|" && !allowBar) part = "c";
        out += part;
      }
      return out;
    };
    ItemSearchIndex index;
    PlainSearchString plain;
    for (int step = 0; step < 200; ++step) {
      switch (random() % 10) {
        case 0: {
          std::vector<std::string> names(random() % 6);
          for (auto& n : names) n = name();
          index.Rebuild(names);
          plain.Rebuild(names);
          break;
        }
        case 1:
          if (random() % 8 == 0) {
            index.Clear();
            plain.Clear();
          }
          break;
        case 2:
        case 3:
        case 4: {
          std::string n = name();
          int i = static_cast<int>(random() % 40);
          index.Append(n, i);
          plain.Append(n, i);
          break;
        }
        case 5:
        case 6: {
          std::string find = name(), to = name();
          int i = static_cast<int>(random() % 40);
          ASSERT_EQ(index.ReplaceEntry(find, to, i), plain.ReplaceEntry(find, to, i));
          break;
        }
        default: {
          std::string n = name();
          ASSERT_EQ(index.Find(n), plain.Find(n)) << n << " in " << plain.Text();
          ASSERT_EQ(index.Contains(n), plain.Contains(n)) << n << " in " << plain.Text();
        }
      }
      ASSERT_EQ(index.Text(), plain.Text());
      ASSERT_EQ(index.IsEmpty(), plain.Text().empty());
    }
  }
}

TEST(ItemSearchIndex, FindsNamesIgnoringCaseAndOnlyWholeNames) {
  ItemSearchIndex index;
  EXPECT_EQ(index.Find("game.smc"), -1);
  index.Rebuild({"game.smc", "Other.SMC", "game.smc.bak", "disk/one"});
  EXPECT_EQ(index.Text(), "|game.smc/0|Other.SMC/1|game.smc.bak/2|disk/one/3|");
  struct Case {
    const char* name;
    int found;
  } cases[] = {{"GAME.SMC", 0}, {"other.smc", 1}, {"game.smc.bak", 2}, {"game", -1},
               {"ame.smc", -1}, {"disk", -1},     {"disk/one", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
  }
  EXPECT_TRUE(index.ReplaceEntry("GAME.smc", "Game.smc", 7));
  EXPECT_EQ(index.Text(), "|Game.smc/7|Other.SMC/1|game.smc.bak/2|disk/one/3|");
}

// Names are hashed eight bytes at a time: a name in capitals is found by its small letters
// (ASCII, and "\xC3\x89" for "\xC3\xA9") whatever its length and wherever its accented letter.
TEST(ItemSearchIndex, NamesOfEveryLengthAreFoundInEitherCase) {
  for (size_t length = 0; length <= 20; ++length) {
    for (size_t accentAt = 0; accentAt <= length; ++accentAt) {
      std::string small;
      std::string capitals;
      for (size_t i = 0; i < length; ++i) {
        if (i == accentAt) {
          small += "\xC3\xA9";
          capitals += "\xC3\x89";
          continue;
        }
        const char letter = static_cast<char>('a' + i % 26);
        small += letter;
        capitals += static_cast<char>(letter - 'a' + 'A');
      }
      SCOPED_TRACE(small);
      ItemSearchIndex index;
      index.Rebuild({small + "x", capitals, "other"});
      EXPECT_EQ(index.Find(small), 1);
      EXPECT_EQ(index.Find(capitals + "x"), 0);
    }
  }
}

TEST(ItemSearchIndex, NamesLookedForInListOrderFindTheFirstEntryOfEachName) {
  // A folder read again asks for its names in the order they were added; a name that differs
  // from an earlier one in letter case only must still find the earlier one.
  ItemSearchIndex index;
  index.Rebuild({"alpha.nes", "Alpha.nes", "beta.nes", "gamma.nes", "BETA.NES"});
  struct Case {
    const char* name;
    int found;
  } inOrder[] = {{"alpha.nes", 0}, {"Alpha.nes", 0}, {"beta.nes", 2},
                 {"gamma.nes", 3}, {"BETA.NES", 2},  {"delta.nes", -1}};
  for (const Case& c : inOrder) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
  }
  // Renaming the first of two makes the second the first of its name, in order or not.
  ASSERT_TRUE(index.ReplaceEntry("alpha.nes", "omega.nes", 0));
  struct Case afterRename[] = {
      {"omega.nes", 0}, {"alpha.nes", 1}, {"ALPHA.NES", 1}, {"beta.nes", 2}, {"omega.nes", 0}};
  for (const Case& c : afterRename) {
    SCOPED_TRACE(std::string("after the rename: ") + c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
  }
  // Appended names are found after the loaded ones, and a name added again finds the first.
  index.Append("zeta.nes", 5);
  index.Append("Zeta.nes", 6);
  EXPECT_EQ(index.Find("zeta.nes"), 5);
  EXPECT_EQ(index.Find("Zeta.nes"), 5);
  EXPECT_EQ(index.Text(),
            "|omega.nes/0|Alpha.nes/1|beta.nes/2|gamma.nes/3|BETA.NES/4|zeta.nes/5|Zeta.nes/6|");
}

TEST(ItemSearchIndex, NamesHoldingBarsOrSlashesAreFoundAsInTheWholeString) {
  // Names holding "/" or "|" cut the string at places other than their own: a name that is a
  // part of such an entry is contained there, as a search of the string finds it, but found
  // only as a name of its own.
  ItemSearchIndex index;
  index.Rebuild({"Pac-Man / Ms. Pac-Man", "Ms. Pac-Man", "a|b", "b", "x/7", "game.smc"});
  ASSERT_EQ(index.Text(), "|Pac-Man / Ms. Pac-Man/0|Ms. Pac-Man/1|a|b/2|b/3|x/7/4|game.smc/5|");
  struct Case {
    const char* name;
    int found;
    bool contained;
  };
  const Case loaded[] = {
      {"PAC-MAN / MS. PAC-MAN", 0, true},
      {"Pac-Man ", -1, true},  // followed by " Ms. Pac-Man/0", no number
      {"ms. pac-man", 1, true},
      {"a|b", 2, true},
      {"A|B", 2, true},
      {"b", 3, true},  // the end of "a|b" comes first, and is not a name of its own
      {"a", -1, false},
      {"x", -1, true},  // followed by "7/4", no number
      {"x/7", 4, true},
      {"X/7", 4, true},
      {"game.smc", 5, true},
      {"b/2|b", -1, true},  // starts inside "a|b"
      {"x/7/4|GAME.SMC", 5, true},
      {"Ms. Pac-Man/1|a", -1, false},
      {"1|a|b", -1, false},
      {"|b", -1, false},
      {"", -1, false},
      {"b/3|x|", -1, false},
  };
  for (const Case& c : loaded) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
    EXPECT_EQ(index.Contains(c.name), c.contained);
  }
  // Renames that join two entries into one, and that cut one into two.
  ASSERT_TRUE(index.ReplaceEntry("A|b", "c", 9));
  ASSERT_TRUE(index.ReplaceEntry("b", "d|e", 8));
  ASSERT_FALSE(index.ReplaceEntry("a", "f", 1));
  ASSERT_EQ(index.Text(), "|Pac-Man / Ms. Pac-Man/0|Ms. Pac-Man/1|c/9|d|e/8|x/7/4|game.smc/5|");
  const Case renamed[] = {{"c", 9, true},       {"b", -1, false}, {"e", -1, true},
                          {"d", -1, false},     {"D|E", 8, true}, {"x/7", 4, true},
                          {"game.smc", 5, true}};
  for (const Case& c : renamed) {
    SCOPED_TRACE(std::string("after the renames: ") + c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
    EXPECT_EQ(index.Contains(c.name), c.contained);
  }
  index.Append("y|z", 10);
  EXPECT_EQ(index.Find("Z"), -1);
  EXPECT_EQ(index.Find("Y|Z"), 10);
  EXPECT_EQ(index.Find("game.smc"), 5);
}

TEST(ItemSearchIndex, ANameIsFoundPastALongerNameItStarts) {
  // "PC/AT 5170/0" starts with "PC/" but no number follows it there: "PC" is the entry after
  // it, and renaming "PC" leaves "PC/AT 5170" as it was.
  ItemSearchIndex index;
  index.Rebuild({"PC/AT 5170", "pc/xt/2", "PC", "C|PC/AT", "x"});
  struct Case {
    const char* name;
    int found;
  } cases[] = {{"PC", 2},      {"pc", 2},     {"PC/AT 5170", 0}, {"pc/xt/2", 1}, {"pc/xt", -1},
               {"C|PC/AT", 3}, {"PC/AT", -1}, {"x", 4},          {"P", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.Find(c.name), c.found);
  }
  ASSERT_TRUE(index.ReplaceEntry("pc", "Kaypro PC", 2));
  EXPECT_EQ(index.Text(), "|PC/AT 5170/0|pc/xt/2/1|Kaypro PC/2|C|PC/AT/3|x/4|");
  EXPECT_EQ(index.Find("PC/AT 5170"), 0);
  EXPECT_EQ(index.Find("PC"), -1);
  EXPECT_EQ(index.Find("kaypro pc"), 2);
  EXPECT_FALSE(index.ReplaceEntry("pc", "y", 5));
  EXPECT_EQ(index.Text(), "|PC/AT 5170/0|pc/xt/2/1|Kaypro PC/2|C|PC/AT/3|x/4|");
}

TEST(ItemSearchIndex, LooksNamesUpWithoutCopyingTheString) {
  // A folder of many files, a few of whose names hold "/" or "|": looking names up reads the
  // entries of that name only, however the names cut the string, and copies nothing.
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("Game " + std::to_string(i) + " (World).zip");
  names.push_back("Pac-Man / Ms. Pac-Man (Europe).zip");
  names.push_back("Left|Right.zip");
  ItemSearchIndex index;
  index.Rebuild(names);
  const struct {
    const char* name;
    int found;
  } cases[] = {{"GAME 5000 (WORLD).ZIP", 5000},
               {"game 9999 (world).zip", 9999},
               {"Pac-Man / Ms. Pac-Man (Europe).zip", 10000},
               {"Pac-Man ", -1},
               {"left|right.zip", 10001},
               {"Right.zip", -1},
               {"Game 9999 (World).zip|Game 1 (World).zip", -1},
               {"no such game, not even with a rather long name.zip", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const test::AllocationCount count;
    EXPECT_EQ(index.Find(name), c.found);
    index.Contains(name);
    EXPECT_EQ(count.Made(), 0u);
  }
}

}  // namespace
}  // namespace zd
