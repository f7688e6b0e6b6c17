// The key editor and the about window offscreen, driven with key events that carry X11 key
// codes and timestamps as the X server sends them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "KeyplugFixture.h"
#include "KeyplugGui.h"
#include "Screenshots.h"
#include "keyplug/frmAboutMe.h"
#include "keyplug/frmMain.h"
#include "keyplug/modDeclaresAndConstants.h"
#include "keyplug/modKeyplugWindows.h"
#include "widgets/cGlCb.h"

namespace zd::keyplug {
namespace {

using test::KeyplugApp;
using test::KeyplugHome;
using test::KeySection;
using test::MessageBoxAnswerer;
using test::PressKey;
using test::ReleaseKey;
using test::TapKey;
using zd::test::ReadFile;
using zd::test::WriteFile;

// One code per control in section order, Left first and DiagDownRight last. The cases below see
// Left as 75, Up as 72, Right as 77 and Down as 80.
constexpr int kGlobal[16] = {75, 77, 72, 80, 16, 17, 30, 31, 44, 45, 28, 57, 71, 73, 79, 81};

// X11 key codes.
constexpr uint32_t kX11A = 38, kX11S = 39, kX11D = 40, kX11Escape = 9, kX11Tab = 23,
                   kX11Return = 36, kX11Space = 65, kX11Digit1 = 10, kX11F1 = 67, kX11ShiftL = 50,
                   kX11AltL = 64, kX11KeypadMinus = 82, kX11Keypad8 = 80, kX11KeypadEnter = 104,
                   kX11Up = 111, kX11Down = 116, kX11Left = 113, kX11Right = 114;

// Each test gets its own KeyplugHome, so files written by one test never reach another.
class KeyplugEditorTest : public ::testing::Test {
 protected:
  // The application object has to exist before any widget is made.
  void SetUp() override { KeyplugApp(); }

  // The global editor over snes9x.ini holding `snes` ("" for no file).
  std::unique_ptr<frmMain> OpenGlobal(const std::string& snes) {
    // With an empty string no snes9x.ini is written, so the editor opens on whatever is already
    // there, as the launch test needs.
    if (!snes.empty()) WriteFile(home.Emulator("snes9x.ini"), snes);
    // Mode "1" with an absolute CfgPath is the plug-in data the global editor accepts.
    home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "", .mode = "1"});
    // OpenEditor returns null when the data is not valid, which is why callers assert on the
    // result.
    return OpenEditor(false, {home.Folders(), ""});
  }

  static QString CellText(const frmMain& editor, int row, int column) {
    return editor.Cell(row, column)->text();
  }

  KeyplugHome home;
  // The timestamp in milliseconds handed to every synthesized key event, starting at 1000. It is
  // shared so that later events carry later times.
  uint64_t clock = 1000;
};

// The cases walk through the controls in order, starting from control 0. Keys that do not move are
// all tried on control 7, which keeps its 31 ("S") until Alt+A stores 30 there, because the Alt
// modifier is ignored.
TEST_F(KeyplugEditorTest, EveryKeyOfThePartMovesAsItShould) {
  std::unique_ptr<frmMain> editor = OpenGlobal(KeySection("keyboard1", kGlobal));
  ASSERT_TRUE(editor);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  struct Case {
    const char* key;
    uint32_t x11;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int control;       // the control the key lands on
    int32_t stored;    // its code afterwards
    const char* name;  // its key name afterwards
    bool moves;
  } cases[] = {
      {"A on Left", kX11A, Qt::Key_A, {}, 0, 30, "A", true},
      {"Up", kX11Up, Qt::Key_Up, {}, 1, 72, "Up", true},
      {"Down", kX11Down, Qt::Key_Down, {}, 2, 80, "Down", true},
      {"Left", kX11Left, Qt::Key_Left, {}, 3, 75, "Left", true},
      {"Right", kX11Right, Qt::Key_Right, {}, 4, 77, "Right", true},
      {"keypad 8", kX11Keypad8, Qt::Key_8, Qt::KeypadModifier, 5, 72, "Up", true},
      {"keypad Enter", kX11KeypadEnter, Qt::Key_Enter, Qt::KeypadModifier, 6, 28, "Enter", true},
      {"digit 1", kX11Digit1, Qt::Key_1, {}, 7, 31, "S", false},
      {"F1", kX11F1, Qt::Key_F1, {}, 7, 31, "S", false},
      {"Shift", kX11ShiftL, Qt::Key_Shift, {}, 7, 31, "S", false},
      {"Alt", kX11AltL, Qt::Key_Alt, {}, 7, 31, "S", false},
      {"Alt+A", kX11A, Qt::Key_A, Qt::AltModifier, 7, 30, "A", true},
      {"keypad minus", kX11KeypadMinus, Qt::Key_Minus, Qt::KeypadModifier, 8, 74, "undefined!",
       true},
      {"Escape keeps", kX11Escape, Qt::Key_Escape, {}, 9, 45, "X", true},
      {"Enter", kX11Return, Qt::Key_Return, {}, 10, 28, "Enter", true},
      {"Space", kX11Space, Qt::Key_Space, {}, 11, 57, "space", true},
      {"Tab clears", kX11Tab, Qt::Key_Tab, {}, 12, 0, "Not selected", true},
      {"S", kX11S, Qt::Key_S, {}, 13, 31, "S", true},
      {"D", kX11D, Qt::Key_D, {}, 14, 32, "D", true},
      {"Tab on DiagDownRight wraps to Left", kX11Tab, Qt::Key_Tab, {}, 15, 0, "Not selected", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Asserted so that a step that goes wrong stops the table, instead of every later row failing
    // against the wrong control.
    ASSERT_EQ(editor->Editor().Current(), c.control);
    TapKey(editor.get(), c.x11, c.qtKey, clock, c.modifiers);
    EXPECT_EQ(editor->Editor().Keys()[c.control], c.stored);
    // Past the last control it wraps: (15 + 1) % 16 gives 0.
    EXPECT_EQ(editor->Editor().Current(), c.moves ? (c.control + 1) % 16 : c.control);
    // The control is shown one row above the middle after a move, in the middle otherwise;
    // past the last control the rows start again at the first.
    const int row = c.moves ? 2 : 3;
    // After the wrap the view has started again at Left, so the row checks for control 15 no
    // longer apply.
    if (c.control == 15 && c.moves) continue;
    EXPECT_EQ(CellText(*editor, row, 0).toStdString(), kControlNames[c.control]);
    EXPECT_EQ(CellText(*editor, row, 1).toStdString(), std::to_string(c.stored));
    EXPECT_EQ(CellText(*editor, row, 2).toStdString(), c.name);
    EXPECT_TRUE(editor->isVisible()) << "no key closes the editor";
  }
  // Left is current in the middle row 3. Rows 0 to 2 would hold indices -3 to -1, so row 0 is
  // empty, and only the current control's name is underlined.
  EXPECT_EQ(CellText(*editor, 3, 0), "Left");
  EXPECT_TRUE(CellText(*editor, 0, 0).isEmpty());
  EXPECT_TRUE(editor->Cell(3, 0)->font().underline());
  EXPECT_FALSE(editor->Cell(4, 0)->font().underline());
}

// The key events go to another window's focused line edit as well as to the editor. Both kinds
// advance the editor, and neither moves the focus or types into the field.
TEST_F(KeyplugEditorTest, KeysReachTheEditorWhereverTheFocusIsAndGoNoFurther) {
  std::unique_ptr<frmMain> editor = OpenGlobal(KeySection("keyboard1", kGlobal));
  ASSERT_TRUE(editor);
  editor->show();
  // A field of another window has the focus; its keys are the editor's all the same.
  QLineEdit other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.setFocus();
  QWidget* const focused = QApplication::focusWidget();
  ASSERT_EQ(focused, &other);
  struct Case {
    const char* key;
    uint32_t x11;
    int qtKey;
  } cases[] = {{"Tab", kX11Tab, Qt::Key_Tab},
               {"Escape", kX11Escape, Qt::Key_Escape},
               {"Enter", kX11Return, Qt::Key_Return},
               {"Space", kX11Space, Qt::Key_Space},
               {"A", kX11A, Qt::Key_A}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Every tap advances the current control by one, whichever widget gets it. After the five keys
    // the count is 10.
    for (QWidget* target : {static_cast<QWidget*>(&other), static_cast<QWidget*>(editor.get())}) {
      TapKey(target, c.x11, c.qtKey, clock);
      expected = (expected + 1) % 16;
      EXPECT_EQ(editor->Editor().Current(), expected);
    }
    EXPECT_TRUE(other.text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus stays where it was";
    EXPECT_TRUE(editor->isVisible());
  }
}

TEST_F(KeyplugEditorTest, AHeldKeyFillsOneControlHoweverTheServerRepeatsIt) {
  std::unique_ptr<frmMain> editor = OpenGlobal(KeySection("keyboard1", kGlobal));
  ASSERT_TRUE(editor);
  editor->show();
  // Held for a second: the press, then release/press pairs with one timestamp each, which
  // Qt does not flag; then one flagged repeat; then the real release.
  PressKey(editor.get(), kX11A, Qt::Key_A, clock);
  for (int i = 0; i < 20; ++i) {
    clock += 33;
    ReleaseKey(editor.get(), kX11A, Qt::Key_A, clock);
    PressKey(editor.get(), kX11A, Qt::Key_A, clock);
  }
  PressKey(editor.get(), kX11A, Qt::Key_A, clock += 33, {}, true);
  ReleaseKey(editor.get(), kX11A, Qt::Key_A, clock += 33);
  // Only control 0 has been filled, with A's 30, and control 1 still holds its old code.
  EXPECT_EQ(editor->Editor().Current(), 1);
  EXPECT_EQ(editor->Editor().Keys()[0], 30);
  EXPECT_EQ(editor->Editor().Keys()[1], kGlobal[1]);
  // Pressed again after its release, it counts again.
  TapKey(editor.get(), kX11A, Qt::Key_A, clock);
  EXPECT_EQ(editor->Editor().Current(), 2);
}

TEST_F(KeyplugEditorTest, ClickingAVisibleRowMakesItsControlCurrent) {
  std::unique_ptr<frmMain> editor = OpenGlobal(KeySection("keyboard1", kGlobal));
  ASSERT_TRUE(editor);
  editor->show();
  // Clicks the middle of the row's code cell.
  auto clickRow = [&](int row) {
    const QPoint at = editor->Cell(row, 1)->geometry().center();
    test::ClickMouse(editor.get(), at);
  };
  // The current control sits in row 3, so row 5 is two further on: index 0 + 2 = 2, which is Up,
  // now shown in the middle row.
  clickRow(5);
  EXPECT_EQ(editor->Editor().Current(), 2);
  EXPECT_EQ(CellText(*editor, 3, 0), "Up");
  // Row 0 is three above control 2, that is, index -1. The click is ignored.
  clickRow(0);  // index -1: no control there
  EXPECT_EQ(editor->Editor().Current(), 2);
  // Row 1 is two above control 2, that is, index 0.
  clickRow(1);
  EXPECT_EQ(editor->Editor().Current(), 0);
  TapKey(editor.get(), kX11D, Qt::Key_D, clock);
  EXPECT_EQ(editor->Editor().Keys()[0], 32);
}

// The same file is opened fresh twice: cancelled once, then saved.
TEST_F(KeyplugEditorTest, TheTickWritesTheKeysAndTheCrossLeavesTheFileAlone) {
  // Values beyond a key's range stay as they are unless changed; text is 0.
  const std::string snes =
      "[Settings]\r\nSpeed=1\r\n\r\n[keyboard1]\r\nLeft=300\r\nRight=abc\r\n"
      "Up=4294967296\r\n\r\n[keyboard2]\r\nLeft=5\r\n";
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "tick" : "cross");
    std::unique_ptr<frmMain> editor = OpenGlobal(snes);
    ASSERT_TRUE(editor);
    editor->show();
    // Left's 300 is shown as it stands and named "undefined!". Right's text and Up's 4294967296,
    // which is past 32 bits, are both shown as 0.
    EXPECT_EQ(CellText(*editor, 3, 1), "300");
    EXPECT_EQ(CellText(*editor, 3, 2), "undefined!");
    EXPECT_EQ(CellText(*editor, 4, 1), "0");
    EXPECT_EQ(CellText(*editor, 5, 1), "0");
    // Escape keeps Left's 300, A stores 30 on Right, and Up stores 72 on Up.
    TapKey(editor.get(), kX11Escape, Qt::Key_Escape, clock);
    TapKey(editor.get(), kX11A, Qt::Key_A, clock);
    TapKey(editor.get(), kX11Up, Qt::Key_Up, clock);
    QLabel* picture = save ? editor->Tick() : editor->Cross();
    test::ClickMouse(picture, picture->rect().center());
    EXPECT_FALSE(editor->isVisible());
    const std::string written = ReadFile(home.Emulator("snes9x.ini"));
    if (!save) {
      // The cross leaves the file byte for byte as it was.
      EXPECT_EQ(written, snes);
      continue;
    }
    // The tick rewrites the whole section in control order, keeps Left's 300 and writes 0 for keys
    // the file lacked. Other sections and the CRLF line ends stay.
    EXPECT_EQ(written,
              "[Settings]\r\nSpeed=1\r\n\r\n[keyboard1]\r\nLeft=300\r\nRight=30\r\nUp=72\r\n"
              "Down=0\r\nLButton=0\r\nRButton=0\r\nYButton=0\r\nXButton=0\r\nAButton=0\r\n"
              "BButton=0\r\nStartButton=0\r\nSelectButton=0\r\nDiagUpLeft=0\r\nDiagUpRight=0\r\n"
              "DiagDownLeft=0\r\nDiagDownRight=0\r\n\r\n[keyboard2]\r\nLeft=5\r\n");
  }
}

TEST_F(KeyplugEditorTest, TheFirstSaveCreatesTheFileInsideAFolderGivenWithoutItsSlash) {
  std::string cfgPath = home.emulatorDir;
  // emulatorDir ends in a separator. Dropping it tests a CfgPath given without one.
  cfgPath.pop_back();
  home.WritePluginData({.cfgPath = cfgPath, .romName = "", .mode = "1"});
  std::unique_ptr<frmMain> editor = OpenEditor(false, {home.Folders(), ""});
  ASSERT_TRUE(editor);
  editor->show();
  TapKey(editor.get(), kX11A, Qt::Key_A, clock);
  // snes9x.ini does not exist yet, so this save has to create it inside that folder.
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(ReadKeyTable(ReadFile(home.Emulator("snes9x.ini")), "keyboard1")[0], 30);
}

TEST_F(KeyplugEditorTest, AFailedSaveIsToldOnceAndKeepsTheEditorAndTheOldFile) {
  std::string snes = KeySection("keyboard1", kGlobal);
  // The 4000-byte padding makes the file larger than the 1 KB limit set below, so rewriting it has
  // to fail.
  snes += "[Padding]\r\nText=" + std::string(4000, 'x') + "\r\n";
  std::unique_ptr<frmMain> editor = OpenGlobal(snes);
  ASSERT_TRUE(editor);
  editor->show();
  TapKey(editor.get(), kX11A, Qt::Key_A, clock);
  // Files may grow to 1 KB only: the rewrite fails as on a full disk.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // With SIGXFSZ ignored, going over the limit makes the write fail with EFBIG (27) instead of
  // ending the test process.
  sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  MessageBoxAnswerer answerer;
  // The limit is in force only around this click and is restored straight after it.
  test::ClickMouse(editor->Tick(), editor->Tick()->rect().center());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  // The failure is shown in exactly one message box.
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Windows config write failed! Error: 27 (File too large)");
  EXPECT_EQ(answerer.seen[0].title, "Snes9x-keyplug");
  EXPECT_TRUE(editor->isVisible());
  // The editor stays open and the old file is unchanged.
  EXPECT_EQ(ReadFile(home.Emulator("snes9x.ini")), snes);
  // Counts everything in the emulator folder. Only snes9x.ini may be there.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home.emulatorDir)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  // Once there is room, the same editor saves.
  EXPECT_TRUE(editor->Save());
  EXPECT_EQ(ReadKeyTable(ReadFile(home.Emulator("snes9x.ini")), "keyboard1")[0], 30);
}

// Each case breaks exactly one thing that the default values would make valid.
TEST_F(KeyplugEditorTest, DataThatIsNotValidIsToldAndNoEditorOpens) {
  struct Case {
    const char* what;
    bool perRom;
    bool folders;
    bool pluginData;
    std::string id = "Zephyrdeck Plugin Data";
    // "@" stands for the run's own emulator folder, which is filled in below.
    std::string cfgPath = "@";
    std::string romName = "mario.smc";
  } cases[] = {
      {.what = "global: no program folder", .perRom = false, .folders = false, .pluginData = true},
      {.what = "global: no PluginData.ini", .perRom = false, .folders = true, .pluginData = false},
      {.what = "global: another ID",
       .perRom = false,
       .folders = true,
       .pluginData = true,
       .id = "zephyrdeck plugin data"},
      {.what = "global: an empty CfgPath",
       .perRom = false,
       .folders = true,
       .pluginData = true,
       .cfgPath = ""},
      {.what = "global: a relative CfgPath",
       .perRom = false,
       .folders = true,
       .pluginData = true,
       .cfgPath = "emu"},
      {.what = "rom: no program folder", .perRom = true, .folders = false, .pluginData = true},
      {.what = "rom: no PluginData.ini", .perRom = true, .folders = true, .pluginData = false},
      {.what = "rom: no ID", .perRom = true, .folders = true, .pluginData = true, .id = ""},
      {.what = "rom: an empty rom name",
       .perRom = true,
       .folders = true,
       .pluginData = true,
       .romName = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A home of its own for each case, so files from one case never reach the next.
    KeyplugHome run;
    if (c.pluginData)
      run.WritePluginData({.cfgPath = c.cfgPath == "@" ? run.emulatorDir : c.cfgPath,
                           .romName = c.romName,
                           .mode = c.perRom ? "2" : "1",
                           .id = c.id});
    FolderLookup lookup;
    // Without folders the lookup stays empty, as when no program folder is found.
    if (c.folders) lookup.folders = run.Folders();
    MessageBoxAnswerer answerer;
    EXPECT_FALSE(OpenEditor(c.perRom, lookup));
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Plugin data file was not valid! Can't proceed!");
    EXPECT_EQ(answerer.seen[0].title, "Data file invalid");
    EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Warning);
    // A rejected start creates neither key file.
    EXPECT_FALSE(std::filesystem::exists(run.Emulator("snes9x.ini")));
    EXPECT_FALSE(std::filesystem::exists(run.Plugins("configurations.ini")));
  }
}

TEST_F(KeyplugEditorTest, AFileThatCannotBeReadIsToldNotShownAsZeros) {
  // snes9x.ini is made a folder, so reading it fails rather than yielding empty keys.
  std::filesystem::create_directories(home.Emulator("snes9x.ini"));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "", .mode = "1"});
  MessageBoxAnswerer answerer;
  EXPECT_FALSE(OpenEditor(false, {home.Folders(), ""}));
  ASSERT_EQ(answerer.seen.size(), 1u);
  // The message starts with this fixed text and names the file. A Critical icon tells it apart
  // from the Warning of invalid data.
  EXPECT_TRUE(answerer.seen[0].text.startsWith("The keys could not be read: "));
  EXPECT_TRUE(answerer.seen[0].text.contains("snes9x.ini"));
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
}

// The rom editor reads and writes the section named by the rom name followed by "keyboard1", in
// configurations.ini in the Plugins folder.
TEST_F(KeyplugEditorTest, TheRomEditorWorksOnItsOwnSectionAndShowsALongNameWhole) {
  const std::string rom =
      "Super Adventure Island Deluxe Collector's Edition - The Lost Levels (U) [!].smc";
  WriteFile(home.Plugins("configurations.ini"),
            KeySection("other.smckeyboard1", kGlobal) + KeySection(rom + "keyboard1", kGlobal));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = rom});
  std::unique_ptr<frmMain> editor = OpenEditor(true, {home.Folders(), ""});
  ASSERT_TRUE(editor);
  editor->show();
  const QString heading = QString("Configuration for: ") + QString::fromStdString(rom);
  // The heading is too long to show whole, so it is cut with an ellipsis (U+2026), and the full
  // text goes to the tooltip.
  EXPECT_NE(editor->Heading()->text(), heading);
  EXPECT_TRUE(editor->Heading()->text().contains(QChar(0x2026)));
  EXPECT_EQ(editor->Heading()->toolTip(), heading);
  // Row 3 shows control 0, Left, with kGlobal's 75.
  EXPECT_EQ(CellText(*editor, 3, 1), "75");
  zd::test::SaveScreenshot(*editor, "keyplug-rom-editor");
  TapKey(editor.get(), kX11A, Qt::Key_A, clock);
  ASSERT_TRUE(editor->Save());
  const std::string text = ReadFile(home.Plugins("configurations.ini"));
  // Only the rom's own section changes. The other rom keeps 75, and no snes9x.ini is created.
  EXPECT_EQ(ReadKeyTable(text, rom + "keyboard1")[0], 30);
  EXPECT_EQ(ReadKeyTable(text, "other.smckeyboard1")[0], 75);
  EXPECT_FALSE(std::filesystem::exists(home.Emulator("snes9x.ini")));
}

TEST_F(KeyplugEditorTest, TheGlobalEditorShowsSnes9xsOwnKeysAfterALaunch) {
  // The rom's Left is 30, unlike kGlobal's 75.
  constexpr int kRom[16] = {30, 32, 17, 31, 16, 18, 36, 37, 38, 50, 28, 57, 0, 0, 0, 0};
  WriteFile(home.Plugins("configurations.ini"), KeySection("a.smckeyboard1", kRom));
  WriteFile(home.Emulator("snes9x.ini"), KeySection("keyboard1", kGlobal));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "a.smc"});
  std::ostringstream err;
  // err collects the copy's messages, which are shown if it fails.
  ASSERT_TRUE(CopyRomKeysForLaunch(home.Folders(), err)) << err.str();
  // An empty string here, so the fixture does not overwrite the file the launch left behind.
  std::unique_ptr<frmMain> editor = OpenGlobal("");
  ASSERT_TRUE(editor);
  // The editor shows snes9x.ini's own Left of 75, not the rom's 30, and the file is unchanged.
  EXPECT_EQ(editor->Editor().Keys()[0], 75);
  EXPECT_EQ(ReadFile(home.Emulator("snes9x.ini")), KeySection("keyboard1", kGlobal));
}

TEST_F(KeyplugEditorTest, TheTickAndCrossShowABorderUnderThePointer) {
  std::unique_ptr<frmMain> editor = OpenGlobal(KeySection("keyboard1", kGlobal));
  ASSERT_TRUE(editor);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  test::MoveMouse(editor->Tick(), editor->Tick()->rect().center());
  EXPECT_EQ(editor->Bordered(), editor->Tick());
  test::MoveMouse(editor->Cross(), editor->Cross()->rect().center());
  EXPECT_EQ(editor->Bordered(), editor->Cross());
  // Moves to control 5 before the screenshot.
  for (int i = 0; i < 5; ++i) TapKey(editor.get(), kX11Escape, Qt::Key_Escape, clock);
  zd::test::SaveScreenshot(*editor, "keyplug-global-editor");
  // (200, 360) lies on neither picture, so no border is drawn.
  test::MoveMouse(editor.get(), QPoint(200, 360));
  EXPECT_EQ(editor->Bordered(), nullptr);
  test::MoveMouse(editor->Tick(), editor->Tick()->rect().center());
  EXPECT_EQ(editor->Bordered(), editor->Tick());
  QLabel* hintPicture = nullptr;
  for (QLabel* label : editor->findChildren<QLabel*>())
    if (!label->pixmap().isNull() && label->geometry().top() == 300) hintPicture = label;
  ASSERT_TRUE(hintPicture);
  // Pointing at that picture clears the border rather than moving it.
  test::MoveMouse(hintPicture, QPoint(5, 5));
  EXPECT_EQ(editor->Bordered(), nullptr);
}

TEST_F(KeyplugEditorTest, TheAboutWindowSaysWhatThePluginIsAndItsOkCloses) {
  frmAboutMe about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.windowTitle(), "About Snes9X key config");
  // The window has no frame, so the OK button is the way to close it.
  EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  for (const char* text :
       {"Keyboard Definition Plugin", "For Zephyrdeck 3.X", "By Nebulon", "Programmed for Snes9X"})
    EXPECT_TRUE(texts.contains(text)) << text;
  zd::test::SaveScreenshot(about, "keyplug-about");
  test::ClickMouse(about.OkButton(), about.OkButton()->rect().center());
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace zd::keyplug
