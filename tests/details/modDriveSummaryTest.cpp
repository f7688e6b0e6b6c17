/*
 * Checks BuildDriveSummaryHtml, which turns a DriveInfo into an HTML table of label, serial, file
 * system and space, with the given font tag before the texts and the given decimal sign, or into a
 * not-ready text when the drive is unavailable. It also checks QueryDriveInfo, which fills a
 * DriveInfo from the file system holding a path.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "details/modDriveSummary.h"

namespace zd {
namespace {

// Any string will do as the font tag; it appears verbatim inside the table cells.
constexpr char kFont[] = "<font>";

TEST(BuildDriveSummaryHtml, AnUnavailableDriveGetsTheNotReadyText) {
  // A default-built DriveInfo counts as unavailable.
  EXPECT_EQ(BuildDriveSummaryHtml(DriveInfo{}, kFont, "."),
            "Not available at this time!<br>You might like to check if the drive's ready.");
}

TEST(BuildDriveSummaryHtml, BuildsTheTableWithRoundedSizesAndEscapedTexts) {
  DriveInfo info;
  info.available = true;
  info.label = "Games & <More>";
  info.serial = "1A2B3C";
  info.fileSystem = "ext4";
  info.freeBytes = 1310720;      // 1.25 MB: the half goes to the even digit
  info.totalBytes = 6ull << 30;  // 6 GiB: more than 32 bits can count
  const std::string row = "<tr><td width=\"50%\"><b><font>";
  const std::string cell = "</b></td><td width=\"50%\"><font>";
  const std::string empty = "<tr><td width=\"50%\">&nbsp;</td><td width=\"50%\">&nbsp;</td></tr>";
  // "," is the decimal sign: 1.25 MB prints as "1,2", 6 GiB as 6144 Megabytes, and 1.25 MB free
  // out of 6144 rounds to 0 Percent.
  EXPECT_EQ(BuildDriveSummaryHtml(info, kFont, ","),
            "<table border=\"0\" cellpadding=\"5\" cellspacing=\"0\" width=\"100%\">\r\n" + row +
                "Volume label:</font>" + cell + "Games &amp; &lt;More&gt;</font></td></tr>" + row +
                "Serial:" + cell + "1A2B3C</font></td></tr>" + row + "File system:</font>" + cell +
                "ext4</font></td></tr>" + empty + row + "Free space:</font>" + cell +
                "1,2 Megabytes</font></td></tr>" + row + "Total space:</font>" + cell +
                "6144 Megabytes</font></td></tr>" + row + "Percentage free:</font>" + cell +
                "0 Percent</font></td></tr>" + empty);
}

TEST(BuildDriveSummaryHtml, ADriveWithoutSizeGetsNoPercentage) {
  DriveInfo info;
  info.available = true;
  // A total of zero leaves out the percentage row but keeps the total row.
  std::string html = BuildDriveSummaryHtml(info, kDefaultFontTag, ".");
  EXPECT_NE(html.find("Total space:</font>"), std::string::npos);
  EXPECT_EQ(html.find("Percentage free:"), std::string::npos);
}

TEST(QueryDriveInfo, AsksTheFileSystemOfAFolderAndFailsForAMissingOne) {
  test::TempDir folder;
  DriveInfo info = QueryDriveInfo(folder.Folder());
  EXPECT_TRUE(info.available);
  EXPECT_GT(info.totalBytes, 0u);
  EXPECT_LE(info.freeBytes, info.totalBytes);
  EXPECT_FALSE(info.serial.empty());

  DriveInfo root = QueryDriveInfo("/");
  EXPECT_TRUE(root.available);
  EXPECT_FALSE(root.fileSystem.empty());

  // A folder that does not exist and an empty path both come back unavailable.
  EXPECT_FALSE(QueryDriveInfo(folder.File("missing/")).available);
  EXPECT_FALSE(QueryDriveInfo("").available);
}

}  // namespace
}  // namespace zd
