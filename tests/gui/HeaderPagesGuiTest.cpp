// The header information pages in the main window: reached from the rom list's "Rom..." menu
// and from the Extras button's menu, read back from the details pane in every shipped skin.
// With ZD_SCREENSHOT_DIR set, the window with each page is saved there as a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "TempDir.h"
#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListController.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SkinRow;
using test::WaitFor;

// A high-mapped Super Nintendo image whose maker stands in the extended header.
std::string SnesImage() {
  std::string image(0x10000, '\0');
  PutBytesAt(image, 0xFFB0, "C3");
  PutBytesAt(image, 0xFFC0,
             SnesRecordBytes({.title = "CHRONO HEADER", .mapMode = 0x31, .license = 0x33}));
  return image;
}

std::string GameboyColourImage() {
  std::string image = BuildGameBoyImage("QUEST COLOUR");
  image[0x143] = static_cast<char>(0xC0);
  PutBytesAt(image, 0x144, "A4");
  uint8_t check = 0;
  for (size_t at = 0x134; at <= 0x14C; ++at) check = uint8_t(check - uint8_t(image[at]) - 1);
  image[0x14D] = static_cast<char>(check);
  return image;
}

class HeaderPagesGuiTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    folder_ = home_.Folder() + "headers/";
    std::filesystem::create_directories(folder_);
    test::WriteFile(folder_ + "chrono.sfc", SnesImage());
    test::WriteFile(folder_ + "streets.smd", GenesisSmd(GenesisBin("STREETS HEADER", "BARE")));
    test::WriteFile(folder_ + "quest.gbc", GameboyColourImage());
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
  }
  void TearDown() override { CloseWindow(); }

  // Runs `route` and waits until the pane has loaded the page named `output`.
  bool ShowThrough(const std::function<void()>& route, const std::string& output) {
    bool completed = false;
    QMetaObject::Connection done =
        QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                         [&completed](bool) { completed = true; });
    route();
    const bool shown = WaitFor([&] {
      return completed && window->webDetails()->LocationURL().find(output) != std::string::npos;
    });
    QObject::disconnect(done);
    WaitFor([] { return false; }, 400);  // let the page paint
    return shown;
  }

  // The Extras button's menu, its "Rom..." submenu, then "Header Information".
  void ChooseFromExtrasButton() {
    EXPECT_TRUE(test::ChooseFromPopup({"Rom...", "Header Information"},
                                      [&] { emit window->Button("cGlCbDetails")->Click(); }));
  }

  std::string folder_;
};

TEST_P(HeaderPagesGuiTest, EachPageFromBothMenus) {
  struct Row {
    const char* file;
    const char* output;
    QString kind;  // the page's heading, shown once above the names
    std::vector<QString> shown;
  } rows[] = {
      {"chrono.sfc",
       "snes_header_temp.htm",
       "Super Nintendo header",
       {"Chrono header", "Square (C3)", "does not match the data"}},
      {"streets.smd",
       "genesis_header_temp.htm",
       "Genesis header",
       {"Streets header", "SEGA MEGA DRIVE", "does not match the data"}},
      {"quest.gbc",
       "Gameboy_header_temp.htm",
       "Game Boy header",
       {"QUEST COLOUR", "Game Boy Color only", "Konami", "matches the data"}},
  };
  clsRomListController& commands = window->Navigation().ListController();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const int at = RowNamed(row.file);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(SelectAndWait(at));
    ASSERT_TRUE(commands.HeaderAction()->isEnabled());
    struct Route {
      const char* name;
      std::function<void()> run;
    } routes[] = {
        {"rom menu", [&] { commands.HeaderAction()->trigger(); }},
        {"extras button", [&] { ChooseFromExtrasButton(); }},
    };
    for (const Route& route : routes) {
      SCOPED_TRACE(route.name);
      ASSERT_TRUE(SelectAndWait(at));  // back to the details page first
      ASSERT_TRUE(ShowThrough(route.run, row.output));
      const QString text = PaneText();
      for (const QString& value : row.shown)
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
      EXPECT_EQ(text.count(row.kind, Qt::CaseInsensitive), 1) << text.toStdString();
    }
    test::KeepPicture(window->grab().toImage(), GetParam(), std::string("header-") + row.output);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, HeaderPagesGuiTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
