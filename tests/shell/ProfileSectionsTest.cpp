// Many writes into an INI text kept as its sections: the bytes each series of writes leaves
// are those of writing the file once per key, for texts made of every kind of line, line
// break, name and character the writes meet.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/ProfileSections.h"
#include "shell/TextEncoding.h"
#include "shell/modPrivateProfile.h"

namespace zd {
namespace {

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

// The file after each write read, changed and stored as WritePrivateProfileString does it.
FileText WriteByWrite(FileText file, const std::vector<Write>& writes) {
  for (const Write& write : writes) {
    std::string text = ProfileStore(file.text, write.section, write.key, write.value);
    file = DecodeFileTextKeepingCodePage(EncodeFileText(text, file.windows1252));
  }
  return file;
}

FileText AllWrites(const FileText& file, const std::vector<Write>& writes) {
  ProfileSections profile(file);
  for (const Write& write : writes) profile.Store(write.section, write.key, write.value);
  return profile.File();
}

// Printable, so that a failing case can be read.
std::string Shown(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

TEST(ProfileSections, WritesLeaveTheBytesOfWritingTheFileOncePerKey) {
  // Names in both cases, accented capitals, Windows-1252 bytes read as UTF-8 ("\xC3\xA9" is
  // "é" in UTF-8 and "Ã©" in Windows-1252), and ones that make or hide section lines.
  const std::vector<std::string> names = {
      "A",        "a", "B",   "Caf\xC3\xA9", "CAF\xC3\x89", "\xC3\x83\xC2\xA9",
      "\xC3\xA9", "",  "[T]", "T",           "[U]\nk",      "k",
      "K",        "x"};
  const std::vector<std::string> values = {
      "1", "", " v ", "\xE9", "\xCE\xA9", "\xE2\x82\xAC", "]", "x=y", "\xC3\xA9"};
  // Lines of files, in UTF-8 and in Windows-1252 ("\xE9" alone is not UTF-8).
  const std::vector<std::string> lines = {
      "[A]", " [ a ] ; note", "[B]",     "[Caf\xC3\xA9]", "[Caf\xE9]",  "[\xC3\xA9]",
      "[]",  "k=1",           " K = 2 ", "x=\xE9",        "x=\xC3\xA9", "; comment",
      "",    "   ",           "[broken", "plain",         "[T]=1",      "j=\xE2\x82\xAC"};
  const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};

  std::mt19937 random(38);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  auto upTo = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const std::string lineBreak = pick(breaks);
    for (int line = upTo(12); line > 0; --line)
      bytes += pick(lines) + (upTo(9) == 0 ? pick(breaks) : lineBreak);
    if (upTo(3) == 0) bytes += pick(lines);  // a last line without its break
    std::vector<Write> writes;
    for (int write = 1 + upTo(7); write > 0; --write)
      writes.push_back({pick(names), pick(names), pick(values)});

    const FileText file = DecodeFileTextKeepingCodePage(bytes);
    const FileText expected = WriteByWrite(file, writes);
    const FileText written = AllWrites(file, writes);
    std::string trace = "file " + Shown(bytes);
    for (const Write& write : writes)
      trace += " | [" + Shown(write.section) + "] " + Shown(write.key) + "=" + Shown(write.value);
    SCOPED_TRACE(trace);
    ASSERT_EQ(Shown(EncodeFileText(written.text, written.windows1252)),
              Shown(EncodeFileText(expected.text, expected.windows1252)));
    ASSERT_EQ(written.windows1252, expected.windows1252);
  }
}

}  // namespace
}  // namespace zd
