#pragma once
// The help window of assist mode: a small frameless tool window that slides up at the bottom
// right of the main window's screen and shows the help page of the window just opened. It has
// a "?" button for the help contents, a close glyph, and an always-on-top check box that its
// pop-up menu mirrors.
#include <QImage>
#include <QWidget>
#include <string>

#include "shell/AppState.h"

class QAction;
class QCheckBox;
class QMenu;

namespace zd {

class cGlCb;
class HtmlView;

class frmAssist : public QWidget {
  Q_OBJECT

 public:
  // `picture` is the skin's; a null one gets a plain dark background.
  frmAssist(AppState& state, QWidget* mainWindow, const QImage& picture);

  // Slides the window in at the bottom right of the work area (or only places it there when
  // it is already in, or where windows cannot place themselves).
  void SlideIn();
  // Slides it down off the work area, then hides it and ends the owner link.
  void SlideOut();
  // A new skin picture (the window takes its size, never below the smallest one).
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

  AppState& state_;
  QWidget* mainWindow_;
  QImage background_;
  HtmlView* webAssist_ = nullptr;
  cGlCb* cmdQuery_ = nullptr;
  cGlCb* cmdClose_ = nullptr;
  QCheckBox* chkOnTop_ = nullptr;
  QMenu* mnuPopup_ = nullptr;
  QAction* mnuPopupAlwaysOnTop_ = nullptr;
  bool sliding_ = false;
  bool syncingOnTop_ = false;  // keeps the check box and the menu from triggering each other
};

// The smallest client area of the help window.
inline constexpr int kAssistMinWidth = 483;
inline constexpr int kAssistMinHeight = 145;

}  // namespace zd
