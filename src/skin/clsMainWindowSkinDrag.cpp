// The window's place and size: dragged by its moving rectangle, sized to its picture.
#include <QMouseEvent>
#include <QWindow>

#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "widgets/modVisual.h"

namespace zd {

using main_window_skin::RectOf;

// Stores the frame geometry, including the window's frame, into the main window object, so the
// skin keeps the place as nudging and SyncRectsFromWidgets also read it.
void clsMainWindowSkin::CaptureWindowPlace() {
  layout_.MainWindow().rect = RectOf(window_.frameGeometry());
}

void clsMainWindowSkin::SizeToPicture(bool keepPosition) {
  // With no picture the current size is kept, so setFixedSize never gets an empty size.
  const QSize size = background_.isNull() ? window_.size() : background_.size();
  window_.setFixedSize(size);
  SizeWindowToPicture(window_, size, keepPosition);
  CaptureWindowPlace();
}

// Returns true when the press is used up: a Drag hands the move to the window system, and a stored
// corner also ends the press.
bool clsMainWindowSkin::SurfacePressed(QMouseEvent& event) {
  const SurfacePress press = editor_.PressOnSurface(event.position().x(), event.position().y(),
                                                    event.button() == Qt::LeftButton);
  if (press == SurfacePress::Drag) {
    if (QWindow* handle = window_.windowHandle()) handle->startSystemMove();
    return true;
  }
  return press == SurfacePress::CornerStored;
}

}  // namespace zd
