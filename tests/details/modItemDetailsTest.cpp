/*
 * Tests the pieces the item details pane is assembled from. Notice headings are chosen by list
 * picture number, and file names are split at their last dot. The comments HTML for text files and
 * archives escapes its text. A screenshot or sound is found in a media folder by base name,
 * following a fixed extension order and letter-case rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "details/modItemDetails.h"

namespace zd {
namespace {

// Only pictures 9, 1, 5, 6 and 3 have a heading. Any other number gives an empty string, which
// means no notice.
TEST(NoticeHeadingForPicture, NamesFoldersAndDriveKindsOnly) {
  const std::pair<int, const char*> rows[] = {{9, "Folder"},     {1, "Removable disk"},
                                              {5, "Fixed disk"}, {6, "Network drive"},
                                              {3, "Cd rom"},     {4, ""},
                                              {0, ""},           {19, ""}};
  for (const auto& [picture, heading] : rows) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(NoticeHeadingForPicture(picture), heading);
  }
}

// The key is the lowercased extension with one space on each side, which fits space-delimited
// lists such as " smc swc fig sfc ". No extension gives two spaces, and ".hidden" has an empty
// base name.
TEST(FileNameParts, BaseNameAndExtensionKeyUseTheLastDot) {
  struct Row {
    const char* fileName;
    const char* base;
    const char* key;
  };
  const Row rows[] = {{"smw.smc", "smw", " smc "}, {"Readme.TXT", "Readme", " txt "},
                      {"a.b.zip", "a.b", " zip "}, {"noext", "noext", "  "},
                      {".hidden", "", " hidden "}, {"trailing.", "trailing", "  "}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fileName);
    EXPECT_EQ(BaseNameOf(row.fileName), row.base);
    EXPECT_EQ(ExtensionKey(row.fileName), row.key);
  }
}

// Empty text gives the unreadable note. Otherwise angle brackets become entities and '%' becomes
// &#37;, while the line break is kept inside the pre block.
TEST(TextFileComments, ShowsTheTextEscapedOrTheUnreadableNote) {
  EXPECT_EQ(TextFileComments(""),
            "Text file contains (First 32k):<p>-Could not load the file's contents!-");
  EXPECT_EQ(TextFileComments("<html><script>run()</script>%comments%</html>\r\n"),
            "Text file contains (First 32k):<p><pre><font size=\"1\"></strong>"
            "&lt;html&gt;&lt;script&gt;run()&lt;/script&gt;&#37;comments&#37;&lt;/html&gt;\r\n"
            "</font></pre>");
}

// Each member name is escaped and ends with <br>. The broken-archive note is passed through as an
// ordinary member line.
TEST(ArchiveComments, ListsEveryMemberAsText) {
  EXPECT_EQ(ArchiveComments({"game.smc", "<b>read me</b>.txt"}),
            "This archive contains:<p>game.smc<br>&lt;b&gt;read me&lt;/b&gt;.txt<br></p>");
  EXPECT_EQ(ArchiveComments({"*No files found in archive, might be broken!"}),
            "This archive contains:<p>*No files found in archive, might be broken!<br></p>");
}

// Extensions are tried in the order gif, jpg, bmp, png and matched in any case, but an exact
// lowercase match beats another case ("smw.gif" over "smw.Gif"). The base name must match case
// exactly. The numbered fallback pads the base with '_' or cuts it to six characters, then adds
// "00": smw becomes smw___00 and zelda3us becomes zelda300.
TEST(FindMediaScreenshot, TriesGifJpgBmpPngThenTheSixCharacterNumberedName) {
  struct Row {
    const char* base;
    std::vector<std::string> present;  // files in the media folder
    const char* expected;              // "" for none
  };
  const Row rows[] = {
      {"smw", {"smw.gif", "smw.jpg"}, "smw.gif"},
      {"smw", {"smw.jpg", "smw.bmp"}, "smw.jpg"},
      {"smw", {"smw.bmp", "smw___00.gif"}, "smw.bmp"},
      {"smw", {"smw___00.gif"}, "smw___00.gif"},
      {"zelda3us", {"zelda300.gif"}, "zelda300.gif"},
      {"ékran", {"ékran_00.gif"}, "ékran_00.gif"},  // six characters, not bytes
      {"smw", {"smw.bmp", "smw.png"}, "smw.bmp"},
      {"smw", {"smw.png", "smw___00.gif"}, "smw.png"},
      // Pictures made on systems that do not tell letter case apart.
      {"smw", {"smw.PNG", "smw.tga"}, "smw.PNG"},
      {"smw", {"smw.JPG", "smw.png"}, "smw.JPG"},
      {"smw", {"smw.Gif", "smw.gif"}, "smw.gif"},
      {"smw", {"smw___00.GIF"}, "smw___00.GIF"},
      {"smw", {"SMW.gif", "Smw___00.gif"}, ""},
      {"smw", {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.base + (" -> " + std::string(row.expected)));
    test::TempDir media;
    for (const std::string& name : row.present) test::WriteFile(media.File(name), name);
    // An empty expected name means nothing should be found, so the expected path is "" rather than
    // the folder alone.
    const std::string expected = *row.expected ? media.Folder() + row.expected : "";
    EXPECT_EQ(FindMediaScreenshot(media.Folder(), row.base), expected);
  }
}

// Each added file ranks ahead of all earlier ones, so the result moves to it every time. That
// proves the order mid, wav, midi, wave, ogg, with lowercase ahead of other case for the same
// extension.
TEST(FindMediaSound, TakesTheFirstOfMidWavMidiWaveOggInAnyCase) {
  test::TempDir media;
  const std::string folder = media.Folder();
  // Each file added comes before those already there.
  const std::pair<const char*, const char*> steps[] = {
      {"smw.OGG", "smw.OGG"},   {"smw.ogg", "smw.ogg"}, {"smw.Wave", "smw.Wave"},
      {"smw.midi", "smw.midi"}, {"smw.WAV", "smw.WAV"}, {"smw.wav", "smw.wav"},
      {"smw.MID", "smw.MID"},   {"smw.mid", "smw.mid"},
  };
  EXPECT_EQ(FindMediaSound(folder, "smw"), "");
  for (const auto& [added, found] : steps) {
    SCOPED_TRACE(added);
    test::WriteFile(media.File(added), added);
    EXPECT_EQ(FindMediaSound(folder, "smw"), folder + found);
  }
  EXPECT_EQ(FindMediaSound(folder, "other"), "");
  // The base name is case-sensitive, so "SMW" does not find the smw files.
  EXPECT_EQ(FindMediaSound(folder, "SMW"), "");
}

// Quotes in the path become &quot;, and the loop count is written as given, here -1.
TEST(SoundExtraHtml, CarriesTheRepeatCountAndTheCaption) {
  EXPECT_EQ(
      SoundExtraHtml("/m/a \"b\".mid", -1),
      "<bgsound src=\"/m/a &quot;b&quot;.mid\" loop=\"-1\"><center><i>Playing midi</i></center>");
}

}  // namespace
}  // namespace zd
