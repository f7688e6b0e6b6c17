// What a new user reads first on the demo home that "zdtool demo-home" makes, in each shipped
// skin: the guide, the list's first row, whose paragraphs the pane wraps to its width, and the
// welcome page, which names the emulator of each console group. With ZD_SCREENSHOT_DIR set,
// the window with each is saved there ("<skin>-demo-guide.png", "<skin>-demo-welcome.png").
#include <gtest/gtest.h>

#include <QString>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "RunTool.h"
#include "ShippedSkins.h"
#include "app/frmMainDetails.h"
#include "browser/clsRomListView.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using test::SkinRow;
using test::WaitFor;

class DemoWelcomeTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    const test::ToolResult made = test::RunZdtoolWithoutShell({"demo-home", home_.Folder()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    LoadWindow();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
  void TearDown() override { CloseWindow(); }
};

TEST_P(DemoWelcomeTest, TheGuideAndTheWelcomePageReadWell) {
  const SkinRow& skin = GetParam();
  const int guide = RowNamed("about this demo.txt");
  ASSERT_EQ(window->lvwRoms()->CurrentRow(), guide);
  ASSERT_TRUE(SelectAndWait(guide));
  WaitFor([] { return false; }, 600);  // the page paints after its load ends
  const QString guideText = PaneText();
  // Whole paragraphs, each of them on one line of the text.
  for (const char* paragraph :
       {"Double-click a game to play it; close the emulator to come back here. Three of them",
        "The other roms were made by Zephyrdeck itself: small images with the headers real "
        "cartridges carry, so the list shows their names, pictures and details. None of them "
        "runs a game.",
        "Your own games: Roms > Change Folder (Ctrl+L). Your own emulators: Program > Setup."}) {
    SCOPED_TRACE(paragraph);
    EXPECT_TRUE(guideText.contains(QString::fromUtf8(paragraph))) << guideText.toStdString();
  }
  test::KeepPicture(window->grab().toImage(), skin, "demo-guide");

  bool welcomeShown = false;
  QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                   [&](bool) { welcomeShown = true; });
  window->Details().ShowWelcome();
  ASSERT_TRUE(WaitFor([&] { return welcomeShown; }));
  WaitFor([] { return false; }, 600);
  const QString welcome = PaneText();
  for (const char* text :
       {"This demo is ready to play.", "Which emulator plays which console", "Nesert golfing"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(welcome.contains(QString::fromUtf8(text))) << welcome.toStdString();
  }
  test::KeepPicture(window->grab().toImage(), skin, "demo-welcome");
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, DemoWelcomeTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
