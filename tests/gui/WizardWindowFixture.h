#pragma once
// What the tests of both wizard windows start from: a seeded program folder, a host that
// answers with real message boxes and notes each one shown, an owner window, and the ways a
// user works the wizard: the next and back buttons, the controls by name, typing into a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "UnexpectedDialogGuard.h"
#include "widgets/cGlCb.h"

namespace zd::test {

template <typename Window>
class WizardWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSeededProgramFolder(state, home);
    host.SetMessageBoxObserver([this](QMessageBox& box) {
      shown.push_back(box.text().toStdString());
      shownIcons.push_back(box.icon());
    });
    owner.resize(300, 200);
    owner.show();
  }

  // Runs `open`, the wizard's entry point as its caller uses it; `drive` works the open window
  // with real events and must end it. Returns what `open` returned.
  bool Run(const std::function<bool()>& open, const std::function<void(Window&)>& drive) {
    WindowsExpected wizard(Window::staticMetaObject.className());
    bool driven = false;
    QTimer::singleShot(0, &owner, [&] {
      auto* wizard = qobject_cast<Window*>(QApplication::activeModalWidget());
      EXPECT_NE(wizard, nullptr);
      if (!wizard) return;
      driven = true;
      // The owner waits, disabled, while the wizard is open.
      EXPECT_TRUE(wizard->isModal());
      drive(*wizard);
      // A drive that failed half-way leaves no window waiting.
      if (wizard->isVisible()) wizard->reject();
    });
    const bool finished = open();
    EXPECT_TRUE(driven);
    return finished;
  }

  template <typename Widget>
  static Widget& Find(Window& wizard, const char* name) {
    auto* widget = wizard.template findChild<Widget*>(name);
    if (!widget) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }
  static void Next(Window& wizard) { Click(Find<cGlCb>(wizard, "cGlCbNext")); }
  static void Back(Window& wizard) { Click(Find<cGlCb>(wizard, "cGlCbBack")); }
  // Clicks into a text box, clears it and types `text` key by key. (The selection is made
  // directly: a box that takes digits only would keep Ctrl+A's letter out.)
  static void Type(QLineEdit& box, const QString& text) {
    Click(box);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
  }
  static void Type(Window& wizard, const char* box, const QString& text) {
    Type(Find<QLineEdit>(wizard, box), text);
  }

  // The application comes before the first widget.
  bool applicationMade = (GuiApp(), true);
  TempDir home;
  TestQtHost host;
  AppState state{host};
  QWidget owner;
  std::vector<std::string> shown;
  std::vector<QMessageBox::Icon> shownIcons;
};

}  // namespace zd::test
