// The updates board in each shipped skin over the main window on the demo home, as a user of a
// copy without an update service sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWebEngineView>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "details/frmUpdates.h"
#include "details/modUpdatesLayout.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {
namespace {

using test::SkinRow;

class UpdatesScreenTourTest : public ::testing::TestWithParam<SkinRow>,
                              public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
  void TearDown() override { CloseWindow(); }
};

TEST_P(UpdatesScreenTourTest, TheBoardOnItsSkinPicture) {
  QImage skinPicture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmUpdates", &skinPicture));
  EXPECT_EQ(skinPicture.size(), kUpdatesSize);
  frmUpdates board(state_, window.get());
  bool ended = false;
  QObject::connect(&board, &frmUpdates::RefreshEnded, [&](bool) { ended = true; });
  board.setAttribute(Qt::WA_DeleteOnClose, false);
  board.show();
  ASSERT_TRUE(test::WaitFor([&] { return ended; }));
  // Let the page with the missing service's keys paint.
  test::WaitFor([] { return false; }, 600);
  EXPECT_EQ(board.size(), kUpdatesSize);
  EXPECT_EQ(board.webUpdates()->geometry(), kUpdatesPageWell);
  EXPECT_EQ(board.cGlCbOK()->geometry(), kUpdatesOkButton);
  EXPECT_EQ(board.cGlCbOptions()->geometry(), kUpdatesOptionsButton);
  const QImage shown = board.grab().toImage();
  // The status line reads on the strip behind it.
  EXPECT_GT(test::BandContrast(shown, board.lblStatus()->geometry(), 9), 0.45);
  test::KeepPicture(shown, GetParam(), "updates", 40);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, UpdatesScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
