/*
 * Tests the small helpers for paths, strings, settings strings, colours, number and boolean texts,
 * key codes, file existence and patterns, along with the append buffer clsHyperConcat. Most tests
 * call a helper with fixed inputs and compare the result. Only FileExists needs real files, and
 * only OpenWithShell needs the scripted host.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/clsHyperConcat.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPatterns.h"

namespace zd {
namespace {

TEST(MiscFunctions, AddBackslashEndsAFolderWithOneSlash) {
  // An empty path stays empty rather than becoming the root.
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("/"), "/");
  EXPECT_EQ(AddBackslash("/roms"), "/roms/");
  EXPECT_EQ(AddBackslash("/roms/"), "/roms/");
}

TEST(MiscFunctions, FindLastAndReplaceAllIgnoreCase) {
  // FindLast gives the 1-based position of the last match, regardless of case, or 0 for none. In
  // a.b.c the last dot is the 4th character, and SMC matches the final smc of Roms.SMC.smc at 10.
  EXPECT_EQ(FindLast("a.b.c", "."), 4u);
  EXPECT_EQ(FindLast("Roms.SMC.smc", "SMC"), 10u);
  EXPECT_EQ(FindLast("abc", "x"), 0u);
  EXPECT_EQ(FindLast("abc", ""), 0u);

  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"C:\\Roms\\", "\\", "-", "C:-Roms-"},
      {"/home/ann/roms/", "/", "-", "-home-ann-roms-"},
      {"%ROM% and %rom%", "%rom%", "x", "x and x"},
      {"abb", "ab", "a", "a"},      // the search starts over after each replacement
      {"a-a", "a", "aa", "aa-aa"},  // a replacement holding the text is done in one pass
      {"abc", "", "x", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The %rom% row shows that matching ignores case, and the last row shows that an empty search
    // text changes nothing.
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.result);
  }
}

TEST(MiscFunctions, SettingsStringsSetGetAndRemoveByName) {
  std::string settings;
  // Settings live in one string as ;|name|=value; entries. SetSetting changes the string in place
  // and also returns it.
  EXPECT_EQ(SetSetting(settings, "Picture", "i"), ";|Picture|=i;");
  EXPECT_EQ(settings, ";|Picture|=i;");
  SetSetting(settings, "Picture", "n");
  EXPECT_EQ(settings, ";|Picture|=n;");
  // Names are compared regardless of case.
  EXPECT_EQ(GetSetting(settings, "picture"), "n");
  // RemoveSetting returns the result without changing its argument; removing the only entry leaves
  // the leading semicolon.
  EXPECT_EQ(RemoveSetting(settings, "PICTURE"), ";");

  std::string several = ";|A|=1;|B|=x=y;|a|=3;|C|=open";
  // With names that differ only in case, the first entry is read, so a gives 1, not 3.
  EXPECT_EQ(GetSetting(several, "a"), "1");
  // A value runs up to the next semicolon, so an = inside it is kept.
  EXPECT_EQ(GetSetting(several, "B"), "x=y");
  EXPECT_EQ(GetSetting(several, "C"), "open");  // no closing ";"
  EXPECT_EQ(GetSetting(several, "D"), "");
  // Every entry whose name matches regardless of case is removed, so both A and a go.
  EXPECT_EQ(RemoveSetting(several, "a"), ";|B|=x=y;|C|=open");
  // several is unchanged by the previous call. Removing the last entry, which has no closing
  // semicolon, cuts from its |C| to the end.
  EXPECT_EQ(RemoveSetting(several, "C"), ";|A|=1;|B|=x=y;|a|=3;");
  std::string noEnding = "|A|=1";
  // When the string lacks a closing semicolon, one is added before the new entry.
  EXPECT_EQ(SetSetting(noEnding, "B", "2"), "|A|=1;|B|=2;");
}

TEST(MiscFunctions, ColoursAreHexadecimalWithOptionalHash) {
  // A colour is one to eight hex digits, with an optional leading #. The value is those bits as an
  // int32, so 8000000F comes out negative. Nine digits, a blank, no digits or other letters give
  // -1.
  struct Case {
    const char* text;
    bool isColour;
    int32_t value;
  } cases[] = {
      {"#FF", true, 255},
      {"FF8000", true, 0xFF8000},
      {"#ff8000", true, 0xFF8000},
      {"#8000000F", true, static_cast<int32_t>(0x8000000Fu)},
      {"XYZ", false, -1},
      {"#", false, -1},
      {"", false, -1},
      {"#123456789", false, -1},
      {"#12 34", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsColourText(c.text), c.isColour);
    EXPECT_EQ(ParseColour(c.text), c.value);
  }
}

TEST(MiscFunctions, NumberAndBooleanTexts) {
  // Both ends of the range count, and text that is not a plain number is rejected.
  EXPECT_TRUE(IsNumberInRange("5", 0, 10));
  EXPECT_TRUE(IsNumberInRange("0", 0, 10));
  EXPECT_TRUE(IsNumberInRange("10", 0, 10));
  EXPECT_FALSE(IsNumberInRange("11", 0, 10));
  EXPECT_FALSE(IsNumberInRange("-1", 0, 10));
  EXPECT_FALSE(IsNumberInRange("five", 0, 10));
  EXPECT_FALSE(IsNumberInRange("", 0, 10));
  // True, False and -1 count as boolean texts; case matters, so true does not.
  EXPECT_TRUE(IsBooleanText("True"));
  EXPECT_TRUE(IsBooleanText("False"));
  EXPECT_TRUE(IsBooleanText("-1"));
  EXPECT_FALSE(IsBooleanText("true"));
  EXPECT_FALSE(IsBooleanText("yes"));
}

TEST(MiscFunctions, DigitKeyFilterKeepsDigitsAndEditingKeys) {
  // The key codes 8, 9, 10 and 13 and the digits pass through unchanged; each other key tried
  // becomes 0.
  for (int key : std::initializer_list<int>{8, 9, 10, 13, '0', '5', '9'})
    EXPECT_EQ(DigitKeyFilter(key), key) << key;
  for (int key : std::initializer_list<int>{'a', ' ', '-', '.', 27})
    EXPECT_EQ(DigitKeyFilter(key), 0) << key;
}

TEST(MiscFunctions, IsArrayAllocatedWhenItHoldsSomething) {
  // An empty vector counts as not allocated.
  EXPECT_FALSE(IsArrayAllocated(std::vector<int>{}));
  EXPECT_TRUE(IsArrayAllocated(std::vector<int>{1}));
}

TEST(MiscFunctions, FileExistsFindsFilesFoldersAndWildcardMatches) {
  test::TempDir dir;
  test::WriteFile(dir.File("Game [!].SMC"), "x");
  // The brackets and ! in this name are ordinary characters, so the plain path has to find the
  // file exactly.
  EXPECT_TRUE(FileExists(dir.File("Game [!].SMC")));
  EXPECT_TRUE(FileExists(dir.Folder()));
  EXPECT_TRUE(FileExists(dir.File("*.smc")));
  // Matching ignores case, and each ? takes one character, here the brackets around the !.
  EXPECT_TRUE(FileExists(dir.File("game ?!?.*")));
  EXPECT_FALSE(FileExists(dir.File("*.zip")));
  EXPECT_FALSE(FileExists(dir.File("missing")));
  // An empty path is reported as not existing.
  EXPECT_FALSE(FileExists(""));
}

TEST(MiscFunctions, OpenWithShellGoesToTheHost) {
  test::ScriptedHost host;
  AppState state(host);
  OpenWithShell(state, "https://example.org/");
  EXPECT_EQ(host.openedAddresses, std::vector<std::string>{"https://example.org/"});
}

TEST(Patterns, WildcardsAndLikePatterns) {
  // Wildcards know only * and ?, and *.* matches a name without a dot. Like patterns add # for one
  // digit and [ ] classes, with ! to negate a class, but need a literal dot for *.*.
  struct Case {
    const char* text;
    const char* pattern;
    bool wildcard;
    bool like;
  } cases[] = {
      {"Mario.SMC", "*.smc", true, true},
      {"README", "*.*", true, false},
      {"a1", "a?", true, true},
      {"a1", "a#", false, true},
      {"ax", "a#", false, false},
      {"snes9x", "snes[0-9]x", false, true},
      {"snesXx", "snes[!0-9]x", false, true},
      {"mame", "m*e", true, true},
      {"mam", "m*e", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesWildcard(c.text, c.pattern), c.wildcard);
    EXPECT_EQ(MatchesLike(c.text, c.pattern), c.like);
  }
}

TEST(HyperConcat, KeepsEverythingAppendedAcrossGrowth) {
  clsHyperConcat builder;
  std::string expected;
  // 5000 small pieces followed by one 40000-byte piece; GetString must give exactly what plain
  // string appending gives.
  for (int i = 0; i < 5000; ++i) {
    std::string piece = "|item" + std::to_string(i) + "|";
    builder.Concat(piece);
    expected += piece;
  }
  builder.Concat(std::string(40000, 'x'));
  expected += std::string(40000, 'x');
  EXPECT_EQ(builder.GetString(), expected);
}

}  // namespace
}  // namespace zd
