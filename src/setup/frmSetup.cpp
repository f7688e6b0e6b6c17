/*
 * Builds the frameless, skinned setup window around a SetupEditor and passes the user's clicks to
 * it. The constructor lays out the title, a stack of pages with one button each, and OK and
 * Cancel; it then loads the editor's items and plug-ins and shows them, and ShowPage switches
 * between pages. Searches run on the interface thread through RunSearch, whose hooks pump events
 * so that Esc can set stopSearch_ and end a folder walk. OK saves through the editor and closes,
 * and every close emits Finished with whether it saved and whether folder reading changed.
 */
#include "setup/frmSetup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QWindow>

#include "setup/frmSetupLook.h"
#include "shell/SoundEvents.h"
#include "shell/modMessages.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// Per page: the button caption, the button's object name and the title shown above the open page;
// kPages is indexed by page number, so its order must follow the page numbers such as
// kPageEmulators.
struct PageTexts {
  const char* button;
  const char* buttonName;
  const char* title;
};
constexpr PageTexts kPages[frmSetup::kPageCount] = {
    {"Emu Groups", "cGlCbPageEmuGroups", "Emulator group setup"},
    {"Emulators", "cGlCbPageEmulators", "Paths to emulators"},
    {"Archivers", "cGlCbPageArchivers", "Archive setup"},
    {"Interface", "cGlCbPageInterface", "Interface options"},
    {"Priority", "cGlCbPagePriority", "Priority settings"},
    {"Plugins", "cGlCbPagePlugins", "Plugin setup"},
};

// The page buttons: the open page's purple, the others dark blue.
constexpr uint32_t kPageOpenColour = 0x800080;
constexpr uint32_t kPageClosedColour = 0x900000;

}  // namespace

frmSetup::frmSetup(AppState& state, QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), state_(state), editor_(state) {
  setObjectName("frmSetup");
  setWindowTitle("Setup");
  // The window is deleted when closed, after closeEvent has emitted Finished.
  setAttribute(Qt::WA_DeleteOnClose);
  state_.GetHost().PlaySoundEvent(kSoundEventShowWindow);

  DebugLog("Loading skins");
  background_ = SetupPicture(state_);
  // The window takes the background picture's size, so paintEvent draws the picture unscaled.
  SizeWindowToPicture(*this, background_.size(), true);

  lblTitle_ = new QLabel(this);
  lblTitle_->setObjectName("lblTitle");
  lblTitle_->setGeometry(kSetupTitlePlace);
  QFont titleFont = lblTitle_->font();
  titleFont.setPointSizeF(13);
  titleFont.setBold(true);
  lblTitle_->setFont(titleFont);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("picPages");
  pages_->setGeometry(kSetupPagePlace);
  for (int page = 0; page < kPageCount; ++page) {
    cGlCb* button = MakeButton(this, kPages[page].buttonName, kPages[page].button);
    button->setGeometry(SetupPageButtonPlace(page));
    connect(button, &cGlCb::Click, this, [this, page] { ShowPage(page); });
    pageButtons_[page] = button;
  }
  cGlCbOK_ = MakeButton(this, "cGlCbOK", "OK");
  cGlCbOK_->setGeometry(kSetupOkPlace);
  cGlCbCancel_ = MakeButton(this, "cGlCbCancel", "Cancel");
  cGlCbCancel_->setGeometry(kSetupCancelPlace);
  connect(cGlCbOK_, &cGlCb::Click, this, &frmSetup::OnOk);
  connect(cGlCbCancel_, &cGlCb::Click, this, &QWidget::close);

  BuildEmuGroupsPage();
  BuildEmulatorsPage();
  BuildArchiversPage();
  BuildInterfacePage();
  BuildPriorityPage();
  BuildPluginsPage();
  DressForPicture();

  // LoadItems runs before AddGroups and ShowEditor so that they show the loaded tables.
  editor_.LoadItems();
  AddGroups();
  CentreInWorkArea(*this);
  if (owner && owner->windowHandle()) {
    // A native window must exist before a transient parent can be set on it.
    create();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  editor_.LoadPlugins();
  ShowEditor();
  ShowPage(kPageEmulators);
  loaded_ = true;
}

cGlCb* frmSetup::MakeButton(QWidget* parent, const char* name, const QString& caption,
                            bool clicks) {
  auto* button = new cGlCb(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  DressSetupButton(*button, background_);
  // Only buttons made with clicks play the list-click sound, and only for mouse button 1.
  if (clicks)
    connect(button, &cGlCb::MouseDown, this, [this](int mouseButton, int, int, int) {
      if (mouseButton == 1) state_.GetHost().PlaySoundEvent(kSoundEventClickListItem);
    });
  return button;
}

void frmSetup::ShowPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  page_ = page;
  pages_->setCurrentIndex(page);
  lblTitle_->setText(kPages[page].title);
  for (int other = 0; other < kPageCount; ++other) {
    pageButtons_[other]->SetColourBackColour(other == page ? kPageOpenColour : kPageClosedColour);
    // White on the purple and the dark blue, pale yellow under the pointer, on every skin.
    pageButtons_[other]->SetColourTextStdColour(0xFFFFFF);
    pageButtons_[other]->SetColourTextOverColour(0x00A0F0FF);
    pageButtons_[other]->ForceRedraw();
  }
  // The plug-in details are refreshed each time the Plugins page opens.
  if (page == kPagePlugins) ShowPluginDetails();
}

void frmSetup::ShowEditor() {
  AddGroups();
  ShowArchiver();
  ShowOptions();
  ShowPlugins();
}

void frmSetup::AddFoundEmulators(const std::vector<FoundEmulator>& found) {
  ShowPage(kPageEmulators);
  // The Emulators page opens first so that the added emulators are in view.
  editor_.AddFoundEmulators(found);
  ShowEditor();
}

SearchHooks frmSetup::Hooks(QLabel* status) {
  SearchHooks hooks;
  hooks.showStatus = [status](const std::string& text) {
    status->setText(QString::fromStdString(text));
    // An empty status text hides the label.
    status->setVisible(!text.empty());
    QCoreApplication::processEvents();
  };
  hooks.stopRequested = [this] {
    // Pumping events here lets an Esc press reach keyPressEvent and set stopSearch_ while the
    // search runs.
    QCoreApplication::processEvents();
    return stopSearch_;
  };
  return hooks;
}

void frmSetup::RunSearch(const std::function<void(const SearchHooks&)>& search, QLabel* status) {
  // Because the hooks pump events, a second search could be started mid-search; searching_ stops
  // it, and stopSearch_ is reset for each run.
  if (searching_) return;
  searching_ = true;
  stopSearch_ = false;
  search(Hooks(status));
  searching_ = false;
  // The label is shown again afterwards, and ShowEditor refreshes every page from the edited
  // copies.
  status->setVisible(true);
  ShowEditor();
}

void frmSetup::OnOk() {
  // No to the question, or a write that failed (reported): the window stays open with the
  // user's changes.
  if (!editor_.ConfirmSave() || !editor_.Save()) return;
  saved_ = true;
  close();
}

void frmSetup::closeEvent(QCloseEvent* event) {
  // Fires on every close (OK, Cancel or Esc); the second value can be true only after a successful
  // save.
  emit Finished(saved_, saved_ && editor_.GroupsChangeFolderReading());
  ReleaseOwner(*this);
  QWidget::closeEvent(event);
}

void frmSetup::keyPressEvent(QKeyEvent* event) {
  // Esc is Cancel; Enter changes nothing, so that a text box never closes the dialog.
  if (event->key() == Qt::Key_Escape && searching_) {
    stopSearch_ = true;  // Esc ends a folder walk, not the dialog
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmSetup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

void frmSetup::mousePressEvent(QMouseEvent* event) {
  // No title bar: the picture's title corner drags the window.
  if (event->button() == Qt::LeftButton && kSetupDragArea.contains(event->position().toPoint()) &&
      windowHandle())
    windowHandle()->startSystemMove();
  // startSystemMove needs a native window, hence the windowHandle check; the press is still passed
  // on after a drag starts.
  QWidget::mousePressEvent(event);
}

}  // namespace zd
