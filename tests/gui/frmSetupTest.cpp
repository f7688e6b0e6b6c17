// The setup dialog driven as a user drives it: mouse clicks on its buttons, keys in its boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "SetupFixtures.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "setup/frmSetup.h"
#include "setup/frmSetupLook.h"
#include "shell/SettingTable.h"
#include "shell/SoundEvents.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::Click;
using test::ReadFile;
using test::WriteFile;

// Chooses `entry` of the popup menu that `open` shows (menus wait in their own loop).
void ChooseFromPopup(const QString& entry, const std::function<void()>& open) {
  EXPECT_TRUE(test::ChooseFromPopup({entry}, open)) << entry.toStdString();
}

// A click on a check box's tick (its middle may lie past its caption).
void ClickTick(QCheckBox& box) {
  const QPoint tick(6, box.height() / 2);
  // The press reports the left button as held and the release reports no button held, as a real
  // click does.
  test::SendMouse(box, QEvent::MouseButtonPress, tick, Qt::LeftButton, Qt::LeftButton);
  test::SendMouse(box, QEvent::MouseButtonRelease, tick, Qt::LeftButton, Qt::NoButton);
}

// Each test starts from a temporary program folder whose emulators file gives the SNES group A, B
// and C with C as default. That file is read into state before any window opens.
class SetupWindowTest : public ::testing::Test {
 protected:
  SetupWindowTest() : state(host) {
    test::GuiApp();
    state.appDir = dir.Folder();
    // Lists are made for every group index up to kMinEmulatorLists, so indexing by any group
    // constant is valid; only SNES gets emulators.
    std::vector<EmulatorList> lists(kMinEmulatorLists);
    lists[kGroupSnes].Emulators = {test::NamedEmulator("A"), test::NamedEmulator("B"),
                                   test::NamedEmulator("C")};
    // Index 2 is C, which the status label later reports as "Default emulator: C".
    lists[kGroupSnes].DefaultEmulator = 2;
    // The table goes through the real file and LoadEmuIndex, so the dialog sees data exactly as
    // loaded from disk.
    EncodeEmulatorsFile(lists, ArchiverTable{}).SaveTo(dir.File(kEmulatorsFileName));
    LoadEmuIndex(state);
  }

  frmSetup& Open() {
    // Open may run several times in one test; each call builds a new window after the previous one
    // has closed.
    window = new frmSetup(state);
    window->show();
    // Lets the show and any queued startup work finish before the test inspects widgets.
    QCoreApplication::processEvents();
    return *window;
  }
  // window is a QPointer, so it reads null once the dialog has been destroyed, and deleting null
  // does nothing.
  ~SetupWindowTest() override { delete window.data(); }

  template <typename Widget>
  Widget& Find(const char* name) {
    auto* widget = window->findChild<Widget*>(name);
    // Throwing makes gtest fail the test with the missing name, instead of crashing on a null
    // widget.
    if (!widget) throw std::runtime_error(std::string("no ") + name);
    return *widget;
  }
  cGlCb& Button(const char* name) { return Find<cGlCb>(name); }
  // Sets the group combo's index rather than clicking it, so the dialog must react to index
  // changes alone.
  void ChooseGroup(int group) { Find<QComboBox>("cmbGroup").setCurrentIndex(group); }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
  QPointer<frmSetup> window;
};

TEST_F(SetupWindowTest, OpensOnEmulatorsAndEachPageButtonShowsItsPage) {
  frmSetup& setup = Open();
  // Opening plays only the show-window sound.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
  EXPECT_EQ(setup.CurrentPage(), frmSetup::kPageEmulators);
  EXPECT_EQ(setup.lblTitle()->text(), "Paths to emulators");
  struct Case {
    const char* button;
    const char* caption;
    int page;
    const char* title;
  };
  // Emulators comes after EmuGroups, so going back to the starting page is covered too.
  const Case cases[] = {
      {"cGlCbPageEmuGroups", "Emu Groups", frmSetup::kPageEmuGroups, "Emulator group setup"},
      {"cGlCbPageEmulators", "Emulators", frmSetup::kPageEmulators, "Paths to emulators"},
      {"cGlCbPageArchivers", "Archivers", frmSetup::kPageArchivers, "Archive setup"},
      {"cGlCbPageInterface", "Interface", frmSetup::kPageInterface, "Interface options"},
      {"cGlCbPagePriority", "Priority", frmSetup::kPagePriority, "Priority settings"},
      {"cGlCbPagePlugins", "Plugins", frmSetup::kPagePlugins, "Plugin setup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared each round so that only the sound of this click is compared.
    host.soundEvents.clear();
    cGlCb& button = Button(c.button);
    EXPECT_EQ(button.Caption(), c.caption);
    Click(button);
    EXPECT_EQ(setup.CurrentPage(), c.page);
    EXPECT_EQ(setup.lblTitle()->text(), c.title);
    EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventClickListItem});
    // Only the button of the shown page carries the first back colour value; every other page
    // button carries the second.
    for (int other = 0; other < frmSetup::kPageCount; ++other)
      EXPECT_EQ(setup.PageButton(other)->colourBackColour(),
                other == c.page ? 0x800080u : 0x900000u);
  }
}

TEST_F(SetupWindowTest, WithoutListviewSettingsTheBoxesShowTheirDefaults) {
  // The file has a Shelling section but no Listview section, so the Listview boxes must fall back
  // to their defaults.
  WriteFile(dir.File("Appearances.ini"), "[Shelling]\r\nPriority=2\r\nForceExclusive=1\r\n");
  Open();
  EXPECT_TRUE(Find<QCheckBox>("chkFlatBars").isChecked());
  EXPECT_TRUE(Find<QCheckBox>("chkBackground").isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chkAutoSelect").isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chkAutoSelect").isEnabled());
  // Stored Priority 2 appears as "High", the combo entry at index 2.
  EXPECT_EQ(Find<QComboBox>("cmbPriority").currentText(), "High");
  EXPECT_TRUE(Find<QCheckBox>("chkForceExclusive").isChecked());
  // The box must carry some tooltip; its wording is not checked.
  EXPECT_FALSE(Find<QCheckBox>("chkHighPriorityThread").toolTip().isEmpty());
}

// Each option's control shows the stored value however it is written, and OK stores the user's
// change alone: the other lines of the file keep their bytes.
TEST_F(SetupWindowTest, EachOptionControlShowsItsSettingAndOkStoresOnlyItsChange) {
  // Lines are written in mixed styles (spaces around '=', values True, yes, -1, 02, a comment line
  // and blank lines), and each must be read.
  const std::string stored =
      "; The look of the list\r\n[Listview]\r\nFlatBars = 1\r\nAuto Select=0\r\n"
      "Background= True\r\nBackgroundImage = /home/Someone/Back.png\r\n"
      "Software List Names=yes\r\n\r\n[Shelling]\r\nPriority = 02\r\n"
      "SetHighPriorityThread=1\r\nResetPriority=0\r\nCloseProcess= 2\r\nForceExclusive=0\r\n"
      "\r\n[Media]\r\nMediaDirEnabled = -1\r\nMediaDir = /home/Someone/Media/\r\n";
  struct Row {
    const Setting* setting;
    const char* line;     // as stored
    const char* written;  // after the user's change
  };
  // Each written value is the reverse of how the stored line reads. Background True and
  // MediaDirEnabled -1 read as checked and become 0, while Software List Names=yes becomes 1, so
  // yes reads as unchecked. Priority 02 shows index 2, and one Down key writes 3.
  const Row rows[] = {
      {&kSettingFlatBars, "FlatBars = 1", "FlatBars=0"},
      {&kSettingBackground, "Background= True", "Background=0"},
      {&kSettingListNames, "Software List Names=yes", "Software List Names=1"},
      {&kSettingMediaDirEnabled, "MediaDirEnabled = -1", "MediaDirEnabled=0"},
      {&kSettingMediaDir, "MediaDir = /home/Someone/Media/", "MediaDir=/Shots/"},
      {&kSettingPriority, "Priority = 02", "Priority=3"},
      {&kSettingSetHighPriorityThread, "SetHighPriorityThread=1", "SetHighPriorityThread=0"},
      {&kSettingResetPriority, "ResetPriority=0", "ResetPriority=1"},
      {&kSettingCloseProcess, "CloseProcess= 2", "CloseProcess=0"},
      {&kSettingForceExclusive, "ForceExclusive=0", "ForceExclusive=1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting->key);
    // Rewritten every round because OK in the previous round changed the file.
    WriteFile(dir.File(kAppearancesFileName), stored);
    Open();
    QWidget* control = window->OptionControl(*row.setting);
    ASSERT_NE(control, nullptr);
    // Priority options sit on picPriority and the rest on the Interface page; that page must be
    // shown for the control to be visible and take input.
    Click(Button(control->parentWidget()->objectName() == "picPriority" ? "cGlCbPagePriority"
                                                                        : "cGlCbPageInterface"));
    ASSERT_TRUE(control->isVisible());
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      EXPECT_EQ(box->isChecked(), ReadYesNoSetting(state, *row.setting));
      ClickTick(*box);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      // The only combo among the rows is Priority: stored 02 gives index 2, and Down moves to
      // index 3.
      EXPECT_EQ(list->currentIndex(), 2);
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);
    } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
      EXPECT_EQ(text->text().toStdString(), "/home/Someone/Media/");
      // Selecting all first makes the typed text replace the stored path rather than add to it.
      text->selectAll();
      QTest::keyClicks(text, "/Shots/");
    }
    Click(Button("cGlCbOK"));
    ASSERT_TRUE(test::WaitUntilClosed(window));
    std::string expected = stored;
    // Expected bytes are the stored file with only that one line swapped, so every other line,
    // comments and blank lines included, must come back unchanged.
    expected.replace(expected.find(row.line), std::string(row.line).size(), row.written);
    EXPECT_EQ(ReadFile(dir.File(kAppearancesFileName)), expected);
  }
  // Every other option has no control the user can change.
  Open();
  // Settings outside rows must have either no control or a disabled one.
  for (const Setting* setting : kSetupSettings) {
    if (std::any_of(std::begin(rows), std::end(rows),
                    [&](const Row& row) { return row.setting == setting; }))
      continue;
    SCOPED_TRACE(setting->key);
    QWidget* control = window->OptionControl(*setting);
    EXPECT_TRUE(control == nullptr || !control->isEnabled());
  }
}

TEST_F(SetupWindowTest, TypingInTheEmulatorBoxesStoresAtOnce) {
  Open();
  ChooseGroup(kGroupSnes);
  QComboBox& emulators = Find<QComboBox>("cmbEmulator");
  ASSERT_EQ(emulators.count(), 3);
  emulators.setCurrentIndex(1);
  QLineEdit& path = Find<QLineEdit>("txtPath");
  // B's path comes from the fixture's NamedEmulator("B"); index 1 is B.
  EXPECT_EQ(path.text(), "/opt/B/B-exe");
  path.selectAll();
  QTest::keyClicks(&path, "/Games/Bee Emu/bee");
  QLineEdit& params = Find<QLineEdit>("txtParamOrder");
  params.selectAll();
  QTest::keyClicks(&params, "-f %rompath%%rom%");
  // Enter in a text box does not close the dialog.
  QTest::keyClick(&params, Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  // Editor() holds the working copy, and typing updates it before any OK.
  const Emulator& b = window->Editor().Tables().emulatorLists[kGroupSnes].Emulators[1];
  EXPECT_EQ(b.ProgramPath, "/Games/Bee Emu/bee");
  EXPECT_EQ(b.ParamOrder, "-f %rompath%%rom%");
  // Only the selected emulator changes; A, at index 0, still equals its fixture value.
  EXPECT_EQ(window->Editor().Tables().emulatorLists[kGroupSnes].Emulators[0],
            test::NamedEmulator("A"));
}

TEST_F(SetupWindowTest, ArcadeFoldersAndArchivesHaveNoEmulatorControls) {
  Open();
  // Arcade, folders and archives have no emulators of their own; SNES and Genesis do, but only
  // SNES enables the executable name box.
  for (int group : {kGroupArcade, kGroupFolder, kGroupArchive, kGroupSnes, kGroupGenesis}) {
    SCOPED_TRACE(group);
    ChooseGroup(group);
    const bool controls = group != kGroupArcade && group != kGroupFolder && group != kGroupArchive;
    EXPECT_EQ(Button("cGlCbNew").isEnabled(), controls);
    EXPECT_EQ(Button("cGlCbRemove").isEnabled(), controls);
    EXPECT_EQ(Find<QComboBox>("cmbEmulator").isEnabled(), controls);
    EXPECT_EQ(Find<QLineEdit>("txtExeName").isEnabled(), group == kGroupSnes);
  }
  // Boxes that take no typing are light grey, the others white.
  ChooseGroup(kGroupFolder);
  QLineEdit& path = Find<QLineEdit>("txtPath");
  // grab renders the box, and pixel (4, 4) lies inside its frame, so it shows the background
  // colour.
  EXPECT_EQ(path.grab().toImage().pixelColor(4, 4), QColor(0xC0, 0xC0, 0xC0));
  ChooseGroup(kGroupSnes);
  EXPECT_EQ(path.grab().toImage().pixelColor(4, 4), QColor(Qt::white));
}

TEST_F(SetupWindowTest, NewRemoveAndDefaultByMouse) {
  Open();
  ChooseGroup(kGroupSnes);
  QLabel& status = Find<QLabel>("lblStatus");
  EXPECT_EQ(status.text(), "Default emulator: C");
  QComboBox& emulators = Find<QComboBox>("cmbEmulator");

  // The answer is queued before the click that asks for it.
  host.AnswerInput("Dee");
  Click(Button("cGlCbNew"));
  EXPECT_EQ(emulators.count(), 4);
  EXPECT_EQ(emulators.currentText(), "Dee");
  EXPECT_EQ(host.inputPrompts, std::vector<std::string>{"Type in the name of the emulator"});

  emulators.setCurrentIndex(0);
  // Queued Yes confirms the removal question that the click raises.
  host.Answer(kIdYes);
  Click(Button("cGlCbRemove"));
  std::vector<test::RecordedMessage> asked = host.TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Are you sure you want to remove A?");
  ASSERT_EQ(emulators.count(), 3);
  EXPECT_EQ(emulators.itemText(0), "B");
  EXPECT_EQ(emulators.itemText(1), "C");
  // The default still names C.
  EXPECT_EQ(status.text(), "Default emulator: C");

  // After the removal Dee sits at index 2.
  emulators.setCurrentIndex(2);
  Click(Button("cGlCbDefault"));
  EXPECT_EQ(status.text(), "Default emulator: Dee");

  // Genesis has no emulators here, so Remove and Default each give a timed message instead of
  // acting, which makes 2.
  ChooseGroup(kGroupGenesis);
  Click(Button("cGlCbRemove"));
  Click(Button("cGlCbDefault"));
  EXPECT_EQ(host.timedMessages.size(), 2u);
}

TEST_F(SetupWindowTest, NewGivesTheRomTemplateAndATemplateWithoutTheRomAsksOnOk) {
  Open();
  ChooseGroup(kGroupGenesis);
  QLabel& status = Find<QLabel>("lblStatus");
  // The first emulator added to a group with none becomes its default.
  EXPECT_EQ(status.text(), "Default emulator: none");
  host.AnswerInput("Gens");
  Click(Button("cGlCbNew"));
  QLineEdit& params = Find<QLineEdit>("txtParamOrder");
  EXPECT_EQ(params.text(), "\"%rompath%%rom%\" %params%");
  EXPECT_EQ(status.text(), "Default emulator: Gens");

  // The template emptied with the keyboard: OK asks, and No keeps the dialog and writes nothing.
  QTest::keyClick(&params, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&params, Qt::Key_Backspace);
  EXPECT_EQ(window->Editor().Tables().emulatorLists[kGroupGenesis].Emulators[0].ParamOrder, "");
  // The snapshot lets the No answer be shown to write no file at all.
  const auto before = test::SnapshotFiles(dir.Folder());
  bool finished = false;
  QObject::connect(window, &frmSetup::Finished, [&](bool, bool) { finished = true; });
  host.Answer(kIdNo);
  Click(Button("cGlCbOK"));
  std::vector<test::RecordedMessage> asked = host.TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].style, kMbYesNo | kMbQuestion);
  // The question names the group and emulator between the two fixed texts, separated by blank
  // lines.
  EXPECT_EQ(asked[0].text,
            std::string(kTextNoRomInTemplate) + "\n\nSega Genesis: Gens\n\n" + kTextSaveAnyway);
  // Lets any pending close run before the test checks that the window is still open.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(finished);
  EXPECT_EQ(test::SnapshotFiles(dir.Folder()), before);
  EXPECT_EQ(params.text(), "");

  // Yes saves the template as it is.
  host.Answer(kIdYes);
  Click(Button("cGlCbOK"));
  // The second OK asks again, and this time the queued Yes lets it save.
  EXPECT_EQ(host.TakeMessages().size(), 1u);
  EXPECT_TRUE(test::WaitUntilClosed(window));
  EXPECT_TRUE(finished);
  // The saved file is read back to show that the empty template reached disk.
  LoadEmuIndex(state);
  ASSERT_TRUE(state.setup.emulatorLists[kGroupGenesis].HasEmulators());
  EXPECT_EQ(state.setup.emulatorLists[kGroupGenesis].Emulators[0].ParamOrder, "");
}

TEST_F(SetupWindowTest, NameOffsetsThatReadNoNameReadNotUsed) {
  Open();
  Click(Button("cGlCbPageEmuGroups"));
  QComboBox& groups = Find<QComboBox>("cmbGroups");
  groups.setFocus();
  struct Case {
    int group;
    const char* offset;
    const char* length;
  };
  // Walked with the Down key from the first group.
  const Case cases[] = {{kGroupArcade, "not used", "not used"},
                        {kGroupGenesis, "-1", "-1"},
                        {kGroupGameboy, "308", "15"},
                        {3, "not used", "not used"}};
  // The loop only presses Down, so cases must be in ascending order of group index.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    while (groups.currentIndex() < c.group) QTest::keyClick(&groups, Qt::Key_Down);
    EXPECT_EQ(Find<QLineEdit>("txtNameOffset").text(), c.offset);
    EXPECT_EQ(Find<QLineEdit>("txtNameLength").text(), c.length);
  }
}

TEST_F(SetupWindowTest, SelectEmulatorFromThePathMenu) {
  Open();
  ChooseGroup(kGroupSnes);
  // Queued answer for the file dialog that the menu entry opens.
  host.AnswerDialog("/Games/Snes/Snes9x-GTK");
  ChooseFromPopup("Select emulator", [&] { Click(Button("cGlCbPathMenu")); });
  EXPECT_EQ(Find<QLineEdit>("txtPath").text(), "/Games/Snes/Snes9x-GTK");
  // The executable name is the last part of the chosen path.
  EXPECT_EQ(Find<QLineEdit>("txtExeName").text(), "Snes9x-GTK");
  ASSERT_EQ(host.dialogRequests.size(), 1u);
  // The dialog title names A, the emulator selected after choosing the group.
  EXPECT_EQ(host.dialogRequests[0].title, "Where's A?");
  // The "..." buttons make no click sound.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
}

TEST_F(SetupWindowTest, OkWritesTheSetupFiles) {
  Open();
  ChooseGroup(kGroupSnes);
  // Index 2, C, is already the default loaded from the file; reloading must still give 2 after OK
  // rewrites it.
  Find<QComboBox>("cmbEmulator").setCurrentIndex(2);
  Click(Button("cGlCbDefault"));
  Click(Button("cGlCbPageInterface"));
  ClickTick(Find<QCheckBox>("chkFlatBars"));
  EXPECT_FALSE(Find<QCheckBox>("chkFlatBars").isChecked());
  bool saved = false;
  // The first argument of Finished tells whether the setup was saved.
  QObject::connect(window, &frmSetup::Finished, [&](bool ok, bool) { saved = ok; });
  Click(Button("cGlCbOK"));
  EXPECT_TRUE(saved);
  EXPECT_TRUE(test::WaitUntilClosed(window));
  EXPECT_TRUE(std::filesystem::exists(dir.File(kGroupsFileName)));
  // The unticked FlatBars box is read back from disk as false.
  EXPECT_FALSE(ReadSetupOptions(state).flatBars);
  LoadEmuIndex(state);
  EXPECT_EQ(state.setup.emulatorLists[kGroupSnes].DefaultEmulator, 2);
}

TEST_F(SetupWindowTest, CancelAndEscLeaveEverySetupFileAsItWas) {
  WriteFile(dir.File("Appearances.ini"), "[Listview]\r\nFlatBars=0\r\n");
  // One snapshot serves both rounds, so the Esc round also shows that Cancel wrote nothing.
  const auto before = test::SnapshotFiles(dir.Folder());
  for (bool useEscape : {false, true}) {
    SCOPED_TRACE(useEscape ? "Esc" : "Cancel");
    Open();
    ChooseGroup(kGroupSnes);
    host.AnswerInput("Another");
    Click(Button("cGlCbNew"));
    QTest::keyClicks(&Find<QLineEdit>("txtExeName"), "typed");
    Click(Button("cGlCbPagePriority"));
    ClickTick(Find<QCheckBox>("chkCloseProcess"));
    EXPECT_TRUE(Find<QCheckBox>("chkCloseProcess").isChecked());
    // Starts true so the check passes only if Finished reports false.
    bool saved = true;
    QObject::connect(window, &frmSetup::Finished, [&](bool ok, bool) { saved = ok; });
    if (useEscape)
      QTest::keyClick(&Find<QLineEdit>("txtExeName"), Qt::Key_Escape);
    else
      Click(Button("cGlCbCancel"));
    EXPECT_TRUE(test::WaitUntilClosed(window));
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::SnapshotFiles(dir.Folder()), before);
  }
}

TEST_F(SetupWindowTest, NewAndEditRunTheWizardAndShowItsResult) {
  Open();
  int runs = 0;
  // Run 1 comes from New and gets an empty record, run 2 comes from Edit, and run 3 returns false
  // as if the wizard closed without Done.
  window->runGroupWizard = [&](QWidget& owner, EmuGroup& record) {
    EXPECT_EQ(&owner, window.data());
    if (++runs == 1) {
      EXPECT_EQ(record, EmuGroup{});
      record.Name = "Wonderswan";
      record.Extensions = " ws wsc ";
      return true;
    }
    if (runs == 2) {
      EXPECT_EQ(record.Name, "Wonderswan");
      record.Extensions = " ws ";
      return true;
    }
    return false;  // closed without Done
  };
  Click(Button("cGlCbPageEmuGroups"));
  Click(Button("cGlCbNewGroup"));
  QComboBox& groups = Find<QComboBox>("cmbGroups");
  // 13 groups plus the new one.
  ASSERT_EQ(groups.count(), 14);
  EXPECT_EQ(groups.currentText(), "Wonderswan");
  EXPECT_EQ(Find<QLineEdit>("txtExtensions").text(), " ws wsc ");
  // The Emulators page's group combo grows too.
  EXPECT_EQ(Find<QComboBox>("cmbGroup").count(), 14);
  Click(Button("cGlCbEditGroup"));
  EXPECT_EQ(Find<QLineEdit>("txtExtensions").text(), " ws ");
  Click(Button("cGlCbEditGroup"));
  // Run 3 returned false, so the extensions from run 2 stay.
  EXPECT_EQ(window->Editor().Group(13).Extensions, " ws ");
  EXPECT_EQ(runs, 3);
  // The new group has an emulator list of its own number.
  Click(Button("cGlCbPageEmulators"));
  ChooseGroup(13);
  host.AnswerInput("Mednafen - Wonderswan");
  Click(Button("cGlCbNew"));
  // The new group at index 13 gets emulator list 13.
  EXPECT_EQ(window->Editor().Tables().emulatorLists[13].Emulators[0].Name, "Mednafen - Wonderswan");
  // Nothing reached the program's own groups.
  EXPECT_EQ(state.setup.groups.size(), 13u);
}

TEST_F(SetupWindowTest, DragsOnlyFromTheTitleCorner) {
  // QRect::contains includes its right and bottom edges, so x runs up to 140 and y up to 62, as
  // the four points show.
  EXPECT_TRUE(kSetupDragArea.contains(QPoint(12, 10)));
  EXPECT_TRUE(kSetupDragArea.contains(QPoint(140, 62)));
  EXPECT_FALSE(kSetupDragArea.contains(QPoint(141, 30)));
  EXPECT_FALSE(kSetupDragArea.contains(QPoint(60, 63)));
  frmSetup& setup = Open();
  EXPECT_EQ(setup.size(), QSize(640, 460));
}

}  // namespace
}  // namespace zd
