// A rom the software lists hold: once its data is known, the details pane shows its entry
// (title, year, publisher, serial, "verified: matches <list> <entry>") and the header page shows
// the header's name beside the list's. The lists are an excerpt of Debian's snes.xml whose
// Super Mario World entry has the hashes of the image made here. Every shipped skin; with
// ZD_SCREENSHOT_DIR set, "<skin>-pane-list-entry.png" and "<skin>-header-list-entry.png".
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "IdentifyFixtures.h"
#include "ShippedSkins.h"
#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListController.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "identify/modSoftwareLists.h"
#include "shell/modPrivateProfile.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using test::SkinRow;
using test::WaitFor;

class ListEntryGuiTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    const std::string smw = test::Patterned(
        BuildSnesImage({.title = "SUPER MARIOWORLD"}) + std::string(0x78000, '\0'), 0x8000);
    OpenDemoHome([&] {
      const std::string lists = home_.Folder() + "lists/";
      std::filesystem::create_directories(lists);
      std::string text = test::ReadFile(test::TestData("softwarelists/snes.xml"));
      ASSERT_TRUE(test::ReplaceRomHashes(text, "b47f5f20",
                                         "46bf36be1c3a2ce9de7581323370bd2d891ad5a1", smw));
      test::WriteFile(lists + "snes.xml", text);
      ASSERT_EQ(WritePrivateProfileString("Preferences", kSoftwareListFolderKey, lists,
                                          home_.File("Zephyrdeck.ini")),
                0);
    });
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    folder_ = home_.Folder() + "listed/";
    std::filesystem::create_directories(folder_);
    test::WriteFile(folder_ + "smw.smc", std::string(512, '\0') + smw);
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
  }
  void TearDown() override { CloseWindow(); }

  std::string folder_;
};

TEST_P(ListEntryGuiTest, ThePaneAndTheHeaderPageShowTheListEntry) {
  const int row = RowNamed("smw.smc");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectAndWait(row));
  // The rom is hashed on a thread of its own; the page shows the entry once it is known.
  ASSERT_TRUE(WaitFor([&] { return PaneText().contains("verified: matches snes smw"); }))
      << PaneText().toStdString();
  QString text = PaneText();
  for (const char* shown : {"Super Mario World (Europe, Rev. A)", "1991", "Nintendo",
                            "SNSP-MW-FAH, SNSP-MW-FAH-1, SNSP-MW-NOE, SNSP-MW-NOE-1"})
    EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
  WaitFor([] { return false; }, 300);  // let the page paint
  test::KeepPicture(window->webDetails()->grab().toImage(), GetParam(), "pane-list-entry");

  bool completed = false;
  QMetaObject::Connection done =
      QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                       [&completed](bool) { completed = true; });
  window->Navigation().ListController().HeaderAction()->trigger();
  ASSERT_TRUE(WaitFor([&] {
    return completed &&
           window->webDetails()->LocationURL().find("snes_header_temp.htm") != std::string::npos;
  }));
  QObject::disconnect(done);
  text = PaneText();
  for (const char* shown : {"SUPER MARIOWORLD", "List snes", "Super Mario World (Europe, Rev. A)",
                            "verified: matches snes smw"})
    EXPECT_TRUE(text.contains(shown, Qt::CaseInsensitive)) << shown << "\n" << text.toStdString();
  // The header's name once, beside the list's, under one heading.
  EXPECT_EQ(text.count("SUPER MARIOWORLD", Qt::CaseInsensitive), 1) << text.toStdString();
  EXPECT_EQ(text.count("Super Nintendo header", Qt::CaseInsensitive), 1) << text.toStdString();
  WaitFor([] { return false; }, 300);
  test::KeepPicture(window->grab().toImage(), GetParam(), "header-list-entry");
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, ListEntryGuiTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
