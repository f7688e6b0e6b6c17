/*
 * Checks how BuildDetailsPage fills a details template from a DetailsRequest and a DetailsContext.
 * Tokens may be written in any case or with %25 for the percent sign. Comment markers keep or drop
 * the screenshot and size blocks. Values from files are escaped as text, while comments go in as
 * HTML. Sizes are written in megabytes and megabits for roms, or in kilobytes and bytes for other
 * files; FileSizeText is held to the same rows, and BuildNoticePage fills a notice template the
 * same way.
 */
#include <gtest/gtest.h>

#include "DataFolders.h"
#include "TempDir.h"
#include "details/modDetailsPage.h"
#include "shell/SetupRecords.h"

namespace zd {
namespace {

// The two marker pairs exclude each other: the screenshot block survives only when the context
// says the screenshot file exists, and the no-screenshot text only when it does not.
constexpr char kTemplate[] =
    "<h1>%rom_name%</h1><p>%file_name%</p><p>%emulator_name% / %console_name%</p>"
    "<!-- screenshot_block_start --><img src=\"%screen_shot_filename%\"><!-- screenshot_block_end "
    "-->"
    "<!-- no_screenshot_text_start --><i>No screenshot</i><!-- no_screenshot_text_end -->"
    "<p>%rom_size_megabytes% MB, %rom_size_megabits% Mbit</p><div>%comments%</div>%extra_html%";

// A half-megabyte rom in group 4; each test changes only the fields it examines.
DetailsRequest Request() {
  DetailsRequest request;
  request.fileName = "smw.smc";
  request.romName = "Super Mario World";
  request.emulatorName = "Snes9X";
  request.sizeBytes = 524288;
  request.groupNumber = 4;
  return request;
}

// The web folder is also the skin path that %skin_path% and %skin_path_html% print.
DetailsContext Context(bool screenshotExists = false) {
  DetailsContext context;
  context.webFolder = "/home/ann/zd/web/";
  context.consoleName = "Super Nintendo Entertainment System";
  context.screenshotExists = screenshotExists;
  return context;
}

TEST(BuildDetailsPage, ReplacesTokensWrittenInAnyCaseOrWithPercentAsEscape) {
  struct Row {
    const char* templateText;
    const char* expected;
  };
  const Row rows[] = {
      {"%ROM_NAME% %File_Name% %EMULATOR_name%", "Super Mario World smw.smc Snes9X"},
      {"%25rom_name%25 %25skin_path%25", "Super Mario World /home/ann/zd/web/"},
      {"<img src=\"%skin_path_html%logo.png\">", "<img src=\"/home/ann/zd/web/logo.png\">"},
      {"%25%25", "%%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.templateText);
    EXPECT_EQ(BuildDetailsPage(row.templateText, Request(), Context()), row.expected);
  }
}

TEST(BuildDetailsPage, KeepsTheScreenshotBlockOnlyWhenTheFileIsThere) {
  DetailsRequest request = Request();
  request.screenshotPath = "/roms/shots/smw 1.gif";

  std::string without = BuildDetailsPage(kTemplate, request, Context(false));
  EXPECT_EQ(without.find("<img"), std::string::npos);
  EXPECT_NE(without.find("<i>No screenshot</i>"), std::string::npos);

  std::string with = BuildDetailsPage(kTemplate, request, Context(true));
  // The screenshot path becomes a file URL with its space written as %20.
  EXPECT_NE(with.find("<img src=\"file:///roms/shots/smw%201.gif\">"), std::string::npos);
  EXPECT_EQ(with.find("No screenshot"), std::string::npos);
}

TEST(BuildDetailsPage, ABlockWithOnlyItsStartMarkerIsKeptWhole) {
  std::string page = BuildDetailsPage("a<!-- screenshot_block_start --><img src=\"x.gif\">b",
                                      Request(), Context(false));
  // Without the end marker nothing is cut, and both the marker and the image stay.
  EXPECT_EQ(page, "a<!-- screenshot_block_start --><img src=\"x.gif\">b");
}

TEST(BuildDetailsPage, ValuesFromFilesAreInsertedOnceAsTextAndFormNoTokens) {
  DetailsRequest request = Request();
  request.romName = "%rom_name% <script>alert(1)</script> %comments%";
  request.fileName = "a&b <i>.smc";
  request.commentsHtml = "<b>secret</b>";
  std::string page = BuildDetailsPage("[%rom_name%][%file_name%][%comments%]", request, Context());
  // The rom name's percent signs become &#37;, so the %comments% inside it is never filled in, and
  // its tags become entities; the comments, being HTML, go in unchanged.
  EXPECT_EQ(page,
            "[&#37;rom_name&#37; &lt;script&gt;alert(1)&lt;/script&gt; &#37;comments&#37;]"
            "[a&amp;b &lt;i&gt;.smc][<b>secret</b>]");
}

TEST(BuildDetailsPage, SizesHaveADigitBeforeThePointAndDropACopierHeaderForGenesisAndSnes) {
  struct Row {
    int32_t bytes;
    int group;
    const char* expected;
  };
  // Sizes are shown to two decimals with trailing zeros dropped, and megabits come from the bytes
  // times eight: 1310720 bytes is 1.25 MB and 10 Mbit, and 20480 bytes is 0.0195 MB, rounded to
  // 0.02, and 0.156 Mbit, rounded to 0.16.
  const Row rows[] = {
      {1049088, kGroupSnes, "1 MB, 8 Mbit"},  // 1 MiB + 512-byte header
      {1048576, kGroupSnes, "1 MB, 8 Mbit"},  // 1,048,064 bytes round to 1.00
      {1048576, 4, "1 MB, 8 Mbit"},
      {1049088, 4, "1 MB, 8 Mbit"},
      {2097152 + 512, kGroupGenesis, "2 MB, 16 Mbit"},
      {524288, 2, "0.5 MB, 4 Mbit"},
      {1310720, 2, "1.25 MB, 10 Mbit"},
      {20480, 4, "0.02 MB, 0.16 Mbit"},
      {4096, 4, "0 MB, 0.03 Mbit"},  // under 5 KB
      {0, 0, "0 MB, 0 Mbit"},
      // A Mame game has no size: a template without the size block gets blanks.
      {-1, kGroupMame, " MB,  Mbit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    DetailsRequest request = Request();
    request.sizeBytes = row.bytes;
    request.groupNumber = row.group;
    EXPECT_EQ(
        BuildDetailsPage("%rom_size_megabytes% MB, %rom_size_megabits% Mbit", request, Context()),
        row.expected);
  }
}

// The size line: a rom in megabytes and megabits; a file that is no rom (a text file, an
// archive, a folder, a file of no group) in kilobytes or bytes, without megabits.
TEST(BuildDetailsPage, TheSizeLineIsMegabitsForRomsAndKilobytesOrBytesForOtherFiles) {
  struct Row {
    int64_t bytes;
    int group;
    const char* expected;
  };
  // Files that are no rom show under 1024 bytes in bytes, with "byte" for exactly one, and from
  // 1024 up in KB to one decimal with a trailing .0 dropped: 10342 / 1024 = 10.0996 gives 10.1 and
  // 5000 / 1024 = 4.88 gives 4.9; group -1 counts as no rom, group 13 as a rom.
  const Row rows[] = {
      {0, kGroupText, "0 bytes"},
      {1, kGroupText, "1 byte"},
      {1023, kGroupText, "1023 bytes"},
      {1024, kGroupText, "1 KB"},
      {1536, kGroupArchive, "1.5 KB"},
      {10240, kGroupText, "10 KB"},
      {10342, kGroupText, "10.1 KB"},
      {1048576, kGroupArchive, "1024 KB"},
      {3 * 1048576 + 512, kGroupFolder, "3072.5 KB"},
      {5000, -1, "4.9 KB"},
      {0, 4, "0 MB &middot; 0 Mbit"},
      {1, 4, "0 MB &middot; 0 Mbit"},
      {1023, 4, "0 MB &middot; 0.01 Mbit"},
      {10240, 4, "0.01 MB &middot; 0.08 Mbit"},
      {1048576, 4, "1 MB &middot; 8 Mbit"},
      {1049088, kGroupSnes, "1 MB &middot; 8 Mbit"},  // 1 MiB + a 512-byte copier header
      {2097152, 13, "2 MB &middot; 16 Mbit"},         // a group of the user's own
      {3 * 1048576, kGroupN64, "3 MB &middot; 24 Mbit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.bytes) + " bytes, group " + std::to_string(row.group));
    DetailsRequest request = Request();
    request.sizeBytes = row.bytes;
    request.groupNumber = row.group;
    EXPECT_EQ(BuildDetailsPage("%file_size%", request, Context()), row.expected);
    // FileSizeText with "." as the decimal sign gives the same text that %file_size% puts in the
    // page.
    EXPECT_EQ(FileSizeText(row.bytes, row.group, "."), row.expected);
  }
}

// Every shipped skin's details page shows the size line, so a text file reads in kilobytes.
TEST(BuildDetailsPage, TheShippedDetailsPagesShowTheSizeLine) {
  for (const char* folder : {"web/", "Skins/Ember/web/", "Skins/Daylight/web/"}) {
    SCOPED_TRACE(folder);
    DetailsRequest request = Request();
    request.fileName = "readme.txt";
    request.sizeBytes = 10240;
    request.groupNumber = kGroupText;
    // Each skin's real template is read from the source data folder and filled for a 10240-byte
    // text file.
    const std::string page = BuildDetailsPage(
        test::ReadFile(std::string(ZD_SOURCE_DATA_DIR) + "/" + folder + kDetailsTemplate), request,
        Context());
    EXPECT_NE(page.find("10 KB"), std::string::npos);
    EXPECT_EQ(page.find("Mbit"), std::string::npos);
  }
}

TEST(BuildDetailsPage, TheSizeBlockIsLeftOutForAnItemWithoutASize) {
  const std::string page =
      "<p>%rom_name%</p><!-- rom_size_start --><dd>%file_size%</dd><!-- rom_size_end "
      "-->";
  struct Row {
    int64_t bytes;
    const char* expected;
  };
  // A size of -1 removes everything from the start marker up to the end marker, but the end marker
  // itself stays.
  for (const Row& row :
       {Row{1048576,
            "<p>Galaga</p><!-- rom_size_start --><dd>1 MB &middot; 8 Mbit</dd><!-- "
            "rom_size_end -->"},
        Row{-1, "<p>Galaga</p><!-- rom_size_end -->"}}) {
    SCOPED_TRACE(row.bytes);
    DetailsRequest request = Request();
    request.romName = "Galaga";
    request.sizeBytes = row.bytes;
    EXPECT_EQ(BuildDetailsPage(page, request, Context()), row.expected);
  }
}

TEST(BuildDetailsPage, NamesWithoutLettersGetTheAsteriskNoteAfterTheComments) {
  struct Row {
    const char* romName;
    const char* comments;
    std::string expected;
  };
  // A name that is only an asterisk gets kAsteriskNote, after two line breaks when there are
  // comments; "Mario*" has letters and gets no note.
  const Row rows[] = {
      {"*", "", kAsteriskNote},
      {"*", "<p>text</p>", std::string("<p>text</p><br><br>") + kAsteriskNote},
      {"Mario*", "x", "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.romName);
    DetailsRequest request = Request();
    request.romName = row.romName;
    request.commentsHtml = row.comments;
    EXPECT_EQ(BuildDetailsPage("%comments%", request, Context()), row.expected);
  }
}

TEST(BuildNoticePage, FillsHeadingAsTextAndNoticeAsHtml) {
  // The heading is escaped, so "<1>" becomes &lt;1&gt;, while the notice keeps its tags;
  // %25notice%25 is the notice token written with %25.
  EXPECT_EQ(BuildNoticePage("<h1>%HEADING%</h1>%25notice%25 %skin_path%", "/w/", "Drive <1>",
                            "Double click <b>here</b>."),
            "<h1>Drive &lt;1&gt;</h1>Double click <b>here</b>. /w/");
}

}  // namespace
}  // namespace zd
