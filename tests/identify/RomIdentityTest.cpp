/*
 * Checks that RomDataHash digests only the game data of an image. It first checks known CRC32 and
 * SHA-1 values on raw files. It then runs SNES, Genesis, N64 and NES images through each file
 * form, small and multi-megabyte, and checks that copier headers are dropped and that interleaved
 * or byte-swapped data is put back in order before hashing. For every case the CRC32, SHA-1 and
 * size must equal those of the plain data, and RomDataLayoutOf must give the note that names the
 * conversion. A missing file must raise ZdError.
 */
#include <gtest/gtest.h>

#include "IdentifyFixtures.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "browser/modRomImages.h"
#include "identify/RomIdentity.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

using test::Crc32Of;
using test::Patterned;
using test::Sha1Of;
using test::TempDir;
using test::WriteFile;

// These are the standard check values: the CRC32 of the ASCII digits one to nine and the SHA-1 of
// "abc". The size is the full three bytes, since a plain file has no header to strip.
TEST(RomDataHash, GivesTheCheckValuesOfCrc32AndSha1) {
  TempDir dir;
  WriteFile(dir.File("digits.bin"), "123456789");
  WriteFile(dir.File("abc.bin"), "abc");
  EXPECT_EQ(RomDataHash(dir.File("digits.bin")).Crc32Hex(), "cbf43926");
  EXPECT_EQ(RomDataHash(dir.File("abc.bin")).Sha1Hex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(RomDataHash(dir.File("abc.bin")).size, 3);
}

TEST(RomDataHash, HashesTheGameDataWhateverTheFileFormAroundIt) {
  const std::string snes =
      Patterned(BuildSnesImage({.title = "ZEPHYR TEST"}) + std::string(0x18000, '\0'), 0x8000);
  const std::string genesis = Patterned(GenesisBin("ZEPHYR", "ZEPHYR", 0x24000), 0x200, 2);
  const std::string n64 = Patterned(BuildN64Image("ZEPHYR", 0x3000), 0x40, 3);
  const std::string prg = Patterned(std::string(0x8000, '\0'), 0, 4);
  const std::string chr = Patterned(std::string(0x2000, '\0'), 0, 5);
  // Images of several megabytes, read a block at a time.
  const std::string bigSnes = Patterned(std::string(0x300000, '\0'), 0, 6);
  const std::string bigGenesis = Patterned(GenesisBin("ZEPHYR", "ZEPHYR", 0x280000), 0x200, 7);
  const std::string bigN64 = Patterned(BuildN64Image("ZEPHYR", 0x400000), 0x40, 8);
  const std::string bigPrg = Patterned(std::string(0x80000, '\0'), 0, 9);
  const std::string bigChr = Patterned(std::string(0x40000, '\0'), 0, 10);
  // Each case pairs the bytes written to disk with the bytes they stand for once unwrapped, so a
  // pass means the conversion undid exactly the wrapping and nothing more.
  struct Case {
    const char* name;
    std::string file;
    std::string data;  // what the lists hash
    const char* note;
  };
  // Plain forms must give an empty note. "halves.md" and "plain.md" share an extension but get
  // different notes, so the layout is judged from the file's content and not from its name alone.
  const Case cases[] = {
      {"plain.sfc", snes, snes, ""},
      {"copier.smc", std::string(512, '\x11') + snes, snes, "copier header left out"},
      {"game.bin", genesis, genesis, ""},
      {"game.smd", GenesisSmd(genesis), genesis,
       "smd copier header left out and blocks de-interleaved"},
      {"halves.md", GenesisMd(genesis), genesis, "md halves interleaved"},
      {"plain.md", genesis, genesis, ""},
      {"game.z64", n64, n64, ""},
      {"game.v64", SwapBytePairs(n64), n64, "byte pairs swapped to big-endian order"},
      {"game.n64", test::ReversedWords(n64), n64, "words turned to big-endian order"},
      {"game.nes", test::InesFile(prg, chr), prg + chr, "iNES header left out"},
      {"trainer.nes", test::InesFile(prg, chr, 0x04), prg + chr,
       "iNES header and trainer left out"},
      {"big.sfc", bigSnes, bigSnes, ""},
      {"big.smc", std::string(512, '\x11') + bigSnes, bigSnes, "copier header left out"},
      {"big.smd", GenesisSmd(bigGenesis), bigGenesis,
       "smd copier header left out and blocks de-interleaved"},
      {"big.md", GenesisMd(bigGenesis), bigGenesis, "md halves interleaved"},
      {"big.v64", SwapBytePairs(bigN64), bigN64, "byte pairs swapped to big-endian order"},
      {"big.n64", test::ReversedWords(bigN64), bigN64, "words turned to big-endian order"},
      {"big.nes", test::InesFile(bigPrg, bigChr, 0x04), bigPrg + bigChr,
       "iNES header and trainer left out"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.File(c.name), c.file);
    // The size must be that of the game data after conversion, not of the file. For example,
    // copier.smc must report 512 bytes fewer than it holds on disk.
    RomDataDigest digest = RomDataHash(dir.File(c.name));
    EXPECT_EQ(digest.Crc32Hex(), Crc32Of(c.data));
    EXPECT_EQ(digest.Sha1Hex(), Sha1Of(c.data));
    EXPECT_EQ(digest.size, static_cast<int64_t>(c.data.size()));
    // The group comes from the file name alone, and the layout is then read from the file under
    // that group.
    int group = ClassifyFile(BuiltInGroupTable(), c.name).group;
    EXPECT_EQ(RomDataLayoutOf(group, dir.File(c.name)).note, c.note);
  }
}

// A file that cannot be opened is reported as ZdError, not as an empty digest.
TEST(RomDataHash, ThrowsForAFileThatIsNotThere) {
  TempDir dir;
  EXPECT_THROW(RomDataHash(dir.File("missing.sfc")), ZdError);
}

}  // namespace
}  // namespace zd
