// Skin edit mode: selecting an object (Ctrl+right press), its frame, the reference icons, nudging
// by the keys and the object properties window.
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "skin/frmObjProp.h"
#include "skin/modSkinEditing.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

using main_window_skin::Q;
using main_window_skin::QRectOf;
using main_window_skin::RectOf;

namespace {

// The frame drawn round the selected reference icon, only while a selection is active.
constexpr uint32_t kIconFrameColour = 0x0000FF00;

// Any key other than the four arrows gives nullopt, which KeyPressed takes as not a nudge and lets
// the key go on to the object that has the focus.
std::optional<ArrowKey> ArrowOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return ArrowKey::Left;
    case Qt::Key_Right:
      return ArrowKey::Right;
    case Qt::Key_Up:
      return ArrowKey::Up;
    case Qt::Key_Down:
      return ArrowKey::Down;
    default:
      return std::nullopt;
  }
}

// Walks up from the widget through its parents, stopping before stop, which is never tested; a
// press on a child of the list, such as its viewport, thus counts as a press on the list.
bool InsideNamed(QWidget* widget, const QString& name, const QWidget* stop) {
  for (; widget && widget != stop; widget = widget->parentWidget())
    if (widget->objectName() == name) return true;
  return false;
}

// Only Shift, Ctrl and Alt are looked at, and Ctrl must be the only one of them held:
// Ctrl+Shift+right press does not select.
bool IsCtrlRightPress(const QMouseEvent& event) {
  const auto modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return event.button() == Qt::RightButton && modifiers == Qt::ControlModifier;
}

}  // namespace

// Without the details pane the icons stay where they are. Both icons are placed from the pane's
// rect and the window's height, are shown only in edit mode, and are raised so the objects under
// them cannot cover them.
void clsMainWindowSkin::AlignItems() {
  QWidget* web = Object("webDetails");
  if (!web) return;
  const ReferenceIconPlaces places = AlignItemsPlaces(RectOf(web->geometry()), window_.height());
  const bool visible = editor_.EditMode();
  if (QWidget* icon = Object("picWbIcon")) {
    icon->move(places.webLeft, places.webTop);
    icon->setVisible(visible);
    icon->raise();
  }
  if (QWidget* icon = Object("picFrmIcon")) {
    icon->move(places.windowLeft, places.windowTop);
    icon->setVisible(visible);
    icon->raise();
  }
}

// Runs in place of the icon's own painting, from eventFilter. picWbIcon gets a circle and the
// other icon a small bar; the frame marks the icon last picked by Ctrl+right press.
void clsMainWindowSkin::PaintReferenceIcon(QWidget& icon) {
  QPainter painter(&icon);
  const QRect all = icon.rect();
  painter.fillRect(all, QColor(20, 28, 44));
  painter.setPen(QColor(150, 190, 240));
  painter.drawRect(all.adjusted(1, 1, -2, -2));
  const bool web = icon.objectName() == "picWbIcon";
  if (web) {
    painter.drawEllipse(all.adjusted(3, 3, -4, -4));
  } else {
    painter.fillRect(QRect(3, 3, 6, 2), QColor(150, 190, 240));
  }
  if (editor_.SelectionActive() && iconSelected_ == icon.objectName()) {
    painter.setPen(ColourFromValue(kIconFrameColour));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
  }
}

// Does nothing unless the editor reports a change. The icon choice is dropped once no selection is
// active. The window is repainted because Paint draws the selection frame, and both icons are
// repainted because either may carry or lose the frame.
void clsMainWindowSkin::FlagMoveControl(const QString& name) {
  if (editor_.FlagMoveControl(name.toStdString())) {
    if (selectionChanged) selectionChanged();
    RefreshObjectProperties();
    if (!editor_.SelectionActive()) iconSelected_.clear();
    window_.update();
    for (const char* icon : {"picWbIcon", "picFrmIcon"})
      if (QWidget* widget = Object(icon)) widget->update();
  }
}

// Only the window and the browser move the reference icons, because AlignItems places them from
// those two.
void clsMainWindowSkin::RefreshAfterEdit(const SkinObject& object) {
  state_.bSkinChanged = true;
  window_.update();
  if (object.kind == SkinObjectKind::MainWindow || object.kind == SkinObjectKind::Browser)
    AlignItems();
}

// keyBusy_ swallows a key that arrives while another is still being handled; Release clears the
// flag on every return path below.
bool clsMainWindowSkin::KeyPressed(QKeyEvent& event) {
  if (keyBusy_) return true;
  keyBusy_ = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{keyBusy_};

  // Only the nudging gestures below are the window's; every other key, and the focus, stay
  // with the object that has it, in edit mode as outside it.
  const auto modifiers = event.modifiers();
  // Alt+F4 goes to the exit command; it is used up even when no exit command is set.
  if (event.key() == Qt::Key_F4 && (modifiers & Qt::AltModifier)) {
    if (exitCommand) exitCommand();
    return true;
  }
  // F12 works outside edit mode as well.
  if (event.key() == Qt::Key_F12) {
    SizeToPicture();
    return true;
  }
  const std::optional<ArrowKey> arrow = ArrowOf(event.key());
  // Without a selection the arrows stay with the focused object.
  if (!arrow || !editor_.SelectionActive()) return false;
  SkinObject* object = layout_.Find(editor_.Selected());
  QWidget* widget = object ? Object(Q(object->name)) : nullptr;
  if (!widget) return false;
  const bool isWindow = object->kind == SkinObjectKind::MainWindow;
  // The window is measured by its frame geometry, as CaptureWindowPlace stores it; other objects
  // by their geometry in their parent.
  const SkinRect current = isWindow ? RectOf(window_.frameGeometry()) : RectOf(widget->geometry());
  const std::optional<SkinRect> moved =
      NudgedRect(current, *arrow,
                 {bool(modifiers & Qt::ControlModifier), bool(modifiers & Qt::ShiftModifier),
                  bool(modifiers & Qt::AltModifier)});
  // NudgedRect gives nothing for a combination it does not handle, and the key then goes on.
  if (!moved) return false;
  object->rect = *moved;
  if (isWindow) {
    window_.move(moved->left, moved->top);
    window_.setFixedSize(moved->width, moved->height);
  } else {
    widget->setGeometry(QRectOf(*moved));
  }
  RefreshAfterEdit(*object);
  if (selectionChanged) selectionChanged();
  RefreshObjectProperties();
  return true;
}

bool clsMainWindowSkin::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      // Keys are taken only from widgets in this window, never from the properties window or other
      // windows.
      return widget->window() == &window_ && KeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::Paint:
      if (widget->objectName() == "picWbIcon" || widget->objectName() == "picFrmIcon") {
        PaintReferenceIcon(*widget);
        return true;
      }
      return false;
    case QEvent::Resize:
      // The rom list is kept filling its container from 0,0 whenever the container is resized.
      if (widget->objectName() == "picLvw")
        if (QWidget* list = Object("lvwRoms"))
          list->setGeometry(0, 0, widget->width(), widget->height());
      return false;
    case QEvent::MouseButtonPress: {
      // Presses on the window itself, and in other windows, go on untouched.
      if (widget->window() != &window_ || widget == &window_) return false;
      auto& press = *static_cast<QMouseEvent*>(event);
      const QString own = widget->objectName();
      const bool icon = own == "picWbIcon" || own == "picFrmIcon";
      QString name = own;
      // A press on the list's viewport walks up to lvwRoms, and the name becomes picLvw, so its
      // container is what gets selected.
      if (InsideNamed(widget, "lvwRoms", &window_)) name = "picLvw";  // the rom list: its container
      if (own == "picWbIcon") name = "webDetails";
      if (own == "picFrmIcon") name = window_.objectName();
      // Buttons and the other objects keep their presses.
      if (!icon && name != "picLvw" && name != "lblStatus") return false;
      // An icon stands for what it refers to: picWbIcon for the details pane and picFrmIcon for
      // the window.
      if (IsCtrlRightPress(press)) {
        if (icon) iconSelected_ = own;
        FlagMoveControl(name);
        return true;
      }
      // Presses on the status line and the list's frame are not presses on the window.
      return icon || own == "lblStatus" || own == "picLvw";
    }
    default:
      return false;
  }
}

// Leaving edit mode drops the icon choice; AlignItems shows or hides the icons to match the mode.
void clsMainWindowSkin::SetEditMode(bool on) {
  editor_.SetEditMode(on);
  if (!on) iconSelected_.clear();
  if (editAction_) editAction_->setChecked(on);
  window_.update();
  AlignItems();
  if (editModeChanged) editModeChanged();
}

// Acts as a toggle: with the window open it closes it.
void clsMainWindowSkin::ObjectPropertiesCommand() {
  if (!editor_.EditMode()) SetEditMode(true);
  if (objProp_) {
    // While set, ObjectPropertiesClosed reactivates the main window and hides the icons; a window
    // closed by itself skips that.
    closingPropertiesByMenu_ = true;
    objProp_->close();
    closingPropertiesByMenu_ = false;
    return;
  }
  objProp_ = new frmObjProp(state_, *this, window_);
  connect(objProp_, &frmObjProp::closed, this, [this] { ObjectPropertiesClosed(); });
  if (propertiesAction_) propertiesAction_->setChecked(true);
  // Reopened while an object is still framed, the window works on that one.
  if (!editor_.AdoptSelection()) FlagMoveControl("cGlCbProgram");
  ShowOwned(*objProp_, window_, false);
  objProp_->GetUpdate();
  objProp_->raise();
  objProp_->activateWindow();
}

frmObjProp* clsMainWindowSkin::ObjectProperties() const { return objProp_; }

void clsMainWindowSkin::ObjectPropertiesClosed() {
  editor_.ForgetSelectedObject();
  if (propertiesAction_) propertiesAction_->setChecked(false);
  // deleteLater, since this runs from the window's own closed signal.
  if (objProp_) objProp_->deleteLater();
  objProp_ = nullptr;
  if (!closingPropertiesByMenu_) return;
  window_.activateWindow();
  for (const char* icon : {"picWbIcon", "picFrmIcon"})
    if (QWidget* widget = Object(icon)) widget->hide();
}

void clsMainWindowSkin::RefreshObjectProperties() {
  if (objProp_) objProp_->GetUpdate();
}

void clsMainWindowSkin::DefineMoveRectCommand() { editor_.BeginMoveRectDefinition(); }

}  // namespace zd
