// The program's question boxes and its folder picker, opened from the main window, wear the
// skin's colours in every shipped skin, so that a dark skin does not open light dialogs. With
// ZD_SCREENSHOT_DIR set, each dialog is saved there as a picture.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {
namespace {

using test::SkinRow;
using test::WaitFor;

// The colours a dialog shows, read from its widget while it is open.
struct DialogColours {
  QColor window, text, base, button;
};

// Lets the folder picker open: the test looks at it and closes it itself.
class ExpectsFolderPickers : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) test::ExpectDialog(*dialog);
    return QObject::eventFilter(watched, event);
  }
};

DialogColours ColoursOf(const QWidget& dialog) {
  const QPalette& colours = dialog.palette();
  return {colours.color(QPalette::Window), colours.color(QPalette::WindowText),
          colours.color(QPalette::Base), colours.color(QPalette::Button)};
}

class SkinnedDialogsTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  // Closing a main window larger than the offscreen screen shows the picture first.
  test::WindowsExpected egg_{"zd::frmResEgg"};
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return window->isActiveWindow(); }));
    window->lvwRoms()->CurrentView()->setFocus();
  }
  void TearDown() override { CloseWindow(); }

  // The dialog shows the skin's dialog colours, and in a dark skin light text on a dark ground.
  void ExpectSkinColours(const DialogColours& shown) {
    const QPalette& skin = window->Skin().DialogPalette();
    EXPECT_EQ(shown.window, skin.color(QPalette::Window));
    EXPECT_EQ(shown.text, skin.color(QPalette::WindowText));
    EXPECT_EQ(shown.base, skin.color(QPalette::Base));
    EXPECT_EQ(shown.button, skin.color(QPalette::Button));
    const bool light = GetParam().light;
    EXPECT_EQ(shown.window.lightnessF() > 0.5, light) << shown.window.name().toStdString();
    EXPECT_EQ(shown.base.lightnessF() > 0.5, light) << shown.base.name().toStdString();
    EXPECT_EQ(shown.text.lightnessF() > 0.5, !light) << shown.text.name().toStdString();
  }
};

TEST_P(SkinnedDialogsTest, TheExitQuestionWearsTheSkin) {
  std::optional<DialogColours> shown;
  QImage picture;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    // Read once the box is open; the host presses the answer right after.
    QTimer::singleShot(0, &box, [&shown, &picture, box = QPointer<QMessageBox>(&box)] {
      if (!box || !box->isVisible()) return;
      shown = ColoursOf(*box);
      picture = box->grab().toImage();
    });
  });
  host_.QueueAnswer(kIdNo);
  QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
  ASSERT_TRUE(shown.has_value()) << "the exit question was not seen open";
  EXPECT_FALSE(state_.shuttingDown);
  ExpectSkinColours(*shown);
  test::KeepPicture(picture, GetParam(), "question", 4);
}

TEST_P(SkinnedDialogsTest, TheFolderPickerOfCtrlLWearsTheSkin) {
  host_.realFolderDialogs = true;
  ExpectsFolderPickers expects;
  qApp->installEventFilter(&expects);
  std::optional<DialogColours> shown;
  QImage picture;
  // Once the picker is open and laid out, it is looked at and closed with Esc.
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      if (!shown) {
        shown = ColoursOf(*dialog);
        picture = dialog->grab().toImage();
      }
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
  });
  watch.start();
  QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
  watch.stop();
  ASSERT_EQ(host_.folderDialogStarts.size(), 1u);
  ASSERT_TRUE(shown.has_value()) << "the folder picker was not seen open";
  ExpectSkinColours(*shown);
  test::KeepPicture(picture, GetParam(), "folder-picker");
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedDialogsTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
