#include <gtest/gtest.h>

#include <set>

#include "details/modItemDetails.h"

namespace zd {
namespace {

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

TEST(TextFileComments, ShowsTheTextEscapedOrTheUnreadableNote) {
  EXPECT_EQ(TextFileComments(""),
            "Text file contains (First 32k):<p>-Could not load the file's contents!-");
  EXPECT_EQ(TextFileComments("<html><script>run()</script>%comments%</html>\r\n"),
            "Text file contains (First 32k):<p><pre><font size=\"1\"></strong>"
            "&lt;html&gt;&lt;script&gt;run()&lt;/script&gt;&#37;comments&#37;&lt;/html&gt;\r\n"
            "</font></pre>");
}

TEST(ArchiveComments, ListsEveryMemberAsText) {
  EXPECT_EQ(ArchiveComments({"game.smc", "<b>read me</b>.txt"}),
            "This archive contains:<p>game.smc<br>&lt;b&gt;read me&lt;/b&gt;.txt<br></p>");
  EXPECT_EQ(ArchiveComments({"*No files found in archive, might be broken!"}),
            "This archive contains:<p>*No files found in archive, might be broken!<br></p>");
}

TEST(FindMediaScreenshot, TriesGifJpgBmpPngThenTheSixCharacterNumberedName) {
  struct Row {
    const char* base;
    std::set<std::string> present;
    const char* expected;
  };
  const Row rows[] = {
      {"smw", {"/m/smw.gif", "/m/smw.jpg"}, "/m/smw.gif"},
      {"smw", {"/m/smw.jpg", "/m/smw.bmp"}, "/m/smw.jpg"},
      {"smw", {"/m/smw.bmp", "/m/smw___00.gif"}, "/m/smw.bmp"},
      {"smw", {"/m/smw___00.gif"}, "/m/smw___00.gif"},
      {"zelda3us", {"/m/zelda300.gif"}, "/m/zelda300.gif"},
      {"ékran", {"/m/ékran_00.gif"}, "/m/ékran_00.gif"},  // six characters, not bytes
      {"smw", {"/m/smw.bmp", "/m/smw.png"}, "/m/smw.bmp"},
      {"smw", {"/m/smw.png", "/m/smw___00.gif"}, "/m/smw.png"},
      {"smw", {"/m/smw.PNG", "/m/smw.tga"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.base);
    auto exists = [&](const std::string& path) { return row.present.count(path) > 0; };
    EXPECT_EQ(FindMediaScreenshot("/m/", row.base, exists), row.expected);
  }
}

TEST(FindMediaSound, TakesTheFirstOfMidWavMidiWaveOgg) {
  std::set<std::string> present = {"/m/smw.ogg"};
  auto exists = [&](const std::string& path) { return present.count(path) > 0; };
  EXPECT_EQ(FindMediaSound("/m/", "smw", exists), "/m/smw.ogg");
  present.insert("/m/smw.wave");
  EXPECT_EQ(FindMediaSound("/m/", "smw", exists), "/m/smw.wave");
  present.insert({"/m/smw.midi", "/m/smw.wav"});
  EXPECT_EQ(FindMediaSound("/m/", "smw", exists), "/m/smw.wav");
  present.insert("/m/smw.mid");
  EXPECT_EQ(FindMediaSound("/m/", "smw", exists), "/m/smw.mid");
  EXPECT_EQ(FindMediaSound("/m/", "other", exists), "");
}

TEST(SoundExtraHtml, CarriesTheRepeatCountAndTheCaption) {
  EXPECT_EQ(
      SoundExtraHtml("/m/a \"b\".mid", -1),
      "<bgsound src=\"/m/a &quot;b&quot;.mid\" loop=\"-1\"><center><i>Playing midi</i></center>");
}

}  // namespace
}  // namespace zd
