/*
 * Adds the help entries to the program menu, ahead of Exit, and runs the assist mode through an
 * application-wide event filter. The help, help-contents and readme windows are made on first use
 * and held in QPointers, which become null if a window is destroyed. In assist mode the filter
 * notices each non-spontaneous show of a top-level window other than the main window, looks up its
 * help page by object name, and shows that page on the next event-loop pass. Help pages and topics
 * both go through AssistWindow, which makes the help window once and refreshes its skin picture
 * while it is hidden. CloseHelp and switching assist mode off slide both windows away.
 */
#include "app/frmMainHelp.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "details/frmAssist.h"
#include "details/frmDocument.h"
#include "details/frmQA.h"
#include "details/modHelpTopics.h"
#include "platform/modProgramSearch.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modWebAddress.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// In low-memory mode no skin picture is loaded, and the window gets an empty image.
QImage SkinPicture(AppState& state, const char* windowName) {
  QImage picture;
  if (!state.lowMemory)
    clsMainWindowSkin::LoadWindowSkinPicture(state, QString::fromLatin1(windowName), &picture);
  return picture;
}

// QWidget::insertAction appends the entry when `before` is null.
QAction* AddEntry(QMenu& menu, QAction* before, const char* name, const QString& text) {
  auto* action = new QAction(text, &menu);
  action->setObjectName(name);
  menu.insertAction(before, action);
  return action;
}

}  // namespace

void OpenAddressOnDesktop(AppState& state, const QUrl& address) {
  // openUrl returns false when the desktop cannot open the address, and only then is the user
  // told.
  if (QDesktopServices::openUrl(address)) return;
  ShowMessage(state,
              "Zephyrdeck could not open this address:\n\n" +
                  address.toString(QUrl::PreferLocalFile).toStdString(),
              kMbExclamation);
}

clsAssistMode::clsAssistMode(AppState& state, frmMain& window)
    : QObject(&window), state_(state), window_(window) {
  AddMenuEntries();
  window_.Skin().downloadSkins = [this] { mnuSkinsDownload_Click(); };
  // Watching the whole application lets every window's show be seen, however it was opened; the
  // destructor removes the filter.
  qApp->installEventFilter(this);
}

clsAssistMode::~clsAssistMode() {
  qApp->removeEventFilter(this);
  // A window that was already destroyed leaves its QPointer null, so only living windows are
  // deleted here.
  delete assist_;
  delete qa_;
  delete readme_;
}

void clsAssistMode::AddMenuEntries() {
  QMenu& menu = window_.ProgramMenu();
  QAction* exitEntry = nullptr;
  // Where no Exit entry exists the anchor stays null and the entries are appended at the end.
  for (QAction* action : menu.actions())
    if (action->text() == "E&xit") exitEntry = action;
  mnuProgramAssist_ = AddEntry(menu, exitEntry, "mnuProgramAssist", "Online Help!");
  mnuProgramAssist_->setCheckable(true);
  connect(mnuProgramAssist_, &QAction::triggered, this, [this] { mnuProgramAssist_Click(); });
  connect(AddEntry(menu, exitEntry, "mnuProgramQuery", "Help contents"), &QAction::triggered, this,
          [this] { mnuProgramQuery_Click(); });
  connect(AddEntry(menu, exitEntry, "mnuProgramReadme", "Open &Readme"), &QAction::triggered, this,
          [this] { mnuProgramReadme_Click(); });
  connect(AddEntry(menu, exitEntry, "mnuProgramWebsite", "Jump to website"), &QAction::triggered,
          this, [this] { mnuProgramWebsite_Click(); });
  connect(AddEntry(menu, exitEntry, "mnuProgramUpdates", "View updates Board"), &QAction::triggered,
          &window_, &frmMain::showUpdatesBoard);
  menu.insertSeparator(exitEntry);
  connect(AddEntry(menu, exitEntry, "mnuProgramAbout", "&About..."), &QAction::triggered, this,
          [this] { ShowAboutWindow(state_, window_); });
  menu.insertSeparator(exitEntry);
}

frmAssist* clsAssistMode::Assist() const { return assist_.data(); }

frmQA* clsAssistMode::QA() const { return qa_.data(); }

frmDocument* clsAssistMode::Readme() const { return readme_.data(); }

std::string clsAssistMode::HelpFolder() const { return state_.appDir + "Help/"; }

void clsAssistMode::SetAssistMode(bool on) {
  assistMode_ = on;
  // Keeps the menu's check mark in step with the mode, whichever path changed it.
  mnuProgramAssist_->setChecked(on);
}

void clsAssistMode::mnuProgramAssist_Click() {
  SetAssistMode(!assistMode_);
  if (assistMode_) {
    ShowMessage(state_, kTextAssistOn, kMbInformation);
    ShowAssistPage(0);
  } else {
    ShowMessage(state_, kTextAssistOff, kMbInformation);
    if (qa_) qa_->SlideOff();
    if (assist_) assist_->SlideOut();
  }
}

void clsAssistMode::mnuProgramQuery_Click() {
  // Opening the contents also switches assist mode on, showing the main window's page first.
  if (!assistMode_) {
    SetAssistMode(true);
    ShowAssistPage(0);
  }
  OpenHelpContents();
}

void clsAssistMode::mnuProgramReadme_Click() {
  const QString readme = QString::fromStdString(HelpFolder() + "readme.htm");
  if (!QFileInfo(readme).isFile()) {
    ShowMessage(state_, "The readme file is missing:\n\n" + readme.toStdString(), kMbExclamation);
    return;
  }
  // Without the desktop's opener the readme opens in a window of the program's own.
  if (FindProgram(kDesktopOpener).empty()) {
    // The readme window is made once and shown again on later clicks.
    if (!readme_) readme_ = new frmDocument(readme.toStdString(), &window_);
    readme_->show();
    readme_->raise();
    return;
  }
  OpenAddressOnDesktop(state_, QUrl::fromLocalFile(readme));
}

void clsAssistMode::mnuProgramWebsite_Click() { OpenWebAddress(state_, WebAddressKind::Homepage); }

void clsAssistMode::mnuSkinsDownload_Click() { OpenWebAddress(state_, WebAddressKind::SkinsPage); }

frmAssist& clsAssistMode::AssistWindow() {
  const QImage picture = SkinPicture(state_, "frmAssist");
  if (!assist_) {
    assist_ = new frmAssist(state_, &window_, picture);
    connect(assist_, &frmAssist::QueryRequested, this, [this] { OpenHelpContents(); });
    connect(assist_, &frmAssist::CloseRequested, this, [this] { CloseHelp(); });
  } else if (!assist_->isVisible()) {
    // A visible help window keeps its current picture; a hidden one gets the skin's current
    // picture before it is shown again.
    assist_->SetPicture(picture);
  }
  return *assist_;
}

void clsAssistMode::ShowAssistPage(int n) {
  // Nothing opens while the program is shutting down.
  if (!assistMode_ || state_.shuttingDown) return;
  frmAssist& assist = AssistWindow();
  assist.ShowAddress(QUrl::fromLocalFile(QString::fromStdString(AssistPagePath(HelpFolder(), n))));
  assist.ShowBesideMainWindow();
}

void clsAssistMode::OpenHelpContents() {
  if (!qa_) {
    qa_ = new frmQA(state_, &window_, SkinPicture(state_, "frmQA"));
    connect(qa_, &frmQA::TopicChosen, this,
            [this](const QString& page) { OpenTopic(page.toStdString()); });
  }
  // The main window is re-enabled only when a dialog is not what disabled it.
  if (!IsDisabledByDialog(window_)) window_.setEnabled(true);
  qa_->LoadTopics(HelpFolder());
  // Beside the main window, on the side the help window leaves free.
  if (!qa_->isVisible())
    qa_->PlaceBesideMainWindow(assist_ && assist_->isVisible() ? assist_->frameGeometry()
                                                               : QRect());
  ShowOwned(*qa_, window_, false);
  qa_->raise();
  qa_->activateWindow();
  qa_->txtQuery()->setFocus();
}

void clsAssistMode::OpenTopic(const std::string& page) {
  // The topic is checked before it is split, so a missing page never reaches the help window.
  if (!TopicFileExists(HelpFolder(), page)) {
    ShowTimedMessage(state_, kTextBadTopicAddress);
    return;
  }
  const TopicAddress address = SplitTopicPage(page);
  std::string file = address.file;
  // Backslash separators become slashes for the file URL; for example "a\b.htm" becomes "a/b.htm".
  std::replace(file.begin(), file.end(), '\\', '/');
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(HelpFolder() + file));
  if (!address.anchor.empty()) url.setFragment(QString::fromStdString(address.anchor));
  frmAssist& assist = AssistWindow();
  assist.ShowAddress(url);
  assist.ShowBesideMainWindow();
}

void clsAssistMode::CloseHelp() {
  if (qa_) qa_->SlideOff();
  if (assist_) assist_->SlideOut();
  SetAssistMode(false);
}

// Every window with a help page brings it up as it opens, however it is opened.
bool clsAssistMode::eventFilter(QObject* watched, QEvent* event) {
  // Only non-spontaneous show events of windows pass, so a window restored by the system does not
  // bring its page up again.
  if (!assistMode_ || event->type() != QEvent::Show || event->spontaneous() ||
      !watched->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!widget->isWindow() || widget == &window_) return false;
  const std::optional<int> page = HelpPageNumber(widget->objectName().toStdString());
  if (!page) return false;
  // The page is shown on the next event-loop pass, after the window has finished showing;
  // returning false lets the show event continue unchanged.
  QTimer::singleShot(0, this, [this, n = *page] { ShowAssistPage(n); });
  return false;
}

}  // namespace zd
