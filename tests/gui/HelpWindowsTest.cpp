/*
 * Drives the main window's help features through its real menus and controls: assist mode and its
 * help window, the help contents with their topic search, the readme and website entries, and the
 * help entries of the program menu. Each test builds a fresh frmMain on a seeded temporary home.
 * Its TestQtHost answers message boxes from a queue, so the tests queue an answer before each
 * action that should show one. An observer records every box's text and icon in `shown` and
 * `icons`. OpenedUrls takes the desktop's URL opening, so addresses are recorded rather than
 * opened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "app/frmMainHelp.h"
#include "app/frmTimedMessage.h"
#include "details/frmAssist.h"
#include "details/frmDocument.h"
#include "details/frmQA.h"
#include "shell/modWebAddress.h"
#include "sound/SoundEngine.h"
#include "sound/frmSoundScheme.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Records the addresses the desktop's opener is asked for, instead of opening them.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  // Registers the Open slot for each of the three schemes, so QDesktopServices::openUrl hands
  // those URLs here rather than to the desktop.
  OpenedUrls() {
    for (const char* scheme : {"file", "http", "https"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // Unsets the handlers, giving later tests the default opening again.
  ~OpenedUrls() override {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  // Each address asked for, in the order asked.
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

class HelpWindowsTest : public ::testing::Test {
 protected:
  // The application must exist before any widget is made. The observer is installed before
  // Form_Load, so a box shown while loading is recorded too.
  void SetUp() override {
    test::GuiApp();
    test::UseSeededProgramFolder(state, home);
    host.SetMessageBoxObserver([this](QMessageBox& box) {
      shown.push_back(box.text().toStdString());
      icons.push_back(box.icon());
    });
    window = std::make_unique<frmMain>(state, host);
    // Fixes the date the window sees, so nothing it derives from today varies between runs.
    window->today = [] {
      return std::chrono::year_month_day(std::chrono::year(2026) / std::chrono::December / 11);
    };
    window->Form_Load();
  }

  void TearDown() override {
    // Guarded in case SetUp stopped before making the window; the shutdown asks no questions that
    // would need queued answers.
    if (window) window->ShutDownWithoutQuestions();
  }

  clsAssistMode& Help() { return window->Help(); }
  std::string HelpFolder() { return home.Folder() + "Help/"; }

  // Switches assist mode on through the menu, answering its message.
  void SwitchAssistOn() {
    // The switch shows an information box, answered from the queue when it appears, so the OK must
    // be queued before the trigger.
    host.QueueAnswer(kIdOk);
    Help().mnuProgramAssist()->trigger();
  }

  // The page the help window shows, once it has gone there.
  bool AssistShows(const std::string& endsWith) {
    // Polls until the help window exists, is visible and shows a URL ending in `endsWith`; the
    // page loads asynchronously.
    return test::WaitFor([&] {
      frmAssist* assist = Help().Assist();
      return assist && assist->isVisible() &&
             assist->webAssist()->url().toString().toStdString().ends_with(endsWith);
    });
  }

  // The screen's available geometry; the help windows must lie wholly inside it.
  QRect WorkArea() { return window->screen()->availableGeometry(); }

  test::TempDir home;
  test::TestQtHost host;
  // Declared after host, because members are built in declaration order and state is built from
  // host.
  AppState state{host};
  std::unique_ptr<frmMain> window;
  std::vector<std::string> shown;
  std::vector<QMessageBox::Icon> icons;
};

TEST_F(HelpWindowsTest, OnlineHelpSwitchesAssistModeWithItsMessages) {
  QAction* entry = Help().mnuProgramAssist();
  ASSERT_TRUE(entry->isCheckable());
  EXPECT_EQ(entry->text(), "Online Help!");
  SwitchAssistOn();
  EXPECT_TRUE(entry->isChecked());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "You've just switched to assist mode.\n\nWhenever you open a window in Zephyrdeck, "
            "a help dialog will pop up at the bottom of the screen, with some information about "
            "that window.\n\nIf you think something needs to be added to the help files, please "
            "let me know!");
  EXPECT_EQ(icons[0], QMessageBox::Information);
  EXPECT_TRUE(AssistShows("/Help/main.htm"));

  // It opens inside the work area (beside the main window where there is room), at no
  // animation.
  frmAssist* assist = Help().Assist();
  EXPECT_TRUE(WorkArea().contains(assist->frameGeometry()));
  // The help window opens with window animation off.
  EXPECT_FALSE(state.windowAnimation);
  EXPECT_EQ(assist->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);

  // Triggering the checked entry again switches assist mode off, with a second information box to
  // answer.
  host.QueueAnswer(kIdOk);
  entry->trigger();
  EXPECT_FALSE(entry->isChecked());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1],
            "You've switched assist mode off.\n\nThe assist window won't show when you open "
            "other windows from now on.");
  EXPECT_FALSE(assist->isVisible());
  EXPECT_FALSE(state.windowAnimation);
}

TEST_F(HelpWindowsTest, WindowsOpenedInAssistModeBringTheirPage) {
  // The sound scheme window needs an engine; the braces destroy each window before the next step.
  SoundEngine engine(state);
  {
    // Without assist mode no help window comes.
    frmSoundScheme scheme(state, engine, window.get());
    scheme.show();
    // A short wait gives a help window time to appear before the check that none did.
    QTest::qWait(50);
    EXPECT_TRUE(Help().Assist() == nullptr || !Help().Assist()->isVisible());
  }
  SwitchAssistOn();
  ASSERT_TRUE(AssistShows("/Help/main.htm"));
  {
    frmSoundScheme scheme(state, engine, window.get());
    scheme.show();
    EXPECT_TRUE(AssistShows("/Help/soundscheme.htm"));
  }
  // A window whose page is missing gets the page that says so.
  fs::remove(HelpFolder() + "objprop.htm");
  // With objprop.htm deleted, a plain widget named frmObjProp is enough to bring its window's
  // help, which falls back to FileNotFound.htm.
  QWidget properties;
  properties.setObjectName("frmObjProp");
  properties.show();
  EXPECT_TRUE(AssistShows("/Help/FileNotFound.htm"));
}

TEST_F(HelpWindowsTest, CloseButtonLeavesAssistMode) {
  SwitchAssistOn();
  ASSERT_TRUE(AssistShows("/Help/main.htm"));
  // The Close button switches assist mode off entirely, unticks the menu entry and leaves the main
  // window enabled.
  test::Click(*Help().Assist()->cmdClose());
  EXPECT_FALSE(Help().AssistMode());
  EXPECT_FALSE(Help().mnuProgramAssist()->isChecked());
  EXPECT_FALSE(Help().Assist()->isVisible());
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(HelpWindowsTest, OnTopCheckBoxAndMenuFollowEachOther) {
  SwitchAssistOn();
  ASSERT_TRUE(AssistShows("/Help/main.htm"));
  frmAssist* assist = Help().Assist();
  int menuChanges = 0;
  int boxChanges = 0;
  QObject::connect(assist->mnuPopupAlwaysOnTop(), &QAction::toggled, [&] { ++menuChanges; });
  QObject::connect(assist->chkOnTop(), &QCheckBox::toggled, [&] { ++boxChanges; });
  // Ticking the box sets always-on-top and ticks the menu entry; triggering the entry then
  // reverses both.
  assist->chkOnTop()->click();
  EXPECT_TRUE(assist->AlwaysOnTop());
  EXPECT_TRUE(assist->mnuPopupAlwaysOnTop()->isChecked());
  EXPECT_EQ(assist->chkOnTop()->toolTip(), "Sets the Assist window always on top.");
  assist->mnuPopupAlwaysOnTop()->trigger();
  EXPECT_FALSE(assist->AlwaysOnTop());
  EXPECT_FALSE(assist->chkOnTop()->isChecked());
  // Each change reached each control once: the guard kept them from bouncing.
  EXPECT_EQ(menuChanges, 2);
  EXPECT_EQ(boxChanges, 2);
  EXPECT_TRUE(assist->isVisible());
}

TEST_F(HelpWindowsTest, HelpContentsOpensTopicsAtTheirAnchors) {
  // Of the seven lines, the first is a heading and one has no semicolon, which leaves five topics,
  // among them a missing page and a path outside the Help folder.
  test::WriteFile(HelpFolder() + "skins.htm", "<p id=\"load\">Loading</p>");
  test::WriteFile(HelpFolder() + "questions_index.txt",
                  "Question;Page\r\nSkins;skins.htm#load\r\nSetup;setup.htm\r\n"
                  "A line without a semicolon\r\nMissing page;gone.htm\r\n"
                  "Outside;../Credits.txt\r\nHow do I load a skin?;skins.htm#load");
  // Opening the contents switches assist mode on without the message the menu entry shows.
  Help().mnuProgramQuery_Click();
  EXPECT_TRUE(Help().AssistMode());
  EXPECT_TRUE(shown.empty()) << "switched on without a message";
  frmQA* qa = Help().QA();
  ASSERT_NE(qa, nullptr);
  EXPECT_TRUE(qa->isVisible());
  EXPECT_TRUE(WorkArea().contains(qa->frameGeometry()));
  QListWidget* list = qa->lstQueries();
  ASSERT_EQ(list->count(), 5) << "the line without ';' is no topic";

  // Typing "sk" completes case-insensitively to "Skins" and selects the added "ins", so the next
  // key replaces it; the cursor stays after the two typed letters.
  QTest::keyClicks(qa->txtQuery(), "sk");
  EXPECT_EQ(qa->txtQuery()->text(), "Skins");
  EXPECT_EQ(qa->txtQuery()->selectedText(), "ins");
  EXPECT_EQ(qa->txtQuery()->cursorPosition(), 2);
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "Skins");

  // Return opens the current topic, anchor included: the URL is the local skins.htm with the
  // fragment "load".
  QTest::keyClick(qa->txtQuery(), Qt::Key_Return);
  EXPECT_TRUE(AssistShows("/Help/skins.htm#load"));
  const QUrl shownUrl = Help().Assist()->webAssist()->url();
  EXPECT_EQ(shownUrl.toLocalFile().toStdString(), HelpFolder() + "skins.htm");
  EXPECT_EQ(shownUrl.fragment(), "load");

  // Backspace takes the selection away and completes nothing.
  QTest::keyClick(qa->txtQuery(), Qt::Key_Backspace);
  EXPECT_EQ(qa->txtQuery()->text(), "Sk");
  EXPECT_TRUE(qa->txtQuery()->selectedText().isEmpty());

  // Words in any order narrow the list to the topics holding all of them.
  qa->txtQuery()->clear();
  // Only the last caption holds both words; "Skins" has no "load".
  QTest::keyClicks(qa->txtQuery(), "skin load");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "How do I load a skin?");

  // A page that is missing, or outside the Help folder, gets the timed message.
  std::vector<std::string> notices;
  // The timed message takes no queued answer, so a 20 ms poll reads its label and closes it.
  // OpenTopic returns only once the notice is gone, so the poll runs while it is open.
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    frmTimedMessage* notice = host.TimedMessageWindow();
    if (!notice || !notice->isVisible()) return;
    notices.push_back(notice->findChild<QLabel*>("lblMessage")->text().toStdString());
    notice->close();
  });
  watch.start();
  // A missing page and a path climbing out of the Help folder both get the same notice.
  for (const char* page : {"gone.htm", "../Credits.txt"}) {
    SCOPED_TRACE(page);
    notices.clear();
    Help().OpenTopic(page);
    EXPECT_EQ(notices,
              std::vector<std::string>{"That item doesn't appear to have a correct address.."});
  }
  watch.stop();
  // Done hides the contents window.
  test::Click(*qa->cGlCbOK());
  EXPECT_FALSE(qa->isVisible());

  // Opened again, Esc in the query box closes it as Done does.
  Help().mnuProgramQuery_Click();
  ASSERT_TRUE(qa->isVisible());
  // Esc in the query box hides the window, and the main window stays enabled.
  QTest::keyClick(qa->txtQuery(), Qt::Key_Escape);
  EXPECT_FALSE(qa->isVisible());
  EXPECT_FALSE(state.windowAnimation);
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(HelpWindowsTest, ReadmeAndAddressesOpenOnlyWhatTheyShould) {
  // The desktop's opener is there to be found; the handler above takes what it is asked for.
  test::TempDir programs;
  // A desktop opener in the only program folder lets the readme go out as a file URL, which
  // OpenedUrls records.
  test::WriteProgram(programs.File(kDesktopOpener), "#!/bin/sh\nexit 0\n");
  const test::ScopedEnvironment folders("ZEPHYRDECK_PROGRAM_FOLDERS", programs.Folder().c_str());
  OpenedUrls opened;
  Help().mnuProgramReadme_Click();
  // Exactly one URL: the readme in the Help folder, as a local file.
  ASSERT_EQ(opened.urls.size(), 1);
  EXPECT_EQ(opened.urls[0],
            QUrl::fromLocalFile(QString::fromStdString(HelpFolder() + "readme.htm")));

  // Only absolute http and https addresses open; anything else counts as no address.
  const std::string noHomepage = NoAddressText(WebAddressKind::Homepage);
  struct Case {
    const char* value;
    bool opens;
  };
  // Only the https value opens; the file address, the script address and the empty value each
  // bring the no-homepage message.
  const Case cases[] = {
      {"https://example.net/zd/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    shown.clear();
    opened.urls.clear();
    // The address is read from the [Updates] Homepage Location key, rewritten before each case, so
    // each click sees the new value.
    test::WriteFile(home.File("Zephyrdeck.ini"),
                    std::string("[Updates]\r\nHomepage Location=") + c.value + "\r\n");
    // An answer is queued only when the message is expected; an address that opens shows no box.
    if (!c.opens) host.QueueAnswer(kIdOk);
    Help().mnuProgramWebsite_Click();
    if (!c.opens) {
      EXPECT_EQ(shown, std::vector<std::string>{noHomepage});
      EXPECT_TRUE(opened.urls.isEmpty());
    } else {
      EXPECT_TRUE(shown.empty());
      ASSERT_EQ(opened.urls.size(), 1);
      EXPECT_EQ(opened.urls[0].toString(), c.value);
    }
  }
}

TEST_F(HelpWindowsTest, ReadmeOpensInTheProgramsOwnViewWithoutADesktopOpener) {
  test::TempDir programs;  // the only program folder: no xdg-open in it
  // With PATH and the program folders both on an empty folder, no desktop opener is found, so the
  // readme opens in the program's own frmDocument and no URL is handed out.
  const test::ScopedEnvironment path("PATH", programs.Folder().c_str());
  const test::ScopedEnvironment folders("ZEPHYRDECK_PROGRAM_FOLDERS", programs.Folder().c_str());
  test::WriteFile(HelpFolder() + "readme.htm",
                  "<html><body><h1 id=\"title\">Zephyrdeck readme</h1></body></html>");
  OpenedUrls opened;
  ASSERT_TRUE(test::ChooseFromPopup({"Open &Readme"},
                                    [&] { test::Click(*window->Button("cGlCbProgram")); }));
  EXPECT_TRUE(opened.urls.isEmpty());
  EXPECT_TRUE(shown.empty()) << shown.front();
  frmDocument* document = Help().Readme();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->isVisible());
  EXPECT_TRUE(WorkArea().contains(document->frameGeometry()));
  ASSERT_NE(document->Page(), nullptr);
  QString heading;
  // runJavaScript returns its result later through the callback, so each poll asks again until an
  // answer with the heading arrives.
  ASSERT_TRUE(test::WaitFor([&] {
    document->Page()->page()->runJavaScript(
        "document.getElementById('title') ? document.getElementById('title').textContent : ''",
        [&](const QVariant& value) { heading = value.toString(); });
    return heading == "Zephyrdeck readme";
  }));
  EXPECT_EQ(document->Page()->url().toLocalFile().toStdString(), HelpFolder() + "readme.htm");
  document->close();

  // A readme kept as text shows as text.
  test::WriteFile(HelpFolder() + "notes.txt", "Plain notes\n");
  // A .txt document is shown as plain text, not as a web page.
  frmDocument notes(HelpFolder() + "notes.txt", window.get());
  ASSERT_NE(notes.Text(), nullptr);
  EXPECT_EQ(notes.Text()->toPlainText(), "Plain notes\n");
}

TEST_F(HelpWindowsTest, ProgramMenuHasTheHelpEntries) {
  std::vector<std::string> texts;
  for (QAction* action : window->ProgramMenu().actions())
    if (!action->isSeparator()) texts.push_back(action->text().toStdString());
  const std::vector<std::string> expected = {
      "Online Help!",       "Help contents", "Open &Readme", "Jump to website",
      "View updates Board", "&About...",     "E&xit"};
  // Only the last seven entries that are not separators are compared, so entries ahead of the help
  // block do not matter; min covers a menu with fewer entries.
  std::vector<std::string> tail(texts.end() - std::min(texts.size(), expected.size()), texts.end());
  EXPECT_EQ(tail, expected);
  // The About entry can also be found by its object name.
  EXPECT_NE(window->ProgramMenu().findChild<QAction*>("mnuProgramAbout"), nullptr);
}

}  // namespace
}  // namespace zd

#include "HelpWindowsTest.moc"
