#include "app/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTreeView>
#include <QWindow>
#include <filesystem>

#include "app/QtHost.h"
#include "app/frmMainConfigure.h"
#include "app/frmMainDetails.h"
#include "app/frmMainEmulators.h"
#include "app/frmMainHelp.h"
#include "app/frmMainHistory.h"
#include "app/frmMainIdentify.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainMedia.h"
#include "app/frmMainNavigation.h"
#include "app/frmMainPad.h"
#include "app/frmMainSetup.h"
#include "app/frmMainUpdates.h"
#include "app/frmResEgg.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modLoadedList.h"
#include "emulators/modGroupFlags.h"
#include "emulators/modSetupData.h"
#include "setup/modFirstRun.h"
#include "shell/SoundEvents.h"
#include "shell/TextEncoding.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modStartup.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modDefaultArtwork.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr const char* kLoadLocation = "frmMain.Form_Load";
constexpr int kWaitSliceMs = 25;

QFont ArialFont(qreal points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The program's icon in every size the program folder has, so that a task bar picks a sharp
// one; the project's data folder stands in for a program folder without them.
QIcon ProgramIcon(const std::string& appDir) {
  QIcon icon;
  for (const std::string& folder : {appDir, FindDefaultDataFolder("")}) {
    for (int size : {48, 64, 128, 256}) {
      const QString path =
          QString::fromStdString(folder + "AppIcon/zephyrdeck-" + std::to_string(size) + ".png");
      if (QFileInfo::exists(path)) icon.addFile(path, QSize(size, size));
    }
    if (!icon.availableSizes().isEmpty()) break;
  }
  return icon;
}

}  // namespace

frmMain::frmMain(AppState& state, QtHost& host)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window), state_(state), host_(host) {
  setObjectName("frmMain");
  MarkAsMainWindow(*this);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(ArialFont(8.25, false));
  setWindowIcon(ProgramIcon(state_.appDir));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  today = [] { return LocalToday(); };

  tmrSetup_.setInterval(5);
  tmrUpdates_.setInterval(50);
  connect(&tmrSetup_, &QTimer::timeout, this, [this] {
    tmrSetup_.stop();
    OpenDeferredWindow(createSetupDialog, true);
  });
  connect(&tmrUpdates_, &QTimer::timeout, this, [this] {
    tmrUpdates_.stop();
    OpenDeferredWindow(createUpdatesBoard, false);
  });
  BuildObjects();
  skin_ = new clsMainWindowSkin(state_, *this);
  skin_->ApplyLayout();
  skin_->exitCommand = [this] { CloseRequested(); };
  skin_->editModeChanged = [this] { ShowPlace(); };
  skin_->showDetailsPane = [this] { details_->ShowCurrentItem(); };
  // The program menu; the entries of the other subsystems join the skin commands here.
  mnuProgram_ = new QMenu(this);
  mnuProgram_->addMenu(skin_->SkinsMenu());
  mnuProgram_->addSeparator();
  connect(mnuProgram_->addAction("E&xit"), &QAction::triggered, this, &frmMain::ExitCommand);
  connect(Button("cGlCbProgram"), &cGlCb::Click, this,
          [this] { skin_->PopupButtonMenu(*Button("cGlCbProgram"), *mnuProgram_); });
  // The extras menu holds the rom list's own menu as "Rom...", so its entries (Header
  // Information among them) are reachable from the button as well as by a right-click.
  mnuExtras_ = new QMenu(this);
  mnuExtras_->setObjectName("mnuExtras");
  QMenu* romMenu = navigation_->ListController().RomMenu();
  mnuExtras_->addMenu(romMenu);
  connect(Button("cGlCbDetails"), &cGlCb::Click, this, [this, romMenu] {
    romMenu->menuAction()->setVisible(true);
    skin_->PopupButtonMenu(*Button("cGlCbDetails"), *mnuExtras_);
  });
  WireSetupDialog(*this, state_);
  pad_->AddToProgramMenu(*mnuProgram_);
  WireUpdatesBoard(*this, state_);
  help_ = new clsAssistMode(state_, *this);
  host_.SetOwnerWindow(this);
  host_.SetDialogPalette([this] { return skin_->DialogPalette(); });
  host_.SetStatusLabel(lblStatus_);
}

frmMain::~frmMain() {
  host_.SetStatusLabel(nullptr);
  if (host_.OwnerWindow() == this) {
    host_.SetOwnerWindow(nullptr);
    host_.SetDialogPalette(nullptr);
  }
}

cGlCb* frmMain::AddButton(const char* name, QRect place) {
  auto* button = new cGlCb(this);
  button->setObjectName(name);
  button->setGeometry(place);
  buttons_.push_back(button);
  return button;
}

QRect frmMain::BuiltInPlace(const char* name) {
  const SkinObject* object = builtInLayout_.Find(name);
  return object
             ? QRect(object->rect.left, object->rect.top, object->rect.width, object->rect.height)
             : QRect();
}

// The objects at their built-in places; the skin gives them their looks.
void frmMain::BuildObjects() {
  for (const SkinObject& object : builtInLayout_.objects) {
    if (!object.IsButton()) continue;
    cGlCb* button = AddButton(object.name.c_str(), BuiltInPlace(object.name.c_str()));
    const QString hint = QString::fromStdString(ButtonHint(object.name));
    if (hint.isEmpty()) continue;  // the window's own minimise and close boxes
    connect(button, &cGlCb::MouseEnter, this,
            [this, hint] { host_.SetStatus(hint.toStdString()); });
    connect(button, &cGlCb::MouseDown, this, [this](int mouseButton, int, int, int) {
      if (mouseButton == 1) host_.PlaySoundEvent(kSoundEventClickListItem);
    });
  }
  Button("cGlCbMyComputer")->setToolTip("My Computer");
  Button("cGlCbUpDir")->setToolTip("Back a folder");
  connect(Button("cGlCbMinimize"), &cGlCb::Click, this, &frmMain::Minimise);
  connect(Button("cGlCbExit"), &cGlCb::Click, this, &frmMain::ExitCommand);

  // The web engine starts after the window's first paint: the window shows at once and the
  // details pane fills a moment later.
  webDetails_ = new HtmlView(this, true);
  webDetails_->setObjectName("webDetails");
  webDetails_->setGeometry(BuiltInPlace("webDetails"));

  picLvw_ = new QWidget(this);
  picLvw_->setObjectName("picLvw");
  picLvw_->setGeometry(BuiltInPlace("picLvw"));
  lvwRoms_ = new clsRomListView(state_, picLvw_);
  lvwRoms_->setGeometry(0, 0, picLvw_->width(), picLvw_->height());
  lvwRoms_->ReportView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette listColours = lvwRoms_->palette();
  listColours.setColor(QPalette::Base, Qt::black);
  listColours.setColor(QPalette::AlternateBase, QColor(16, 16, 16));
  listColours.setColor(QPalette::Text, Qt::white);
  listColours.setColor(QPalette::Window, Qt::black);
  listColours.setColor(QPalette::WindowText, Qt::white);
  // The selected row: the list's text on a tint of its background, as skins have it.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    listColours.setColor(group, QPalette::Highlight, QColor(64, 64, 64));
    listColours.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  lvwRoms_->setPalette(listColours);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(lvwRoms_->ReportView()),
                                  static_cast<QAbstractItemView*>(lvwRoms_->IconView())})
    view->setPalette(listColours);
  lvwRoms_->ReportView()->header()->setStyleSheet(
      "QHeaderView::section { background: #16223a; color: #dfe8f8; border: none;"
      " border-right: 1px solid #34548a; padding: 2px 6px; }");

  navigation_ = new frmMainNavigation(state_, *this);
  connect(lvwRoms_, &clsRomListView::filled, this, &frmMain::ShowPlace);
  identify_ = new frmMainIdentify(state_, *this);
  details_ = new frmMainDetails(state_, host_, *this, *webDetails_);
  emulators_ = new frmMainEmulators(state_, *this);
  launch_ = new frmMainLaunch(state_, *this);
  configure_ = new frmMainConfigure(state_, *this, *webDetails_);
  media_ = new frmMainMedia(state_, *this);
  history_ = new frmMainHistory(state_, *this);
  navigation_->ListController().onToggleFavourite = [this] { history_->ToggleFavourite(); };
  pad_ = new frmMainPad(state_, *this);

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setGeometry(BuiltInPlace("lblStatus"));
  lblStatus_->setAlignment(Qt::AlignCenter);
  lblStatus_->setStyleSheet("color: white; background: transparent;");
  lblStatus_->setAttribute(Qt::WA_TransparentForMouseEvents, false);

  for (QWidget** icon : {&picWbIcon_, &picFrmIcon_}) {
    *icon = new QWidget(this);
    (*icon)->resize(12, 12);
    (*icon)->hide();
  }
  picWbIcon_->setObjectName("picWbIcon");
  picWbIcon_->setToolTip("Reference control for the WebBrowser.");
  picFrmIcon_->setObjectName("picFrmIcon");
  picFrmIcon_->setToolTip("Reference control for the main window.");
}

cGlCb* frmMain::Button(const QString& name) const {
  for (cGlCb* button : buttons_)
    if (button->objectName() == name) return button;
  return nullptr;
}

// ---- load ----------------------------------------------------------------------------

void frmMain::Form_Load() {
  const std::initializer_list<int> passOver = {kErrBadFileNameOrNumber, kErrFileNotFound,
                                               kErrBadFileMode};
  auto step = [&](auto&& work) { RunStep(state_, kLoadLocation, work, passOver); };
  step([&] { host_.ShowPage("about:blank"); });
  step([&] { setWindowTitle("Zephyrdeck"); });
  step([&] { LoadSkin(); });
  // Recent folders and arcade files: loaded here once the recent lists exist.
  step([&] { AlignItems(); });
  step([&] { ApplyListviewAppearance(); });
  // The window shows before the last place is read: a large folder then fills the list in
  // front of the user, its count in the status line, instead of holding the window back.
  step([&] { show(); });
  readingLastPlace_ = true;
  step([&] { ShowLastPlace(); });
  readingLastPlace_ = false;
  update();  // the paint that starts the pane's web engine
  step([&] { ShowPlace(); });
  step([&] { state_.soundMute = false; });
  step([&] { pad_->ApplySetting(); });
  step([&] { OfferInstalledEmulators(state_, openSetupWithFound); });
  step([&] { RunSaturdayCheck(state_, today(), [this] { mnuProgramUpdates_Click(); }); });
}

void frmMain::LoadSkin() { skin_->LoadSkin("", false); }

void frmMain::AlignItems() { skin_->AlignItems(); }

void frmMain::ApplyListviewAppearance() {
  SetListviewExStyle(kListFullRowSelect, *lvwRoms_->ReportView(), true);
  SetListviewExStyle(kListHeaderDragDrop, *lvwRoms_->ReportView(), true);
  LoadEmuIndex(state_);
  ReadGroupFlags(state_);
  emulators_->RebuildGroupMenu();
  // The [Listview] and [Media] settings of the skin's list.
  skin_->ApplyListviewAppearance();
  identify_->ShowListNames(skin_->Appearance().listNames);
}

void frmMain::ShowLastPlace() {
  const LastPlaces places = ReadLastPlaces(state_);
  state_.currentArcadeFile = places.arcadeFile;
  state_.currentMameFile = places.mameFile;
  state_.listMode = places.mode;
  // A folder that is gone is forgotten: the list opens at the My Computer level. Arcade mode
  // falls back to the folder when no set is shown.
  state_.currentFolder = StartFolder(places.folder, IsFolder);
  if (places.mode == kListModeNormal) {
    if (state_.currentFolder.empty())
      navigation_->Navigator().MyComputer();
    else
      LoadRoms(state_, romList_, *lvwRoms_, state_.currentFolder, false);
    // The item current at the end, when its folder is still there; one that has gone leaves
    // the first selected.
    const bool folderKept = !state_.currentFolder.empty() || places.folder.empty();
    if (folderKept && !places.rom.empty()) navigation_->Navigator().SelectItemNamed(places.rom);
  }
  if (places.mode == kListModeArcade || places.mode == kListModeMame)
    navigation_->RestoreMode(places.mode);
}

std::string frmMain::PlaceText() const {
  if (state_.listMode == kListModeMame) return "Mame";
  if (state_.listMode == kListModeArcade) return state_.currentArcadeFile;
  if (!romList_.place.empty()) return romList_.place;
  return state_.currentFolder.empty() ? "My Computer" : state_.currentFolder;
}

void frmMain::ShowPlace() {
  const std::string place = ShownFileName(PlaceText());
  setWindowTitle(place.empty() ? QStringLiteral("Zephyrdeck")
                               : QString::fromStdString(place) + QStringLiteral(" - Zephyrdeck"));
  // While the skin is edited, the status line keeps reminding how objects are selected.
  host_.SetRestingStatus(skin_ && skin_->Editor().EditMode() ? kTextEditReminder : place);
}

const QImage& frmMain::BackgroundPicture() const { return skin_->Background(); }

// ---- painting and input --------------------------------------------------------------

void frmMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  skin_->Paint(painter);
  // Not while the start reads a large folder in front of the user: the engine's start would
  // hold its rows back.
  if (!readingLastPlace_ && !webDetails_->PageStarted())
    QTimer::singleShot(0, webDetails_, [view = webDetails_] { view->StartPage(); });
}

void frmMain::mousePressEvent(QMouseEvent* event) {
  // A press on the free surface drags the borderless window (or sets a corner of its
  // moving rectangle).
  if (skin_->SurfacePressed(*event)) return;
  QWidget::mousePressEvent(event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
    CloseRequested();
    return;
  }
  if (event->key() == Qt::Key_F12) {
    skin_->SizeToPicture();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmMain::CloseRequested() {
  QScreen* shownOn = screen();
  if (shownOn && frmResEgg::TooBigForScreen(frameGeometry().size(), shownOn->size())) {
    QImage picture;
    if (!state_.lowMemory) clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmResEgg", &picture);
    frmResEgg::ShowFor(this, picture);
  }
  ExitCommand();
}

void frmMain::Minimise() {
  if (playMinimiseSound) playMinimiseSound();
  showMinimized();
}

// ---- leaving -------------------------------------------------------------------------

void frmMain::ExitCommand() {
  if (ConfirmExit(state_, skin_->ExitActions())) ShutDownProgram();
}

void frmMain::ShutDownProgram() {
  // A configuration page still shown keeps what was edited on it.
  configure_->SaveWatchedPage();
  ShutDown(state_, *this);
}

void frmMain::ShutDownWithoutQuestions() {
  configure_->SaveWatchedPage();
  SilentHost silent;
  Host* previous = state_.host;
  state_.host = &silent;
  ShutDown(state_, *this);
  state_.host = previous;
}

void frmMain::CloseMainWindows() {
  // The help windows and the other owned windows close with the rest (CloseAllWindows).
  close();
}

void frmMain::CloseAllWindows() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->close();
}

bool frmMain::AnyWindowOpen() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) return true;
  return false;
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (!state_.shuttingDown) {
    // The window manager's close (Alt+F4, the taskbar) is the exit command.
    event->ignore();
    CloseRequested();
    return;
  }
  Form_Unload();
  event->accept();
}

void frmMain::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const std::string currentItem = CurrentFolderItemName();
  navigation_->Navigator().ForgetArchive();
  RunStep(state_, "frmMain.Form_Unload", [&] { SaveLoadedList(state_, romList_); });
  RunStep(state_, "frmMain.Form_Unload", [&] { WriteGroupFlags(state_); });
  RunStep(state_, "frmMain.Form_Unload", [&] { WriteLastPlaces(state_, currentItem); });
  RunStep(state_, "frmMain.Form_Unload", [&] {
    navigation_->Navigator().RecentFolders().Save();
    navigation_->Navigator().RecentArcade().Save();
  });
}

std::string frmMain::CurrentFolderItemName() const {
  if (state_.listMode != kListModeNormal || romList_.showsExtractedArchive) return "";
  const int index = lvwRoms_->ListIndex(lvwRoms_->CurrentRow());
  if (index < 0 || static_cast<size_t>(index) >= romList_.rows.size()) return "";
  return romList_.rows[static_cast<size_t>(index)].name;
}

void frmMain::Wait(int milliseconds) { WaitMilliseconds(state_, milliseconds); }

void frmMain::OpenDeferredWindow(const std::function<QWidget*(QWidget&)>& create, bool afterSetup) {
  if (!create) return;
  QWidget* window = create(*this);
  if (!window) return;
  ShowOwned(*window, *this, true);
  // The window enables this one again when it closes (ReleaseOwner).
  while (!isEnabled() && !state_.shuttingDown) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
    if (!isEnabled()) QThread::msleep(kWaitSliceMs);
  }
  if (!afterSetup || state_.shuttingDown) return;
  help_->ShowAssistPage(0);
  // The setup data and the list's appearance as the dialog left them (or as they were).
  RunStep(state_, "frmMain.tmrSetup_Timer", [&] { ApplyListviewAppearance(); });
  if (afterSetupDialog) afterSetupDialog();
}

}  // namespace zd
