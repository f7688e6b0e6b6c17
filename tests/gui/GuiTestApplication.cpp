/*
 * Makes the test program's QApplication on demand and sends synthetic mouse and key events
 * straight to widgets. A gtest global environment, registered during static initialization, calls
 * EnsureApplication before any test runs.
 */
#include "GuiTestApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace zd::test {

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsureApplication(); }
};

// A namespace-scope initializer registers the environment without any call from main; gtest owns
// it afterwards.
[[maybe_unused]] auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void EnsureApplication() {
  if (QApplication::instance()) return;
  // Static, because QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "zephyrdeck";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, modifiers);
  QApplication::sendEvent(&widget, &event);
}

void SendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat, const QString& text) {
  QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
  QApplication::sendEvent(&widget, &event);
}

}  // namespace zd::test
