// The configuration pages in the real details pane, driven with mouse and key events: the
// choices made on a profile page reach the rom's .zdconfig file and come back on the page.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWebEnginePage>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "app/frmMainConfigure.h"
#include "app/frmMainDetails.h"
#include "app/frmMainHelp.h"
#include "app/frmMainLaunch.h"
#include "browser/clsRomListView.h"
#include "details/frmQA.h"
#include "launch/modRomConfiguration.h"
#include "launch/modZdConfigFile.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SendKey;
using test::SendMouse;
using test::WaitFor;

constexpr char kRom[] = "brickyard bob.nes";
constexpr char kOtherRom[] = "neon drift.pce";
constexpr int kGroupNes = 4;

// A profile laid out so that every field is in view in the pane.
std::string ProfilePage(const std::string& script = "") {
  return "<!DOCTYPE html><html><head><meta charset='utf-8'>\n<!--\n[Zephyrdeck Info]\n"
         "Name=Test NES\nMode=1\n-->\n" +
         script +
         "<style>body{margin:0;font:12px sans-serif} input,select,textarea{margin:2px}</style>"
         "</head><body><form method='get' action=''>"
         "<input type='checkbox' name='chkSound' value='-sound'>Sound<br>"
         "<input type='checkbox' name='chkSpeed' value='-speed'>Speed "
         "<select name='cmbSpeed'><option value='1'>1</option><option value='2'>2</option>"
         "<option value='3'>3</option></select><br>"
         "<input type='checkbox' name='chkName' value='-name'>"
         "<input type='text' name='txtName' value=''><br>"
         "<textarea name='txtNotes' rows='2' cols='20'></textarea><br>"
         "<button type='submit' name='save'>Save</button></form></body></html>\n";
}

class ConfigurePagesTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    profile = home_.File("HtmlProfiles/test-nes.htm");
    test::WriteFile(profile, ProfilePage());
    state_.setup.emulatorLists.resize(std::max<size_t>(state_.setup.emulatorLists.size(), 21));
    state_.setup.emulatorLists[kGroupNes].Emulators = {
        Emulator{"Test NES", "/bin/true", "true", "%params% %rompath%%rom%", profile}};
    state_.setup.emulatorLists[kGroupNes].DefaultEmulator = 0;
    window->Configure().loadLimitMs = 3000;
  }
  void TearDown() override { CloseWindow(); }

  // Selects the rom and gives it the test emulator, as the Emulators menu does.
  void ChooseRom(const std::string& name) { ASSERT_TRUE(ChooseRomWithEmulator(name)); }
  // A left click on the Configure button; returns once the page is shown and filled.
  void ClickConfigure() {
    cGlCb& button = *window->Button("cGlCbConfig");
    const QPoint at(button.width() / 2, button.height() / 2);
    SendMouse(button, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    SendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  QVariant Script(const QString& script) {
    QVariant answer;
    bool answered = false;
    window->webDetails()->page()->runJavaScript(script, [&](const QVariant& result) {
      answer = result;
      answered = true;
    });
    EXPECT_TRUE(WaitFor([&] { return answered; }));
    return answer;
  }
  QWidget& Surface() {
    HtmlView& view = *window->webDetails();
    return view.focusProxy() ? *view.focusProxy() : view;
  }
  void ClickField(const std::string& name) {
    const QVariantList at =
        Script(QString("(function(){var r=document.getElementsByName('%1')[0]"
                       ".getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                   .arg(QString::fromStdString(name)))
            .toList();
    ASSERT_EQ(at.size(), 2);
    const QPoint point(at[0].toInt(), at[1].toInt());
    SendMouse(Surface(), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Surface(), QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
  }
  void PressKey(int key, const QString& text = QString()) {
    SendKey(Surface(), QEvent::KeyPress, key, false, text);
    SendKey(Surface(), QEvent::KeyRelease, key, false, text);
  }
  void Type(const QString& text) {
    for (QChar c : text) {
      if (c == '\n')
        PressKey(Qt::Key_Return, "\r");
      else
        PressKey(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), c);
    }
  }
  // The page's field `name` as the page shows it: "checked" or the value.
  QString Field(const std::string& name, bool checked = false) {
    return Script(QString("(function(){var e=document.getElementsByName('%1')[0];"
                          "return String(%2);})()")
                      .arg(QString::fromStdString(name), checked ? "e.checked" : "e.value"))
        .toString();
  }
  std::string ConfigFile(const std::string& rom) {
    return RomConfigurationPath(EmulatorConfigurationFolder(state_, "Test NES"), rom);
  }
  std::vector<SettingRecord> Stored(const std::string& rom) {
    return DecodeZdConfig(test::ReadFile(ConfigFile(rom))).records;
  }

  // The test emulator becomes a script that writes its arguments into the file returned.
  std::string UseRecorder() {
    const std::string recorder = home_.File("emu/recorder");
    const std::string record = home_.File("arguments.txt");
    test::WriteProgram(recorder, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" + record +
                                     ".part'\nmv '" + record + ".part' '" + record + "'\n");
    state_.setup.emulatorLists[kGroupNes].Emulators[0].ProgramPath = recorder;
    return record;
  }
  // Keys and clicks as the window system hands them to the main window: they reach the widget
  // with the keyboard focus, or, for a click, the widget under the pointer.
  void KeyThroughWindow(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
  // The person comes to the rom by a click in the list, and the pane shows its details. (A
  // click on the rom already selected would start renaming it.)
  void ClickRomAndWait(const std::string& name) {
    ASSERT_TRUE(SelectAndWait(RowNamed(kOtherRom)));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bool shown = false;
    QMetaObject::Connection done = QObject::connect(
        window->webDetails(), &HtmlView::navigationComplete, [&shown](bool) { shown = true; });
    ClickRom(name);
    EXPECT_TRUE(WaitFor([&] { return shown; }));
    QObject::disconnect(done);
  }
  void ClickConfigureThroughWindow() {
    cGlCb& button = *window->Button("cGlCbConfig");
    test::ClickThroughWindow(button, button.rect().center());
  }
  void ClickFieldThroughWindow(const std::string& name) {
    const QVariantList at =
        Script(QString("(function(){var r=document.getElementsByName('%1')[0]"
                       ".getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                   .arg(QString::fromStdString(name)))
            .toList();
    ASSERT_EQ(at.size(), 2);
    test::ClickThroughWindow(Surface(), QPoint(at[0].toInt(), at[1].toInt()));
  }

  std::string profile;
};

TEST_F(ConfigurePagesTest, ChoicesAreSavedWhenAnotherRomIsChosenAndShownAgain) {
  ChooseRom(kRom);
  ClickConfigure();
  ASSERT_TRUE(window->Configure().PageWatched());
  EXPECT_TRUE(window->isEnabled());

  ClickField("chkSound");
  ClickField("chkSpeed");
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Down);
  ClickField("chkName");
  ClickField("txtName");
  Type("Ann");
  ASSERT_TRUE(WaitFor([&] { return Field("txtName") == "Ann" && Field("cmbSpeed") == "2"; }));

  ASSERT_TRUE(SelectAndWait(RowNamed(kOtherRom)));
  EXPECT_FALSE(window->Configure().PageWatched());
  const std::vector<SettingRecord> expected{
      {"chkSound", RecordVariant::Boolean(true), "", "-sound"},
      {"chkSpeed", RecordVariant::Boolean(true), "", "-speed"},
      {"cmbSpeed", RecordVariant::Text("2"), "", ""},
      {"chkName", RecordVariant::Boolean(true), "", "-name"},
      {"txtName", RecordVariant::Text("Ann"), "", ""},
      {"txtNotes", RecordVariant::Text(""), "", ""},
  };
  EXPECT_EQ(Stored(kRom), expected);

  ChooseRom(kRom);
  ClickConfigure();
  EXPECT_EQ(Field("chkSound", true), "true");
  EXPECT_EQ(Field("chkSpeed", true), "true");
  EXPECT_EQ(Field("cmbSpeed"), "2");
  EXPECT_EQ(Field("txtName"), "Ann");
}

TEST_F(ConfigurePagesTest, SubmittingSavesAndKeepsThePageWithTextsExactlyAsTyped) {
  ChooseRom(kRom);
  ClickConfigure();
  ASSERT_TRUE(window->Configure().PageWatched());
  const QString typed = "say \"hi\" <b> & 'so'\nnext line";
  ClickField("txtNotes");
  Type(typed);
  ASSERT_TRUE(WaitFor([&] { return Field("txtNotes") == typed; }));
  const QUrl page = window->webDetails()->url();
  ClickField("save");
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(ConfigFile(kRom)); }));
  test::WaitFor([] { return false; }, 300);
  EXPECT_TRUE(window->Configure().PageWatched());
  EXPECT_EQ(window->webDetails()->url(), page);
  const std::vector<SettingRecord> stored = Stored(kRom);
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[5].Name, "txtNotes");
  EXPECT_EQ(stored[5].Value.text, typed.toStdString());

  // Shown again through the document, never as page text: a stored "><b> stays text.
  std::vector<SettingRecord> hostile = stored;
  hostile[4].Value = RecordVariant::Text("\"><b id='injected'>x</b>");
  ASSERT_TRUE(SelectAndWait(RowNamed(kOtherRom)));
  test::WriteFile(ConfigFile(kRom), EncodeZdConfig(hostile).Bytes());
  ChooseRom(kRom);
  ClickConfigure();
  EXPECT_EQ(Field("txtNotes"), typed);
  EXPECT_EQ(Field("txtName").toStdString(), "\"><b id='injected'>x</b>");
  EXPECT_EQ(Script("document.getElementById('injected') === null").toBool(), true);
}

// A profile that sends the pane elsewhere while it loads goes nowhere, and is not edited: the
// pane says so, and nothing is saved over the rom's choices.
TEST_F(ConfigurePagesTest, AProfileThatNavigatesAwayOnLoadIsNotEdited) {
  test::WriteFile(home_.File("HtmlProfiles/elsewhere.htm"), "<html><body>elsewhere</body></html>");
  test::WriteFile(profile, ProfilePage("<script>location.href='elsewhere.htm';</script>"));
  ChooseRom(kRom);
  ClickConfigure();
  EXPECT_FALSE(window->Configure().PageWatched());
  EXPECT_TRUE(window->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return window->webDetails()->url().toString().contains("Temp"); }));
  EXPECT_FALSE(window->webDetails()->url().toString().contains("elsewhere"));
  ASSERT_TRUE(SelectAndWait(RowNamed(kOtherRom)));
  EXPECT_FALSE(std::filesystem::exists(ConfigFile(kRom)));
}

// A page that goes elsewhere once it is being edited is saved first; the other page then shows.
TEST_F(ConfigurePagesTest, APageThatGoesElsewhereLaterIsSavedFirst) {
  test::WriteFile(home_.File("HtmlProfiles/elsewhere.htm"), "<html><body>elsewhere</body></html>");
  ChooseRom(kRom);
  ClickConfigure();
  ASSERT_TRUE(window->Configure().PageWatched());
  ClickField("chkSound");
  ASSERT_TRUE(WaitFor([&] { return Field("chkSound", true) == "true"; }));
  Script("location.href = 'elsewhere.htm'; true");
  ASSERT_TRUE(
      WaitFor([&] { return window->webDetails()->url().toString().endsWith("elsewhere.htm"); }));
  EXPECT_FALSE(window->Configure().PageWatched());
  ASSERT_FALSE(Stored(kRom).empty());
  EXPECT_EQ(Stored(kRom)[0],
            (SettingRecord{"chkSound", RecordVariant::Boolean(true), "", "-sound"}));
}

TEST_F(ConfigurePagesTest, AProfileThatNeverAnswersIsNotSavedAndTheWaitEnds) {
  test::WriteFile(profile, ProfilePage("<script>while (true) {}</script>"));
  ChooseRom(kRom);
  ClickConfigure();
  EXPECT_FALSE(window->Configure().PageWatched());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_NE(test::ReadFile(home_.File("TempRender/notice.html"))
                .find("The profile page of Test NES did not finish loading within 3 seconds, so "
                      "nothing was changed and nothing will be saved."),
            std::string::npos);
  window->Configure().SaveWatchedPage();
  EXPECT_FALSE(std::filesystem::exists(ConfigFile(kRom)));
}

// Starting the rom while its page is shown saves the page first, and the emulator gets the
// parameters of what the page shows.
TEST_F(ConfigurePagesTest, StartingTheRomUsesWhatThePageShows) {
  const std::string record = UseRecorder();
  ChooseRom(kRom);
  ClickConfigure();
  ASSERT_TRUE(window->Configure().PageWatched());
  ClickField("chkSpeed");
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Down);
  ASSERT_TRUE(WaitFor([&] { return Field("cmbSpeed") == "2"; }));

  window->Launch().LaunchRom();
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }));
  EXPECT_FALSE(window->Configure().PageWatched());
  EXPECT_EQ(test::ReadFile(record), "[-speed]\n[2]\n[" + roms_ + kRom + "]\n");
}

// However the page is left without a click on the list, the first Enter in the main window
// starts the rom: the keys are the list's again.
TEST_F(ConfigurePagesTest, AfterThePageIsLeftTheFirstEnterStartsTheRom) {
  test::WriteFile(home_.File("HtmlProfiles/elsewhere.htm"), "<html><body>elsewhere</body></html>");
  std::string page = ProfilePage();
  page.insert(page.find("</body>"), "<a name='lnkElsewhere' href='elsewhere.htm'>Elsewhere</a>");
  test::WriteFile(profile, page);
  const std::string record = UseRecorder();
  struct Row {
    const char* way;
    std::function<void()> leave;
  };
  const Row rows[] = {
      {"Down and Up in the list",
       [&] {
         KeyThroughWindow(Qt::Key_Down);
         EXPECT_FALSE(window->Configure().PageWatched()) << "Down did not reach the list";
         KeyThroughWindow(Qt::Key_Up);
       }},
      {"the Configure button again", [&] { ClickConfigureThroughWindow(); }},
      {"a click in the page, then its link elsewhere",
       [&] {
         ClickFieldThroughWindow("chkSound");
         ASSERT_TRUE(WaitFor([&] { return Field("chkSound", true) == "true"; }));
         ClickFieldThroughWindow("lnkElsewhere");
         ASSERT_TRUE(WaitFor(
             [&] { return window->webDetails()->url().toString().endsWith("elsewhere.htm"); }));
         EXPECT_FALSE(window->Configure().PageWatched());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.way);
    std::filesystem::remove(record);
    ChooseRom(kRom);
    ClickRomAndWait(kRom);
    ClickConfigureThroughWindow();
    ASSERT_TRUE(window->Configure().PageWatched());

    row.leave();
    const QAbstractItemView& list = *window->lvwRoms()->CurrentView();
    ASSERT_EQ(list.currentIndex().row(), RowNamed(kRom));
    KeyThroughWindow(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }, 5000))
        << "the first Enter did not start the rom";
    ASSERT_TRUE(WaitFor([&] { return window->isEnabled(); }));
  }
}

// A page the person clicked into and that goes elsewhere while the person types in another
// window: that window keeps the keys, and the list has them once the main window is back.
TEST_F(ConfigurePagesTest, APageLeftWhileAnotherWindowIsActiveLeavesThatWindowItsKeys) {
  test::WriteFile(home_.File("HtmlProfiles/elsewhere.htm"), "<html><body>elsewhere</body></html>");
  const std::string record = UseRecorder();
  ChooseRom(kRom);
  ClickRomAndWait(kRom);
  ClickConfigureThroughWindow();
  ASSERT_TRUE(window->Configure().PageWatched());
  ClickFieldThroughWindow("chkSound");
  ASSERT_TRUE(WaitFor([&] { return Field("chkSound", true) == "true"; }));

  for (QAction* action : window->ProgramMenu().actions())
    if (action->objectName() == "mnuProgramQuery") action->trigger();
  frmQA* qa = window->Help().QA();
  ASSERT_NE(qa, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(qa));
  Script("location.href = 'elsewhere.htm'; true");
  ASSERT_TRUE(
      WaitFor([&] { return window->webDetails()->url().toString().endsWith("elsewhere.htm"); }));
  EXPECT_FALSE(window->Configure().PageWatched());
  QTest::keyClick(qa->windowHandle(), Qt::Key_S);
  QTest::keyClick(qa->windowHandle(), Qt::Key_K);
  EXPECT_TRUE(qa->txtQuery()->text().startsWith("sk", Qt::CaseInsensitive));
  EXPECT_EQ(QApplication::focusWidget(), qa->txtQuery());

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  KeyThroughWindow(Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }, 5000))
      << "the first Enter did not start the rom";
  ASSERT_TRUE(WaitFor([&] { return window->isEnabled(); }));
}

}  // namespace
}  // namespace zd
