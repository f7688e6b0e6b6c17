// The Mame cache's bytes: the fields at 0, 80, 82 and 256 for small and large lists, round
// trips, a cache of the classic layout, and caches that are cut short or lie about their size.
#include <gtest/gtest.h>
#include <unistd.h>

#include "AllocationCount.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/clsParseMame.h"
#include "arcade/modMameCache.h"
#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"

namespace zd {
namespace {

// Game i is named "g" followed by i, so game 0's name is two bytes long.
std::vector<MameGame> NumberedGames(size_t count) {
  std::vector<MameGame> games;
  games.reserve(count);
  for (size_t i = 0; i < count; ++i)
    games.push_back({"g" + std::to_string(i), "Game number " + std::to_string(i)});
  return games;
}

// Reads a signed little-endian 16-bit value; for example, bytes ff 7f give 32767.
int16_t Int16At(const std::string& bytes, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) |
                              (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}
// Builds the value from the highest byte down, so it reads little-endian. Bytes 15 9a 00 00 give
// 0x9a15, which is 39445.
int32_t Int32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
  return static_cast<int32_t>(value);
}

// A cache written field by field as the classic layout has it, with no program noted.
std::string ClassicCache(const std::vector<MameGame>& games) {
  RecordWriter writer;
  writer.WriteBytes("Zephyrdeck Mame data file v0.1");
  writer.PadTo(80);
  // The field holds the last index, count - 1, so no game writes -1 here.
  writer.WriteInt16(static_cast<int16_t>(games.size() - 1));
  writer.PadTo(256);
  for (const MameGame& game : games) writer.WriteText(game.name);
  writer.WriteGap(255);
  for (const MameGame& game : games) writer.WriteText(game.description);
  return writer.Bytes();
}

// Offset 80 holds the last index capped at 32767. Offset 82 stays 0 unless that index doesn't fit.
// For 32768 games, index 32767 fits, so 82 is 0. For 32769 games, 80 is capped and 82 holds the
// full 32768.
TEST(MameCacheTest, FieldsAtTheirOffsets) {
  struct Case {
    size_t count;
    int16_t at80;
    int32_t at82;
  } cases[] = {{3, 2, 0}, {32768, 32767, 0}, {32769, 32767, 32768}, {39446, 32767, 39445}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    MameCache cache{NumberedGames(c.count), {}};
    const std::string bytes = EncodeMameCache(cache);
    EXPECT_EQ(bytes.substr(0, 30), "Zephyrdeck Mame data file v0.1");
    EXPECT_EQ(Int16At(bytes, 80), c.at80);
    EXPECT_EQ(Int32At(bytes, 82), c.at82);
    // The first short name at 256 as its length and bytes.
    EXPECT_EQ(Int16At(bytes, 256), 2);
    EXPECT_EQ(bytes.substr(258, 2), "g0");
    const MameCacheRead read = DecodeMameCache(bytes);
    EXPECT_EQ(read.problem, MameCacheProblem::None);
    EXPECT_EQ(read.cache.games, cache.games);
  }
}

// The descriptions include quotes and a two-byte letter, and the bytes must match the classic
// layout exactly.
TEST(MameCacheTest, SmallCacheIsTheClassicLayoutByteForByte) {
  const std::vector<MameGame> games{
      {"005", "005"}, {"cc10", "Chess Challenger \"10\""}, {"attache", "Attach\xc3\xa9"}};
  EXPECT_EQ(EncodeMameCache({games, {}}), ClassicCache(games));
  // A classic cache reads, and the descriptions' bytes come back as they were.
  const MameCacheRead read = DecodeMameCache(ClassicCache(games));
  ASSERT_EQ(read.problem, MameCacheProblem::None);
  EXPECT_EQ(read.cache.games, games);
  // The classic layout has no program stamp, so none is known after reading.
  EXPECT_FALSE(read.cache.program.Known());
}

// Texts of every length are written as the classic layout writes them, each cut to 65,535
// bytes at a character's start; the bytes are made once, in one buffer.
TEST(MameCacheTest, TextsOfEveryLengthAsTheClassicLayout) {
  using namespace std::string_literals;
  const std::string accented = "\xc3\xa9";
  struct Case {
    std::string name;
    std::vector<MameGame> games;
  } cases[] = {
      {"no game", {}},
      {"empty texts", {{"", ""}, {"a", ""}, {"", "B"}}},
      {"zero and high bytes", {{"n\0m"s, "A\0\xff\x80"s}}},
      {"texts of 15 to 33 bytes",
       {{std::string(15, 'n'), std::string(16, 'd')},
        {std::string(17, 'n'), std::string(32, 'd')},
        {std::string(33, 'n'), std::string(31, 'd')}}},
      {"65,535 bytes", {{"a", std::string(65535, 'x')}}},
      {"70,000 bytes", {{std::string(70000, 'n'), std::string(70000, 'x')}}},
      {"a letter across the 65,535th byte", {{"a", std::string(65534, 'x') + accented + "z"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is built before counting starts, so only the encoder's own allocations are counted.
    const MameGameList games(c.games);
    const test::AllocationCount allocations;
    const std::string bytes = EncodeMameCache(games, {});
    EXPECT_EQ(allocations.Made(), 1u);
    EXPECT_EQ(bytes, ClassicCache(c.games));
  }
}

// The lone high byte is not UTF-8, so it is read as Windows-1252 and returned in its UTF-8 form.
TEST(MameCacheTest, WindowsBytesReadAsWindows1252) {
  const std::string bytes = ClassicCache({{"attache", "Attach\xe9"}});
  const MameCacheRead read = DecodeMameCache(bytes);
  ASSERT_EQ(read.problem, MameCacheProblem::None);
  EXPECT_EQ(read.cache.games[0].description, "Attach\xc3\xa9");
}

TEST(MameCacheTest, ProgramStampRoundTrip) {
  // The program stamp's three numbers must survive encoding and decoding unchanged.
  MameCache cache{NumberedGames(2), {123456789, 1700000000123456789LL, 0xfeedfacecafebeefULL}};
  const MameCacheRead read = DecodeMameCache(EncodeMameCache(cache));
  ASSERT_EQ(read.problem, MameCacheProblem::None);
  EXPECT_EQ(read.cache.program, cache.program);
  EXPECT_EQ(read.cache.games, cache.games);
}

// Every refusal leaves the games empty. Fewer than 30 bytes is TooShort, and a different header
// text is OtherVersion. A header with nothing after it, a file cut anywhere, or a count or length
// larger than the bytes that follow is Damaged.
TEST(MameCacheTest, BrokenCachesAreRefused) {
  const std::string good = EncodeMameCache({NumberedGames(5), {}});
  std::string lyingCount = good;
  lyingCount[80] = '\x00';
  lyingCount[81] = '\x70';  // 28,672 games in a file of a few hundred bytes
  std::string lyingLongCount = EncodeMameCache({NumberedGames(32769), {}});
  // Byte 85 is the top byte of the 32-bit field at 82.
  lyingLongCount[85] = '\x7f';  // a last index near 2^31
  std::string negativeCount = good;
  // The bytes fe ff read as a last index of -2.
  negativeCount[80] = '\xfe';
  negativeCount[81] = '\xff';
  std::string lyingLength = good;
  // The first name's length now claims 32767 bytes in a file of a few hundred.
  lyingLength[256] = '\xff';
  lyingLength[257] = '\x7f';
  struct Case {
    std::string name;
    std::string bytes;
    MameCacheProblem problem;
  } cases[] = {
      {"empty", "", MameCacheProblem::TooShort},
      {"under 30 bytes", "Zephyrdeck Mame", MameCacheProblem::TooShort},
      {"another version", "Zephyrdeck Mame data file v0.2" + good.substr(30),
       MameCacheProblem::OtherVersion},
      {"header only", good.substr(0, 30), MameCacheProblem::Damaged},
      {"cut in the names", good.substr(0, 262), MameCacheProblem::Damaged},
      {"cut in the gap", good.substr(0, 400), MameCacheProblem::Damaged},
      {"cut in the descriptions", good.substr(0, good.size() - 3), MameCacheProblem::Damaged},
      {"count beyond the file", lyingCount, MameCacheProblem::Damaged},
      {"long count beyond the file", lyingLongCount, MameCacheProblem::Damaged},
      {"negative count", negativeCount, MameCacheProblem::Damaged},
      {"text length beyond the file", lyingLength, MameCacheProblem::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MameCacheRead read = DecodeMameCache(c.bytes);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_TRUE(read.cache.games.empty());
  }
}

class ParseMameTest : public ::testing::Test {
 protected:
  ParseMameTest() : state(host), parser(state) {}
  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
  clsParseMame parser;
};

// The bounds run from 0 to count - 1. Any index outside them, including large positive and
// negative ones, gives empty text for both the rom and the name.
TEST_F(ParseMameTest, IndexesOutsideTheBoundsGiveEmptyText) {
  parser.SetGames({{"005", "005"}, {"pacman", "Pac-Man"}});
  EXPECT_EQ(parser.aLBound(), 0);
  EXPECT_EQ(parser.aUBound(), 1);
  struct Case {
    int32_t index;
    std::string rom, name;
  } cases[] = {{-1, "", ""}, {0, "005", "005"}, {1, "pacman", "Pac-Man"},
               {2, "", ""},  {40000, "", ""},   {-40000, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(parser.GetRom(c.index), c.rom);
    EXPECT_EQ(parser.GetName(c.index), c.name);
  }
}

// LoadCache refuses a missing file, a short file and a file from another version. It also refuses
// a file whose first short name or first description is empty, even though the bytes decode. Only
// the version mismatch shows a warning.
TEST_F(ParseMameTest, LoadCacheResults) {
  const std::string path = home.File("Mame.zdCache");
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // nullopt: no file
    bool loaded;
    bool warned;
  } cases[] = {
      {"missing file", std::nullopt, false, false},
      {"under 30 bytes", std::string("Zephyrdeck"), false, false},
      {"another version", "Zephyrdeck Mame data file v0.9" + std::string(300, '\0'), false, true},
      {"empty first short name", ClassicCache({{"", "Nameless"}, {"b", "B"}}), false, false},
      {"empty first description", ClassicCache({{"a", ""}, {"b", "B"}}), false, false},
      {"good", ClassicCache({{"a", "A"}, {"b", "B"}}), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first, so the missing-file case really has none; it is rewritten only
    // when bytes are given.
    std::filesystem::remove(path);
    if (c.bytes) test::WriteFile(path, *c.bytes);
    EXPECT_EQ(parser.LoadCache(path), c.loaded);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(messages[0].text,
                "Warning! The Mame cache in Zephyrdeck was saved with a different version of "
                "Zephyrdeck's clsParseMame class!\r\n\r\nFor safety, the cache won't be loaded!");
    }
  }
}

// 39446 games are too many for the 16-bit field, and one description has quotes and a two-byte
// letter. A second parser must read all of it back.
TEST_F(ParseMameTest, SaveAndLoadRoundTrip) {
  const std::string path = home.File("Mame.zdCache");
  std::vector<MameGame> games = NumberedGames(39446);
  games[7].description = "Chess Challenger \"10\" \xc2\xa3";
  parser.SetGames(games);
  parser.SaveCache(path);
  clsParseMame again(state);
  ASSERT_TRUE(again.LoadCache(path));
  EXPECT_EQ(again.Games(), games);
  EXPECT_EQ(again.aUBound(), 39445);
  EXPECT_EQ(again.GetName(39445), "Game number 39445");
}

// A listing that is missing, or too large to be Mame's (a sparse file: nothing is written),
// gives no games and a message.
TEST_F(ParseMameTest, MissingOrHugeListingFileIsTold) {
  const std::string huge = home.File("huge.txt");
  test::WriteFile(huge, "Name:             Description:\n005               \"005\"\n");
  // truncate extends the file to 67,108,865 bytes without writing them, one byte past 64 MiB,
  // which is enough to trip the limit.
  ASSERT_EQ(::truncate(huge.c_str(), (int64_t{64} << 20) + 1), 0);
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {home.File("mameroms.txt"), "File not found!"},
      {huge, "The Mame listing " + huge +
                 " is larger than 64 MiB, far more than Mame lists. It was not read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each listing gives one message and leaves the game list empty.
    parser.ParseListingFile(c.path);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_TRUE(parser.Games().empty());
  }
}

}  // namespace
}  // namespace zd
