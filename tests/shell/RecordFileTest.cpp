/*
 * RecordWriter builds a record file's bytes in memory, which Bytes exposes and SaveTo writes to
 * disk. RecordReader reads them back from a string or through FromFile, keeping a Position.
 * Round-trip tests write one field, compare the exact bytes, then read them back to the end. The
 * batch reads, ReadTextsInto and ReadInt16s, are checked against the same data read one field at a
 * time. Failures come as ZdError with a number, such as kErrInputPastEnd.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

// Each value is cut to its low eight bits by the char cast, so 0xFE stays one byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Worked examples: -255 is 0xFFFFFF01, stored low byte first as 01 FF FF FF. 70000 is 0x00011170,
// stored as 70 11 01 00 after the variant's two-byte type. A true flag is two bytes of all ones. A
// text is a two-byte byte count followed by its UTF-8 bytes, so "Pokémon" counts 8.
TEST(RecordFile, EachFieldHasItsLittleEndianLayoutAndReadsBack) {
  struct Case {
    const char* name;
    std::function<void(RecordWriter&)> write;
    std::string bytes;
    std::function<void(RecordReader&)> readAndCheck;
  } cases[] = {
      {"i16 -2", [](RecordWriter& w) { w.WriteInt16(-2); }, Bytes({0xFE, 0xFF}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadInt16(), -2); }},
      {"u16 0x1234", [](RecordWriter& w) { w.WriteUInt16(0x1234); }, Bytes({0x34, 0x12}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadUInt16(), 0x1234); }},
      {"i32 -255", [](RecordWriter& w) { w.WriteInt32(-255); }, Bytes({0x01, 0xFF, 0xFF, 0xFF}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadInt32(), -255); }},
      {"u32", [](RecordWriter& w) { w.WriteUInt32(0x01020304); }, Bytes({4, 3, 2, 1}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadUInt32(), 0x01020304u); }},
      {"flag true", [](RecordWriter& w) { w.WriteFlag(true); }, Bytes({0xFF, 0xFF}),
       [](RecordReader& r) { EXPECT_TRUE(r.ReadFlag()); }},
      {"flag false", [](RecordWriter& w) { w.WriteFlag(false); }, Bytes({0, 0}),
       [](RecordReader& r) { EXPECT_FALSE(r.ReadFlag()); }},
      {"text", [](RecordWriter& w) { w.WriteText("snes"); }, Bytes({4, 0}) + "snes",
       [](RecordReader& r) { EXPECT_EQ(r.ReadText(), "snes"); }},
      {"empty text", [](RecordWriter& w) { w.WriteText(""); }, Bytes({0, 0}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadText(), ""); }},
      {"utf-8 text", [](RecordWriter& w) { w.WriteText("Pokémon"); },
       Bytes({8, 0}) + "Pok\xC3\xA9mon",
       [](RecordReader& r) { EXPECT_EQ(r.ReadText(), "Pokémon"); }},
      {"gap", [](RecordWriter& w) { w.WriteGap(3); }, Bytes({0, 0, 0}),
       [](RecordReader& r) { r.SkipGap(3); }},
      {"variant empty", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Empty()); },
       Bytes({0, 0}), [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Empty()); }},
      {"variant null", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Null()); },
       Bytes({1, 0}), [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Null()); }},
      {"variant i16", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Int16(-1)); },
       Bytes({2, 0, 0xFF, 0xFF}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Int16(-1)); }},
      {"variant i32", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Int32(70000)); },
       Bytes({3, 0, 0x70, 0x11, 0x01, 0x00}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Int32(70000)); }},
      {"variant text", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Text("ab")); },
       Bytes({8, 0, 2, 0}) + "ab",
       [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Text("ab")); }},
      {"variant true", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Boolean(true)); },
       Bytes({11, 0, 0xFF, 0xFF}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Boolean(true)); }},
      {"variant false", [](RecordWriter& w) { w.WriteVariant(RecordVariant::Boolean(false)); },
       Bytes({11, 0, 0, 0}),
       [](RecordReader& r) { EXPECT_EQ(r.ReadVariant(), RecordVariant::Boolean(false)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordWriter writer;
    c.write(writer);
    EXPECT_EQ(writer.Bytes(), c.bytes);
    RecordReader reader(c.bytes);
    c.readAndCheck(reader);
    // The reader must have consumed every byte written and no more.
    EXPECT_EQ(reader.Position(), c.bytes.size());
  }
}

TEST(RecordFile, ReadingPastTheEndOrAnUnknownVariantTypeFails) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(RecordReader&)> read;
    int error;
  } cases[] = {
      {"half a number", Bytes({1}), [](RecordReader& r) { r.ReadInt16(); }, kErrInputPastEnd},
      {"text cut short", Bytes({5, 0}) + "ab", [](RecordReader& r) { r.ReadText(); },
       kErrInputPastEnd},
      {"seek past the end", Bytes({1, 2}),
       [](RecordReader& r) {
         // Either the seek or the read after it may raise the error. The case only needs its
         // number to be kErrInputPastEnd.
         r.Seek(10);
         r.ReadInt16();
       },
       kErrInputPastEnd},
      {"gap past the end", Bytes({1, 2}),
       [](RecordReader& r) {
         // The gap and a zero-byte read together must raise the error; the case does not fix which
         // call does.
         r.SkipGap(3);
         r.ReadBytes(0);
       },
       kErrInputPastEnd},
      {"variant type 9", Bytes({9, 0, 0, 0}), [](RecordReader& r) { r.ReadVariant(); },
       kErrInvalidFileFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordReader reader(c.bytes);
    try {
      c.read(reader);
      // Reached only when the read did not throw.
      ADD_FAILURE() << "no error";
    } catch (const ZdError& error) {
      EXPECT_EQ(error.Number(), c.error);
    }
  }
}

TEST(RecordFile, TextsWrittenOnWindowsAreReadAsWindows1252) {
  // "Café – Ü" in Windows-1252: 0xE9 é, 0x96 en dash, 0xDC Ü.
  RecordReader reader(Bytes({8, 0}) + "Caf\xE9 \x96 \xDC");
  EXPECT_EQ(reader.ReadText(), "Café – Ü");
  // The undefined byte comes back as the character of the same number, U+0081, which is two bytes
  // in UTF-8.
  RecordReader undefinedByte(Bytes({1, 0, 0x81}));  // a byte the code page leaves undefined
  EXPECT_EQ(undefinedByte.ReadText(), "\xC2\x81");
}

// Reads `texts` written one after another both ways: into strings that held `earlier`, as a
// list read again reuses its records, and one by one into new strings.
void ExpectTextsReadAlike(const std::vector<std::string>& texts, const std::string& earlier,
                          size_t readTogether) {
  // The trailing "end" text shows that neither reader went past the texts it was asked for.
  RecordWriter writer;
  for (const std::string& text : texts) writer.WriteText(text);
  writer.WriteText("end");
  RecordReader together(writer.Bytes());
  RecordReader oneByOne(writer.Bytes());
  // Every out string starts as `earlier`, so any bytes left from it would show in the comparison.
  std::vector<std::string> outs(readTogether, earlier);
  std::vector<std::string*> places;
  for (std::string& out : outs) places.push_back(&out);
  // Fills each pointed-to string in order, `readTogether` of them.
  together.ReadTextsInto(places.data(), places.size());
  for (size_t i = 0; i < readTogether; ++i) EXPECT_EQ(outs[i], oneByOne.ReadText()) << i;
  EXPECT_EQ(together.Position(), oneByOne.Position());
  // The texts not asked for are still there to read.
  for (size_t i = readTogether; i < texts.size(); ++i)
    EXPECT_EQ(together.ReadText(), oneByOne.ReadText()) << i;
  EXPECT_EQ(together.ReadText(), "end");
}

TEST(RecordFile, TextsReadOverEarlierOnesAreTheTextsOfTheFile) {
  std::string ascii;
  for (int i = 0; i < 40; ++i) ascii += static_cast<char>('a' + i % 26);
  for (size_t length = 0; length <= ascii.size(); ++length) {
    const std::string text = ascii.substr(0, length);
    // Over no text, a shorter one, one as long and a longer one.
    for (size_t earlier : {size_t{0}, length / 2, length, length + 1, length + 9, size_t{48}}) {
      SCOPED_TRACE("length " + std::to_string(length) + " over " + std::to_string(earlier));
      // The same text twice, read together into two strings.
      ExpectTextsReadAlike({text, text}, std::string(earlier, 'x'), 2);
    }
  }
  // A byte that is not ASCII at the start, in the middle or at the end of a short or long text:
  // Windows-1252, or UTF-8 when the bytes are.
  for (size_t length : {1, 3, 4, 7, 8, 12, 16, 17, 24, 30, 31, 32, 33}) {
    for (size_t at : {size_t{0}, length / 2, length - 1}) {
      for (const char* odd : {"\xE9", "\xC3\xA9"}) {
        std::string text = ascii.substr(0, length);
        text.replace(at, 1, odd);
        SCOPED_TRACE("length " + std::to_string(length) + " odd at " + std::to_string(at));
        ExpectTextsReadAlike({text}, std::string(64, 'x'), 1);
      }
    }
  }
  // Runs of empty texts, longer and shorter than what is read at once.
  const std::vector<std::string> runs = {"", "", "", "", "", "a", "", "", "bc", "", "", ""};
  for (size_t together = 1; together <= runs.size(); ++together) {
    SCOPED_TRACE("runs read " + std::to_string(together) + " at once");
    ExpectTextsReadAlike(runs, "earlier text", together);
  }
}

TEST(RecordFile, TextsOfEveryLengthAreWrittenWholeBetweenTheirNeighbours) {
  std::string bytes;
  // Every third byte is 0xC0 + i cut to eight bits by the cast, and the rest are letters, so most
  // texts mix high bytes with ASCII.
  for (int i = 0; i < 70; ++i) bytes += static_cast<char>(i % 3 == 0 ? 0xC0 + i : 'A' + i % 26);
  for (size_t length = 0; length <= bytes.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const std::string text = bytes.substr(0, length);
    // For length 70: 0x2211 is written 11 22, then the count 70 as 46 00, the text, 33 44, the
    // count 02 00 and "zz". With lengths up to 70, the count always fits its low byte.
    const std::string expected =
        Bytes({0x11, 0x22, static_cast<int>(length), 0}) + text + Bytes({0x33, 0x44, 2, 0}) + "zz";
    // A text on its own, and within a run of fields whose length is known.
    RecordWriter single;
    single.WriteInt16(0x2211);
    single.WriteText(text);
    single.WriteInt16(0x4433);
    single.WriteText("zz");
    EXPECT_EQ(single.Bytes(), expected);
    RecordWriter inRun;
    // The run is given the exact total up front, and writing through it must give the same bytes
    // as writing field by field.
    RecordWriter::Run run = inRun.StartRun(expected.size());
    run.WriteInt16(0x2211);
    run.WriteText(text);
    run.WriteInt16(0x4433);
    run.WriteText("zz");
    EXPECT_EQ(inRun.Bytes(), expected);
  }
}

TEST(RecordFile, NumbersReadTogetherAreTheNumbersReadOneByOne) {
  const std::string bytes = Bytes({0xFE, 0xFF, 0x34, 0x12, 0, 0x80, 0xFF, 0x7F, 9});
  RecordReader together(bytes);
  RecordReader oneByOne(bytes);
  // Pairs are read low byte first: FE FF is -2, 34 12 is 0x1234, 00 80 is -32768 and FF 7F is
  // 32767. The ninth byte is left over.
  const std::array<int16_t, 4> numbers = together.ReadInt16s<4>();
  for (int16_t number : numbers) EXPECT_EQ(number, oneByOne.ReadInt16());
  EXPECT_EQ(numbers[0], -2);
  EXPECT_EQ(together.Position(), 8u);
  EXPECT_THROW(together.ReadInt16s<1>(), ZdError);  // one byte is left
}

TEST(RecordFile, TextsReadFromAFileAcrossItsFirstBlockAreWhole) {
  // The first read of a file is a block; texts that begin before its end and end after it,
  // empty ones among them, are read on from the file.
  test::TempDir dir;
  const std::string path = dir.File("texts.zdData");
  // Each round shifts everything after the first text by one byte, so the empty texts and "tail"
  // start at fifteen different offsets.
  for (size_t lead = 65520; lead <= 65534; ++lead) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    std::vector<std::string> texts = {std::string(lead, 'l'), "", "", "", "", "", "tail", ""};
    RecordWriter writer;
    for (const std::string& text : texts) writer.WriteText(text);
    writer.SaveTo(path);
    RecordReader reader = RecordReader::FromFile(path);
    // Strings prefilled with "earlier" must be replaced, by the empty texts as well.
    std::vector<std::string> outs(texts.size(), "earlier");
    std::vector<std::string*> places;
    for (std::string& out : outs) places.push_back(&out);
    reader.ReadTextsInto(places.data(), places.size());
    EXPECT_EQ(outs, texts);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(RecordFile, AnOverlongTextIsCutAtACharacter) {
  std::string text(65534, 'a');
  text += "é";  // two bytes: the text is 65,536 bytes long
  RecordWriter writer;
  writer.WriteText(text);
  RecordReader reader(writer.Bytes());
  // A two-byte count holds at most 65,535 bytes. Cutting there would split "é", so the text is cut
  // before it, at 65,534 bytes.
  EXPECT_EQ(reader.ReadText(), std::string(65534, 'a'));
}

TEST(RecordFile, FixedOffsetsArePaddedWithZeros) {
  RecordWriter writer;
  writer.WriteBytes("AB");
  // Zeros fill up to 8 bytes. PutInt16At then writes 02 01 at offsets 4 and 5 without growing the
  // data.
  writer.PadTo(8);
  writer.PutInt16At(4, 0x0102);
  EXPECT_EQ(writer.Bytes(), Bytes({'A', 'B', 0, 0, 2, 1, 0, 0}));
  // Padding to a length shorter than what is already written throws.
  EXPECT_THROW(writer.PadTo(4), ZdError);
  RecordReader reader(writer.Bytes());
  // Int16At reads at an offset without moving the position, which stays at 0.
  EXPECT_EQ(reader.Int16At(4), 0x0102);
  EXPECT_EQ(reader.Position(), 0u);
  // Case is ignored, but a text of another length does not match.
  EXPECT_TRUE(HeaderMatches("ab", "AB"));
  EXPECT_FALSE(HeaderMatches("a", "AB"));
}

TEST(RecordFile, SaveReplacesTheFileWithoutLeavingTheTemporaryOne) {
  test::TempDir dir;
  std::string path = dir.File("data.zdData");
  test::WriteFile(path, "old contents");
  RecordWriter writer;
  writer.WriteText("new");
  writer.SaveTo(path);
  EXPECT_EQ(test::ReadFile(path), Bytes({3, 0}) + "new");
  // The folder must hold one entry, the saved file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
  EXPECT_EQ(RecordReader::FromFile(path).ReadText(), "new");

  // A folder that cannot be written keeps the old file and reports the failure.
  std::string missing = dir.File("no-such-folder/data.zdData");
  EXPECT_THROW(writer.SaveTo(missing), ZdError);
  // Reading the same missing path throws as well.
  EXPECT_THROW(RecordReader::FromFile(missing), ZdError);
}

}  // namespace
}  // namespace zd
