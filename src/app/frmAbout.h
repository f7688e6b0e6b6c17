#pragma once
// The About window: the version, the credits of Credits.txt moving along an arc with a
// frames-per-second label, the home-page button, the licences and "About Qt", and OK.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/clsCreditsArc.h"
#include "shell/AppState.h"

class QLabel;

namespace zd {

class cGlCb;

// Where the About window's parts sit on its picture (tools/artwork/helpwindows.py draws it).
inline constexpr QSize kAboutSize{440, 330};
inline constexpr QRect kAboutVersion{20, 48, 400, 18};
inline constexpr QRect kAboutCredits{20, 74, 400, 196};
inline constexpr QRect kAboutFps{20, 294, 80, 18};

class frmAbout : public QWidget {
  Q_OBJECT

 public:
  frmAbout(AppState& state, const QImage& picture);

  // The frame timer's interval.
  static constexpr int kFrameMs = 16;

  QLabel* lblVersion() const { return lblVersion_; }
  QLabel* lblFps() const { return lblFps_; }
  cGlCb* cmdOK() const { return cmdOK_; }
  cGlCb* cmdHomepage() const { return cmdHomepage_; }
  cGlCb* cmdLicenses() const { return cmdLicenses_; }
  cGlCb* cmdAboutQt() const { return cmdAboutQt_; }
  const clsCreditsArc& Credits() const { return *credits_; }
  bool Animating() const { return tmrFrame_.isActive(); }
  // Paints the picture alone, or the picture with the credits (for measuring a frame).
  void PaintPicture(QPainter& painter) const;
  void PaintFrame(QPainter& painter) const;

 signals:
  void Closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void NextFrame();
  void OnOk();

  AppState& state_;
  QImage background_;
  std::unique_ptr<clsCreditsArc> credits_;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblFps_ = nullptr;
  cGlCb* cmdHomepage_ = nullptr;
  cGlCb* cmdLicenses_ = nullptr;
  cGlCb* cmdAboutQt_ = nullptr;
  cGlCb* cmdOK_ = nullptr;
  QTimer tmrFrame_;
  QElapsedTimer sinceFrame_;
  QElapsedTimer sinceCount_;
  int framesCounted_ = 0;
};

// The menu entry "&About...": a moment's wait, then the window owned by `owner` (disabled
// meanwhile); returns when the window has closed.
void ShowAboutWindow(AppState& state, QWidget& owner);

}  // namespace zd
