/*
 * Drives the sound scheme window, which edits a copy of the engine's event sounds and saves them
 * to the skin folder on OK. The fixture makes a skin folder and a Sounds folder holding three wave
 * files plus a hidden wave and a text file. WriteSkinScheme writes a scheme and loads it into the
 * engine before each window is built. Tests select tree nodes, pick files from the combo or the
 * file dialog, then check the controls, the editor's events, the saved file and the engine's
 * loaded sounds.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>
#include <filesystem>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "sound/frmSoundScheme.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::ReadFile;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

class SoundSchemeWindowTest : public ::testing::Test {
 protected:
  // engine is built from state, so host, state and engine must stay in this declaration order.
  SoundSchemeWindowTest() : state(host), engine(state) {
    test::GuiApp();
    state.appDir = dir.Folder();
    state.SkinFolder = dir.Folder() + "Skin/";
    sounds = dir.Folder() + "Sounds/";
    std::filesystem::create_directories(state.SkinFolder);
    std::filesystem::create_directories(sounds);
    // The list test expects only beep, Click and start. The hidden file and the text file are left
    // out, the upper-case .WAV is kept, and ordering ignores case, since plain ASCII order would
    // put Click first.
    for (const char* name : {"start.wav", "Click.WAV", "beep.wav", ".hidden.wav", "notes.txt"})
      WriteFile(sounds + name, test::ConstantWav(1000, 0.05));
  }

  // A scheme in the skin folder: event 0 in the Sounds folder, a spare event 12.
  void WriteSkinScheme() {
    // Records left unset keep their default EventSound.
    std::vector<EventSound> events(kSoundSchemeRecords);
    events[kSoundEventStartup] = {sounds + "start.wav", false, ""};
    events[kSoundEventError] = {"/gone/error.wav", false, ""};
    // Event 12 lies past the named events, so only a save that keeps spare records can preserve
    // it.
    events[12] = {"/spare/twelve.wav", true, "reserved"};
    WriteSoundSchemeFile(state.SkinFolder + kSoundSchemeFileName, events);
    engine.LoadSoundScheme();
  }

  template <typename Widget>
  Widget* Find(frmSoundScheme& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void SelectEvent(frmSoundScheme& window, int event) {
    auto* tree = Find<QTreeWidget>(window, "tvwSounds");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // A negative event selects the root; otherwise the child at that index is taken, so the tree's
    // children follow event numbers.
    tree->setCurrentItem(event < 0 ? root : root->child(event));
  }

  void ChooseFromList(frmSoundScheme& window, const QString& name) {
    auto* list = Find<QComboBox>(window, "cmbFilename");
    int index = list->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted here for the window to react as to a pick.
    emit list->activated(index);
  }

  TempDir dir;
  ScriptedHost host;
  AppState state;
  SoundEngine engine;
  std::string sounds;
};

TEST_F(SoundSchemeWindowTest, OpensWithTheTreeAndTheStartupSoundsFolder) {
  WriteSkinScheme();
  frmSoundScheme window(state, engine);
  // Building the window plays the show-window sound.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
  auto* tree = Find<QTreeWidget>(window, "tvwSounds");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Sound events");
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(tree->currentItem(), root);
  QStringList names;
  for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
  EXPECT_EQ(names, QStringList({"Startup", "Shutdown", "Show window", "Click listitem",
                                "Start folder read", "Complete folder read", "Save settings",
                                "Error", "Launch", "Debug"}));
  auto* list = Find<QComboBox>(window, "cmbFilename");
  QStringList files;
  for (int i = 0; i < list->count(); ++i) files << list->itemText(i);
  EXPECT_EQ(files, QStringList({"beep.wav", "Click.WAV", "start.wav"}));
}

TEST_F(SoundSchemeWindowTest, TheRootNodeDisablesTheEventControls) {
  WriteSkinScheme();
  frmSoundScheme window(state, engine);
  auto* list = Find<QComboBox>(window, "cmbFilename");
  auto* select = Find<cGlCb>(window, "cGlCbSelect");
  auto* play = Find<cGlCb>(window, "cGlCbSoundTest");
  struct Case {
    int event;
    bool enabled;
    std::string shown;
  } cases[] = {
      {kNoEventSelected, false, ""},
      {kSoundEventStartup, true, sounds + "start.wav"},
      {kSoundEventError, true, "/gone/error.wav"},
      {kNoEventSelected, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    SelectEvent(window, c.event);
    EXPECT_EQ(list->isEnabled(), c.enabled);
    EXPECT_EQ(select->isEnabled(), c.enabled);
    EXPECT_EQ(play->isEnabled(), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(list->currentText().toStdString(), c.shown);
    }
  }
}

TEST_F(SoundSchemeWindowTest, CancelChangesNothing) {
  WriteSkinScheme();
  const std::string before = ReadFile(state.SkinFolder + kSoundSchemeFileName);
  // The engine's sounds are copied before the window opens, to show that Cancel leaves them as
  // they were.
  const std::vector<EventSound> inUse = *engine.EventSounds();
  frmSoundScheme window(state, engine);
  window.show();
  SelectEvent(window, kSoundEventClickListItem);
  ChooseFromList(window, "Click.WAV");
  // The editor stores the full path, joining the listed folder and the chosen name.
  EXPECT_EQ(window.Editor().Events()[kSoundEventClickListItem].soundPath, sounds + "Click.WAV");
  test::Click(*Find<cGlCb>(window, "cGlCbCancel"));
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ReadFile(state.SkinFolder + kSoundSchemeFileName), before);
  EXPECT_EQ(*engine.EventSounds(), inUse);
  // Cancel plays no save sound.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
}

TEST_F(SoundSchemeWindowTest, OkSavesLoadsAndKeepsTheSpareEvents) {
  WriteSkinScheme();
  frmSoundScheme window(state, engine);
  window.show();
  SelectEvent(window, kSoundEventLaunch);
  ChooseFromList(window, "beep.wav");
  test::Click(*Find<cGlCb>(window, "cGlCbOK"));
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(host.soundEvents, (std::vector<int>{kSoundEventShowWindow, kSoundEventSaveSettings}));

  SoundSchemeContents saved = ReadSoundSchemeFile(state.SkinFolder + kSoundSchemeFileName);
  ASSERT_TRUE(saved.headerMatches);
  EXPECT_EQ(saved.events[kSoundEventLaunch].soundPath, sounds + "beep.wav");
  // The spare record keeps its path, flag and text through the save.
  EXPECT_EQ(saved.events[12], (EventSound{"/spare/twelve.wav", true, "reserved"}));
  EXPECT_EQ(engine.EventSounds()->at(kSoundEventLaunch).soundPath, sounds + "beep.wav");
}

TEST_F(SoundSchemeWindowTest, OkWithoutALoadedSchemeWritesTheTenNamedEvents) {
  // No scheme file exists in the skin folder yet, so nothing loads.
  engine.LoadSoundScheme();
  ASSERT_FALSE(engine.SoundSchemeLoaded());
  frmSoundScheme window(state, engine);
  SelectEvent(window, kSoundEventDebug);
  host.AnswerDialog(sounds + "beep.wav");
  test::Click(*Find<cGlCb>(window, "cGlCbSelect"));
  test::Click(*Find<cGlCb>(window, "cGlCbOK"));
  std::string bytes = ReadFile(state.SkinFolder + kSoundSchemeFileName);
  EXPECT_EQ(bytes.substr(80, 2), std::string("9\0", 2));
  ASSERT_TRUE(engine.SoundSchemeLoaded());
  const std::vector<EventSound>& loaded = *engine.EventSounds();
  ASSERT_EQ(loaded.size(), static_cast<size_t>(kSoundSchemeRecords));
  EXPECT_EQ(loaded[kSoundEventDebug].soundPath, sounds + "beep.wav");
  // Every record past the named ones is written empty.
  for (int event = kNamedSoundEvents; event < kSoundSchemeRecords; ++event)
    EXPECT_EQ(loaded[event], EventSound{}) << event;
}

TEST_F(SoundSchemeWindowTest, PickingAFileElsewhereSwitchesTheListToItsFolder) {
  WriteSkinScheme();
  const std::string other = dir.Folder() + "Other/";
  std::filesystem::create_directories(other);
  WriteFile(other + "far.wav", test::ConstantWav(1000, 0.05));
  WriteFile(other + "away.wav", test::ConstantWav(1000, 0.05));
  frmSoundScheme window(state, engine);
  SelectEvent(window, kSoundEventShutdown);
  host.AnswerDialog(other + "far.wav");
  test::Click(*Find<cGlCb>(window, "cGlCbSelect"));

  ASSERT_EQ(host.dialogRequests.size(), 1u);
  EXPECT_EQ(host.dialogRequests[0].title, "Select wave file");
  EXPECT_EQ(host.dialogRequests[0].filter, "Waveaudio files (*.wav)|*.wav|All files (*.*)|*.*|");
  // The file dialog opens in the Sounds folder, where the current list comes from.
  EXPECT_EQ(host.dialogRequests[0].initialFolder, sounds);
  auto* list = Find<QComboBox>(window, "cmbFilename");
  QStringList files;
  for (int i = 0; i < list->count(); ++i) files << list->itemText(i);
  // After the pick the list holds the other folder's wave files, sorted.
  EXPECT_EQ(files, QStringList({"away.wav", "far.wav"}));
  EXPECT_EQ(list->currentText().toStdString(), other + "far.wav");
  EXPECT_EQ(window.Editor().Events()[kSoundEventShutdown].soundPath, other + "far.wav");
}

TEST_F(SoundSchemeWindowTest, AFailedSaveIsReportedAndTheWindowStaysOpen) {
  WriteSkinScheme();
  // The skin folder is moved after loading to a folder that does not exist, so saving on OK fails.
  state.SkinFolder = dir.Folder() + "NoSuchSkin/";
  frmSoundScheme window(state, engine);
  window.show();
  test::Click(*Find<cGlCb>(window, "cGlCbOK"));
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The report names the handler in which the save failed.
  EXPECT_NE(messages[0].text.find("Function: frmSoundScheme.cGlCbOK_Click"), std::string::npos);
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace zd
