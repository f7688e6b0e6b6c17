// The main window opening the demo folder: the rom list filled by the folder scan at start.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <cstdlib>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "app/frmTimedMessage.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "browser/modLoadRoms.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

using namespace std::chrono;

TEST(frmMainRomList, OpensTheLastFolderWithNamesAndPicturesInEveryView) {
  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  const std::string roms = test::UseDemoHome(state, home);
  ReadSkinPointer(state);

  std::unique_ptr<frmMain> loaded = test::LoadMainWindow(state, host);
  frmMain& window = *loaded;
  clsRomListView* list = window.lvwRoms();
  // Ten made-up roms and a folder, and the three shipped homebrew games.
  ASSERT_EQ(list->ItemCount(), 14);
  EXPECT_EQ(state.currentFolder, roms);
  EXPECT_EQ(list->CurrentRow(), 0);
  for (int row = 0; row < list->ItemCount(); ++row)
    EXPECT_FALSE(list->Model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull())
        << row;
  // The scan's last word gives way to the place the list shows.
  EXPECT_EQ(window.lblStatus()->text().toStdString(), roms);
  EXPECT_TRUE(window.RomListState().loaded);

  for (auto [mode, name] :
       {std::pair{RomListViewMode::kIcon, "icon"},
        std::pair{RomListViewMode::kSmallIcon, "small-icon"},
        std::pair{RomListViewMode::kList, "list"}, std::pair{RomListViewMode::kReport, "report"}}) {
    list->SetView(mode);
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull()) << name;
    test::SaveScreenshot(picture, std::string("main-window-") + name);
  }
  window.ShutDownWithoutQuestions();
}

}  // namespace
}  // namespace zd
