/*
 * Window placement and rom-list styling helpers that keep their per-widget state in dynamic Qt
 * properties rather than in members: the main-window mark, the disabled-by-dialog flag, the
 * dialog's owner link, the list's extended style bits and its original background colour.
 * ShowOwned writes the owner link and the flag, and ReleaseOwner reads them back, clears them and
 * enables the owner again, so an owner disabled by ShowOwned stays disabled until ReleaseOwner
 * runs on that dialog. SetListviewExStyle stores the bits that ListviewExStyle and
 * StyleListScrollBars read later. The Has* queries answer from a widget's class alone.
 */
#include "widgets/modVisual.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"

namespace zd {

namespace {

// Each key is shared by a setter and its getter below; changing one spelling without the other
// makes the stored value unreadable.
constexpr const char* kMainWindowProperty = "zdMainWindow";
constexpr const char* kDisabledByDialogProperty = "zdDisabledByDialog";
constexpr const char* kExStyleProperty = "zdListExStyle";
constexpr const char* kBackgroundProperty = "zdListBackground";

// An unset property converts to false, so only windows passed to MarkAsMainWindow count.
bool IsMainWindow(const QWidget& window) { return window.property(kMainWindowProperty).toBool(); }

// Matched by class name through the meta-object, so this file includes no web view header.
bool IsWebView(const QObject& object) { return object.inherits("QWebEngineView"); }

}  // namespace

void SizeWindowToPicture(QWidget& window, QSize picture, bool keepPosition) {
  // An empty size (either side zero or less) leaves the window as it is, so a missing picture
  // never shrinks it to nothing.
  if (picture.isEmpty()) return;
  // Equal minimum and maximum mean a fixed-size window: resize() would be held to the old bounds,
  // so both bounds move to the picture instead.
  const bool fixed = window.minimumSize() == window.maximumSize();
  if (fixed) {
    window.setFixedSize(picture);
  } else {
    window.resize(picture);
  }
  if (!keepPosition) CentreInWorkArea(window);
}

void CentreInWorkArea(QWidget& window) {
  // Before the window is on a screen the primary one is used; with neither, nothing moves.
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  // move() takes pos() coordinates, so the computed frame corner is shifted by pos() minus the
  // frame's corner. Example: area 0,0 1920x1040 and frame 600x400 put the frame at 660,320.
  const QPoint frameOffset = window.pos() - frame.topLeft();
  const int left = area.left() + (area.width() - frame.width()) / 2;
  const int top = area.top() + (area.height() - frame.height()) / 2;
  window.move(QPoint(left, top) + frameOffset);
}

QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, const QRect& avoid) {
  // Shrinking first lets the clamps below always find a range, since the size can no longer exceed
  // the area.
  size = size.boundedTo(area.size());
  // Example: area top 0 with height 1040 and a window 400 high allow tops 0 to 640; an owner at
  // 900 gets 640.
  const int top = std::clamp(owner.top(), area.top(), area.bottom() + 1 - size.height());
  const QRect right(QPoint(owner.right() + 1, top), size);
  const QRect left(QPoint(owner.left() - size.width(), top), size);
  // Right is tried before left; a side counts only when wholly inside the area and clear of
  // `avoid`. An empty `avoid` intersects nothing.
  for (const QRect& side : {right, left})
    if (area.contains(side) && !side.intersects(avoid)) return side;
  // The fallback ignores `avoid`. Example: area width 1920, window 800 wide and owner left 1500
  // give 1120.
  const int over = std::clamp(owner.left(), area.left(), area.right() + 1 - size.width());
  return QRect(QPoint(over, top), size);
}

QRect WorkAreaOf(const QWidget* window) {
  QScreen* screen = window && window->screen() ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  // A fixed 1024x768 rectangle stands in when Qt reports no screen at all.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MarkAsMainWindow(QWidget& window) { window.setProperty(kMainWindowProperty, true); }

bool IsDisabledByDialog(const QWidget& mainWindow) {
  return mainWindow.property(kDisabledByDialogProperty).toBool();
}

void ShowOwned(QWidget& dialog, QWidget& owner, bool disableOwner) {
  if (disableOwner) owner.setEnabled(false);
  dialog.show();
  // The owner link keeps the dialog above its owner without making it a child of it, so
  // disabling the owner leaves the dialog usable.
  if (dialog.windowHandle() && owner.window()->windowHandle())
    dialog.windowHandle()->setTransientParent(owner.window()->windowHandle());
  // ReleaseOwner finds the owner through this property, so it is the one record of the link.
  dialog.setProperty("zdOwner", QVariant::fromValue(static_cast<QObject*>(&owner)));
  // The flag takes this call's `disableOwner`, replacing any earlier value.
  if (IsMainWindow(owner)) owner.setProperty(kDisabledByDialogProperty, disableOwner);
}

void ReleaseOwner(QWidget& window) {
  QObject* ownerObject = window.property("zdOwner").value<QObject*>();
  auto* owner = qobject_cast<QWidget*>(ownerObject);
  // With no link recorded, or one that is not a widget, nothing happens; a second call finds the
  // property cleared and returns here.
  if (!owner) return;
  window.setProperty("zdOwner", QVariant());
  if (window.windowHandle()) window.windowHandle()->setTransientParent(nullptr);
  if (IsMainWindow(*owner)) owner->setProperty(kDisabledByDialogProperty, false);
  // The owner is enabled even when ShowOwned did not disable it.
  owner->setEnabled(true);
}

void SetListviewExStyle(int styleBit, QAbstractItemView& list, bool on) {
  // Read, change one bit, store. Example: style 0x20 with bit 0x100 on gives 0x120; off again
  // gives 0x20.
  int style = ListviewExStyle(list);
  style = on ? (style | styleBit) : (style & ~styleBit);
  list.setProperty(kExStyleProperty, style);
  // Only the full-row bit decides selection; the header bit applies to tree views alone.
  list.setSelectionBehavior(style & kListFullRowSelect ? QAbstractItemView::SelectRows
                                                       : QAbstractItemView::SelectItems);
  if (auto* tree = qobject_cast<QTreeView*>(&list))
    tree->header()->setSectionsMovable(style & kListHeaderDragDrop);
  // The flat bit changes the bars' sheet, so they are restyled on every style change.
  StyleListScrollBars(list);
}

// The bars get a style sheet of their own, in colours taken from the list: a sheet on the view
// would take the list's colours back to the style's, and palette() in a bar's sheet is the
// desktop's, not the list's.
void StyleListScrollBars(QAbstractItemView& list) {
  const QColor back = list.palette().color(QPalette::Base);
  const QColor text = list.palette().color(QPalette::Text);
  // Flat bars draw the handle without an edge.
  const QString handleEdge = ListviewExStyle(list) & kListFlatScrollBars
                                 ? QString("none")
                                 : "1px solid " + MixColours(back, text, 0.55).name();
  // The track, the handle and the handle's edge are three blends of the same two colours, at 0.06,
  // 0.35 and 0.55. The zero-sized add-line and sub-line hide the arrow buttons.
  const QString sheet =
      QString(
          "QScrollBar { background: %1; border: none; width: 10px; height: 10px; }"
          "QScrollBar::handle { background: %2; border: %3; border-radius: 4px; min-width: 20px; "
          "min-height: 20px; }"
          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }")
          .arg(MixColours(back, text, 0.06).name(), MixColours(back, text, 0.35).name(),
               handleEdge);
  list.verticalScrollBar()->setStyleSheet(sheet);
  list.horizontalScrollBar()->setStyleSheet(sheet);
}

// An unset property gives 0, so a list never styled has no bits.
int ListviewExStyle(const QAbstractItemView& list) {
  return list.property(kExStyleProperty).toInt();
}

void SetListviewBackground(QAbstractItemView& list, const QString& picturePath) {
  QWidget* viewport = list.viewport();
  QPalette colours = list.palette();
  // The colour behind the list is kept so that removing the picture brings it back.
  if (!list.property(kBackgroundProperty).isValid())
    list.setProperty(kBackgroundProperty, colours.color(QPalette::Base));
  // An empty path skips loading; an unreadable file also yields a null pixmap, and both restore
  // the kept colour.
  const QPixmap picture = picturePath.isEmpty() ? QPixmap() : QPixmap(picturePath);
  if (picture.isNull()) {
    colours.setBrush(QPalette::Base, list.property(kBackgroundProperty).value<QColor>());
  } else {
    colours.setBrush(QPalette::Base, QBrush(picture));  // a pixmap brush tiles
  }
  list.setPalette(colours);
  // The viewport paints the list's background, so it gets the same palette and is repainted at
  // once.
  viewport->setPalette(colours);
  viewport->update();
}

bool HasPicture(const QObject& object) {
  // Web views, item views and labels take no picture; any other widget does, and a non-widget
  // object never does.
  if (IsWebView(object) || qobject_cast<const QAbstractItemView*>(&object) ||
      qobject_cast<const QLabel*>(&object))
    return false;
  return object.isWidgetType();
}

bool HasBackColor(const QObject& object) {
  // Every widget except cGlCb and web views; the foreground and font queries below give the same
  // answer.
  return object.isWidgetType() && !qobject_cast<const cGlCb*>(&object) && !IsWebView(object);
}

bool HasForeColor(const QObject& object) { return HasBackColor(object); }

bool HasFont(const QObject& object) { return HasBackColor(object); }

// Only cGlCb takes a caption font.
bool HasCaptionFont(const QObject& object) {
  return qobject_cast<const cGlCb*>(&object) != nullptr;
}

// Captions go to cGlCb and to labels only.
bool HasCaption(const QObject& object) {
  return qobject_cast<const cGlCb*>(&object) || qobject_cast<const QLabel*>(&object);
}

}  // namespace zd
