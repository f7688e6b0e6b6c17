// The preference "Name roms from their software list entry", ticked and unticked in Setup: with
// it, a rom whose data a list holds shows the entry's description in the Rom Name column, the
// list sorts by that name and typing its first letters jumps to it; without it the rom keeps
// its header's name. The list is made up here: one entry with the hashes of a rom made here.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "IdentifyFixtures.h"
#include "ScopedEnvironment.h"
#include "Screenshots.h"
#include "SetupFromMenu.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "identify/modSoftwareLists.h"
#include "setup/frmSetup.h"
#include "shell/modPrivateProfile.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::WaitFor;

constexpr char kDescription[] = "Zephyr Quest";

std::string MadeUpList(const std::string& rom) {
  const std::string size = std::to_string(rom.size());
  return "<?xml version=\"1.0\"?>\n"
         "<softwarelist name=\"zephyr\" description=\"Made-up games\">\n"
         " <software name=\"zquest\">\n"
         "  <description>" +
         std::string(kDescription) +
         "</description>\n"
         "  <year>1993</year>\n"
         "  <publisher>Zephyr Soft</publisher>\n"
         "  <part name=\"cart\" interface=\"snes_cart\">\n"
         "   <dataarea name=\"rom\" size=\"" +
         size + "\">\n    <rom name=\"zquest.sfc\" size=\"" + size + "\" crc=\"" +
         test::Crc32Of(rom) + "\" sha1=\"" + test::Sha1Of(rom) +
         "\" offset=\"0\"/>\n"
         "   </dataarea>\n  </part>\n </software>\n</softwarelist>\n";
}

class ListNamesGuiTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // No real program of this computer reaches the test (the first run would offer it).
  test::TempDir noPrograms_;
  test::ScopedEnvironment path_{"PATH", noPrograms_.Path().c_str()};
  // Setup is opened on purpose, and answered once it is up.
  test::WindowsExpected setup_{"zd::frmSetup"};

  void SetUp() override {
    const std::string listed = test::Patterned(
        BuildSnesImage({.title = "ALPHA HEADER"}) + std::string(0x38000, '\0'), 0x8000, 21);
    const std::string unlisted = test::Patterned(
        BuildSnesImage({.title = "MIDDLE GAME"}) + std::string(0x38000, '\0'), 0x8000, 22);
    OpenDemoHome([&] {
      const std::string lists = home_.Folder() + "lists/";
      std::filesystem::create_directories(lists);
      test::WriteFile(lists + "zephyr.xml", MadeUpList(listed));
      ASSERT_EQ(WritePrivateProfileString("Preferences", kSoftwareListFolderKey, lists,
                                          home_.File("Zephyrdeck.ini")),
                0);
    });
    folder_ = home_.Folder() + "named/";
    std::filesystem::create_directories(folder_);
    test::WriteFile(folder_ + "alpha.sfc", listed);
    test::WriteFile(folder_ + "beta.sfc", unlisted);
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
  }
  void TearDown() override { CloseWindow(); }

  // Ticks or unticks the preference on Setup's Interface page with the mouse and presses OK.
  void SetPreferenceInSetup(bool on) {
    test::UseSetupFromMenu(*window, [on](frmSetup& setup) {
      test::Click(*setup.findChild<cGlCb*>("cGlCbPageInterface"));
      auto* box = setup.findChild<QCheckBox*>("chkListNames");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Name roms from their software list entry");
      if (box->isChecked() != on) test::Click(*box);
      EXPECT_EQ(box->isChecked(), on);
      test::Click(*setup.findChild<cGlCb*>("cGlCbOK"));
    });
  }

  // The Rom Name column from top to bottom.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    const clsRomListModel& model = *window->lvwRoms()->Model();
    for (int row = 0; row < model.rowCount(); ++row)
      names.push_back(model.index(row, 0).data().toString().toStdString());
    return names;
  }

  std::string CurrentFileName() const {
    const int row = window->lvwRoms()->CurrentRow();
    const int index = window->lvwRoms()->ListIndex(row);
    return index < 0 ? "" : window->RomListState().rows[size_t(index)].name;
  }

  // Types `text` into the list as a person does who has not typed for a while: the list
  // looks for `text` alone, not for it after what was typed before.
  void TypeIntoList(const QString& text) {
    WaitFor([] { return false; }, QApplication::keyboardInputInterval() + 100);
    QWidget& view = *window->lvwRoms()->CurrentView();
    for (QChar c : text) {
      const int key = Qt::Key_A + (c.toUpper().unicode() - 'A');
      test::SendKey(view, QEvent::KeyPress, key, false, QString(c));
      test::SendKey(view, QEvent::KeyRelease, key, false, QString(c));
    }
  }

  std::string folder_;
};

TEST_F(ListNamesGuiTest, TheRomNameColumnShowsTheListsNameWhileThePreferenceIsOn) {
  // The rom is known before anything is looked at: its page says the list holds it.
  ASSERT_TRUE(SelectAndWait(RowNamed("alpha.sfc")));
  ASSERT_TRUE(WaitFor([&] { return PaneText().contains("verified: matches zephyr zquest"); }))
      << PaneText().toStdString();

  struct Case {
    const char* what;
    bool preference;
    std::vector<std::string> names;  // top to bottom, sorted by Rom Name
    const char* typed;               // jumps to alpha.sfc
  };
  const Case cases[] = {
      {"off as a new program folder has it", false, {"Alpha header", "Middle game"}, nullptr},
      {"ticked in Setup", true, {"Middle game", kDescription}, "zeph"},
      {"unticked in Setup", false, {"Alpha header", "Middle game"}, "alp"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!std::exchange(first, false)) SetPreferenceInSetup(c.preference);
    EXPECT_TRUE(WaitFor([&] { return ShownNames() == c.names; }))
        << ::testing::PrintToString(ShownNames());
    if (c.preference) test::SaveScreenshot(*window, "default-list-names");
    if (!c.typed) continue;
    ASSERT_TRUE(SelectAndWait(RowNamed("beta.sfc")));
    TypeIntoList(c.typed);
    EXPECT_EQ(CurrentFileName(), "alpha.sfc");
  }
}

TEST_F(ListNamesGuiTest, AFolderShownAgainKeepsTheListsNameAndItsPlace) {
  SetPreferenceInSetup(true);
  ASSERT_TRUE(WaitFor([&] {
    return ShownNames() == std::vector<std::string>{"Middle game", kDescription};
  })) << ::testing::PrintToString(ShownNames());
  // Read again, the rom is known from the folder's hash cache and takes its name and place.
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
  EXPECT_TRUE(WaitFor([&] {
    return ShownNames() == std::vector<std::string>{"Middle game", kDescription};
  })) << ::testing::PrintToString(ShownNames());
}

}  // namespace
}  // namespace zd
