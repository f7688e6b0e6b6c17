/*
 * Drives RenderDetails, ShowNotice and ShowItemSelection against a temporary application folder
 * and a scripted host that records the pages it is asked to show and the messages it displays. The
 * fixture points both the application and skin folders at the temp folder, creates its web
 * subfolder for templates and names group 6. Each test then only writes the template it needs and
 * reads back what landed in TempRender. Further tests cover a missing template and a render folder
 * that cannot be created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/modRenderDetails.h"
#include "details/modTemplateText.h"
#include "shell/modFolders.h"

namespace zd {
namespace {

class RenderDetailsTest : public ::testing::Test {
 protected:
  // Groups are resized to 13 so that group number 6 is in range; only its name matters, for
  // %console_name%.
  RenderDetailsTest() : state(host) {
    state.appDir = home.Folder();
    state.SkinFolder = home.Folder();
    std::filesystem::create_directories(home.Path() / "web");
    state.setup.groups.resize(13);
    state.setup.groups[6].Name = "Super Nintendo Entertainment System";
  }

  std::string Output(const std::string& name) {
    return test::ReadFile(home.File("TempRender/" + name));
  }

  test::ScriptedHost host;
  test::TempDir home;
  AppState state;
};

TEST_F(RenderDetailsTest, WritesDetailsHtmAndShowsItWithTheScreenshotOnlyWhenItExists) {
  // %25skin_path%25 is the percent-encoded form of the token, and the expectation shows it
  // replaced by the skin folder plus web/.
  test::WriteFile(home.File("web/default_rom_details.htm"),
                  "<!-- screenshot_block_start -->[%screen_shot_filename%]"
                  "<!-- screenshot_block_end --><!-- no_screenshot_text_start -->none"
                  "<!-- no_screenshot_text_end -->|%console_name%|%25skin_path%25");
  DetailsRequest request;
  request.groupNumber = 6;
  // With no file at the screenshot path, the screenshot block is removed up to its end marker and
  // the no-screenshot text stays.
  request.screenshotPath = home.File("missing.gif");
  RenderDetails(state, request);
  // The details page is recorded as a plain file path, whereas ShowNotice's page below is recorded
  // as a file URL.
  ASSERT_EQ(host.pages, std::vector<std::string>{home.File("TempRender/details.htm")});
  std::string skin = home.Folder() + "web/";
  EXPECT_EQ(Output("details.htm"),
            "<!-- screenshot_block_end --><!-- no_screenshot_text_start -->none"
            "<!-- no_screenshot_text_end -->|Super Nintendo Entertainment System|" +
                skin + "\r\n");

  // Once the screenshot exists, the no-screenshot block is removed instead and
  // %screen_shot_filename% becomes the file URL.
  request.screenshotPath = home.File("shot.gif");
  test::WriteFile(request.screenshotPath, "GIF89a");
  RenderDetails(state, request);
  EXPECT_EQ(Output("details.htm"),
            "<!-- screenshot_block_start -->[" + FilePathToUrl(request.screenshotPath) +
                "]<!-- screenshot_block_end --><!-- no_screenshot_text_end -->"
                "|Super Nintendo Entertainment System|" +
                skin + "\r\n");
}

// With no template written, exactly one message naming frmMain.RenderDetails() is shown, yet
// details.htm is still written, holding only the line ending, and still shown.
TEST_F(RenderDetailsTest, AMissingTemplateIsReportedAndGivesAnEmptyPage) {
  RenderDetails(state, DetailsRequest{});
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("frmMain.RenderDetails()"), std::string::npos);
  EXPECT_EQ(Output("details.htm"), "\r\n");
  EXPECT_EQ(host.pages.size(), 1u);
}

TEST_F(RenderDetailsTest, ShowNoticeWritesNoticeHtmlAndShowsItsAddress) {
  test::WriteFile(home.File("web/message.htm"), "<h1>%heading%</h1>%notice%");
  ShowNotice(state, "Folder", "Double click to change the path.");
  EXPECT_EQ(Output("notice.html"), "<h1>Folder</h1>Double click to change the path.\r\n");
  EXPECT_EQ(host.pages,
            std::vector<std::string>{FilePathToUrl(home.File("TempRender/notice.html"))});
}

// A file where the render folder belongs stands for any render folder that cannot be
// written (a program folder of another user's): pages go to the private scratch folder.
TEST_F(RenderDetailsTest, AnUnwritableRenderFolderGivesWayToTheScratchFolderToldOnce) {
  test::TempDir temp;
  // TMPDIR is set to a fresh temp folder before GetScratchFolder is called, so the scratch pages
  // land inside it.
  test::ScopedEnvironment tmpdir("TMPDIR", temp.Folder().c_str());
  // A plain file named TempRender keeps the render folder from being made; the last assertion
  // checks the file is left untouched.
  test::WriteFile(home.File("TempRender"), "not a folder");
  test::WriteFile(home.File("web/message.htm"), "<h1>%heading%</h1>");
  const std::string scratch = GetScratchFolder();
  ASSERT_NE(scratch, "");
  // Two notices in a row both go to the scratch folder, but only the first brings the message
  // about the switch.
  for (const char* heading : {"First", "Second"}) {
    SCOPED_TRACE(heading);
    ShowNotice(state, heading, "");
    EXPECT_EQ(test::ReadFile(scratch + "notice.html"), std::string("<h1>") + heading + "</h1>\r\n");
    EXPECT_EQ(host.pages.back(), FilePathToUrl(scratch + "notice.html"));
  }
  std::vector<test::RecordedMessage> told = host.TakeMessages();
  ASSERT_EQ(told.size(), 1u) << "told once, not on every page";
  // The one message names both the blocked render folder and the scratch folder used instead.
  EXPECT_NE(told[0].text.find(home.Folder() + "TempRender/"), std::string::npos);
  EXPECT_NE(told[0].text.find(scratch), std::string::npos);
  EXPECT_EQ(test::ReadFile(home.File("TempRender")), "not a folder");
}

TEST_F(RenderDetailsTest, ShowItemSelectionShowsTheDriveSummaryAsANotice) {
  test::WriteFile(home.File("web/message.htm"), "<h1>%heading%</h1>%notice%");
  ItemSelection selection;
  selection.page = ItemSelection::Page::DriveSummary;
  selection.driveRoot = home.Folder();
  selection.driveName = "Home";
  // The drive summary goes through the message.htm notice template under the heading Drive Home,
  // with a table that includes Megabytes.
  ShowItemSelection(state, selection, "<font>");
  std::string page = Output("notice.html");
  EXPECT_EQ(page.rfind("<h1>Drive Home</h1><table", 0), 0u) << page;
  EXPECT_NE(page.find("Megabytes"), std::string::npos);

  // A root that does not exist gives the not-available text instead of the table.
  selection.driveRoot = home.File("not-there/");
  ShowItemSelection(state, selection, "<font>");
  EXPECT_EQ(Output("notice.html"),
            "<h1>Drive Home</h1>Not available at this time!<br>You might like to check if the "
            "drive's ready.\r\n");
}

}  // namespace
}  // namespace zd
