/*
 * Tests clsCfgWriter, which reads one key into KeyData through GetData or writes it through
 * WriteData, in the style that ConfigType selects: INI sections, flat "key = value" lines, "-name
 * value" options under sections, or removal of such an option. The fixture builds each writer from
 * one AppState bound to a ScriptedHost, and tests inspect the message boxes that host captures. A
 * temporary folder holds the files. Write rows start from a fresh file, compare the whole file
 * afterwards and can then read the key back. Failure tests check both the reported error and that
 * the old file is still intact.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/ZdError.h"
#include "shell/clsCfgWriter.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// A row: the file before (nullopt: missing), what to write, the whole file after.
struct WriteCase {
  const char* name;
  std::optional<std::string> before;
  // Flat-style rows leave this empty, because that style has no sections.
  std::string header;
  std::string key;
  std::string value;
  std::string after;
};

struct ReadCase {
  const char* name;
  std::string text;
  std::string header;
  std::string key;
  std::string value;
};

class CfgWriterTest : public ::testing::Test {
 protected:
  // Sets every public field the writer works from. KeyData defaults to empty, so a read that
  // leaves it untouched reports "".
  clsCfgWriter Writer(int style, const std::string& path, const std::string& header,
                      const std::string& key, const std::string& data = "") {
    clsCfgWriter writer(state);
    writer.ConfigType = style;
    writer.FileName = path;
    writer.Header = header;
    writer.KeyName = key;
    writer.KeyData = data;
    return writer;
  }
  // A read delivers its result only through KeyData, so the helper returns that field after
  // GetData.
  std::string Read(int style, const std::string& path, const std::string& header,
                   const std::string& key) {
    clsCfgWriter writer = Writer(style, path, header, key);
    writer.GetData();
    return writer.KeyData;
  }
  void Write(int style, const std::string& path, const std::string& header, const std::string& key,
             const std::string& data) {
    // Every helper write must succeed; tests that expect a failure call WriteData themselves.
    EXPECT_TRUE(Writer(style, path, header, key, data).WriteData());
  }

  template <size_t N>
  void ExpectReads(int style, const ReadCase (&cases)[N]) {
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(c.name);
      std::string path = dir.File("read.cfg");
      test::WriteFile(path, c.text);
      EXPECT_EQ(Read(style, path, c.header, c.key), c.value);
    }
  }
  // Writes each row into a fresh file and compares the whole file; `readBack` gives the value
  // a read should then return (nullopt: no read).
  template <size_t N, typename ReadBack>
  void ExpectWrites(int style, const WriteCase (&cases)[N], ReadBack readBack) {
    for (const WriteCase& c : cases) {
      SCOPED_TRACE(c.name);
      std::string path = dir.File("write.cfg");
      // Removing the file first stops the previous row's output from leaking in, and it lets a
      // nullopt row check that a missing file is created.
      fs::remove(path);
      if (c.before) test::WriteFile(path, *c.before);
      Write(style, path, c.header, c.key, c.value);
      EXPECT_EQ(test::ReadFile(path), c.after);
      std::optional<std::string> expected = readBack(c);
      if (expected) {
        EXPECT_EQ(Read(style, path, c.header, c.key), *expected);
      }
    }
  }

  // Members are built in declaration order, so host must come before state, which takes a
  // reference to it.
  test::ScriptedHost host;
  AppState state{host};
  test::TempDir dir;
};

TEST_F(CfgWriterTest, IniReadsTheFirstMatchIgnoringCaseAndBlanks) {
  // The rows show that section and key names match case-insensitively with blanks trimmed, and
  // that only the first matching section is searched. Keys found only in a later duplicate section
  // are not seen. The first duplicate key wins, the value stops at a NUL, Windows-1252 bytes come
  // back as UTF-8, and the next section header ends the search.
  const ReadCase cases[] = {
      {"plain", "[Video]\r\nSpeed=2\r\n", "video", "SPEED", "2"},
      {"blanks around names and value", "[ Video ]\r\n  speed  =  2  \r\n", "Video", "speed", "2"},
      {"missing key", "[Video]\r\nSpeed=2\r\n", "Video", "rate", ""},
      {"missing section", "[Video]\r\nSpeed=2\r\n", "Sound", "Speed", ""},
      {"first of duplicate sections", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
      {"only the first section counts", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "a", "j", ""},
      {"first of duplicate keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
      {"last line without break", "[A]\r\nk=last", "A", "k", "last"},
      {"line feeds only", "[A]\nk=1\nj=2\n", "A", "j", "2"},
      {"comment line", "[A]\r\n;k=9\r\nk=1\r\n", "A", "k", "1"},
      {"keys before any section", "k=0\r\n[A]\r\nk=1\r\n", "A", "k", "1"},
      {"equals sign in the value", "[A]\r\nurl=http://x/?a=b\r\n", "A", "url", "http://x/?a=b"},
      {"value cut at NUL", std::string("[A]\r\nk=ab\0cd\r\n", 14), "A", "k", "ab"},
      {"Windows-1252 text", "[A]\r\nk=Caf\xE9\r\n", "A", "k", "Caf\xC3\xA9"},
      {"next section ends the search", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k", ""},
  };
  ExpectReads(kCfgStyleIni, cases);
}

// When the file is missing, GetData does not touch KeyData. The first writer keeps "kept", and a
// writer that starts empty stays empty.
TEST_F(CfgWriterTest, IniReadOfAMissingFileKeepsThePreviousValue) {
  clsCfgWriter writer = Writer(kCfgStyleIni, dir.File("none.ini"), "A", "k", "kept");
  writer.GetData();
  EXPECT_EQ(writer.KeyData, "kept");
  clsCfgWriter fresh = Writer(kCfgStyleIni, dir.File("none.ini"), "A", "k");
  fresh.GetData();
  EXPECT_EQ(fresh.KeyData, "");
}

TEST_F(CfgWriterTest, IniReadIsCutToTheReadBuffer) {
  std::string path = dir.File("long.ini");
  std::string value(3000, 'v');
  test::WriteFile(path, "[A]\r\nk=" + value + "\r\n");
  // The buffer of 2560 places holds 2559 characters and the closing NUL.
  EXPECT_EQ(Read(kCfgStyleIni, path, "A", "k"), value.substr(0, kIniReadBufferCharacters - 1));
}

TEST_F(CfgWriterTest, IniWriteChangesOneLineAndKeepsEveryOtherLine) {
  // The sample mixes a comment, spaced and unspaced keys and a blank line between sections, so
  // that each row can show what stays byte for byte.
  const std::string sample = "; settings\r\n[Video]\r\nspeed = 1\r\n\r\n[Sound]\r\nrate=5\r\n";
  // A matched line is rewritten as name=value with no blanks, keeping the file's own spelling of
  // the name. A new key goes after the last line of its section, before the blank line. A new
  // section goes at the end after a blank line. The file's line breaks are kept, and the value is
  // cut at its first line break.
  const WriteCase cases[] = {
      {"new file", std::nullopt, "Video", "Speed", "2", "[Video]\r\nSpeed=2\r\n"},
      {"existing key, other case", sample, "VIDEO", "SPEED", "3",
       "; settings\r\n[Video]\r\nspeed=3\r\n\r\n[Sound]\r\nrate=5\r\n"},
      {"new key after the section's last line", sample, "Video", "vsync", "1",
       "; settings\r\n[Video]\r\nspeed = 1\r\nvsync=1\r\n\r\n[Sound]\r\nrate=5\r\n"},
      {"new section at the end", sample, "Input", "pad", "1", sample + "\r\n[Input]\r\npad=1\r\n"},
      {"first of duplicate sections", "[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "a", "k", "9",
       "[A]\r\nk=9\r\n[A]\r\nk=2\r\n"},
      {"new key, last line without break", "[A]\r\nk=1", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
      {"new section, last line without break", "[A]\r\nk=1", "B", "x", "1",
       "[A]\r\nk=1\r\n\r\n[B]\r\nx=1\r\n"},
      {"line feeds stay line feeds", "[A]\nk=1\n", "A", "j", "2", "[A]\nk=1\nj=2\n"},
      {"empty value is stored", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
      {"a line break never enters the file", "[A]\r\nk=1\r\n", "A", "k", "x\r\n[B]\r\ny=1",
       "[A]\r\nk=x\r\n"},
      {"Windows-1252 bytes kept", "[A]\r\nname=Caf\xE9\r\nk=1\r\n", "A", "k", "2",
       "[A]\r\nname=Caf\xE9\r\nk=2\r\n"},
      {"comments and blank lines kept", "\r\n;a\r\n\r\n[A]\r\n ; b \r\nk=1\r\n\r\n", "A", "k", "2",
       "\r\n;a\r\n\r\n[A]\r\n ; b \r\nk=2\r\n\r\n"},
  };
  ExpectWrites(kCfgStyleIni, cases, [](const WriteCase& c) -> std::optional<std::string> {
    // Only the part before the first CR or LF is stored. For "x\r\n[B]\r\ny=1" the read gives "x".
    // When there is no line break, npos makes substr keep the whole value.
    return c.value.substr(0, c.value.find_first_of("\r\n"));
  });
}

TEST_F(CfgWriterTest, IniWriteWarnsOnceAboveTheLimitAndWritesEverything) {
  // The first length sits exactly at the limit and gives no message. The second is one past it and
  // gives one critical message. Both values must read back whole, so the warning cuts nothing.
  for (size_t length : {kIniWriteWarningLength, kIniWriteWarningLength + 1}) {
    SCOPED_TRACE(length);
    std::string path = dir.File("limit.ini");
    std::string value(length, 'x');
    Write(kCfgStyleIni, path, "A", "k", value);
    auto messages = host.TakeMessages();
    if (length > kIniWriteWarningLength) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text,
                "The length of a string that was to be written exceeded 1024 bytes, you may loose "
                "some data.");
      EXPECT_EQ(messages[0].title, "Limitations");
      EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
    } else {
      EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(Read(kCfgStyleIni, path, "A", "k"), value);
  }
}

TEST_F(CfgWriterTest, IniWriteFailureIsShownWithTheErrorNumberAndItsTextAndLosesNothing) {
  // A folder at the path fails with EISDIR and a missing parent folder with ENOENT. Each failure
  // returns false and shows one OK-style message with the error number and its system text.
  // Neither the folder nor the missing parent is changed or created.
  fs::create_directory(dir.File("folder.ini"));
  EXPECT_FALSE(Writer(kCfgStyleIni, dir.File("folder.ini"), "A", "k", "1").WriteData());
  EXPECT_FALSE(Writer(kCfgStyleIni, dir.File("missing/a.ini"), "A", "k", "1").WriteData());
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, std::string("Windows config write failed! Error: ") +
                                  std::to_string(EISDIR) + " (Is a directory)");
  EXPECT_EQ(messages[0].style, kMbOk);
  EXPECT_EQ(messages[0].title, "Zephyrdeck");
  EXPECT_EQ(messages[1].text, std::string("Windows config write failed! Error: ") +
                                  std::to_string(ENOENT) + " (No such file or directory)");
  EXPECT_TRUE(fs::is_directory(dir.File("folder.ini")));
  EXPECT_FALSE(fs::exists(dir.File("missing")));
}

// A file-size limit makes the rewrite fail part-way, as a full disk would.
TEST_F(CfgWriterTest, EveryStyleLeavesTheOldFileWholeWhenTheRewriteFails) {
  // The old text holds an option line and an INI line for "k", plus filler. Every style therefore
  // finds a line to rewrite.
  std::string old = "[A]\r\n-k 1\r\nk=1\r\n" + std::string(200, ';') + "\r\n";
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring the
  // signal makes the write fail with EFBIG instead.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  for (int style : {kCfgStyleIni, kCfgStyleFlat, kCfgStyleOptions, kCfgStyleRemoveOption}) {
    SCOPED_TRACE(style);
    std::string path = dir.File("full.ini");
    test::WriteFile(path, old);
    struct rlimit small = saved;
    // The limit equals the old size. Rewriting with a 500-character value must grow the file past
    // it, so the write fails part-way.
    small.rlim_cur = old.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    clsCfgWriter writer = Writer(style, path, "A", "k", std::string(500, 'n'));
    // The INI style reports a failure through its return value and a message; the other styles
    // throw ZdError.
    if (style == kCfgStyleIni) {
      EXPECT_FALSE(writer.WriteData());
    } else if (style == kCfgStyleRemoveOption) {
      // Removing shrinks the file, so only a limit below its new size stops it.
      small.rlim_cur = 4;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
      EXPECT_THROW(writer.WriteData(), ZdError);
    } else {
      EXPECT_THROW(writer.WriteData(), ZdError);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(test::ReadFile(path), old);
    // A single entry in the folder shows that a failed rewrite leaves no temporary or partial file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  }
  ::signal(SIGXFSZ, previousHandler);
  auto messages = host.TakeMessages();
  // Four styles failed but only one message appeared, so the throwing styles show no message of
  // their own.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, std::string("Windows config write failed! Error: ") +
                                  std::to_string(EFBIG) + " (File too large)");
}

TEST_F(CfgWriterTest, FlatFileReadsTheValueOfTheKeysLine) {
  // The key must match the whole name on its line, ignoring case. A longer name such as "nosound"
  // or "speedup" does not count, blanks are trimmed, a bare key reads as empty and the first
  // occurrence wins.
  const ReadCase cases[] = {
      {"spaces around the equals sign", "speed = 2\r\n", "", "speed", "2"},
      {"no spaces, no line break", "speed=2", "", "SPEED", "2"},
      {"blanks trimmed", "  Speed =   4  \r\nx = 1\r\n", "", "speed", "4"},
      {"key without value", "speed\r\n", "", "speed", ""},
      {"missing key", "x = 1\r\n", "", "speed", ""},
      {"not inside a longer name", "nosound = 1\r\nsound = 0\r\n", "", "sound", "0"},
      {"longer name only", "nosound = 1\r\n", "", "sound", ""},
      {"not a longer key that starts alike", "speedup = 9\r\nspeed = 2\r\n", "", "speed", "2"},
      {"line feeds only", "a = 1\nb = 2\n", "", "b", "2"},
      {"first occurrence wins", "a = 1\r\na = 2\r\n", "", "a", "1"},
  };
  ExpectReads(kCfgStyleFlat, cases);
}

TEST_F(CfgWriterTest, FlatFileWriteReplacesTheLineInPlaceOrAddsTheLastLine) {
  // A matched line becomes "name = value" with the requested spelling and the original
  // indentation, and a missing key is added as the last line. Trailing blank lines shrink to one
  // line break, and LF-only files stay LF-only.
  const WriteCase cases[] = {
      {"new file", std::nullopt, "", "speed", "2", "speed = 2\r\n"},
      {"in place", "a = 1\r\nspeed = 2\r\nb = 3\r\n", "", "speed", "3",
       "a = 1\r\nspeed = 3\r\nb = 3\r\n"},
      {"other case keeps the line's place", "SPEED=1\r\nx = 2\r\n", "", "speed", "5",
       "speed = 5\r\nx = 2\r\n"},
      {"a longer name is another key", "nosound = 1\r\n", "", "sound", "0",
       "nosound = 1\r\nsound = 0\r\n"},
      {"last line without break", "a = 1", "", "b", "2", "a = 1\r\nb = 2\r\n"},
      {"key on the last line without break", "a = 1\r\nb = 2", "", "b", "3", "a = 1\r\nb = 3\r\n"},
      {"exactly one line break at the end", "a = 1\r\n\r\n\r\n", "", "a", "2", "a = 2\r\n"},
      {"line feeds stay line feeds", "a = 1\nb = 2\n", "", "a", "3", "a = 3\nb = 2\n"},
      {"indentation kept", "  a = 1\r\n", "", "a", "2", "  a = 2\r\n"},
  };
  ExpectWrites(kCfgStyleFlat, cases,
               [](const WriteCase& c) -> std::optional<std::string> { return c.value; });
}

TEST_F(CfgWriterTest, FlatFileWritesInARowReplaceTheSameLine) {
  std::string path = dir.File("speed.cfg");
  Write(kCfgStyleFlat, path, "", "speed", "2");
  EXPECT_EQ(test::ReadFile(path), "speed = 2\r\n");
  // The second write must find the line made by the first, so the file keeps a single line.
  Write(kCfgStyleFlat, path, "", "speed", "3");
  EXPECT_EQ(test::ReadFile(path), "speed = 3\r\n");
  EXPECT_EQ(Read(kCfgStyleFlat, path, "", "speed"), "3");
}

TEST_F(CfgWriterTest, OptionFileReadsTheOptionOfItsSection) {
  const std::string sample =
      "[Video]\r\n-fullscreen\r\n-rate  5 \r\n-on \r\n[Sound]\r\n-rate 7\r\n";
  // A switch with no value, even with a trailing blank, reads as "True", and values are trimmed.
  // Only the named section is searched, ignoring case. An empty section name finds nothing, and
  // "-soundcard" does not answer to "sound".
  const ReadCase cases[] = {
      {"switch without value", sample, "video", "FULLSCREEN", "True"},
      {"switch with a blank", sample, "Video", "on", "True"},
      {"value trimmed", sample, "Video", "rate", "5"},
      {"own section only", sample, "Sound", "rate", "7"},
      {"not in the section", sample, "Sound", "fullscreen", ""},
      {"missing section", sample, "Input", "rate", ""},
      {"empty section name", sample, "", "rate", ""},
      {"prefix is another option", "[Sound]\r\n-soundcard 2\r\n", "Sound", "sound", ""},
      {"value on the last line without break", "[Video]\r\n-vsync 1", "Video", "vsync", "1"},
      {"line feeds only", "[Video]\n-vsync 1\n", "Video", "vsync", "1"},
  };
  ExpectReads(kCfgStyleOptions, cases);
}

TEST_F(CfgWriterTest, OptionFileWriteKeepsTheOptionInsideItsSection) {
  // A new file starts with two line breaks before the header, and a switch is written as "-name "
  // with a trailing blank. A replaced line takes the requested spelling, and a new option goes
  // after the last option line of its section. With an empty section name the whole file is one
  // section.
  const WriteCase cases[] = {
      {"new file", std::nullopt, "Video", "fullscreen", "", "\r\n\r\n[Video]\r\n-fullscreen \r\n"},
      {"new section after two line breaks", "[Sound]\r\n-rate 5\r\n", "Video", "fullscreen", "",
       "[Sound]\r\n-rate 5\r\n\r\n[Video]\r\n-fullscreen \r\n"},
      {"new section, last line without break", "[Sound]\r\n-rate 5", "Video", "vsync", "1",
       "[Sound]\r\n-rate 5\r\n\r\n[Video]\r\n-vsync 1\r\n"},
      {"replaced in its own section", "[Video]\r\n-vsync 0\r\n[Sound]\r\n-vsync 7\r\n", "sound",
       "VSYNC", "1", "[Video]\r\n-vsync 0\r\n[Sound]\r\n-VSYNC 1\r\n"},
      {"new option at the end of a middle section",
       "[Video]\r\n-vsync 0\r\n\r\n[Sound]\r\n-rate 5\r\n", "Video", "scale", "2",
       "[Video]\r\n-vsync 0\r\n-scale 2\r\n\r\n[Sound]\r\n-rate 5\r\n"},
      {"prefix is another option", "[Sound]\r\n-soundcard 2\r\n", "Sound", "sound", "1",
       "[Sound]\r\n-soundcard 2\r\n-sound 1\r\n"},
      {"new option, last line without break", "[Video]\r\n-vsync 1", "Video", "scale", "2",
       "[Video]\r\n-vsync 1\r\n-scale 2\r\n"},
      {"empty section name is the whole file", "-a 1\r\n", "", "b", "2", "-a 1\r\n-b 2\r\n"},
      {"exactly one line break at the end", "[V]\r\n-a 1\r\n\r\n\r\n", "V", "a", "2",
       "[V]\r\n-a 2\r\n"},
  };
  ExpectWrites(kCfgStyleOptions, cases, [](const WriteCase& c) -> std::optional<std::string> {
    if (c.header.empty()) return std::nullopt;  // a section-less option file is write-only
    // An empty value was written as a bare switch, so it reads back as "True".
    return c.value.empty() ? "True" : c.value;
  });
}

TEST_F(CfgWriterTest, OptionRemoveTakesTheLineAndTheLineBreaksAroundIt) {
  const std::string sample = "[Video]\r\n-fullscreen\r\n-vsync 1\r\n\r\n[Sound]\r\n-rate 5\r\n";
  // The removed line takes a following blank line with it, and a missing key still leaves exactly
  // one line break at the end. A key of the same name in another section stays, and a longer
  // option name is not a match.
  const WriteCase cases[] = {
      {"empty line goes with it", sample, "Video", "vsync", "",
       "[Video]\r\n-fullscreen\r\n[Sound]\r\n-rate 5\r\n"},
      {"missing key: only the ending is settled", "[Video]\r\n-a 1\r\n\r\n\r\n", "Video", "b", "",
       "[Video]\r\n-a 1\r\n"},
      {"key of another section stays", sample, "Sound", "vsync", "", sample},
      {"last line without break", "[Video]\r\n-a 1\r\n-b 2", "Video", "b", "",
       "[Video]\r\n-a 1\r\n"},
      {"first line of the file", "-a 1\r\n-b 2\r\n", "", "a", "", "-b 2\r\n"},
      {"prefix is another option", "[S]\r\n-soundcard 2\r\n", "S", "sound", "",
       "[S]\r\n-soundcard 2\r\n"},
  };
  ExpectWrites(kCfgStyleRemoveOption, cases,
               [](const WriteCase&) -> std::optional<std::string> { return std::nullopt; });
}

TEST_F(CfgWriterTest, OptionRemoveLeavesAFileWithoutTheSectionAndNeverCreatesOne) {
  std::string path = dir.File("options.cfg");
  // When the section is missing, even the extra trailing line breaks stay, unlike a missing key in
  // a present section. A missing file is not created.
  std::string odd = "[Video]\r\n-a 1\r\n\r\n\r\n";
  test::WriteFile(path, odd);
  Write(kCfgStyleRemoveOption, path, "Sound", "a", "");
  EXPECT_EQ(test::ReadFile(path), odd);
  Write(kCfgStyleRemoveOption, dir.File("none.cfg"), "Video", "a", "");
  EXPECT_FALSE(fs::exists(dir.File("none.cfg")));
}

TEST_F(CfgWriterTest, ReadingInRemoveStyleIsRefused) {
  std::string path = dir.File("options.cfg");
  test::WriteFile(path, "[Video]\r\n-a 1\r\n");
  // The starting value "old" shows that the refused read empties KeyData as well as showing one
  // message.
  clsCfgWriter writer = Writer(kCfgStyleRemoveOption, path, "Video", "a", "old");
  writer.GetData();
  EXPECT_EQ(writer.KeyData, "");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't get data while set to remove a key!");
  EXPECT_EQ(messages[0].style, kMbOk);
  EXPECT_EQ(messages[0].title, "Zephyrdeck");
}

TEST_F(CfgWriterTest, AnUnknownStyleReadsNothingAndWritesNothing) {
  std::string path = dir.File("a.ini");
  test::WriteFile(path, "[A]\r\nk=1\r\n");
  // With ConfigType 7 the read gives "" and the write leaves the file byte for byte. Write still
  // expects WriteData to return true.
  EXPECT_EQ(Read(7, path, "A", "k"), "");
  Write(7, path, "A", "k", "2");
  EXPECT_EQ(test::ReadFile(path), "[A]\r\nk=1\r\n");
}

TEST_F(CfgWriterTest, AFolderInPlaceOfTheFileIsAClearErrorAndStaysAsItWas) {
  std::string path = dir.File("folder.cfg");
  fs::create_directory(path);
  test::WriteFile(dir.File("folder.cfg/inside"), "x");
  // Reading a folder in INI style gives "" with no exception. The other styles throw on read and
  // on write, and the remove style is only written because it refuses reads.
  EXPECT_EQ(Read(kCfgStyleIni, path, "A", "k"), "");
  for (int style : {kCfgStyleFlat, kCfgStyleOptions, kCfgStyleRemoveOption}) {
    SCOPED_TRACE(style);
    if (style != kCfgStyleRemoveOption) {
      EXPECT_THROW(Read(style, path, "A", "k"), ZdError);
    }
    EXPECT_THROW(Writer(style, path, "A", "k", "1").WriteData(), ZdError);
  }
  // The file inside the folder is unchanged, so no style replaced or removed the folder.
  EXPECT_EQ(test::ReadFile(dir.File("folder.cfg/inside")), "x");
}

TEST_F(CfgWriterTest, AnUnreadableFileIsAnErrorAndIsNotOverwritten) {
  // The INI read gives "" and the INI write fails with an EACCES message instead of replacing the
  // file, while the flat style throws on both. Permissions are restored so the content can be
  // checked afterwards.
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser from reading";
  std::string path = dir.File("locked.ini");
  test::WriteFile(path, "[A]\r\nk=1\r\n");
  ::chmod(path.c_str(), 0);
  EXPECT_EQ(Read(kCfgStyleIni, path, "A", "k"), "");
  EXPECT_FALSE(Writer(kCfgStyleIni, path, "A", "j", "2").WriteData());
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, std::string("Windows config write failed! Error: ") +
                                  std::to_string(EACCES) + " (Permission denied)");
  EXPECT_THROW(Read(kCfgStyleFlat, path, "", "k"), ZdError);
  EXPECT_THROW(Writer(kCfgStyleFlat, path, "", "k", "2").WriteData(), ZdError);
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(test::ReadFile(path), "[A]\r\nk=1\r\n");
}

TEST_F(CfgWriterTest, AValueThatIsNotUtf8SpoilsNoOtherValue) {
  // A folder name as Linux can hold it: bytes of an old code page, not UTF-8.
  const std::string strayBytes = "/roms/caf\xe9/";
  for (int style : {kCfgStyleIni, kCfgStyleFlat, kCfgStyleOptions}) {
    SCOPED_TRACE(style);
    std::string path = dir.File("mixed.ini");
    fs::remove(path);
    // A UTF-8 value written first must still read back unchanged after a value that is not UTF-8
    // shares the file with it.
    Write(style, path, "Recent", "first", "/roms/Pok\xc3\xa9mon/");
    Write(style, path, "Recent", "second", strayBytes);
    EXPECT_EQ(Read(style, path, "Recent", "first"), "/roms/Pok\xc3\xa9mon/");
    // The stray byte reads as the Windows-1252 character it stands for there.
    EXPECT_EQ(Read(style, path, "Recent", "second"), "/roms/caf\xc3\xa9/");
  }
}

TEST_F(CfgWriterTest, BinaryGarbageIsReadAsFarAsItGoesAndKeptOnWrite) {
  // A fixed seed makes the same 4096 bytes on every run. A read finds nothing in them, and a write
  // must keep every original byte at the front and make the key readable afterwards.
  std::mt19937 random(12345);
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(random() & 0xFF);
  garbage += "x";  // no line break at the end, so a rewrite keeps every byte
  for (int style : {kCfgStyleIni, kCfgStyleFlat, kCfgStyleOptions}) {
    SCOPED_TRACE(style);
    std::string path = dir.File("garbage.bin");
    test::WriteFile(path, garbage);
    EXPECT_EQ(Read(style, path, "zdsection", "zdkey"), "");
    Write(style, path, "zdsection", "zdkey", "1");
    std::string after = test::ReadFile(path);
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    EXPECT_EQ(Read(style, path, "zdsection", "zdkey"), "1");
  }
}

}  // namespace
}  // namespace zd
