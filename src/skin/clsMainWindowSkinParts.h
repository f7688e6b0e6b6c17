#pragma once
// What the files of clsMainWindowSkin (one a job: load and save, apply, popup places, window
// drag, edit mode, skin menu commands) share: texts as Qt strings, the skin's rectangles as Qt's.
#include <QRect>
#include <QString>
#include <string>

#include "skin/SkinObjects.h"

namespace zd::main_window_skin {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

inline SkinRect RectOf(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}
inline QRect QRectOf(const SkinRect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace zd::main_window_skin
