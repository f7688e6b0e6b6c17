// The object properties window on the real main window: opening and closing it, choosing
// the object, every field with real key and mouse events, the geometry boxes' input rules,
// keys handed to the main window, the live update of the main window, the colour, font and
// picture dialogs, and what a skin load, Save Skin and the exit prompt do with its edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <map>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "shell/modPathNames.h"
#include "skin/SkinIniFile.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/frmObjProp.h"
#include "skin/modSkinCommands.h"
#include "skin/modSkinFile.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"

namespace zd {
namespace {

using namespace std::chrono;

class frmObjPropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder is seeded into the temporary home before frmMain exists, because the main
    // window's constructor and Form_Load read their settings and skins from that state.
    test::UseSeededProgramFolder(state, home);
    // Every message box shown through the host is recorded, text and icon side by side at the same
    // index. Tests that count boxes clear both vectors first, since earlier steps may have added
    // entries.
    host.SetMessageBoxObserver([this](QMessageBox& box) {
      shown.push_back(box.text().toStdString());
      icons.push_back(box.icon());
    });
    window = std::make_unique<frmMain>(state, host);
    // The day is pinned so that nothing the main window works out from the current date changes
    // from one run to the next.
    window->today = [] { return year_month_day(2026y / December / 11d); };
    window->Form_Load();
  }
  void TearDown() override {
    // The window pointer is null when a test has already destroyed the main window itself.
    // Shutting down without questions means no queued answers are needed at the end of a test.
    if (window) window->ShutDownWithoutQuestions();
  }

  clsMainWindowSkin& Skin() { return window->Skin(); }
  // Searches the skins menu for the entry by its exact text and returns nullptr when no entry
  // matches.
  QAction* MenuEntry() {
    for (QAction* action : Skin().SkinsMenu()->actions())
      if (action->text() == "Object properties window...") return action;
    return nullptr;
  }
  // Opens the window through its menu entry and makes it the active window.
  frmObjProp& Open() {
    // The entry toggles the window, so this opens it only while it is closed. The window is then
    // activated and waited for, so later key events reach its fields rather than the main window.
    MenuEntry()->trigger();
    frmObjProp* properties = Skin().ObjectProperties();
    EXPECT_NE(properties, nullptr);
    properties->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(properties));
    return *properties;
  }
  template <typename T>
  T& Child(const char* name) {
    // The properties window is looked up again on each call, because closing it leaves
    // ObjectProperties() null and reopening gives a new instance.
    T* child = Skin().ObjectProperties()->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return *child;
  }
  // Picks the object from the list as a user types its first letters into it.
  void ChooseObject(const QString& name) {
    auto& list = Child<QComboBox>("cmbObject");
    list.setFocus();
    const int index = list.findText(name);
    ASSERT_GE(index, 0);
    // Steps one arrow key at a time towards the wanted index, the way a user moves through the
    // list. The ASSERT_NE stops the loop if a key press leaves the index where it was, which would
    // otherwise never end.
    while (list.currentIndex() != index) {
      const int before = list.currentIndex();
      QTest::keyClick(&list, before < index ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_NE(list.currentIndex(), before);
    }
  }
  void TypeInto(QLineEdit& box, const QString& text) {
    box.setFocus();
    // Ctrl+A followed by Delete empties the box before typing, so rows that share a box never mix
    // their text. An empty text leaves the box cleared.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
  }
  std::string SkinKey(const std::string& file, const std::string& key) {
    // Reads one key from the frmMain section of a skin file on disk, as it was written.
    return SkinIniFile(file).Get("frmMain", key);
  }

  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  std::vector<std::string> shown;
  std::vector<QMessageBox::Icon> icons;
  std::unique_ptr<frmMain> window;
};

TEST_F(frmObjPropTest, OpeningSwitchesEditModeOnAndSelectsTheProgramButton) {
  // The entry has to exist and be checkable. Its checked state then mirrors whether the properties
  // window is open.
  ASSERT_NE(MenuEntry(), nullptr);
  EXPECT_TRUE(MenuEntry()->isCheckable());
  EXPECT_FALSE(Skin().Editor().EditMode());
  frmObjProp& properties = Open();
  EXPECT_TRUE(Skin().Editor().EditMode());
  EXPECT_TRUE(MenuEntry()->isChecked());
  // With nothing selected beforehand, opening the window frames the program button and reports it
  // in both the status line and the object list.
  EXPECT_EQ(Skin().Editor().SelectedObject(), "cGlCbProgram");
  EXPECT_EQ(window->lblStatus()->text(), "Selected control: cGlCbProgram");
  EXPECT_EQ(Child<QComboBox>("cmbObject").currentText(), "cGlCbProgram");
  // The object list holds 16 entries in the default skin.
  EXPECT_EQ(Child<QComboBox>("cmbObject").count(), 16);
  EXPECT_EQ(Child<QLineEdit>("txtLeft").text(),
            QString::number(window->Button("cGlCbProgram")->x()));
  EXPECT_EQ(Child<QLineEdit>("txtCaption").text(), "Program");
  // A frameless tool window owned by the main window, in the work area's bottom-right corner.
  EXPECT_EQ(properties.size(), QSize(299, 400));
  EXPECT_TRUE(properties.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(properties.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(properties.windowTitle(), "Object properties");
  const QRect area = window->screen()->availableGeometry();
  // The frame's bottom-right corner must land exactly on the available geometry's corner. This
  // allows for a taskbar or any other reserved screen area.
  EXPECT_EQ(properties.frameGeometry().bottomRight(), area.bottomRight());
  // The skin's own picture for the window.
  QImage skinPicture;
  // The picture is loaded straight from the skin, independently of the window, so that the two
  // images can be compared.
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state, "frmObjProp", &skinPicture));
  EXPECT_EQ(properties.Background(), skinPicture);
  // The controls sit where the window's picture leaves room for them.
  const std::pair<const char*, QRect> places[] = {
      {"cmbObject", {18, 66, 117, 22}},      {"cmbColour", {176, 66, 103, 22}},
      {"picColour", {176, 96, 67, 21}},      {"lblFont", {18, 160, 91, 19}},
      {"cGlCbFont", {118, 156, 19, 23}},     {"chkPicture", {20, 202, 13, 14}},
      {"cGlCbPicture", {118, 198, 19, 23}},  {"txtCaption", {18, 240, 117, 21}},
      {"cmbHTextAlign", {18, 282, 117, 22}}, {"cmbVTextAlign", {18, 326, 117, 22}},
      {"txtTop", {178, 156, 67, 21}},        {"txtLeft", {178, 198, 67, 21}},
      {"txtHeight", {178, 240, 67, 21}},     {"txtWidth", {178, 282, 67, 21}},
      {"chkOnTop", {272, 6, 23, 21}},        {"cGlCbOK", {237, 372, 55, 23}}};
  // Each geometry is relative to the properties window's client area.
  for (const auto& [name, place] : places) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Child<QWidget>(name).geometry(), place);
  }
}

TEST_F(frmObjPropTest, ChoosingAnObjectMovesTheFrameAndTheFields) {
  Open();
  struct Row {
    const char* name;
    bool colours, font, picture, caption;
  };
  // Each row lists which of the colour, font, picture and caption fields an object kind enables.
  // For example, the details pane enables none of them and a button enables all of them. The four
  // geometry boxes are checked as enabled for every row.
  const Row rows[] = {{"lblStatus", true, true, false, false},
                      {"webDetails", false, false, false, false},
                      {"picLvw", true, true, false, false},
                      {"frmMain", true, true, true, false},
                      {"cGlCbExit", true, true, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChooseObject(row.name);
    EXPECT_EQ(Skin().Editor().Selected(), row.name);
    EXPECT_EQ(Skin().Editor().SelectedObject(), row.name);
    EXPECT_EQ(window->lblStatus()->text().toStdString(),
              std::string("Selected control: ") + row.name);
    EXPECT_EQ(Child<QComboBox>("cmbColour").isEnabled(), row.colours);
    EXPECT_EQ(Child<QWidget>("cGlCbFont").isEnabled(), row.font);
    EXPECT_EQ(Child<QCheckBox>("chkPicture").isEnabled(), row.picture);
    EXPECT_EQ(Child<QLineEdit>("txtCaption").isEnabled(), row.caption);
    // The horizontal alignment list follows the caption field, so both are checked against the
    // same flag.
    EXPECT_EQ(Child<QComboBox>("cmbHTextAlign").isEnabled(), row.caption);
    for (const char* box : {"txtTop", "txtLeft", "txtHeight", "txtWidth"})
      EXPECT_TRUE(Child<QLineEdit>(box).isEnabled()) << box;
    // frmMain is not looked up through Skin().Object. Its width box shows the main window's frame
    // width, borders included.
    if (std::string(row.name) != "frmMain") {
      QWidget* object = Skin().Object(row.name);
      EXPECT_EQ(Child<QLineEdit>("txtTop").text(), QString::number(object->y()));
      EXPECT_EQ(Child<QLineEdit>("txtWidth").text(), QString::number(object->width()));
    } else {
      EXPECT_EQ(Child<QLineEdit>("txtWidth").text(),
                QString::number(window->frameGeometry().width()));
    }
  }
}

TEST_F(frmObjPropTest, TheCaptionShowsOnTheButtonAtEachKeystroke) {
  Open();
  cGlCb& program = *window->Button("cGlCbProgram");
  auto& caption = Child<QLineEdit>("txtCaption");
  caption.setFocus();
  // End places the cursor after "Program", so each typed letter is appended to the existing
  // caption.
  QTest::keyClick(&caption, Qt::Key_End);
  QImage before = program.grab().toImage();
  QString expected = "Program";
  for (QChar letter : QString("Go!")) {
    SCOPED_TRACE(letter.toLatin1());
    QTest::keyClicks(&caption, QString(letter));
    expected += letter;
    // The caption changes at every key press, not on leaving the box. Each new grab must also
    // differ from the previous one, which shows that the button repainted.
    EXPECT_EQ(program.Caption(), expected);
    const QImage after = program.grab().toImage();
    EXPECT_NE(after, before);
    before = after;
  }
  EXPECT_EQ(Skin().Layout().Find("cGlCbProgram")->button.caption, "ProgramGo!");
  // A caption edit marks the skin as changed, which is what the exit prompt later reacts to.
  EXPECT_TRUE(state.bSkinChanged);
}

TEST_F(frmObjPropTest, GeometryBoxesTakeDigitsOnly) {
  Open();
  auto& left = Child<QLineEdit>("txtLeft");
  struct Row {
    const char* what;
    QString typed;
    QString pasted;
    QString shown;
  };
  // The rows run in order on the same box, and each row starts by emptying it. In the last row "7"
  // is typed first, so refusing the pasted "-5" as a whole leaves "7" in place.
  const Row rows[] = {{"a minus sign is dropped", "-12", "", "12"},
                      {"letters are dropped", "1a2b", "", "12"},
                      {"a paste of digits", "", "345", "345"},
                      {"a paste with a letter is refused whole", "", "34x5", ""},
                      {"a paste with a minus is refused whole", "7", "-5", "7"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TypeInto(left, row.typed);
    if (!row.pasted.isEmpty()) {
      // The paste goes through the real clipboard and Ctrl+V, so the box's own paste handling is
      // what gets exercised.
      QApplication::clipboard()->setText(row.pasted);
      QTest::keyClick(&left, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(left.text(), row.shown);
  }
}

TEST_F(frmObjPropTest, ValuesFrom32768UpAreRefusedAndReadBack) {
  Open();
  cGlCb& program = *window->Button("cGlCbProgram");
  const QRect before = program.geometry();
  auto& width = Child<QLineEdit>("txtWidth");
  // The cases are 40000, the first value over the limit, and a 20-digit number that is larger than
  // any 64-bit signed integer. All three must give the same warning.
  for (const char* typed : {"40000", "32768", "12345678901234567890"}) {
    SCOPED_TRACE(typed);
    shown.clear();
    icons.clear();
    // Each rejection shows exactly one box, and the queued OK answers it.
    host.QueueAnswer(kIdOk);
    // The warning takes activation away from the properties window, so each attempt waits for the
    // window to become active again before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Skin().ObjectProperties()));
    TypeInto(width, typed);
    QTest::keyClick(&width, Qt::Key_Tab);
    QApplication::processEvents();
    // Tab leaves the box, and that is when the value is checked. processEvents lets the warning
    // appear before the assertions run.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Sorry, the value has to be less than 32767!");
    EXPECT_EQ(icons[0], QMessageBox::Warning);
    // A rejected value makes the box read back the object's current width, and the button keeps
    // its geometry.
    EXPECT_EQ(width.text(), QString::number(before.width()));
    EXPECT_EQ(program.geometry(), before);
  }
  // 32767 itself is taken.
  TypeInto(width, "32767");
  QTest::keyClick(&width, Qt::Key_Tab);
  // Despite the wording of the warning, 32767 is accepted and applied to the button at once.
  EXPECT_EQ(program.width(), 32767);
}

TEST_F(frmObjPropTest, AnEmptyBoxKeepsTheFocusAndOkLeavesTheObjectAlone) {
  frmObjProp& properties = Open();
  cGlCb& program = *window->Button("cGlCbProgram");
  const QRect before = program.geometry();
  auto& height = Child<QLineEdit>("txtHeight");
  TypeInto(height, "");
  // Tab out of an empty box does not move the focus away. The box keeps it and no warning appears.
  QTest::keyClick(&height, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(properties.focusWidget(), &height);
  // OK still closes the window. The empty height is never applied, either to the button or to the
  // stored layout.
  test::Click(Child<cGlCb>("cGlCbOK"));
  QApplication::processEvents();
  EXPECT_EQ(Skin().ObjectProperties(), nullptr);
  EXPECT_EQ(program.geometry(), before);
  EXPECT_EQ(Skin().Layout().Find("cGlCbProgram")->rect.height, before.height());
  EXPECT_TRUE(shown.empty());
}

TEST_F(frmObjPropTest, ArrowKeysWithOneModifierGoToTheMainWindow) {
  frmObjProp& properties = Open();
  cGlCb& program = *window->Button("cGlCbProgram");
  const QRect before = program.geometry();
  auto& top = Child<QLineEdit>("txtTop");
  top.setFocus();
  struct Row {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QRect expected;
  };
  // The rows build on one another. Ctrl+Right moves the button 1 pixel right. Ctrl+Shift+Right is
  // not handed over, so the position stays where row one left it. Shift+Down adds 1 pixel of
  // height. A bare Left only moves the cursor inside txtTop.
  const Row rows[] = {
      {"Ctrl+Right moves", Qt::Key_Right, Qt::ControlModifier, before.translated(1, 0)},
      {"Ctrl+Shift+Right is not handed over", Qt::Key_Right,
       Qt::ControlModifier | Qt::ShiftModifier, before.translated(1, 0)},
      {"Shift+Down makes it taller", Qt::Key_Down, Qt::ShiftModifier,
       before.translated(1, 0).adjusted(0, 0, 0, 1)},
      {"a bare arrow stays here", Qt::Key_Left, Qt::NoModifier,
       before.translated(1, 0).adjusted(0, 0, 0, 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QTest::keyClick(&top, static_cast<Qt::Key>(row.key), row.modifiers);
    EXPECT_EQ(program.geometry(), row.expected);
    EXPECT_EQ(Child<QLineEdit>("txtLeft").text(), QString::number(row.expected.x()));
    EXPECT_EQ(Child<QLineEdit>("txtHeight").text(), QString::number(row.expected.height()));
    // Keys handed to the main window still leave the focus in txtTop, so the user can go on typing
    // there.
    EXPECT_EQ(properties.focusWidget(), &top);
  }
}

TEST_F(frmObjPropTest, KeyboardEditsInTheMainWindowRefreshTheFields) {
  Open();
  cGlCb& program = *window->Button("cGlCbProgram");
  const QRect before = program.geometry();
  // The key event is sent straight to the button, as a keyboard edit made in the main window.
  // Shift+Alt+Right widens it by 4 pixels, and the width box follows at once.
  QKeyEvent nudge(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier);
  QApplication::sendEvent(&program, &nudge);
  EXPECT_EQ(program.width(), before.width() + 4);
  EXPECT_EQ(Child<QLineEdit>("txtWidth").text(), QString::number(before.width() + 4));
}

TEST_F(frmObjPropTest, StayOnTopKeepsThePlace) {
  frmObjProp& properties = Open();
  // The window is first moved away from its starting corner. This shows that switching the
  // stay-on-top flag keeps the current position instead of going back to the corner.
  properties.move(properties.pos() - QPoint(40, 30));
  QApplication::processEvents();
  const QPoint place = properties.pos();
  auto& onTop = Child<QToolButton>("chkOnTop");
  EXPECT_EQ(onTop.toolTip(), "Sets the Assist window always on top.");
  // The first click turns the flag on and the second turns it off. After each one the window must
  // still be visible and in the same place, even though changing window flags in Qt hides the
  // window.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    test::Click(onTop);
    QApplication::processEvents();
    EXPECT_EQ(properties.OnTop(), on);
    EXPECT_EQ(bool(properties.windowFlags() & Qt::WindowStaysOnTopHint), on);
    EXPECT_TRUE(properties.isVisible());
    EXPECT_EQ(properties.pos(), place);
  }
}

TEST_F(frmObjPropTest, ThreeWaysOfClosing) {
  struct Row {
    const char* what;
    std::function<void()> close;
    bool viaMenu;
  };
  // Only the menu entry closes the window by toggling it. The other two rows close it directly,
  // and for those rows the two reference icons are not checked.
  const Row rows[] = {
      {"the menu entry", [this] { MenuEntry()->trigger(); }, true},
      {"OK", [this] { test::Click(Child<cGlCb>("cGlCbOK")); }, false},
      {"closing the window", [this] { Skin().ObjectProperties()->close(); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Open();
    ChooseObject("lblStatus");
    row.close();
    QApplication::processEvents();
    EXPECT_EQ(Skin().ObjectProperties(), nullptr);
    EXPECT_FALSE(MenuEntry()->isChecked());
    EXPECT_TRUE(Skin().Editor().EditMode());
    // After closing, edit mode stays on and no object is reported as selected. The frame, however,
    // still marks lblStatus.
    EXPECT_EQ(Skin().Editor().SelectedObject(), "");
    // The frame stays: reopened, the window works on the framed object.
    EXPECT_EQ(Skin().Editor().Selected(), "lblStatus");
    if (row.viaMenu) {
      EXPECT_FALSE(Skin().Object("picWbIcon")->isVisible());
      EXPECT_FALSE(Skin().Object("picFrmIcon")->isVisible());
    }
    Open();
    // Reopening picks up the framed object instead of the program button.
    EXPECT_EQ(Skin().Editor().SelectedObject(), "lblStatus");
    EXPECT_EQ(Child<QComboBox>("cmbObject").currentText(), "lblStatus");
    Skin().ObjectProperties()->close();
    QApplication::processEvents();
    // FlagMoveControl on the framed object ends the selection. That way the next row's Open starts
    // with nothing framed and selects the program button again.
    Skin().FlagMoveControl("lblStatus");  // end the selection for the next row
  }
}

TEST_F(frmObjPropTest, NothingSelectedLeavesOnlyOnTopAndOk) {
  Open();
  // Repeating FlagMoveControl on the selected object ends the selection, so the window has no
  // object to work on.
  Skin().FlagMoveControl("cGlCbProgram");  // the same gesture again deselects it
  ASSERT_FALSE(Skin().Editor().SelectionActive());
  for (QWidget* child : Skin().ObjectProperties()->findChildren<QWidget*>()) {
    // Labels, and widgets nested deeper than the window's direct children, are skipped. Only the
    // window's own input controls are checked.
    if (qobject_cast<QLabel*>(child) || child->parentWidget() != Skin().ObjectProperties())
      continue;
    const QString name = child->objectName();
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(child->isEnabled(), name == "chkOnTop" || name == "cGlCbOK");
  }
}

TEST_F(frmObjPropTest, TheRomListsColourReachesTheListAndItsContainer) {
  Open();
  ChooseObject("picLvw");
  auto& entries = Child<QComboBox>("cmbColour");
  EXPECT_EQ(entries.itemText(0), "BackColor");
  // The value's low byte is red. So 0x00102030 reads as red 0x30, green 0x20 and blue 0x10.
  host.QueueColourAnswer(0x00102030);  // red 0x30, green 0x20, blue 0x10
  test::Click(Child<QFrame>("picColour"));
  const QColor chosen(0x30, 0x20, 0x10);
  EXPECT_EQ(Skin().Object("picLvw")->palette().color(QPalette::Window), chosen);
  // Every item view inside the ROM list must take the colour as its base colour, not only the
  // list's container.
  for (QAbstractItemView* view : Skin().Object("lvwRoms")->findChildren<QAbstractItemView*>())
    EXPECT_EQ(view->palette().color(QPalette::Base), chosen);
  // The layout keeps the raw value exactly as the host returned it.
  EXPECT_EQ(Skin().Layout().Find("picLvw")->backColour, 0x00102030u);
  EXPECT_EQ(Child<QFrame>("picColour").palette().color(QPalette::Window), chosen);
  // The window's menus and dialogs take the list's colours too.
  EXPECT_EQ(Skin().DialogPalette().color(QPalette::Base), chosen);
  EXPECT_TRUE(state.bSkinChanged);
  // Cancel changes nothing.
  host.QueueColourAnswer(std::nullopt);
  test::Click(Child<QFrame>("picColour"));
  EXPECT_EQ(Skin().Layout().Find("picLvw")->backColour, 0x00102030u);
}

TEST_F(frmObjPropTest, TheMainWindowsFontAndColoursReachNoOtherObject) {
  Open();
  ChooseObject("frmMain");
  const QFont statusFont = window->lblStatus()->font();
  const QFont listFont = Skin().Object("lvwRoms")->font();
  const QPalette paneColours = Skin().Object("webDetails")->palette();
  // The font answer's fields are given in order, with weight 700 at the end.
  host.QueueFontAnswer(DialogFont{"DejaVu Serif", true, true, 20, false, false, 700});
  test::Click(Child<cGlCb>("cGlCbFont"));
  host.QueueColourAnswer(0x000000FF);
  test::Click(Child<QFrame>("picColour"));
  EXPECT_EQ(Skin().Layout().Find("frmMain")->font.name, "DejaVu Serif");
  EXPECT_EQ(Skin().Layout().Find("frmMain")->backColour, 0x000000FFu);
  EXPECT_EQ(Child<QLabel>("lblFont").text(), "DejaVu Serif");
  // A font or colour set on frmMain stays on frmMain. The status label, the ROM list and the
  // details pane keep what they had before.
  EXPECT_EQ(window->lblStatus()->font(), statusFont);
  EXPECT_EQ(Skin().Object("lvwRoms")->font(), listFont);
  EXPECT_EQ(Skin().Object("webDetails")->palette(), paneColours);
  // Its background picture stays when its colour changes.
  EXPECT_FALSE(window->BackgroundPicture().isNull());
  EXPECT_NE(window->BackgroundPicture().pixelColor(5, 60), QColor(Qt::red));
}

TEST_F(frmObjPropTest, MovingTheDetailsPaneTakesItsReferenceIconAlong) {
  Open();
  ChooseObject("webDetails");
  // After the details pane moves to x 300, its reference icon follows at x 305, keeping a 5-pixel
  // offset.
  TypeInto(Child<QLineEdit>("txtLeft"), "300");
  QTest::keyClick(&Child<QLineEdit>("txtLeft"), Qt::Key_Tab);
  EXPECT_EQ(Skin().Object("webDetails")->x(), 300);
  EXPECT_EQ(Skin().Object("picWbIcon")->x(), 305);
}

TEST_F(frmObjPropTest, AChosenPictureShowsOnTheButtonAndABadOneChangesNothing) {
  Open();
  const std::string good = home.File("my pictures/Star.PNG");
  std::filesystem::create_directories(home.File("my pictures"));
  QImage star(40, 30, QImage::Format_RGB32);
  star.fill(QColor(250, 200, 0));
  ASSERT_TRUE(star.save(QString::fromStdString(good), "PNG"));
  const std::string bad = home.File("my pictures/notes.png");
  std::ofstream(bad) << "not a picture";

  cGlCb& program = *window->Button("cGlCbProgram");
  const SkinObject before = *Skin().Layout().Find("cGlCbProgram");
  const QString pathBefore = Child<QLabel>("lblPicturePath").toolTip();
  ASSERT_TRUE(Child<QCheckBox>("chkPicture").isChecked());  // the skin's picture file
  // The queued OK answers the error box that the bad file raises.
  host.QueueAnswer(kIdOk);
  host.QueueDialogAnswer(bad);
  test::Click(Child<cGlCb>("cGlCbPicture"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Error Number: 481"), std::string::npos);
  EXPECT_NE(shown[0].find("Invalid picture"), std::string::npos);
  // The bad picture changes no field of the stored object. The check box and the path tooltip also
  // keep their values.
  EXPECT_EQ(*Skin().Layout().Find("cGlCbProgram"), before);
  EXPECT_TRUE(Child<QCheckBox>("chkPicture").isChecked());
  EXPECT_EQ(Child<QLabel>("lblPicturePath").toolTip(), pathBefore);
  ASSERT_EQ(host.fileDialogRequests.size(), 1u);
  EXPECT_EQ(host.fileDialogRequests[0].title, "Select Picture");
  EXPECT_NE(host.fileDialogRequests[0].filter.find("*.png"), std::string::npos);
  // It starts in the folder of the object's picture.
  EXPECT_EQ(host.fileDialogRequests[0].initialFolder, FolderOf(before.pictureTag));

  host.QueueDialogAnswer(good);
  test::Click(Child<cGlCb>("cGlCbPicture"));
  ASSERT_TRUE(program.Picture().has_value());
  EXPECT_EQ(program.Picture()->size(), QSize(40, 30));
  EXPECT_TRUE(Child<QCheckBox>("chkPicture").isChecked());
  // The path keeps its letter case; a long one is cut in the label, whole in its tooltip.
  EXPECT_EQ(Child<QLabel>("lblPicturePath").toolTip().toStdString(), good);
  // The label text differs from the full path because a long path is shortened for display.
  EXPECT_NE(Child<QLabel>("lblPicturePath").text().toStdString(), good);
  EXPECT_EQ(Skin().Layout().Find("cGlCbProgram")->pictureTag, good);
  // The next dialog starts beside the chosen picture.
  host.QueueDialogAnswer("");
  test::Click(Child<cGlCb>("cGlCbPicture"));
  EXPECT_EQ(host.fileDialogRequests.back().initialFolder, home.File("my pictures") + "/");
  EXPECT_TRUE(Child<QCheckBox>("chkPicture").isChecked());
}

TEST_F(frmObjPropTest, ClearingTheBoxKeepsTheBuiltInPicture) {
  Open();
  ChooseObject("cGlCbRoms");
  cGlCb& roms = *window->Button("cGlCbRoms");
  // The shipped default skin names its picture file: pretend the built-in one is shown.
  Skin().Layout().Find("cGlCbRoms")->pictureTag = kBuiltInPictureTag;
  Skin().ObjectProperties()->GetUpdate();
  auto& box = Child<QCheckBox>("chkPicture");
  // A built-in picture shows as an unticked box, because no file is named for it.
  ASSERT_FALSE(box.isChecked());
  host.QueueDialogAnswer("");  // ticking an empty box asks for a picture; cancelled
  test::Click(box);
  EXPECT_FALSE(box.isChecked());
  // Any change applies the clear box: the built-in picture stays.
  auto& caption = Child<QLineEdit>("txtCaption");
  caption.setFocus();
  // Any edit applies the whole form. The unticked box must then keep the built-in picture tag and
  // leave the picture shown, rather than removing it.
  QTest::keyClicks(&caption, "x");
  EXPECT_EQ(Skin().Layout().Find("cGlCbRoms")->pictureTag, kBuiltInPictureTag);
  EXPECT_TRUE(Skin().Layout().Find("cGlCbRoms")->showsPicture);
  ASSERT_TRUE(roms.Picture().has_value());
  EXPECT_FALSE(roms.Picture()->isNull());
}

TEST_F(frmObjPropTest, ASkinLoadRefreshesTheWindowAndItsEditsStay) {
  Open();
  const std::string ember = home.File("Skins/Ember/Ember.skn");
  // Loading a skin while the window is open must refill its fields from the new layout.
  Skin().LoadSkin(ember, false);
  const SkinObject loaded = *Skin().Layout().Find("cGlCbProgram");
  EXPECT_EQ(Child<QLineEdit>("txtLeft").text(), QString::number(loaded.rect.left));
  // A change now writes only what the loaded skin holds, with the one edit.
  auto& caption = Child<QLineEdit>("txtCaption");
  caption.setFocus();
  QTest::keyClick(&caption, Qt::Key_End);
  QTest::keyClicks(&caption, "s");
  SkinObject expected = loaded;
  expected.button.caption += "s";
  // After one caption edit, the stored object must equal the loaded one plus that edit. This shows
  // the window did not write values left over from the earlier skin back into it.
  EXPECT_EQ(*Skin().Layout().Find("cGlCbProgram"), expected);

  // Loading the file again brings every saved value back, in the window too.
  Skin().LoadSkin(ember, false);
  EXPECT_EQ(*Skin().Layout().Find("cGlCbProgram"), loaded);
  EXPECT_EQ(Child<QLineEdit>("txtCaption").text().toStdString(), loaded.button.caption);
  // Reloading the same file clears the changed flag as well as restoring every value.
  EXPECT_FALSE(state.bSkinChanged);
}

TEST_F(frmObjPropTest, ASkinLoadGivesTheWindowTheLoadedSkinsPicture) {
  frmObjProp& properties = Open();
  const QImage before = properties.grab().toImage();
  Skin().LoadSkin(home.File("Skins/Ember/Ember.skn"), false);
  QImage ember;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state, "frmObjProp", &ember));
  // Both images are converted to one format first. That way the check compares colours only, not
  // the pixel formats.
  ASSERT_NE(ember.convertToFormat(QImage::Format_RGB32),
            before.convertToFormat(QImage::Format_RGB32));
  const QImage shown = properties.grab().toImage();
  // Points of the free surface, away from every control.
  for (const QPoint at : {QPoint(3, 3), QPoint(150, 40), QPoint(150, 390), QPoint(296, 398)}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    EXPECT_EQ(shown.pixelColor(at).rgb(), ember.pixelColor(at).rgb());
  }
}

TEST_F(frmObjPropTest, NoAtTheExitPromptLeavesTheSkinFilesAlone) {
  auto snapshot = [this] {
    // The snapshot maps each skin file and each Visuals.ini under the temporary home to its full
    // contents. Comparing two snapshots shows whether anything on disk was written.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Folder()))
      if (entry.is_regular_file() &&
          (entry.path().extension() == ".skn" || entry.path().filename() == "Visuals.ini"))
        files[entry.path().string()] = test::ReadFile(entry.path().string());
    return files;
  };
  const auto before = snapshot();
  Open();
  TypeInto(Child<QLineEdit>("txtCaption"), "Edited");
  ASSERT_TRUE(state.bSkinChanged);
  // The answers are used in the order the questions come. The third one is only used if that
  // question appears at all.
  host.QueueAnswer(kIdYes);  // exit
  host.QueueAnswer(kIdNo);   // do not save the skin
  host.QueueAnswer(kIdNo);   // the scratch folder question, should it come
  window->ExitCommand();
  EXPECT_EQ(snapshot(), before);
  // Destroying the main window here is what makes TearDown see a null pointer.
  window.reset();
  // The next start reads the skin as it was saved.
  SkinLayout next = BuiltInLayout();
  // Loading with an empty path over the built-in layout stands for what the next start reads. The
  // caption must still be the saved "Program", not "Edited".
  LoadSkinFile(state, "", next);
  EXPECT_EQ(next.Find("cGlCbProgram")->button.caption, "Program");
}

TEST_F(frmObjPropTest, RevertingAfterEditsShowsTheDefaultSkinAtTheNextStart) {
  // The defaults are read before the skin pointer is moved to Ember, so they hold the skin the
  // revert must bring back.
  SkinLayout defaults = BuiltInLayout();
  LoadSkinFile(state, "", defaults);
  // Ember in use, edited and saved into its own file.
  const std::string ember = home.File("Skins/Ember/Ember.skn");
  SetDefaultSkinPointer(state, ember);
  Skin().LoadSkin("", false);
  Open();
  TypeInto(Child<QLineEdit>("txtCaption"), "Edited");
  ASSERT_TRUE(Skin().SaveSkin(ember));
  // The revert asks a question, answered Yes, and then shows a message, answered OK.
  host.QueueAnswer(kIdYes);
  host.QueueAnswer(kIdOk);
  Skin().RevertCommand();
  SkinLayout next = BuiltInLayout();
  LoadSkinFile(state, "", next);
  // After the revert, the next start must show the default skin's objects, not the edited Ember
  // file.
  EXPECT_EQ(next.objects, defaults.objects);
}

// The real Qt dialogs, answered as a user would, and what Save Skin writes from them.
TEST_F(frmObjPropTest, TheRealDialogsWriteWhatTheSkinFileKeeps) {
  // Real Qt colour and font dialogs are used instead of the host's queued answers.
  host.realColourAndFontDialogs = true;
  Open();
  auto answer = [](const char* name, std::function<void(QDialog&)> act) {
    // Each dialog runs modally and blocks the click that opens it. The answer is therefore
    // scheduled before that click, on a 50 ms timer that finds the active modal dialog and acts on
    // it. A failed ASSERT inside the timer only leaves the lambda.
    QTimer::singleShot(50, [name, act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), name);
      act(*dialog);
    });
  };
  // Pure red into the back colour.
  answer("ColourDialog", [](QDialog& dialog) {
    static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
    dialog.accept();
  });
  test::Click(Child<QFrame>("picColour"));
  // A system colour in the highlight stays a reference when the dialog is cancelled.
  Skin().Layout().Find("cGlCbProgram")->button.colourHighlight = kColourButtonFace;
  // The highlight is set to the system button-face reference directly, so GetUpdate is needed to
  // show it in the window.
  Skin().ObjectProperties()->GetUpdate();
  auto& entries = Child<QComboBox>("cmbColour");
  entries.setFocus();
  // One Down key moves from the back colour, the first entry, to the highlight entry.
  QTest::keyClick(&entries, Qt::Key_Down);
  ASSERT_EQ(entries.currentText(), "colourHighlight");
  EXPECT_EQ(Child<QFrame>("picColour").palette().color(QPalette::Window),
            ColourFromValue(kColourButtonFace));
  // Cancelling the real dialog must keep the system colour reference, not replace it with the
  // colour it currently stands for.
  answer("ColourDialog", [](QDialog& dialog) { dialog.reject(); });
  test::Click(Child<QFrame>("picColour"));
  // A bold 12-point font.
  answer("FontDialog", [](QDialog& dialog) {
    QFont font("DejaVu Sans");
    font.setPointSize(12);
    font.setBold(true);
    static_cast<QFontDialog&>(dialog).setCurrentFont(font);
    dialog.accept();
  });
  test::Click(Child<cGlCb>("cGlCbFont"));

  const std::string file = home.File("Skins/saved.skn");
  ASSERT_TRUE(Skin().SaveSkin(file));
  // Pure red is saved as "#FF", matching the low byte holding red. The cancelled highlight is
  // saved as its reference value, and the bold font as weight 700 with the other flags false.
  const std::pair<const char*, const char*> keys[] = {{"cGlCbProgram_colourBackColour", "#FF"},
                                                      {"cGlCbProgram_colourHighlight", "#8000000F"},
                                                      {"cGlCbProgram_FontName", "DejaVu Sans"},
                                                      {"cGlCbProgram_FontBold", "True"},
                                                      {"cGlCbProgram_FontItalic", "False"},
                                                      {"cGlCbProgram_FontSize", "12"},
                                                      {"cGlCbProgram_Strikethrough", "False"},
                                                      {"cGlCbProgram_Underline", "False"},
                                                      {"cGlCbProgram_Weight", "700"}};
  for (const auto& [key, value] : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(SkinKey(file, key), value);
  }
}

// The window in each shipped skin on each kind of object, and beside the main window after a
// live change; its white labels stand out from the picture behind them.
class ObjPropScreenTourTest : public test::SkinTourTest {};

// For one shipped skin, this checks that the window's picture has the window's fixed size. It then
// frames a button, the ROM list, the details pane and nothing in turn, keeps a picture of each,
// and records a live caption edit next to the main window.
TEST_P(ObjPropScreenTourTest, EveryKindOfObject) {
  clsMainWindowSkin& skin = window->Skin();
  QImage skinPicture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmObjProp", &skinPicture));
  EXPECT_EQ(skinPicture.size(), frmObjProp::kSize);
  skin.ObjectPropertiesCommand();
  frmObjProp& properties = *skin.ObjectProperties();
  EXPECT_EQ(properties.Background(), skinPicture);
  const std::pair<const char*, const char*> cases[] = {
      {"button", "cGlCbRoms"}, {"romlist", "picLvw"}, {"details", "webDetails"}, {"nothing", ""}};
  for (const auto& [what, object] : cases) {
    SCOPED_TRACE(what);
    // Any current selection is ended first, so each case starts from nothing being framed. The
    // empty case then leaves it that way.
    if (skin.Editor().SelectionActive())
      skin.FlagMoveControl(QString::fromStdString(skin.Editor().Selected()));
    if (*object) skin.FlagMoveControl(object);
    QApplication::processEvents();
    const QImage shown = properties.grab().toImage();
    for (QLabel* label : properties.findChildren<QLabel*>()) {
      // Only white labels on a transparent background with some text are checked, because their
      // legibility depends on the picture behind them.
      if (label->styleSheet() != "color: white; background: transparent;" ||
          label->text().isEmpty())
        continue;
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_GT(test::BandContrast(shown, label->geometry(), 7), 0.45);
    }
    test::KeepPicture(shown, GetParam(), std::string("object-properties-") + what, 40);
  }
  // A live change, with the main window beside the window.
  skin.FlagMoveControl("cGlCbRoms");
  auto* caption = properties.findChild<QLineEdit*>("txtCaption");
  caption->setFocus();
  QTest::keyClick(caption, Qt::Key_End);
  QTest::keyClicks(caption, " & more");
  EXPECT_EQ(window->Button("cGlCbRoms")->Caption(), "Roms & more");
  QApplication::processEvents();
  const QImage main = window->grab().toImage();
  const QImage side = properties.grab().toImage();
  // The combined image is wide enough for both windows plus a 12-pixel gap, and as tall as the
  // taller of the two.
  QImage both(main.width() + side.width() + 12, std::max(main.height(), side.height()),
              QImage::Format_RGB32);
  both.fill(QColor(40, 40, 40));
  QPainter painter(&both);
  painter.drawImage(0, 0, main);
  // The properties window is drawn to the right of the gap, with its bottom edge level with the
  // main window's bottom edge.
  painter.drawImage(main.width() + 12, main.height() - side.height(), side);
  painter.end();
  test::KeepPicture(both, GetParam(), "object-properties-live-change", 40);
}

// One instance runs for each shipped skin, named after that skin's row.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, ObjPropScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<test::SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
