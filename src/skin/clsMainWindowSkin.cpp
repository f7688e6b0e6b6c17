/*
 * Sets up the main window's skin controller: it starts from the built-in layout, hooks the
 * mouse-down signal of every cGlCb child, and installs itself as event filter on named widgets and
 * on the whole application. Object finds the window or a child by name without regard to letter
 * case.
 */
#include "skin/clsMainWindowSkin.h"

#include <QApplication>

#include "shell/modMessages.h"
#include "skin/frmObjProp.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {

constexpr const char* kTextNoDebugList =
    "Sorry, Zephyrdeck has been compiled with debugging stuff omitted, so you can't see the "
    "debugging output list.";
// Bit values of MouseDown's shift argument; combinations are their sums, such as Shift+Alt as 5.
constexpr int kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;

}  // namespace

clsMainWindowSkin::clsMainWindowSkin(AppState& state, QWidget& window)
    : QObject(&window),
      state_(state),
      window_(window),
      layout_(BuiltInLayout()),
      editor_(state, layout_) {
  for (cGlCb* button : window_.findChildren<cGlCb*>()) {
    const QString name = button->objectName();
    // Ctrl with the right button (2) selects the object for editing; Shift+Alt with the right
    // button on the minimize button shows the message instead.
    connect(button, &cGlCb::MouseDown, this, [this, name](int mouseButton, int shift, int, int) {
      if (mouseButton == 2 && shift == kCtrlKey) FlagMoveControl(name);
      if (mouseButton == 2 && shift == kShiftKey + kAltKey && name == "cGlCbMinimize")
        ShowMessage(state_, kTextNoDebugList, kMbOk | kMbInformation);
    });
  }
  // Names that no widget carries are skipped.
  for (const char* name : {"lblStatus", "picLvw", "picWbIcon", "picFrmIcon"})
    if (QWidget* widget = Object(name)) widget->installEventFilter(this);
  qApp->installEventFilter(this);
}

clsMainWindowSkin::~clsMainWindowSkin() { delete objProp_; }

QWidget* clsMainWindowSkin::Object(const QString& name) const {
  // The window's own name is checked first; otherwise the first child found with the name is
  // returned.
  if (name.compare(window_.objectName(), Qt::CaseInsensitive) == 0) return &window_;
  for (QWidget* child : window_.findChildren<QWidget*>())
    if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

}  // namespace zd
