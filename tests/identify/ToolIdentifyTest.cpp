// zdtool identify on images made here to be the data of entries of Debian's software lists:
// each excerpt's entry gets the hashes of an image made here, everything else of it stays.
#include <gtest/gtest.h>

#include <filesystem>

#include "IdentifyFixtures.h"
#include "RunZdtool.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "browser/modRomImages.h"

namespace zd {
namespace {

using test::Crc32Of;
using test::Patterned;
using test::ReadFile;
using test::Sha1Of;
using test::TempDir;
using test::TestData;
using test::WriteFile;

// The list file with one rom's hashes replaced.
void ReplaceHashes(const std::string& listPath, const std::string& crc, const std::string& sha1,
                   const std::string& data) {
  std::string text = ReadFile(listPath);
  ASSERT_TRUE(test::ReplaceRomHashes(text, crc, sha1, data)) << crc;
  WriteFile(listPath, text);
}

std::string Block(const std::string& path, const std::vector<std::string>& lines) {
  std::string text = path + "\n";
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// Copies the four list files into a temporary folder first, so the hash rewrites below touch only
// these copies and never the test data.
TEST(ZdtoolIdentify, NamesImagesOfListEntriesInTheFormsTheyAreKeptIn) {
  TempDir home, lists, roms;
  for (const char* file : {"snes.xml", "nes.xml", "megadriv.xml", "n64.xml"})
    std::filesystem::copy_file(TestData("softwarelists/") + file, lists.File(file));

  // The last argument to Patterned differs for every image (2 to 9 here). Each case below expects
  // a different entry, and that holds only if the images' hashes differ, as with the two pairs of
  // 0x8000 and 0x2000 byte NES images.
  const std::string smw =
      Patterned(BuildSnesImage({.title = "SUPER MARIOWORLD"}) + std::string(0x78000, '\0'), 0x8000);
  // 0x400000 bytes built without any header. Its case expects a match by SHA-1 alone.
  const std::string contra = Patterned(std::string(0x400000, '\0'), 0, 2);
  const std::string sonic = Patterned(GenesisBin("SONIC THE HEDGEHOG", "SONIC", 0x80000), 0x200, 3);
  // Kept in the big-endian order, so its hashes are the entry's. The .v64 case below writes the
  // pair-swapped form of it to disk.
  const std::string sm64 = Patterned(BuildN64Image("SUPER MARIO 64", 0x800000), 0x40, 4);
  // PRG 0x8000 (32 KiB) and CHR 0x2000 (8 KiB). The NES cases expect the hashes of PRG followed by
  // CHR, that is, the iNES file without its header.
  const std::string smbPrg = Patterned(std::string(0x8000, '\0'), 0, 5);
  const std::string smbChr = Patterned(std::string(0x2000, '\0'), 0, 6);
  const std::string testPrg = Patterned(std::string(0x8000, '\0'), 0, 7);
  const std::string testChr = Patterned(std::string(0x2000, '\0'), 0, 8);
  // data refers to one of the images above, which live for the whole test, so the table holds no
  // copies of the images.
  struct Replacement {
    const char* list;
    const char* crc;
    const char* sha1;
    const std::string& data;
  };
  // Each row names a list file, the CRC32 and SHA-1 that one of its roms carries now, and the
  // image whose hashes take their place. Two rows go to snes.xml and four to nes.xml, two for each
  // NES entry.
  const Replacement replacements[] = {
      {"snes.xml", "b47f5f20", "46bf36be1c3a2ce9de7581323370bd2d891ad5a1", smw},
      {"snes.xml", "8f3deca5", "daba9ebb5162fc4631d663ab5681c2518f6311e5", contra},
      {"megadriv.xml", "f9394e97", "6ddb7de1e17e7f6cdb88927bd906352030daa194", sonic},
      {"n64.xml", "11fb579b", "d80ee9eeb6454d53a96ceb6ed0aca3ffde045091", sm64},
      {"nes.xml", "967a605f", "31b332f6bc338e058a7b958dca285066c405b697", smbPrg},
      {"nes.xml", "867b51ad", "394badaf0b0bdd0ea279a1bca89a9d9ddc00b1b5", smbChr},
      {"nes.xml", "8b84f58f", "f716f5e26d63dfab54c20caef224bb65f7659d75", testPrg},
      {"nes.xml", "04a1eb14", "19f58ce37d065a3922254d1863de12952c5848c5", testChr},
  };
  // This has to finish before any zdtool run, because identify reads its entries from these
  // rewritten copies.
  for (const Replacement& r : replacements)
    ReplaceHashes(lists.File(r.list), r.crc, r.sha1, r.data);

  // This image goes into no list, so it can match nothing.
  const std::string unknown = Patterned(std::string(0x8000, '\0'), 0, 9);
  // bytes is what goes on disk. data is what the expected hashes are computed from. The two differ
  // where the tool has to strip a header, de-interleave or swap bytes before hashing.
  struct Case {
    const char* file;
    std::string bytes;
    std::string data;
    std::vector<std::string> match;  // group, list, entry, title, year, publisher
    std::string how;
    std::string dump;
  };
  // One case for each form an image is kept in: plain, with a 512-byte copier header,
  // smd-interleaved, byte-pair-swapped and iNES. The NES cases expect a match by CRC32 and size,
  // the others by SHA-1. Title, year, publisher and dump status come from the entries themselves,
  // so the last two cases expect "bad dump".
  const Case cases[] = {
      {"smw.sfc",
       smw,
       smw,
       {"Super Nintendo Entertainment System", "snes", "smw", "Super Mario World (Europe, Rev. A)",
        "1991", "Nintendo"},
       "by SHA-1",
       "verified: matches snes smw"},
      {"smw.smc",
       std::string(512, '\0') + smw,
       smw,
       {"Super Nintendo Entertainment System", "snes", "smw", "Super Mario World (Europe, Rev. A)",
        "1991", "Nintendo"},
       "by SHA-1; copier header left out",
       "verified: matches snes smw"},
      {"sonic.smd",
       GenesisSmd(sonic),
       sonic,
       {"Sega Genesis", "megadriv", "sonic", "Sonic the Hedgehog (Europe, USA)", "1991", "Sega"},
       "by SHA-1; smd copier header left out and blocks de-interleaved",
       "verified: matches megadriv sonic"},
      {"sm64.v64",
       SwapBytePairs(sm64),
       sm64,
       {"Nintendo 64", "n64", "sm64", "Super Mario 64 (Australia, Europe)", "1997", "Nintendo"},
       "by SHA-1; byte pairs swapped to big-endian order",
       "verified: matches n64 sm64"},
      {"smb.nes",
       test::InesFile(smbPrg, smbChr),
       smbPrg + smbChr,
       {"Nintendo Entertainment System", "nes", "smb", "Super Mario Bros. (Europe, rev. A)", "1987",
        "Nintendo"},
       "by CRC32 and size; iNES header left out",
       "verified: matches nes smb"},
      {"nestest.nes",
       test::InesFile(testPrg, testChr),
       testPrg + testChr,
       {"Nintendo Entertainment System", "nes", "nestest",
        "Nintendo - NTF2 Test Cartridge (USA, NES Test v1.1)", "19??", "Nintendo"},
       "by CRC32 and size; iNES header left out",
       "bad dump"},
      {"contra.sfc",
       contra,
       contra,
       {"Super Nintendo Entertainment System", "snes", "contra3p1",
        "Contra IV: The Alien Wars (USA, prototype)", "1992", "Konami"},
       "by SHA-1",
       "bad dump"},
  };
  // Each file gets a run of its own. --home and --lists point zdtool at the temporary folders
  // only.
  for (const Case& c : cases) {
    // Tags any failure in this loop with the name of the file being identified.
    SCOPED_TRACE(c.file);
    WriteFile(roms.File(c.file), c.bytes);
    test::ToolRun run = test::RunZdtoolArgs(
        {"identify", "--home", home.Folder(), "--lists", lists.Folder(), roms.File(c.file)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole of stdout has to equal one block: the path, then exactly these ten fields in this
    // order.
    EXPECT_EQ(run.out, Block(roms.File(c.file),
                             {"group: " + c.match[0], "list: " + c.match[1], "entry: " + c.match[2],
                              "title: " + c.match[3], "year: " + c.match[4],
                              "publisher: " + c.match[5], "crc32: " + Crc32Of(c.data),
                              "sha1: " + Sha1Of(c.data), "matched: " + c.how, "dump: " + c.dump}));
  }

  // One run now gets two files. Because unknown.sfc matches nothing, the run exits 1 even though
  // smw.sfc matches.
  SCOPED_TRACE("no match");
  WriteFile(roms.File("unknown.sfc"), unknown);
  test::ToolRun run =
      test::RunZdtoolArgs({"identify", "--home", home.Folder(), "--lists", lists.Folder(),
                           roms.File("smw.sfc"), roms.File("unknown.sfc")});
  EXPECT_EQ(run.exitCode, 1);
  // A search rather than a whole-output comparison, since stdout holds both blocks. An unmatched
  // file still gets its group, but no list, entry, title, year or publisher lines.
  EXPECT_NE(run.out.find(
                Block(roms.File("unknown.sfc"),
                      {"group: Super Nintendo Entertainment System", "crc32: " + Crc32Of(unknown),
                       "sha1: " + Sha1Of(unknown), "matched: nothing", "dump: unknown dump"})),
            std::string::npos)
      << run.out;
  // The matched file is still reported in full next to the unmatched one.
  EXPECT_NE(run.out.find("dump: verified: matches snes smw"), std::string::npos);
}

// No --lists is given. The list and DAT folders have to come from Zephyrdeck.ini in the home
// folder, and only the DAT there holds this rom.
TEST(ZdtoolIdentify, TakesTheListFoldersFromTheProgramFoldersSettings) {
  TempDir home, lists, dats, roms, elsewhere;
  // 0x8000 is 32768 bytes, the size the DAT entry declares.
  const std::string rom = Patterned(std::string(0x8000, '\0'), 0, 11);
  WriteFile(roms.File("zephyr.sfc"), rom);
  // The DAT's CRC32 and SHA-1 are computed from the rom itself, so this DAT is the only place a
  // match can come from.
  WriteFile(dats.File("test.dat"),
            "<datafile><header><name>Zephyr DAT</name></header><game name=\"Zephyr\"><rom "
            "name=\"z.sfc\" size=\"32768\" crc=\"" +
                Crc32Of(rom) + "\" sha1=\"" + Sha1Of(rom) + "\"/></game></datafile>\n");
  WriteFile(home.File("Zephyrdeck.ini"), "[Preferences]\nSoftware List Folder=" + lists.Folder() +
                                             "\nDAT Folder=" + dats.Folder() + "\n");
  // Run from another folder: the settings are the program folder's, wherever zdtool starts.
  test::ToolRun run = test::RunShellCommand("cd '" + elsewhere.Folder() + "' && '" +
                                            ZD_ZDTOOL_PATH + "' identify --home '" + home.Folder() +
                                            "' '" + roms.File("zephyr.sfc") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // The verified line names the DAT by its header name, followed by the game name.
  EXPECT_NE(run.out.find("dump: verified: matches Zephyr DAT Zephyr"), std::string::npos)
      << run.out;
}

// With its only list passed over, the rom can match nothing, so the run exits 1. The stderr line
// is what ties the report to the broken file.
TEST(ZdtoolIdentify, ReportsAListItPassesOverWithItsFile) {
  TempDir home, lists, roms;
  WriteFile(lists.File("broken.xml"), "<softwarelist name=\"x\"><software name=\"a\">\n");
  WriteFile(roms.File("game.sfc"), std::string(1024, 'x'));
  test::ToolRun run = test::RunZdtoolArgs(
      {"identify", "--home", home.Folder(), "--lists", lists.Folder(), roms.File("game.sfc")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "zdtool identify: " + lists.File("broken.xml") +
                         ": line 2: no element found; the file is passed over\n");
}

}  // namespace
}  // namespace zd
