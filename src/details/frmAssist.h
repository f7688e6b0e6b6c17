#pragma once
// The help window of assist mode: a frameless tool window that opens beside the main window at
// a size that shows a page, and shows the help page of the window just opened. The user can
// resize it by its corner grip. It has a "?" button for the help contents, a close glyph, and
// an always-on-top check box that its pop-up menu mirrors.
#include <QImage>
#include <QWidget>
#include <string>

#include "shell/AppState.h"

class QAction;
class QCheckBox;
class QMenu;
class QSizeGrip;

namespace zd {

class cGlCb;
class HtmlView;

class frmAssist : public QWidget {
  Q_OBJECT

 public:
  // `picture` is the skin's; a null one gets a plain dark background.
  frmAssist(AppState& state, QWidget* mainWindow, const QImage& picture);

  // Shows the window beside the main window (PlaceBeside); one that is already shown stays
  // where the user has it.
  void ShowBesideMainWindow();
  // Slides it down off the work area, then hides it and ends the owner link.
  void SlideOut();
  // A new skin picture, stretched to the window's size.
  void SetPicture(const QImage& picture);
  // Shows a page: a local file path or a file address with its anchor.
  void ShowAddress(const QUrl& address);

  HtmlView* webAssist() const { return webAssist_; }
  cGlCb* cmdQuery() const { return cmdQuery_; }
  cGlCb* cmdClose() const { return cmdClose_; }
  QCheckBox* chkOnTop() const { return chkOnTop_; }
  QAction* mnuPopupAlwaysOnTop() const { return mnuPopupAlwaysOnTop_; }
  QMenu* PopupMenu() const { return mnuPopup_; }
  bool AlwaysOnTop() const;

 signals:
  void QueryRequested();
  void CloseRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetAlwaysOnTop(bool on);
  void PlaceControls();
  QRect WorkArea() const;
  void KeepInsideWorkArea();
  bool CanPlaceItself() const;
  void StretchPicture();

  AppState& state_;
  QWidget* mainWindow_;
  QImage background_;
  QImage shown_;  // the picture stretched to the window's size
  HtmlView* webAssist_ = nullptr;
  cGlCb* cmdQuery_ = nullptr;
  cGlCb* cmdClose_ = nullptr;
  QCheckBox* chkOnTop_ = nullptr;
  QMenu* mnuPopup_ = nullptr;
  QAction* mnuPopupAlwaysOnTop_ = nullptr;
  QSizeGrip* grip_ = nullptr;
  bool sliding_ = false;
  bool syncingOnTop_ = false;  // keeps the check box and the menu from triggering each other
};

// The smallest client area of the help window.
inline constexpr int kAssistMinWidth = 483;
inline constexpr int kAssistMinHeight = 145;
// The size it opens at where the screen has room: a page's worth of text.
inline constexpr int kAssistOpenWidth = 640;
inline constexpr int kAssistOpenHeight = 440;

}  // namespace zd
