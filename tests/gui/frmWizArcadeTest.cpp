// The arcade wizard driven as a user drives it: real clicks and key presses through its five
// pages, for a new entry and for a copy of one, through the entry point the main window calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
#include "TempDir.h"
#include "TestQtHost.h"
#include "WizardWindowFixture.h"
#include "arcade/frmWizArcade.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::Click;

void Shot(QWidget& widget, int page) {
  // Names the screenshot after the page index: page 2 gives "arcade-wizard-2".
  test::SaveScreenshot(widget, "arcade-wizard-" + std::to_string(page));
}

// The fixture supplies the owner window, state, host, the temporary home, the shown message texts,
// and the Next, Back, Type and Find helpers.
class frmWizArcadeTest : public test::WizardWindowFixture<frmWizArcade> {
 protected:
  // Runs the wizard on `record` the way the main window does.
  bool Run(ItemRecord& record, const std::function<void(frmWizArcade&)>& drive,
           const std::vector<std::string>& emulators = {}) {
    // RunArcadeWizard edits record in place; the tests compare record afterwards to see what the
    // wizard wrote or left alone.
    return WizardWindowFixture::Run(
        [&] { return RunArcadeWizard(owner, state, host, record, emulators); }, drive);
  }

  static int Page(frmWizArcade& wizard) {
    // The wizard's pages live in a QStackedWidget named "pages"; its index is compared with the
    // kArcadePage constants.
    return Find<QStackedWidget>(wizard, "pages").currentIndex();
  }

  static ItemRecord Entry() {
    // A filled-in entry for the copy tests; its icon path "n7" opens on built-in picture 7, as
    // AnN7EntryOpensOnBuiltInPicture7 shows.
    ItemRecord record;
    record.RomName = "Pac-Man";
    record.FileName = "pacman";
    record.IconPath = record.SmallIconPath = "n7";
    record.ArcadeEmu = "/games/Mame/mame";
    record.ArcadeParamOrder = "%rom%";
    record.ArcadeProfile = "/games/Profiles/Mame.htm";
    return record;
  }
};

TEST_F(frmWizArcadeTest, ANewEntryThroughAllFivePages) {
  const std::string large = home.File("galaga-large.png");
  // 40x40 is the size the wizard accepts for a large icon, while 41x40 is refused in a later test;
  // the pixel contents do not matter.
  QImage(40, 40, QImage::Format_ARGB32).save(QString::fromStdString(large));
  // A default record, so the wizard edits a new entry.
  ItemRecord record;
  const bool finished = Run(record, [&](frmWizArcade& wizard) {
    ASSERT_EQ(Page(wizard), kArcadePageWelcome);
    Shot(wizard, 0);
    // On the first page the Back button reads Cancel, and pressing it leaves the wizard.
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbBack").Caption(), "Cancel");
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbNext").Caption(), "Next >>");
    Next(wizard);

    ASSERT_EQ(Page(wizard), kArcadePageVisuals);
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbBack").Caption(), "<< Back");
    EXPECT_TRUE(Find<QRadioButton>(wizard, "optIconFile").isChecked());
    EXPECT_TRUE(Find<cGlCb>(wizard, "cGlCbSelectLargeIcon").isVisible());
    EXPECT_FALSE(Find<QScrollBar>(wizard, "vscrResources").isVisible());
    // The host hands this path to the next file dialog, so the click picks the file without a real
    // dialog.
    host.QueueDialogAnswer(large);
    Click(Find<cGlCb>(wizard, "cGlCbSelectLargeIcon"));
    EXPECT_FALSE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    Shot(wizard, 1);
    Next(wizard);

    ASSERT_EQ(Page(wizard), kArcadePageEmulator);
    // A new entry starts with this parameter order, and the finished record keeps it.
    EXPECT_EQ(Find<QLineEdit>(wizard, "txtParamOrder").text(), "%rompath%%rom% %params%");
    Type(Find<QLineEdit>(wizard, "txtIconCaption"), "Galaga");
    host.QueueDialogAnswer("/Games/MAME/Mame");
    Click(Find<cGlCb>(wizard, "cGlCbEmuSelect"));
    EXPECT_EQ(Find<QComboBox>(wizard, "cmbEmulatorPath").currentText(), "/Games/MAME/Mame");
    Type(Find<QLineEdit>(wizard, "txtRom"), "galaga");
    Shot(wizard, 2);
    Next(wizard);

    ASSERT_EQ(Page(wizard), kArcadePageProfile);
    // The profile drop-down is editable; the typed path goes into its line edit.
    Type(*Find<QComboBox>(wizard, "cmbProfile").lineEdit(), "/Games/Profiles/MAME.htm");
    Shot(wizard, 3);
    Next(wizard);

    ASSERT_EQ(Page(wizard), kArcadePageSummary);
    // On the last page Next reads Finish, and pressing it closes the wizard.
    EXPECT_EQ(Find<cGlCb>(wizard, "cGlCbNext").Caption(), "Finish");
    Shot(wizard, 4);
    const QString summary = Find<QPlainTextEdit>(wizard, "txtSummary").toPlainText();
    EXPECT_TRUE(summary.contains("Caption: Galaga")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Rom: galaga"));
    EXPECT_TRUE(summary.contains("Program: /Games/MAME/Mame"));
    Next(wizard);
    EXPECT_FALSE(wizard.isVisible());
  });
  ASSERT_TRUE(finished);
  // A finish with every field filled shows no message box.
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(record.RomName, "Galaga");
  EXPECT_EQ(record.FileName, "galaga");
  EXPECT_EQ(record.IconPath, large);
  // Picking a file for the large icon leaves the small icon path empty.
  EXPECT_EQ(record.SmallIconPath, "");
  EXPECT_EQ(record.ArcadeEmu, "/Games/MAME/Mame");
  EXPECT_EQ(record.ArcadeParamOrder, "%rompath%%rom% %params%");
  EXPECT_EQ(record.ArcadeProfile, "/Games/Profiles/MAME.htm");
}

TEST_F(frmWizArcadeTest, TheDropDownsOfferTheSetsEmulatorsAndTheProfiles) {
  const std::string profiles = state.appDir + "HtmlProfiles/";
  // Profiles under HtmlProfiles in the app folder fill the profile drop-down by full path, with
  // "aa ..." listed before "zz ...".
  test::WriteFile(profiles + "aa first arcade.htm", "<html></html>");
  test::WriteFile(profiles + "zz last arcade.htm", "<html></html>");
  // The list given to the entry point fills the emulator drop-down in this order.
  const std::vector<std::string> emulators = {"/opt/mame/mame", "/usr/games/fbneo"};
  ItemRecord record = Entry();
  // Picks the `choice`th line of a drop-down with the keyboard, as a user would.
  auto pick = [](QComboBox& list, int choice) {
    Click(*list.lineEdit());
    for (int step = 0; step < choice; ++step) QTest::keyClick(list.lineEdit(), Qt::Key_Down);
  };
  const bool finished = Run(
      record,
      [&](frmWizArcade& wizard) {
        Next(wizard);
        Next(wizard);
        auto& emulatorList = Find<QComboBox>(wizard, "cmbEmulatorPath");
        // The entry's own emulator stays in the field until another is picked.
        EXPECT_EQ(emulatorList.currentText(), "/games/Mame/mame");
        // Only the two given emulators are items; the entry's own path sits in the edit field
        // without being listed.
        ASSERT_EQ(emulatorList.count(), 2);
        EXPECT_EQ(emulatorList.itemText(0), "/opt/mame/mame");
        EXPECT_EQ(emulatorList.itemText(1), "/usr/games/fbneo");
        pick(emulatorList, 1);
        EXPECT_EQ(emulatorList.currentText(), "/usr/games/fbneo");
        Next(wizard);
        auto& profileList = Find<QComboBox>(wizard, "cmbProfile");
        EXPECT_EQ(profileList.currentText(), "/games/Profiles/Mame.htm");
        const int last =
            profileList.findText(QString::fromStdString(profiles + "zz last arcade.htm"));
        // The "aa" profile holds index 0, so the "zz" one must come after it.
        ASSERT_GT(last, 0);
        EXPECT_EQ(profileList.findText(QString::fromStdString(profiles + "aa first arcade.htm")),
                  0);
        pick(profileList, last);
        Next(wizard);
        // One Next to the summary, one more to finish.
        Next(wizard);
      },
      emulators);
  ASSERT_TRUE(finished);
  EXPECT_EQ(record.ArcadeEmu, "/usr/games/fbneo");
  EXPECT_EQ(record.ArcadeProfile, profiles + "zz last arcade.htm");
}

TEST_F(frmWizArcadeTest, AnN7EntryOpensOnBuiltInPicture7) {
  ItemRecord record = Entry();
  Run(record, [&](frmWizArcade& wizard) {
    Next(wizard);
    EXPECT_TRUE(Find<QRadioButton>(wizard, "optIconResource").isChecked());
    QScrollBar& bar = Find<QScrollBar>(wizard, "vscrResources");
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.value(), 7);
    // The number label pads the picture number with a leading space: 7 shows as " 7".
    EXPECT_EQ(Find<QLabel>(wizard, "lblResNum").text(), " 7");
    EXPECT_FALSE(Find<cGlCb>(wizard, "cGlCbSelectLargeIcon").isVisible());
    EXPECT_FALSE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    EXPECT_FALSE(Find<QLabel>(wizard, "imgSmallIcon").pixmap().isNull());
    // The scroll bar moves both pictures on.
    bar.setFocus();
    // Down raises the scroll bar's value by one step, 7 to 8, and the label follows.
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(Find<QLabel>(wizard, "lblResNum").text(), " 8");
    Next(wizard);
    Next(wizard);
    Next(wizard);
    Next(wizard);
  });
  // A built-in picture sets both icon paths to "n" plus its number, so 8 gives "n8".
  EXPECT_EQ(record.IconPath, "n8");
  EXPECT_EQ(record.SmallIconPath, "n8");
  // The rom field was not edited, so the file name stays as it was.
  EXPECT_EQ(record.FileName, "pacman");
}

TEST_F(frmWizArcadeTest, CancelAndBackOnTheFirstPageChangeNothing) {
  for (bool walkBack : {false, true}) {
    // Cancel at once, or walk two pages forward, type, and walk back before cancelling.
    SCOPED_TRACE(walkBack ? "back to page 0, then Cancel" : "Cancel at once");
    ItemRecord record = Entry();
    const bool finished = Run(record, [&](frmWizArcade& wizard) {
      if (walkBack) {
        Next(wizard);
        Next(wizard);
        // The typed caption must be discarded: the record still equals Entry() afterwards.
        Type(Find<QLineEdit>(wizard, "txtIconCaption"), "Changed");
        Back(wizard);
        Back(wizard);
      }
      ASSERT_EQ(Page(wizard), kArcadePageWelcome);
      // On the welcome page Back is Cancel and closes the wizard.
      Back(wizard);
      EXPECT_FALSE(wizard.isVisible());
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(record, Entry());
  }
}

TEST_F(frmWizArcadeTest, AWrongSizedPictureIsRefusedAndTheOldOneStays) {
  const std::string wide = home.File("wide.png");
  // One pixel too wide for the 40x40 rule.
  QImage(41, 40, QImage::Format_ARGB32).save(QString::fromStdString(wide));
  ItemRecord record = Entry();
  // Empty icon paths, so after the refusal the large picture stays empty.
  record.IconPath = record.SmallIconPath = "";
  Run(record, [&](frmWizArcade& wizard) {
    Next(wizard);
    host.QueueDialogAnswer(wide);
    // Answers OK to the refusal message box that the pick raises.
    host.QueueAnswer(kIdOk);
    Click(Find<cGlCb>(wizard, "cGlCbSelectLargeIcon"));
    EXPECT_TRUE(Find<QLabel>(wizard, "imgLargeIcon").pixmap().isNull());
    // The first Back returns to the welcome page; the second cancels.
    Back(wizard);
    Back(wizard);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"Sorry, the large icon image has to have dimensions "
                                             "of 40x40.\n\nI'll revert to the old one."}));
}

TEST_F(frmWizArcadeTest, FinishWithAnEmptyRomStaysAndSaysSo) {
  ItemRecord record = Entry();
  const bool finished = Run(record, [&](frmWizArcade& wizard) {
    Next(wizard);
    Next(wizard);
    // Empties the rom field so Finish has to refuse.
    Type(Find<QLineEdit>(wizard, "txtRom"), "");
    Next(wizard);
    Next(wizard);
    // Answers OK to the warning that Finish raises on the summary page.
    host.QueueAnswer(kIdOk);
    Next(wizard);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(Page(wizard), kArcadePageSummary);
    // The Finish button will not close the wizard here, so the test closes it with reject().
    wizard.reject();
  });
  EXPECT_FALSE(finished);
  // The message box shows the text's line breaks as its own.
  EXPECT_EQ(shown, std::vector<std::string>{
                       QString(kTextArcadeRomNeeded).replace("\r\n", "\n").toStdString()});
  // The refused finish leaves the record untouched.
  EXPECT_EQ(record, Entry());
}

}  // namespace
}  // namespace zd
