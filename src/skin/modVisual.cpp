/*
 * Window and list helpers for skins: sizing and centring windows, tying dialogs to their owners,
 * list styles and background pictures, and which skin properties an object takes. Their state is
 * kept as dynamic Qt properties on the widgets themselves: the main-window mark, whether a dialog
 * disabled the main window, a dialog's owner, a list's style bits and its original background
 * colour. ShowOwned and ReleaseOwner work as a pair, and the second undoes the owner link and the
 * disabling done by the first.
 */
#include "skin/modVisual.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>

#include "skin/cGlCb.h"

namespace zd {

namespace {

// These are the names of the dynamic properties that hold the state on each widget.
constexpr const char* kMainWindowProperty = "zdMainWindow";
constexpr const char* kDisabledByDialogProperty = "zdDisabledByDialog";
constexpr const char* kExStyleProperty = "zdListExStyle";
constexpr const char* kBackgroundProperty = "zdListBackground";

bool IsMainWindow(const QWidget& window) { return window.property(kMainWindowProperty).toBool(); }

bool IsWebView(const QObject& object) { return object.inherits("QWebEngineView"); }

}  // namespace

void SizeWindowToPicture(QWidget& window, QSize picture, bool keepPosition) {
  // A picture with zero width or height leaves the window as it is.
  if (picture.isEmpty()) return;
  // A window whose minimum and maximum sizes are equal cannot be resized, and resize() would be
  // held at those bounds, so the fixed size itself is replaced.
  const bool fixed = window.minimumSize() == window.maximumSize();
  if (fixed) {
    window.setFixedSize(picture);
  } else {
    window.resize(picture);
  }
  if (!keepPosition) CentreInWorkArea(window);
}

void CentreInWorkArea(QWidget& window) {
  // The primary screen is used when the window has no screen yet. With no screen at all, the
  // window does not move.
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  // The frame rectangle is centred, and the offset turns the frame's corner back into the position
  // move() takes. For example, a 1920x1040 area and an 800x600 frame put the frame at 560,220.
  const QPoint frameOffset = window.pos() - frame.topLeft();
  const int left = area.left() + (area.width() - frame.width()) / 2;
  const int top = area.top() + (area.height() - frame.height()) / 2;
  window.move(QPoint(left, top) + frameOffset);
}

void MarkAsMainWindow(QWidget& window) { window.setProperty(kMainWindowProperty, true); }

bool IsDisabledByDialog(const QWidget& mainWindow) {
  return mainWindow.property(kDisabledByDialogProperty).toBool();
}

void ShowOwned(QWidget& dialog, QWidget& owner, bool disableOwner) {
  // The owner is disabled before the dialog shows.
  if (disableOwner) owner.setEnabled(false);
  dialog.show();
  // The owner link keeps the dialog above its owner without making it a child of it, so
  // disabling the owner leaves the dialog usable.
  if (dialog.windowHandle() && owner.window()->windowHandle())
    dialog.windowHandle()->setTransientParent(owner.window()->windowHandle());
  // The stored owner is what ReleaseOwner later finds and enables again.
  dialog.setProperty("zdOwner", QVariant::fromValue(static_cast<QObject*>(&owner)));
  // Only the main window records whether a dialog disabled it. IsDisabledByDialog reads that
  // record.
  if (IsMainWindow(owner)) owner.setProperty(kDisabledByDialogProperty, disableOwner);
}

// Does nothing when no owner is stored or the owner is no longer a widget. The owner is enabled
// again even if ShowOwned left it enabled.
void ReleaseOwner(QWidget& window) {
  QObject* ownerObject = window.property("zdOwner").value<QObject*>();
  auto* owner = qobject_cast<QWidget*>(ownerObject);
  if (!owner) return;
  // The stored owner is cleared so that a second call does nothing.
  window.setProperty("zdOwner", QVariant());
  if (window.windowHandle()) window.windowHandle()->setTransientParent(nullptr);
  if (IsMainWindow(*owner)) owner->setProperty(kDisabledByDialogProperty, false);
  owner->setEnabled(true);
}

// Sets or clears one bit in the stored set, then applies the whole set again, so bits set earlier
// stay in effect.
void SetListviewExStyle(int styleBit, QAbstractItemView& list, bool on) {
  int style = ListviewExStyle(list);
  style = on ? (style | styleBit) : (style & ~styleBit);
  list.setProperty(kExStyleProperty, style);
  list.setSelectionBehavior(style & kListFullRowSelect ? QAbstractItemView::SelectRows
                                                       : QAbstractItemView::SelectItems);
  if (auto* tree = qobject_cast<QTreeView*>(&list))
    tree->header()->setSectionsMovable(style & kListHeaderDragDrop);
  // When the flat bit is off, the sheet stays empty, which removes an earlier flat look from both
  // scroll bars.
  QString sheet;
  if (style & kListFlatScrollBars) {
    sheet =
        "QScrollBar { border: none; background: palette(base); }"
        "QScrollBar::handle { background: palette(mid); border: none; min-height: 16px; min-width: "
        "16px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }";
  }
  list.verticalScrollBar()->setStyleSheet(sheet);
  list.horizontalScrollBar()->setStyleSheet(sheet);
}

int ListviewExStyle(const QAbstractItemView& list) {
  // Returns 0 when no style has been stored.
  return list.property(kExStyleProperty).toInt();
}

void SetListviewBackground(QAbstractItemView& list, const QString& picturePath) {
  QWidget* viewport = list.viewport();
  QPalette colours = list.palette();
  // The colour behind the list is kept so that removing the picture brings it back.
  if (!list.property(kBackgroundProperty).isValid())
    list.setProperty(kBackgroundProperty, colours.color(QPalette::Base));
  // An empty path or an unreadable file gives a null pixmap, and the saved colour is restored.
  const QPixmap picture = picturePath.isEmpty() ? QPixmap() : QPixmap(picturePath);
  if (picture.isNull()) {
    colours.setBrush(QPalette::Base, list.property(kBackgroundProperty).value<QColor>());
  } else {
    colours.setBrush(QPalette::Base, QBrush(picture));  // a pixmap brush tiles
  }
  list.setPalette(colours);
  // The viewport gets the palette too, because the items are drawn on it.
  viewport->setPalette(colours);
  viewport->update();
}

bool HasPicture(const QObject& object) {
  // Web views, item views and labels take no picture. Any other widget takes one, and objects that
  // are not widgets take none.
  if (IsWebView(object) || qobject_cast<const QAbstractItemView*>(&object) ||
      qobject_cast<const QLabel*>(&object))
    return false;
  return object.isWidgetType();
}

bool HasBackColor(const QObject& object) {
  // Back colour, fore colour and font all follow this rule: any widget except a cGlCb or a web
  // view.
  return object.isWidgetType() && !qobject_cast<const cGlCb*>(&object) && !IsWebView(object);
}

bool HasForeColor(const QObject& object) { return HasBackColor(object); }

bool HasFont(const QObject& object) { return HasBackColor(object); }

bool HasCaptionFont(const QObject& object) {
  // Only a cGlCb takes a caption font, while a caption goes to a cGlCb or a label.
  return qobject_cast<const cGlCb*>(&object) != nullptr;
}

bool HasCaption(const QObject& object) {
  return qobject_cast<const cGlCb*>(&object) || qobject_cast<const QLabel*>(&object);
}

}  // namespace zd
