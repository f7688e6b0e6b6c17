#pragma once
// The updates board: a borderless window on its skin picture that refreshes the program's web
// addresses from the update data file and then shows the news page in an off-the-record
// browser of its own (no downloads, permissions or popups; links that would open a window go
// to the desktop's browser). Closing it stops a download at once.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <string>

#include "details/modUpdateData.h"
#include "shell/AppState.h"

class QLabel;
class QMenu;
class QWebEngineProfile;
class QWebEngineView;

namespace zd {

class cGlCb;
class clsTextDownload;

class frmUpdates : public QWidget {
  Q_OBJECT

 public:
  // Made with its picture, size and place; the refresh starts 50 ms after it shows.
  frmUpdates(AppState& state, QWidget* owner = nullptr);
  ~frmUpdates() override;

  QLabel* lblStatus() const { return lblStatus_; }
  QWebEngineView* webUpdates() const { return webUpdates_; }
  cGlCb* cGlCbOptions() const { return cGlCbOptions_; }
  cGlCb* cGlCbOK() const { return cGlCbOK_; }
  QMenu* mnuOptions() const { return mnuOptions_; }
  QTimer& tmrStart() { return tmrStart_; }
  // The download in use: tests shorten its limits and choose its proxies.
  clsTextDownload& Download() { return *download_; }
  QWebEngineProfile* Profile() const { return profile_; }
  // The page shown in place of the news page (no service, no address): plain text, escaped.
  const QString& LocalPageText() const { return localPageText_; }

  // "Force reload of datafile": the refresh over a direct connection; the outcome in a timed
  // message, the page left as it is.
  void mnuOptionsReload_Click();

 signals:
  // A refresh has ended (copied or not); for tests and whoever waits.
  void RefreshEnded(bool copied);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void StartRefresh(int accessType, bool forced);
  void RefreshDone(const DownloadedText& download);
  void ShowLocalPage(const std::string& text);
  void SetStatus(const std::string& text);

  AppState& state_;
  QImage picture_;
  QWebEngineProfile* profile_ = nullptr;
  QWebEngineView* webUpdates_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  cGlCb* cGlCbOptions_ = nullptr;
  cGlCb* cGlCbOK_ = nullptr;
  QMenu* mnuOptions_ = nullptr;
  QTimer tmrStart_;
  clsTextDownload* download_ = nullptr;
  bool forced_ = false;
  QString localPageText_;
};

}  // namespace zd
