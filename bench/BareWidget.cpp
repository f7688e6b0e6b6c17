// The baseline of the start-up benchmark: a bare Qt widget program, a window of the main
// window's size named like it, started and timed the same way as the front end.
#include <QApplication>
#include <QWidget>

#include "app/FirstPaintAnnouncer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zd::FirstPaintAnnouncer::InstallWhenAsked("frmMain");
  QWidget window;
  window.setObjectName("frmMain");
  window.resize(1120, 680);
  window.show();
  return app.exec();
}
