#pragma once
// For the start-up benchmark: with ZD_ANNOUNCE_FIRST_PAINT set, the front end also writes
// "rows shown" once the rom list has painted its first rows, and "list usable" once it has
// painted with every row of its folder read and sorted, so that a benchmark can time from
// outside how soon a large folder can be looked at and worked with.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/FirstPaintAnnouncer.h"
#include "browser/clsRomListView.h"

namespace zd {

class ListShownAnnouncer : public QObject {
 public:
  static void InstallWhenAsked() {
    if (!std::getenv(kAnnounceFirstPaintVariable)) return;
    qApp->installEventFilter(new ListShownAnnouncer(qApp));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (usable_ || event->type() != QEvent::Paint) return false;
    const clsRomListView* list = nullptr;
    for (QObject* object = watched; object && !list; object = object->parent())
      list = qobject_cast<const clsRomListView*>(object);
    if (!list || list->ItemCount() == 0) return false;
    if (!rowsShown_) Announce("rows shown\n");
    rowsShown_ = true;
    if (!list->Reading()) Announce("list usable\n");
    usable_ = !list->Reading();
    return false;
  }

 private:
  using QObject::QObject;
  // Told once the paint that is under way has ended.
  static void Announce(const char* line) {
    QTimer::singleShot(0, [line] {
      std::fputs(line, stdout);
      std::fflush(stdout);
    });
  }

  bool rowsShown_ = false;
  bool usable_ = false;
};

}  // namespace zd
