/*
 * Builds the updates board: a fixed-size frameless window painted with a skin picture or a drawn
 * one, holding a web view for the news page, a status line, and Options and OK buttons at the
 * fixed rectangles of the updates layout. A timer starts a refresh just after construction.
 * StartRefresh looks up the data file address and hands it to a clsTextDownload, whose Finished
 * signal reaches RefreshDone. RefreshDone lets FinishUpdateDataRefresh take the text; an automatic
 * refresh then shows the news site, a forced reload only reports, and both emit RefreshEnded. The
 * page runs in a profile that keeps nothing, with downloads cancelled, permissions denied and new
 * windows turned into a browser hand-off.
 */
#include "details/frmUpdates.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include "details/clsTextDownload.h"
#include "details/modUpdatesLayout.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modWebAddress.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// A page that would open in a new window: its address goes to the desktop's browser when it
// is a web address, and the page itself goes away.
class PopupCatcher : public QWebEnginePage {
 public:
  PopupCatcher(AppState& state, QWebEngineProfile* profile, QObject* parent)
      : QWebEnginePage(profile, parent), state_(state) {}

 protected:
  // The catcher exists only to receive the address a new window would open. It refuses the
  // navigation and deletes itself, so no window is shown, and OpenWithShell opens web addresses in
  // the desktop browser.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    if (IsWebAddress(address)) OpenWithShell(state_, address);
    deleteLater();
    return false;
  }

 private:
  AppState& state_;
};

class NewsPage : public QWebEnginePage {
 public:
  NewsPage(AppState& state, QWebEngineProfile* profile, QObject* parent)
      : QWebEnginePage(profile, parent), state_(state) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
              // Every feature a page asks for is denied at once, without asking the user.
              setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
  }

 protected:
  QWebEnginePage* createWindow(WebWindowType) override {
    // The catcher is made a child of this page, so one that is left over goes with it.
    return new PopupCatcher(state_, profile(), this);
  }

 private:
  AppState& state_;
};

QColor ContrastingText(const QColor& back) {
  // Backgrounds lighter than 0.55 get dark text and the rest get light text. The title strip's
  // 0x18, 0x26, 0x44 has a lightness near 0.18, so its text is light.
  return back.lightnessF() > 0.55 ? QColor(0x1b, 0x25, 0x38) : QColor(0xe8, 0xee, 0xf8);
}

void DressButton(cGlCb& button, const QColor& back) {
  const QColor text = ContrastingText(back);
  button.SetColourBackColour(ValueFromColour(back));
  button.SetColourTextStdColour(ValueFromColour(text));
  // The hover text colour is a deeper blue on light backgrounds and a pale blue on dark ones.
  button.SetColourTextOverColour(ValueFromColour(
      back.lightnessF() > 0.55 ? QColor(0x1e, 0x5f, 0xd0) : QColor(0x8c, 0xc8, 0xff)));
  button.SetColourHighlight(ValueFromColour(back.lighter(130)));
  button.SetColourLowLight(ValueFromColour(back.darker(150)));
  button.ForceRedraw();
}

}  // namespace

QImage DrawnUpdatesPicture() {
  // The drawn picture has exactly the layout's size, so the fixed control rectangles fall in its
  // wells. Each well is drawn with rounded corners 1.5 pixels outside its control.
  QImage picture(kUpdatesSize, QImage::Format_RGB32);
  picture.fill(QColor(0x10, 0x18, 0x2a));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 0, kUpdatesSize.width(), kUpdatesTitleHeight),
                   QColor(0x18, 0x26, 0x44));
  painter.setPen(QColor(0xe8, 0xee, 0xf8));
  QFont title = painter.font();
  title.setPixelSize(16);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(14, 0, 400, kUpdatesTitleHeight), Qt::AlignVCenter, "Updates board");
  painter.setPen(QColor(0x34, 0x54, 0x8a));
  painter.setBrush(QColor(0x0b, 0x12, 0x20));
  for (const QRect& well : {kUpdatesPageWell, kUpdatesOptionsButton, kUpdatesOkButton})
    painter.drawRoundedRect(QRectF(well).adjusted(-1.5, -1.5, 1.5, 1.5), 6, 6);
  return picture;
}

frmUpdates::frmUpdates(AppState& state, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), state_(state) {
  setObjectName("frmUpdates");
  setWindowTitle("Updates board");
  setAttribute(Qt::WA_DeleteOnClose);
  // A skin picture of any other size is replaced, because the controls sit at fixed rectangles and
  // setFixedSize below takes the picture's size.
  if (!clsMainWindowSkin::LoadWindowSkinPicture(state_, *this, &picture_) ||
      picture_.size() != kUpdatesSize)
    picture_ = DrawnUpdatesPicture();

  // A profile without a storage name keeps nothing on disk: no cookies or cache between
  // openings, and nothing the news page leaves behind.
  profile_ = new QWebEngineProfile(this);
  connect(profile_, &QWebEngineProfile::downloadRequested, this,
          [](QWebEngineDownloadRequest* download) { download->cancel(); });
  webUpdates_ = new QWebEngineView(this);
  webUpdates_->setObjectName("webUpdates");
  auto* page = new NewsPage(state_, profile_, webUpdates_);
  // Scripts may not open windows, and local content, such as the page set by setHtml, may not
  // reach remote or file addresses.
  page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  webUpdates_->setPage(page);
  webUpdates_->setGeometry(kUpdatesPageWell);
  connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
    // Leaving a link reports an empty string, and the label then keeps the last link it showed.
    if (!link.isEmpty()) lblStatus_->setText(link);
  });

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setTextFormat(Qt::PlainText);
  lblStatus_->setWordWrap(true);
  lblStatus_->setGeometry(kUpdatesStatus);
  // The status text colour is chosen against the picture's pixel at the label's centre.
  const QColor statusBack = picture_.pixelColor(kUpdatesStatus.center());
  lblStatus_->setStyleSheet(
      QString("color: %1; background: transparent;").arg(ContrastingText(statusBack).name()));
  lblStatus_->setText(kTextPleaseWait);

  cGlCbOptions_ = new cGlCb(this);
  cGlCbOptions_->setObjectName("cGlCbOptions");
  cGlCbOptions_->SetCaption("Options");
  cGlCbOptions_->setGeometry(kUpdatesOptionsButton);
  cGlCbOK_ = new cGlCb(this);
  cGlCbOK_->setObjectName("cGlCbOK");
  cGlCbOK_->SetCaption("OK");
  cGlCbOK_->setGeometry(kUpdatesOkButton);
  for (cGlCb* button : {cGlCbOptions_, cGlCbOK_}) {
    button->setFocusPolicy(Qt::StrongFocus);
    DressButton(*button, picture_.pixelColor(button->geometry().center()));
  }
  mnuOptions_ = new QMenu(this);
  mnuOptions_->setObjectName("mnuOptions");
  QAction* reload = mnuOptions_->addAction("Force reload of datafile");
  reload->setObjectName("mnuOptionsReload");
  connect(reload, &QAction::triggered, this, &frmUpdates::mnuOptionsReload_Click);
  connect(cGlCbOptions_, &cGlCb::Click, this, [this] {
    // The menu opens just right of the button, level with its top edge.
    mnuOptions_->popup(cGlCbOptions_->mapToGlobal(QPoint(cGlCbOptions_->width() + 1, 0)));
  });
  // OK closes the board, and WA_DeleteOnClose then deletes it.
  connect(cGlCbOK_, &cGlCb::Click, this, &QWidget::close);

  download_ = new clsTextDownload(this);
  connect(download_, &clsTextDownload::Finished, this, &frmUpdates::RefreshDone);

  webUpdates_->load(QUrl("about:blank"));
  setFixedSize(picture_.size());
  SizeWindowToPicture(*this, picture_.size());
  tmrStart_.setSingleShot(true);
  tmrStart_.setInterval(50);
  // The automatic refresh waits 50 milliseconds, so it starts from the event loop after the
  // constructor has returned.
  connect(&tmrStart_, &QTimer::timeout, this, [this] { StartRefresh(kAccessSystem, false); });
  tmrStart_.start();
}

frmUpdates::~frmUpdates() {
  // The page goes before its profile.
  delete webUpdates_;
  webUpdates_ = nullptr;
}

void frmUpdates::SetStatus(const std::string& text) {
  lblStatus_->setText(QString::fromStdString(text));
}

void frmUpdates::ShowLocalPage(const std::string& text) {
  localPageText_ = QString::fromStdString(text);
  const QColor back = picture_.pixelColor(kUpdatesPageWell.center());
  QString html =
      QString(
          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{font-family:"
          "sans-serif;font-size:13px;margin:18px;background:%1;color:%2;}"
          "p{white-space:pre-wrap;}</style></head><body><p>%3</p></body></html>")
          .arg(back.name(), ContrastingText(back).name(), localPageText_.toHtmlEscaped());
  // The text is HTML-escaped and set in a pre-wrap paragraph, so its line breaks and spacing show
  // as given and no markup in it takes effect. The colours match the picture's page well.
  webUpdates_->setHtml(html, QUrl("about:blank"));
}

void frmUpdates::StartRefresh(int accessType, bool forced) {
  // A refresh asked for while one is running is dropped, including a forced one from the menu.
  if (download_->Running()) return;
  const std::string address = CheckedWebAddress(state_, WebAddressKind::Datafile);
  if (address.empty()) {
    // No service: say so, and touch no network.
    SetStatus(kTextNoUpdateService);
    ShowLocalPage(NoUpdateServiceText());
    // Only a forced reload also reports by a timed message.
    if (forced) ShowTimedMessage(state_, kTextDataNotUpdated);
    emit RefreshEnded(false);
    return;
  }
  forced_ = forced;
  SetStatus(kTextDownloadingDataFile);
  // repaint draws the status at once, before the download begins.
  lblStatus_->repaint();
  QTimer::singleShot(20, download_,
                     [this, address, accessType] { download_->Start(address, accessType); });
}

void frmUpdates::RefreshDone(const DownloadedText& download) {
  // An aborted download, as after closeEvent, ends with no status, message or signal.
  if (download.aborted) return;
  // The warning waits for the user; the program may end meanwhile and take the board along.
  const QPointer<frmUpdates> alive(this);
  const bool copied = FinishUpdateDataRefresh(state_, download,
                                              [this](const std::string& text) { SetStatus(text); });
  if (!alive) return;
  // A forced reload only reports and leaves the page as it is; an automatic refresh that copied
  // nothing does not change the page either.
  if (forced_) {
    ShowTimedMessage(state_, copied ? kTextDataUpdated : kTextDataNotUpdated);
  } else if (copied) {
    const std::string news = CheckedWebAddress(state_, WebAddressKind::UpdatesWebsite);
    if (news.empty())
      ShowLocalPage(NoAddressText(WebAddressKind::UpdatesWebsite));
    else
      webUpdates_->load(QUrl(QString::fromStdString(news), QUrl::StrictMode));
  }
  // Cleared here, so the next automatic refresh is not treated as forced.
  forced_ = false;
  emit RefreshEnded(copied);
}

// The menu's reload is forced and uses kAccessDirect, while the automatic refresh uses
// kAccessSystem.
void frmUpdates::mnuOptionsReload_Click() { StartRefresh(kAccessDirect, true); }

void frmUpdates::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void frmUpdates::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && windowHandle()) {
    windowHandle()->startSystemMove();
    return;
  }
  QWidget::mousePressEvent(event);
}

void frmUpdates::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmUpdates::closeEvent(QCloseEvent* event) {
  // Aborting first makes RefreshDone ignore the download. Stopping the timer keeps a close within
  // the first 50 milliseconds from starting one.
  download_->Abort();
  tmrStart_.stop();
  ReleaseOwner(*this);
  QWidget::closeEvent(event);
}

}  // namespace zd
