#pragma once
// For the start-up benchmark: with ZD_ANNOUNCE_FIRST_PAINT set, the program writes
// "painted" on standard output once the window named `windowName` has painted for the first
// time, so that a benchmark can time a start from outside. A bare Qt program uses the same
// announcer, so both are timed alike.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace zd {

inline constexpr const char* kAnnounceFirstPaintVariable = "ZD_ANNOUNCE_FIRST_PAINT";

class FirstPaintAnnouncer : public QObject {
 public:
  explicit FirstPaintAnnouncer(QString windowName, QObject* parent = nullptr)
      : QObject(parent), windowName_(std::move(windowName)) {}

  // Installs an announcer on the application when the variable asks for one.
  static void InstallWhenAsked(const QString& windowName) {
    if (!std::getenv(kAnnounceFirstPaintVariable)) return;
    qApp->installEventFilter(new FirstPaintAnnouncer(windowName, qApp));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_ || event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window()->objectName() != windowName_) return false;
    done_ = true;
    // Told once the paint that is under way has ended.
    QTimer::singleShot(0, [] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    });
    return false;
  }

 private:
  QString windowName_;
  bool done_ = false;
};

}  // namespace zd
