// The group wizard driven as a user drives it: real clicks and key presses through every panel,
// from a new record and from a copy of a group, through the entry point the setup dialog calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "ShippedSkins.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "WizardWindowFixture.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"
#include "setup/frmWizEmuGroup.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modWizardLayout.h"

namespace zd {
namespace {

using test::Click;
using test::WriteFile;

// Drives the group wizard through the shared window fixture, with the panels in a QStackedWidget
// named "panels".
class frmWizEmuGroupTest : public test::WizardWindowFixture<frmWizEmuGroup> {
 protected:
  // Runs the wizard on `record` the way the setup dialog does.
  bool Run(EmuGroup& record, const std::function<void(frmWizEmuGroup&)>& drive) {
    // RunGroupWizard edits record in place; the tests compare it afterwards.
    return WizardWindowFixture::Run([&] { return RunGroupWizard(owner, state, host, record); },
                                    drive);
  }

  static int Panel(frmWizEmuGroup& wizard) {
    return Find<QStackedWidget>(wizard, "panels").currentIndex();
  }
};

TEST_F(frmWizEmuGroupTest, NewGroupThroughEveryPanelToDone) {
  const std::string large = home.File("lynx-large.png");
  // 40x40 is accepted, while 32x32 is refused in a later test.
  QImage(40, 40, QImage::Format_ARGB32).save(QString::fromStdString(large));
  EmuGroup record;
  const bool finished = Run(record, [&](frmWizEmuGroup& wizard) {
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(Panel(wizard), kWizardPanelWelcome);
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbNext").Caption(), "Next >>");
    Next(wizard);

    ASSERT_EQ(Panel(wizard), kWizardPanelNames);
    // Type(wizard, name, text) fills the field with that object name.
    Type(wizard, "txtLongName", "Atari Lynx");
    Type(wizard, "txtShortName", "lynx");
    Next(wizard);

    ASSERT_EQ(Panel(wizard), kWizardPanelExtensions);
    QLineEdit& extension = Find<QLineEdit>(wizard, "txtExtension");
    // The extensions panel gives its box focus on arrival, so typing goes straight into it.
    EXPECT_EQ(wizard.focusWidget(), &extension);
    QTest::keyClicks(&extension, "*.lnx");
    // Add drops the "*." and stores "lnx", the first list item.
    Click(Find<cGlCb>(wizard, "cGlCbAdd"));
    // The box is cleared after each add.
    EXPECT_TRUE(extension.text().isEmpty());
    // Enter in the box adds too, every word; the dialog stays open.
    QTest::keyClicks(&extension, ".LYX o");
    QTest::keyClick(&extension, Qt::Key_Return);
    EXPECT_TRUE(wizard.isVisible());
    QListWidget& list = Find<QListWidget>(wizard, "lstExtensions");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), "LYX");
    // "o" was a slip: select it and remove it.
    list.setCurrentRow(2);
    Click(Find<cGlCb>(wizard, "cGlCbRemove"));
    EXPECT_EQ(list.count(), 2);
    Next(wizard);

    ASSERT_EQ(Panel(wizard), kWizardPanelIcons);
    EXPECT_TRUE(Find<QRadioButton>(wizard, "optFromFile").isChecked());
    EXPECT_TRUE(Find<cGlCb>(wizard, "cGlCbPickLarge").isVisible());
    EXPECT_FALSE(Find<QScrollBar>(wizard, "vscrResource").isVisible());
    host.QueueDialogAnswer(large);
    Click(Find<cGlCb>(wizard, "cGlCbPickLarge"));
    EXPECT_FALSE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    // The small one from the built-in pictures instead: the resource controls replace Pick.
    Click(Find<QRadioButton>(wizard, "optFromResource"));
    EXPECT_FALSE(Find<cGlCb>(wizard, "cGlCbPickLarge").isVisible());
    QScrollBar& resource = Find<QScrollBar>(wizard, "vscrResource");
    EXPECT_TRUE(resource.isVisible());
    // Ten Down presses end on 11, so the built-in pictures start at 1.
    for (int step = 0; step < 10; ++step) QTest::keyClick(&resource, Qt::Key_Down);
    EXPECT_EQ(resource.value(), 11);
    EXPECT_EQ(Find<QLabel>(wizard, "lblResourceNumber").text(), " 11");
    // Both pictures now come from the built-in set, including the large one first picked from a
    // file; the record ends with "n11" for both.
    EXPECT_FALSE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    EXPECT_FALSE(Find<QLabel>(wizard, "imgSmallIcon").pixmap().isNull());
    Next(wizard);

    ASSERT_EQ(Panel(wizard), kWizardPanelRomName);
    QCheckBox& readName = Find<QCheckBox>(wizard, "chkReadName");
    EXPECT_FALSE(readName.isChecked());
    // The offset box stays hidden until Read name is ticked.
    EXPECT_FALSE(Find<QLineEdit>(wizard, "txtOffset").isVisible());
    Click(readName);
    EXPECT_TRUE(Find<QLineEdit>(wizard, "txtOffset").isVisible());
    EXPECT_TRUE(Find<cGlCb>(wizard, "cGlCbTest").isVisible());
    // Only digits reach the boxes.
    Type(wizard, "txtOffset", "1x0");
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtOffset").text(), "10");
    Type(wizard, "txtLength", "32");
    // Ticks the alpha test option, which the finished record shows as AlphaTest true.
    Click(Find<QCheckBox>(wizard, "chkAlphaTest"));
    Next(wizard);

    ASSERT_EQ(Panel(wizard), kWizardPanelSummary);
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbNext").Caption(), "Done");
    const QString summary = Find<QPlainTextEdit>(wizard, "txtSummary").toPlainText();
    // The summary indents each line by six spaces.
    EXPECT_TRUE(summary.contains("      Group Name: Atari Lynx\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("      lnx LYX\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("      Large Icon: n11\n")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("      Offset: 10\n      Length: 32\n")) << summary.toStdString();
    Next(wizard);
    EXPECT_FALSE(wizard.isVisible());
  });
  ASSERT_TRUE(finished);
  EXPECT_EQ(record.Name, "Atari Lynx");
  EXPECT_EQ(record.ShortName, "lynx");
  // Extensions are stored space-separated with a leading and a trailing space.
  EXPECT_EQ(record.Extensions, " lnx LYX ");
  // Finishing leaves Displayed true, as the edit test expects as well.
  EXPECT_TRUE(record.Displayed);
  EXPECT_EQ(record.LargeIconPath, "n11");
  EXPECT_EQ(record.SmallIconPath, "n11");
  EXPECT_EQ(record.NameOffset, 10);
  EXPECT_EQ(record.NameLength, 32);
  EXPECT_TRUE(record.AlphaTest);
  EXPECT_TRUE(shown.empty());
}

TEST_F(frmWizEmuGroupTest, EditTestsTheGameboyNameAndKeepsWhatWasNotChanged) {
  const std::string rom = home.File("quest.gb");
  // The group reads the name at offset 308 (0x134), where the title starts in a Game Boy header,
  // for 15 bytes.
  WriteFile(rom, BuildGameBoyImage("ZEPHYR QUEST"));
  EmuGroup record = BuiltInGroup(kGroupGameboy);
  // A changed icon index, which the finished record must keep.
  record.IconIndex = 10;
  const bool finished = Run(record, [&](frmWizEmuGroup& wizard) {
    Next(wizard);
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtLongName").text(), "Nintendo Gameboy");
    Type(wizard, "txtLongName", "Game Boy");
    Next(wizard);
    QListWidget& extensions = Find<QListWidget>(wizard, "lstExtensions");
    ASSERT_GE(extensions.count(), 1);
    EXPECT_EQ(extensions.item(0)->text(), "gb");
    Next(wizard);
    // Its small picture "n10" opens the resource choice at 10.
    EXPECT_TRUE(Find<QRadioButton>(wizard, "optFromResource").isChecked());
    EXPECT_EQ(Find<QScrollBar>(wizard, "vscrResource").value(), 10);
    Next(wizard);
    EXPECT_TRUE(Find<QCheckBox>(wizard, "chkReadName").isChecked());
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtOffset").text(), "308");
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtLength").text(), "15");
    // The first Test asks for a file through the dialog, then shows the name read; OK closes that
    // box.
    host.QueueDialogAnswer(rom);
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbTest"));
    // Again: the same rom is offered first.
    host.QueueAnswer(kIdYes);
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbTest"));
    // Back and forth keeps what was typed.
    Back(wizard);
    Back(wizard);
    Back(wizard);
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtLongName").text(), "Game Boy");
    // One Next for each panel from names to summary; the last press is Done on the summary.
    for (int panel = kWizardPanelNames; panel <= kWizardPanelSummary; ++panel) Next(wizard);
  });
  ASSERT_TRUE(finished);
  EXPECT_EQ(shown, (std::vector<std::string>{"Romname read was:\n\nZEPHYR QUEST",
                                             "Use the same file as last time?",
                                             "Romname read was:\n\nZEPHYR QUEST"}));
  // The result box is informational and the reuse question is a question.
  EXPECT_EQ(shownIcons[0], QMessageBox::Information);
  EXPECT_EQ(shownIcons[1], QMessageBox::Question);
  // Only the name, the icon index and Displayed differ from the built-in group.
  EmuGroup expected = BuiltInGroup(kGroupGameboy);
  expected.Name = "Game Boy";
  expected.IconIndex = 10;
  expected.Displayed = true;
  EXPECT_EQ(record, expected);
}

TEST_F(frmWizEmuGroupTest, BackOnTheWelcomePanelAndEscLeaveTheRecordAsItWas) {
  const EmuGroup snes = BuiltInGroup(kGroupSnes);
  struct Case {
    const char* what;
    std::function<void(frmWizEmuGroup&)> leave;
  } cases[] = {
      {"<< Back on the welcome panel", [](frmWizEmuGroup& wizard) { Back(wizard); }},
      {"Esc on the names panel",
       [](frmWizEmuGroup& wizard) {
         Next(wizard);
         Type(wizard, "txtLongName", "Changed");
         // Esc in the line edit closes the dialog without saving.
         QTest::keyClick(&Find<QLineEdit>(wizard, "txtLongName"), Qt::Key_Escape);
       }},
      {"back to the welcome panel and once more",
       [](frmWizEmuGroup& wizard) {
         Next(wizard);
         Next(wizard);
         Back(wizard);
         Back(wizard);
         EXPECT_EQ(Panel(wizard), kWizardPanelWelcome);
         Back(wizard);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmuGroup record = snes;
    // Read inside drive, while the wizard still exists.
    bool closed = false;
    const bool finished = Run(record, [&](frmWizEmuGroup& wizard) {
      c.leave(wizard);
      closed = !wizard.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(finished);
    EXPECT_EQ(record, snes);
  }
}

TEST_F(frmWizEmuGroupTest, RefusalsAreShownAndChangeNothing) {
  const std::string square = home.File("square32.png");
  QImage(32, 32, QImage::Format_ARGB32).save(QString::fromStdString(square));
  EmuGroup record;
  Run(record, [&](frmWizEmuGroup& wizard) {
    Next(wizard);
    Next(wizard);
    // OK to "Nothing to remove!", raised because the list is empty.
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbRemove"));
    Next(wizard);
    host.QueueDialogAnswer(square);
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbPickLarge"));
    EXPECT_TRUE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    Next(wizard);
    Click(Find<QCheckBox>(wizard, "chkReadName"));
    // An empty offset makes Test refuse with the numbers message.
    Type(wizard, "txtOffset", "");
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbTest"));
    // 4294967296 is 2^32, above the 2147483647 the message states, so Next refuses and the wizard
    // stays on the rom-name panel.
    Type(wizard, "txtOffset", "4294967296");
    host.QueueAnswer(kIdOk);
    Next(wizard);
    EXPECT_EQ(Panel(wizard), kWizardPanelRomName);
    Back(wizard);
  });
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "Nothing to remove!",
                "Sorry, the large icon image has to have dimensions of 40x40.\n\nI'll revert "
                "to the old one.",
                "Sorry, you have to enter numbers into the Offset and Name Length fields.",
                "Sorry, the Offset and Name Length fields take numbers up to 2147483647."}));
  // All four refusals are warnings.
  for (QMessageBox::Icon icon : shownIcons) EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(frmWizEmuGroupTest, TheSkinsPictureOrInLowMemoryTheDrawnOne) {
  QImage skinPicture;
  // The skin must provide a picture for this window; without it the comparison below means
  // nothing.
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state, "frmWizEmuGroup", &skinPicture));
  for (bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory ? "low memory" : "skin");
    // In low memory the wizard draws its own background instead of the skin's picture.
    state.lowMemory = lowMemory;
    frmWizEmuGroup wizard(state, host, EmuGroup{}, &owner);
    EXPECT_EQ(wizard.size(), kWizardSize);
    // The background equals the skin picture exactly when not in low memory.
    EXPECT_EQ(wizard.Background() == skinPicture, !lowMemory);
    wizard.show();
    QApplication::processEvents();
    const QImage shown = wizard.grab().toImage();
    // The panel's heading reads on either picture.
    EXPECT_GT(test::BandContrast(shown, kWizardPanelWell.adjusted(16, 14, -16, -250), 9), 0.45);
    if (lowMemory) test::SaveScreenshot(shown, "lowmemory-wizard-welcome");
  }
}

// The program's host with the sounds and the busy pointer written down.
class RecordingHost : public test::TestQtHost {
 public:
  // Each override appends a line to calls, so the test can check their order.
  void PlaySoundEvent(int event) override { calls.push_back("sound " + std::to_string(event)); }
  void SetBusy(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
  std::vector<std::string> calls;
};

TEST_F(frmWizEmuGroupTest, OpeningPlaysShowWindowUnderTheBusyPointer) {
  RecordingHost recorder;
  frmWizEmuGroup wizard(state, recorder, EmuGroup{}, &owner);
  // Construction alone, without show(), records the busy pointer, sound event 2 and the normal
  // pointer, in that order.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"busy", "sound 2", "normal"}));
}

}  // namespace
}  // namespace zd
