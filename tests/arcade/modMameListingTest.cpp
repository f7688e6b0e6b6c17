// Mame's "-listfull" output read into games: line ends, the header, odd lines, quotes inside
// descriptions, long names, UTF-8 and the device block; and the real list of the installed Mame.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "MameTestSupport.h"
#include "TempDir.h"
#include "arcade/modMameCache.h"
#include "arcade/modMameListing.h"
#include "arcade/modMameRun.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

using Games = std::vector<MameGame>;

TEST(MameListingTest, ListingsOfEveryShape) {
  const std::string longName = "elan_eu3a05commonsys";  // 20 characters, one blank after it
  struct Case {
    std::string name;
    std::string text;
    Games games;
  } cases[] = {
      {"CR LF",
       "Name:             Description:\r\n005               \"005\"\r\n"
       "100lions          \"100 Lions\"\r\n",
       {{"005", "005"}, {"100lions", "100 Lions"}}},
      {"LF",
       "Name:             Description:\n005               \"005\"\n"
       "100lions          \"100 Lions\"\n",
       {{"005", "005"}, {"100lions", "100 Lions"}}},
      {"no final line break",
       "Name: Description:\n005 \"005\"\npacman \"Pac-Man (Midway)\"",
       {{"005", "005"}, {"pacman", "Pac-Man (Midway)"}}},
      {"last game before a final CR LF", "Name:\r\nzzz \"Last One\"\r\n", {{"zzz", "Last One"}}},
      {"no header", "005 \"005\"\ngalaga \"Galaga\"\n", {{"005", "005"}, {"galaga", "Galaga"}}},
      {"blank and junk lines are passed over, not the end",
       "Name:             Description:\n\n   \nwarning: no ini\naaa \"A\"\n"
       "bbb no quotes here\n\"ccc\" \"quoted name\"\nddd \"unclosed\nddd\n eee \"indented\"\n"
       "fff \"F\"\n",
       {{"aaa", "A"}, {"fff", "F"}}},
      {"quotes inside a description run to the last one",
       "cc10              \"Chess Challenger \"10\" (model CCX, rev. B)\"\n",
       {{"cc10", "Chess Challenger \"10\" (model CCX, rev. B)"}}},
      {"long name with one blank",
       longName + " \"Elan EU3A05/EU3A14 Common System\"\n",
       {{longName, "Elan EU3A05/EU3A14 Common System"}}},
      {"tabs between name and description", "abc\t\t\"Tabbed\"\n", {{"abc", "Tabbed"}}},
      {"empty description", "abc \"\"\n", {{"abc", ""}}},
      {"UTF-8 bytes kept",
       "attache           \"Attach\xc3\xa9\"\nbbc \"\xc2\xa3 sign\"\n",
       {{"attache", "Attach\xc3\xa9"}, {"bbc", "\xc2\xa3 sign"}}},
      {"the device block after the sorted games is left out",
       "Name: Description:\nabc \"Abc\"\nqsgame \"QS Game\"\nzzz \"Zzz\"\nqsound \"QSound\"\n"
       "z80 \"Zilog Z80\"\n",
       {{"abc", "Abc"}, {"qsgame", "QS Game"}, {"zzz", "Zzz"}}},
      {"a sorted listing is kept whole",
       "a \"A\"\nb \"B\"\nb2 \"B2\"\n",
       {{"a", "A"}, {"b", "B"}, {"b2", "B2"}}},
      {"empty text", "", {}},
      {"header alone", "Name:             Description:\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseMameListing(c.text), c.games);
  }
}

// Games read in place in the listing's text keep its bytes as they are; a copy or a move of
// the list, games added after them and the cache's round trip keep them too.
TEST(MameListingTest, GamesReadInPlaceKeepTheirBytes) {
  using namespace std::string_literals;
  const std::string zero = "nul \"A\0B\"\n"s;  // the zero byte kept
  struct Case {
    std::string name;
    std::string text;
    Games games;
    // How the cache gives the description back when it is no UTF-8: as Windows-1252.
    std::optional<std::string> cachedDescription;
  } cases[] = {
      {"odd bytes",
       "odd \"\x01\x7f\xff\xc3(\"\n",
       {{"odd", "\x01\x7f\xff\xc3("}},
       "\x01\x7f\xc3\xbf\xc3\x83("},
      {"a zero byte", zero, {{"nul", std::string("A\0B", 3)}}, std::nullopt},
      {"a carriage return inside", "cr \"A\rB\"\r\n", {{"cr", "A\rB"}}, std::nullopt},
      {"quotes",
       "q \"\"\"\"\nr \"say \"hi\"\"\n",
       {{"q", "\"\""}, {"r", "say \"hi\""}},
       std::nullopt},
      {"an empty description", "a \"\"\nb \"B\"", {{"a", ""}, {"b", "B"}}, std::nullopt},
      {"a last line cut short", "a \"A\"\nb \"Cut", {{"a", "A"}}, std::nullopt},
      {"a line cut before its quote", "a \"A\"\nb   ", {{"a", "A"}}, std::nullopt},
      {"short texts", "x \"y\"", {{"x", "y"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MameGameList parsed = ParseMameListing(c.text);
    EXPECT_EQ(parsed, c.games);
    MameGameList copy = parsed;
    copy.Add("zzz", "Added \xe2\x80\x94 after");
    const MameGameList moved = std::move(copy);
    Games expected = c.games;
    expected.push_back({"zzz", "Added \xe2\x80\x94 after"});
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(static_cast<Games>(moved), expected);
    const MameCacheRead read = DecodeMameCache(EncodeMameCache({moved, {}}));
    ASSERT_EQ(read.problem, MameCacheProblem::None);
    if (c.cachedDescription) expected[0].description = *c.cachedDescription;
    EXPECT_EQ(read.cache.games, expected);
  }
}

// Lines of odd shapes read as each reads alone: line ends of CR only or two CRs, texts after
// the closing quote, quotes, zero and high bytes in names, a long description, and the games'
// end at the first name that sorts before the one above it, whatever lines lie between.
TEST(MameListingTest, OddLinesReadAsEachReadsAlone) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    std::string text;
    Games games;
  } cases[] = {
      {"CR CR LF", "a \"A\"\r\r\nb \"B\"\r\r\n", {{"a", "A"}, {"b", "B"}}},
      {"a CR alone ends no line", "a \"A\"\rb \"B\"\n", {{"a", "A\"\rb \"B"}}},
      {"a last line ending in CR alone", "a \"A\"\r", {{"a", "A"}}},
      {"lines of CR alone", "\r\n\r\na \"A\"\r\n", {{"a", "A"}}},
      {"text after the closing quote", "a \"A\" (x)\nb \"B\"  \n", {{"a", "A"}, {"b", "B"}}},
      {"a single quote", "a \"\nb \"B\"\n", {{"b", "B"}}},
      {"a quote inside the name", "a\"b \"X\"\nc \"C\"\n", {{"c", "C"}}},
      {"a CR before the opening quote", "a \r\"A\"\nb \"B\"\n", {{"b", "B"}}},
      {"blanks up to the line end", "a   \nb\t\r\nc \"C\"", {{"c", "C"}}},
      {"a last line that is a name alone", "a \"A\"\nb", {{"a", "A"}}},
      {"a tab inside the description", "a \"x\ty\"\n", {{"a", "x\ty"}}},
      {"zero and high bytes in names",
       "n\0m \"Z\"\n\xff\xfe \"F\"\n"s,
       {{"n\0m"s, "Z"}, {"\xff\xfe", "F"}}},
      {"the same name twice", "a \"1\"\na \"2\"\n", {{"a", "1"}, {"a", "2"}}},
      {"a capital after small letters ends the games",
       "b \"B\"\nA \"Cap\"\nc \"C\"\n",
       {{"b", "B"}}},
      {"the end of the games after lines of other shapes",
       "b \"B\"\njunk\n\na \"A\"\nc \"C\"\n",
       {{"b", "B"}}},
      {"a description over 64 KiB",
       "a \"" + std::string(70000, 'x') + "\"\n",
       {{"a", std::string(70000, 'x')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseMameListing(c.text), c.games);
  }
}

// Listings made of the bytes that shape a line, put together at random (a fixed seed): the
// listing's games are the lines ParseMameLine reads, each alone, up to the first name that
// sorts before the one above it.
TEST(MameListingTest, ListingReadAsItsLinesOneByOne) {
  // Short and long runs of name bytes and blanks, so that names and gaps of every length come up.
  const std::string pieces[] = {"a",       "b",    "B",
                                "zz",      " ",    "  ",
                                "\t",      "\"",   "\r",
                                "\n",      "\r\n", std::string(1, '\0'),
                                "\xff",    "Desc", "0123456789abcdef",
                                "        "};
  std::mt19937 random(38);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<size_t> length(0, 80);
  for (int listing = 0; listing < 4000; ++listing) {
    std::string text;
    for (size_t n = length(random); n > 0; --n) text += pieces[piece(random)];
    Games expected;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      MameGame game;
      if (ParseMameLine(std::string_view(text).substr(start, end - start), game)) {
        if (!expected.empty() && game.name < expected.back().name) break;
        expected.push_back(game);
      }
      start = end + 1;
    }
    SCOPED_TRACE(::testing::PrintToString(text));
    ASSERT_EQ(ParseMameListing(text), expected);
  }
}

// The list the installed Mame prints, with a HOME of the test's own.
TEST(MameListingTest, RealListOfTheInstalledMame) {
  test::TempDir home;
  test::ScopedEnvironment homeVariable("HOME", home.Folder());
  MameRun run;
  run.program = test::kInstalledMame;
  run.argument = "-listfull";
  run.outputFile = home.File("list.txt");
  run.errorFile = home.File("errors.txt");
  const MameRunResult result = RunMame(run);
  ASSERT_EQ(result.startError, 0);
  ASSERT_FALSE(result.stopped);
  ASSERT_EQ(result.exit.exitStatus, 0) << result.errorOutput;
  const std::string text = ReadFileBytes(run.outputFile);
  const Games games = ParseMameListing(text);

  // More games than 16-bit counts hold, each name once and in order, and none of the devices.
  EXPECT_GT(games.size(), 32767u);
  std::set<std::string> names;
  for (size_t i = 0; i < games.size(); ++i) {
    ASSERT_FALSE(games[i].name.empty());
    ASSERT_EQ(games[i].name.find(' '), std::string::npos);
    if (i > 0) {
      ASSERT_LT(games[i - 1].name, games[i].name);
    }
    names.insert(games[i].name);
  }
  auto find = [&](const std::string& name) -> const MameGame* {
    for (const MameGame& game : games)
      if (game.name == name) return &game;
    return nullptr;
  };
  struct Known {
    std::string name;
    std::optional<std::string> description;  // nullopt: not listed
  } known[] = {
      {"005", "005"},
      {"pacman", "Pac-Man (Midway)"},
      {"puckman", "Puck Man (Japan set 1)"},
      {"cc10", "Chess Challenger \"10\" (model CCX, rev. B)"},
      {"attache", "Attach\xc3\xa9"},
      {"qsound", std::nullopt},
      {"z80", std::nullopt},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.name);
    const MameGame* game = find(k.name);
    if (!k.description) {
      EXPECT_EQ(game, nullptr);
    } else {
      ASSERT_NE(game, nullptr);
      EXPECT_EQ(game->description, *k.description);
    }
  }
  // Mame wrote nothing into the HOME it was given for listing.
  EXPECT_FALSE(std::filesystem::exists(home.File(".mame")));
}

}  // namespace
}  // namespace zd
