#pragma once
// Window and list routines the skin code and many windows share: sizing a borderless
// window to its picture, centring, the owner link of dialogs, two rom list settings and the
// skin's capability queries.
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>

class QAbstractItemView;

namespace zd {

// The window's size becomes the picture's (a frameless window has no frame to add);
// unless `keepPosition`, it is then centred in the work area.
void SizeWindowToPicture(QWidget& window, QSize picture, bool keepPosition = false);
// Places the window with equal gaps to the work area's edges (the screen without panels).
void CentreInWorkArea(QWidget& window);
// Where a window of `size` goes beside the `owner` frame: to its right when the work area has
// room, else to its left, else over it, top edges level; a side that would cover `avoid` is
// passed over. Always inside `area`: the size shrinks to it where the area is smaller.
QRect PlaceBeside(const QRect& owner, QSize size, const QRect& area, const QRect& avoid = {});
// The work area (available geometry) of the screen `window` is on, else the primary screen's.
QRect WorkAreaOf(const QWidget* window);

// Shows `dialog` modeless above `owner`; with `disableOwner` the owner is disabled until
// ReleaseOwner. The main window remembers that a dialog disabled it.
void ShowOwned(QWidget& dialog, QWidget& owner, bool disableOwner);
// Ends the owner link of `window` and enables its owner again.
void ReleaseOwner(QWidget& window);
// Marks the program's main window, which keeps the disabled-by-dialog flag.
void MarkAsMainWindow(QWidget& window);
bool IsDisabledByDialog(const QWidget& mainWindow);

// Extended styles of the rom list.
inline constexpr int kListFullRowSelect = 0x20;
inline constexpr int kListHeaderDragDrop = 0x10;
inline constexpr int kListFlatScrollBars = 0x100;
void SetListviewExStyle(int styleBit, QAbstractItemView& list, bool on);
int ListviewExStyle(const QAbstractItemView& list);
// The list's scroll bars in the list's own colours, flat or with an edged handle as its
// extended style says; again after the list's colours change.
void StyleListScrollBars(QAbstractItemView& list);
// A tiled background picture behind the list; "" removes it.
void SetListviewBackground(QAbstractItemView& list, const QString& picturePath);

// What a skin may set on an object.
bool HasPicture(const QObject& object);
bool HasBackColor(const QObject& object);
bool HasForeColor(const QObject& object);
bool HasFont(const QObject& object);
bool HasCaptionFont(const QObject& object);
bool HasCaption(const QObject& object);

}  // namespace zd
