/*
 * Tests ReadListFile and ReadListSources on XML software lists and DAT files. It covers the fields
 * each entry keeps in the index's text block, the refusal of entity declarations, and the
 * reporting of broken, oversized and unrecognised files while the other files are still read. It
 * also covers reading DAT files and how roms marked not dumped affect matching. ReadListFile adds
 * entries to a given index and problems to a given vector and returns how many entries it added;
 * the tests call Finish before Find. A last test, skipped when the installed lists folder is
 * absent, checks that every software element of every list is read exactly once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "IdentifyFixtures.h"
#include "TempDir.h"
#include "identify/SoftwareListCache.h"
#include "identify/SoftwareListReader.h"

namespace zd {
namespace {

using test::TempDir;
using test::TestData;
using test::WriteFile;

}  // namespace

// PrintTo is declared in namespace zd, beside ListProblem, so gtest finds it by argument-dependent
// lookup and prints problems readably in failed expectations.
void PrintTo(const ListProblem& problem, std::ostream* out) {
  *out << "{" << problem.file << ": " << problem.text << "}";
}

namespace {

std::string ListsFolder() { return TestData("softwarelists"); }

// This is a linear scan over all entries. Entry fields are offsets into the text block, which Text
// turns back into strings for comparison.
std::optional<IndexEntry> EntryNamed(const SoftwareListIndex& index, const std::string& list,
                                     const std::string& name) {
  for (const IndexEntry& entry : index.Entries())
    if (index.Text(entry.list) == list && index.Text(entry.name) == name) return entry;
  return std::nullopt;
}

TEST(ReadListFile, ReadsTheEntriesOfDebiansSoftwareLists) {
  SoftwareListIndex index;
  std::vector<ListProblem> problems;
  for (const char* file : {"snes.xml", "nes.xml", "megadriv.xml", "n64.xml"})
    ReadListFile(ListsFolder() + "/" + file, index, problems);
  EXPECT_TRUE(problems.empty());
  // The four files hold six entries in all, and five of them are checked field by field.
  ASSERT_EQ(index.Entries().size(), 6u);
  struct Case {
    const char* list;
    const char* name;
    const char* description;
    const char* year;
    const char* publisher;
    const char* serial;
  };
  // contra3p1 has no serial, which must read back as empty text rather than fail.
  const Case cases[] = {
      {"snes", "smw", "Super Mario World (Europe, Rev. A)", "1991", "Nintendo",
       "SNSP-MW-FAH, SNSP-MW-FAH-1, SNSP-MW-NOE, SNSP-MW-NOE-1"},
      {"snes", "contra3p1", "Contra IV: The Alien Wars (USA, prototype)", "1992", "Konami", ""},
      {"nes", "smb", "Super Mario Bros. (Europe, rev. A)", "1987", "Nintendo",
       "NES-SM (EEC/NOE/SCN/ESP)"},
      {"megadriv", "sonic", "Sonic the Hedgehog (Europe, USA)", "1991", "Sega", ""},
      {"n64", "sm64", "Super Mario 64 (Australia, Europe)", "1997", "Nintendo",
       "NUS-NSMP-AUS, NUS-NSMP-EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<IndexEntry> entry = EntryNamed(index, c.list, c.name);
    ASSERT_TRUE(entry);
    EXPECT_EQ(index.Text(entry->description), c.description);
    EXPECT_EQ(index.Text(entry->year), c.year);
    EXPECT_EQ(index.Text(entry->publisher), c.publisher);
    EXPECT_EQ(index.Text(entry->serial), c.serial);
  }
}

TEST(ReadListFile, RefusesEntityDeclarationsAndKeepsNothingOfTheFile) {
  // Three levels of entities each refer ten times to the level below, so the fully expanded
  // description would be 1000 copies of "lol".
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist [\n"
      " <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      "]>\n<softwarelist name=\"snes\"><software name=\"a\"><description>&lol3;</description>"
      "<part name=\"cart\"><dataarea name=\"rom\"><rom name=\"a\" size=\"1\" crc=\"01234567\"/>"
      "</dataarea></part></software></softwarelist>\n";
  // An external entity names a file on the local system; the reader must refuse the declaration
  // rather than load that file.
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist [\n"
      " <!ENTITY secret SYSTEM \"file:///etc/passwd\">\n"
      "]>\n<softwarelist name=\"snes\"><software name=\"a\"><description>&secret;</description>"
      "</software></softwarelist>\n";
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // Each problem names the line of the first declaration, so reading stops there before any entity
  // is expanded.
  const Case cases[] = {
      {"laughs.xml", laughs,
       "line 3: the entity \"lol\" is declared; entities are refused; the file is passed over"},
      {"external.xml", external,
       "line 3: the external entity \"secret\" is declared; entities are refused; the file is "
       "passed over"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.File(c.name), c.text);
    SoftwareListIndex index;
    std::vector<ListProblem> problems;
    // ReadListFile returns 0 and leaves both the entries and the text block empty, so nothing read
    // before the refusal is kept.
    EXPECT_EQ(ReadListFile(dir.File(c.name), index, problems), 0);
    EXPECT_TRUE(index.Entries().empty());
    EXPECT_TRUE(index.TextBlock().empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], (ListProblem{dir.File(c.name), c.problem}));
  }
}

TEST(ReadListFile, ReportsBrokenAndOversizedFilesAndGoesOnWithTheOthers) {
  TempDir dir;
  // The second software element is never closed, so parsing fails at the closing list tag. The
  // first entry, though complete, must not be kept either.
  WriteFile(dir.File("broken.xml"),
            "<softwarelist name=\"x\">\n<software name=\"a\"><description>A</description>"
            "</software>\n<software name=\"b\">\n</softwarelist>\n");
  // The file is well-formed XML, but its root is neither a software list nor a datafile.
  WriteFile(dir.File("other.xml"), "<notalist><software name=\"a\"/></notalist>\n");
  // A sparse file: its size is there, its bytes are never read.
  { std::ofstream(dir.File("huge.dat")); }
  // 2 GiB is 2147483648 bytes, the number the problem text must quote.
  std::filesystem::resize_file(dir.File("huge.dat"), 2LL * 1024 * 1024 * 1024);
  std::filesystem::copy_file(ListsFolder() + "/snes.xml", dir.File("snes.xml"));

  // huge.dat appears among the problems, so .dat files in the folder are taken as sources
  // alongside .xml files.
  LoadedIndex loaded = ReadListSources(FindListSources(dir.Folder(), dir.Folder()));
  // Only snes.xml contributes entries, two of them; each failing file adds none.
  EXPECT_EQ(loaded.index.Entries().size(), 2u);
  // The problems are expected in file-name order, since EXPECT_EQ compares the vectors element by
  // element.
  const std::vector<ListProblem> expected = {
      {dir.File("broken.xml"), "line 4: mismatched tag; the file is passed over"},
      {dir.File("huge.dat"),
       "larger than any list (2147483648 bytes); not read; the file is passed over"},
      {dir.File("other.xml"), "neither a software list nor a DAT file; the file is passed over"},
  };
  EXPECT_EQ(loaded.problems, expected);
}

TEST(ReadListFile, ReadsLogiqxDatFiles) {
  TempDir dir;
  WriteFile(
      dir.File("No-Intro.dat"),
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
      "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
      "<datafile>\n <header>\n  <name>Nintendo - Super Nintendo Entertainment System</name>\n"
      "  <description>Nintendo - Super Nintendo Entertainment System</description>\n"
      " </header>\n"
      " <game name=\"Zephyr Quest (World)\">\n  <description>Zephyr Quest (World)</description>\n"
      "  <year>1994</year>\n  <manufacturer>Zephyr &amp; Co</manufacturer>\n"
      "  <rom name=\"Zephyr Quest (World).sfc\" size=\"3\" crc=\"352441C2\" "
      "sha1=\"A9993E364706816ABA3E25717850C26C9CD0D89D\" status=\"verified\"/>\n </game>\n"
      " <game name=\"No Data (World)\">\n  <description>No Data</description>\n"
      "  <rom name=\"No Data (World).sfc\" size=\"3\"/>\n </game>\n"
      "</datafile>\n");
  SoftwareListIndex index;
  std::vector<ListProblem> problems;
  // One entry is added. The game whose rom lists no CRC32 is reported as a problem and passed
  // over.
  EXPECT_EQ(ReadListFile(dir.File("No-Intro.dat"), index, problems), 1);
  index.Finish();
  const std::vector<ListProblem> expected = {
      {dir.File("No-Intro.dat"), "\"No Data (World)\" has no CRC32 of any rom; passed over"}};
  EXPECT_EQ(problems, expected);
  // The DAT gives CRC32 and SHA-1 in upper-case hex, yet a digest holding the SHA-1 in lower case
  // must still match by SHA-1.
  const RomDataDigest abc =
      test::DigestOf(0x352441C2, "a9993e364706816aba3e25717850c26c9cd0d89d", 3);
  std::optional<ListMatch> match = index.Find(abc);
  ASSERT_TRUE(match);
  // The header's name serves as the list name, the game's name as the entry, and its manufacturer
  // as the publisher, with &amp; decoded.
  EXPECT_EQ(match->list, "Nintendo - Super Nintendo Entertainment System");
  EXPECT_EQ(match->entry, "Zephyr Quest (World)");
  EXPECT_EQ(match->title, "Zephyr Quest (World)");
  EXPECT_EQ(match->year, "1994");
  EXPECT_EQ(match->publisher, "Zephyr & Co");
  EXPECT_FALSE(match->badDump);
  EXPECT_EQ(match->how, MatchedBy::kSha1);
}

TEST(ReadListFile, TakesARomNotDumpedForNoDataToMatch) {
  TempDir dir;
  const std::string abc = "abc";
  // These builders make the rom, part and software elements, so the three entries differ only in
  // which roms their parts hold.
  auto rom = [](const std::string& attributes) { return "<rom name=\"r\" " + attributes + "/>"; };
  auto part = [](const std::string& name, const std::string& roms) {
    return "<part name=\"" + name + "\" interface=\"cass\"><dataarea name=\"cass\" size=\"0\">" +
           roms + "</dataarea></part>";
  };
  auto software = [](const std::string& name, const std::string& parts) {
    return "<software name=\"" + name + "\"><description>" + name +
           "</description><year>1985</year><publisher>P</publisher>" + parts + "</software>\n";
  };
  // A rom marked nodump is listed but has no data to hash.
  const std::string nodump = rom("size=\"0\" crc=\"00000000\" status=\"nodump\"");
  const std::string dumped =
      rom("size=\"3\" crc=\"" + test::Crc32Of(abc) + "\" sha1=\"" + test::Sha1Of(abc) + "\"");
  // blank has one nodump side. sidea has a dumped side and a nodump side. halfdumped has one part
  // mixing a dumped rom with a nodump one.
  WriteFile(dir.File("cass.xml"),
            "<softwarelist name=\"cass\">\n" + software("blank", part("cass1", nodump)) +
                software("sidea", part("cass1", dumped) + part("cass2", nodump)) +
                software("halfdumped",
                         part("cass1", rom("size=\"3\" crc=\"" + test::Crc32Of("xyz") + "\"") +
                                           rom("size=\"5\" crc=\"12345678\" "
                                               "status=\"nodump\""))) +
                "</softwarelist>\n");
  SoftwareListIndex index;
  std::vector<ListProblem> problems;
  // All three entries count as read and none is a problem, even blank, which gives nothing to
  // match.
  EXPECT_EQ(ReadListFile(dir.File("cass.xml"), index, problems), 3);
  EXPECT_TRUE(problems.empty());
  index.Finish();
  struct Case {
    const char* data;
    const char* entry;  // "" for none
  };
  const Case cases[] = {
      {"", ""},          // the stand-in CRC32 of a side not dumped is no match for no data
      {"abc", "sidea"},  // the side that was dumped is matched still
      {"xyz", ""},       // a part with a rom not dumped has no whole to match
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("data \"") + c.data + "\"");
    const std::string data = c.data;
    // The CRC32 is parsed base 16 from the hex text Crc32Of gives; the size is the data's length.
    const RomDataDigest digest =
        test::DigestOf(static_cast<uint32_t>(std::stoul(test::Crc32Of(data), nullptr, 16)),
                       test::Sha1Of(data), static_cast<int64_t>(data.size()));
    const std::optional<ListMatch> match = index.Find(digest);
    // A miss is compared as "" so each case's expected entry can be written as plain text.
    EXPECT_EQ(match ? match->entry : "", c.entry);
  }
}

// The software elements of a list, counted without an XML parser: comments (where lists keep
// entries set aside) taken out, then each "<software " counted.
size_t SoftwareElementsIn(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t count = 0;
  size_t at = 0;
  // The next comment start is found ahead of each element search and is moved on only when passed.
  size_t comment = text.find("<!--");
  for (;;) {
    size_t element = text.find("<software", at);
    if (element == std::string::npos) break;
    // When a comment opens before the next "<software", the search resumes after that comment's
    // end, so elements inside comments are skipped. A comment never closed ends the count.
    if (comment != std::string::npos && comment < element) {
      size_t end = text.find("-->", comment + 4);
      if (end == std::string::npos) break;
      at = end + 3;
      comment = text.find("<!--", at);
      continue;
    }
    // 9 is the length of "<software", and only whitespace after it counts. This skips list tags:
    // in "<softwarelist name" the character there is 'l'.
    char after = element + 9 < text.size() ? text[element + 9] : '\0';
    if (after == ' ' || after == '\t' || after == '\n' || after == '\r') ++count;
    at = element + 9;
  }
  return count;
}

TEST(ReadListFile, ReadsEveryEntryOfEveryInstalledListOnce) {
  const std::string folder = "/usr/share/games/mame/hash/";
  // This needs the lists installed at this system path; otherwise the test is skipped rather than
  // failed.
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "mame-data is not installed";
  std::vector<ListSource> sources = FindListSources(folder, "");
  ASSERT_FALSE(sources.empty());
  LoadedIndex loaded = ReadListSources(sources);
  EXPECT_TRUE(loaded.problems.empty())
      << loaded.problems.front().file << ": " << loaded.problems.front().text;
  size_t expected = 0;
  for (const ListSource& source : sources) expected += SoftwareElementsIn(source.path);
  // The entry count must equal the element count, so the reader neither drops nor duplicates any
  // entry across all lists.
  EXPECT_EQ(loaded.index.Entries().size(), expected);
  // The pairs are string_views into the index's text block, which lives as long as loaded does. A
  // repeated list and name pair fails with both names printed.
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const IndexEntry& entry : loaded.index.Entries())
    EXPECT_TRUE(seen.emplace(loaded.index.Text(entry.list), loaded.index.Text(entry.name)).second)
        << loaded.index.Text(entry.list) << " " << loaded.index.Text(entry.name);
}

}  // namespace
}  // namespace zd
