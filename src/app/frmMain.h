#pragma once
// The main window: a frameless, fixed-size window whose whole surface is its background
// picture, with the skinnable buttons, the details pane, the rom list and the status line
// on it. It is where the subsystems meet; the work itself happens in their routines.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "setup/modAutoSetup.h"
#include "shell/AppState.h"
#include "shell/modShutDown.h"
#include "skin/SkinObjects.h"

class QLabel;
class QMenu;

namespace zd {

class cGlCb;
class clsAssistMode;
class clsRomListView;
class frmMainConfigure;
class frmMainDetails;
class frmMainEmulators;
class frmMainIdentify;
class frmMainHistory;
class frmMainLaunch;
class frmMainMedia;
class frmMainNavigation;
class frmMainPad;
class HtmlView;
class clsMainWindowSkin;
class QtHost;

class frmMain : public QWidget, public WindowCloser {
  Q_OBJECT

 public:
  frmMain(AppState& state, QtHost& host);
  ~frmMain() override;

  // The load: skin, lists, settings, the last place, the welcome page, then visible; the
  // Saturday question last. Each step runs even when an earlier one failed.
  void Form_Load();
  // The exit command (menu, close button, Alt+F4): its questions, then ShutDown.
  void ExitCommand();
  // ShutDown with this window's windows.
  void ShutDownProgram();
  // Ending from outside (logout, kill): ShutDown without questions, saving as usual.
  void ShutDownWithoutQuestions();
  // Waits, letting events run, as the program's routines do.
  void Wait(int milliseconds);
  // Where the list is (the folder, "My Computer", the arcade set, "Mame"): the window's title
  // and what the status line says when nothing else is said there.
  std::string PlaceText() const;
  void ShowPlace();

  // The deferred windows: the menu commands only start a timer so that the popup menu has
  // closed before the window opens.
  void mnuProgramSetup_Click() { tmrSetup_.start(); }
  void mnuProgramUpdates_Click() { tmrUpdates_.start(); }
  // "View updates Board": asks first when the computer seems to be offline.
  void showUpdatesBoard();
  // What opens those windows (owned by this one, which is disabled while they are open)
  // and what runs after the setup dialog; set by the subsystems that own them.
  std::function<QWidget*(QWidget& owner)> createSetupDialog;
  std::function<QWidget*(QWidget& owner)> createUpdatesBoard;
  std::function<void()> afterSetupDialog;
  // Opens the setup dialog on its Emulators page with the emulators the first run found on
  // this computer added; without it the first run offers nothing.
  std::function<void(const std::vector<FoundEmulator>&)> openSetupWithFound;
  // The desktop's sound for minimising a window.
  std::function<void()> playMinimiseSound;
  // The sound of the page the details pane shows (`times` over, -1 endlessly), and its end
  // when another page shows.
  std::function<void(const std::string& path, int times)> playPageSound;
  std::function<void()> stopPageSound;

  // WindowCloser
  void CloseMainWindows() override;
  void CloseAllWindows() override;
  bool AnyWindowOpen() override;

  cGlCb* Button(const QString& name) const;
  const std::vector<cGlCb*>& Buttons() const { return buttons_; }
  QLabel* lblStatus() const { return lblStatus_; }
  HtmlView* webDetails() const { return webDetails_; }
  QWidget* picLvw() const { return picLvw_; }
  clsRomListView* lvwRoms() const { return lvwRoms_; }
  RomList& RomListState() { return romList_; }
  frmMainNavigation& Navigation() { return *navigation_; }
  frmMainDetails& Details() { return *details_; }
  frmMainEmulators& Emulators() { return *emulators_; }
  frmMainLaunch& Launch() { return *launch_; }
  frmMainConfigure& Configure() { return *configure_; }
  // Assist mode, the help windows and the program menu's help entries.
  clsAssistMode& Help() { return *help_; }
  frmMainMedia& Media() { return *media_; }
  // What is known of the roms shown by their data (the software lists).
  frmMainIdentify& Identify() { return *identify_; }
  frmMainHistory& History() { return *history_; }
  // Game controllers.
  frmMainPad& Pad() { return *pad_; }
  QMenu& ProgramMenu() { return *mnuProgram_; }
  QMenu& ExtrasMenu() { return *mnuExtras_; }
  QTimer& tmrSetup() { return tmrSetup_; }
  QTimer& tmrUpdates() { return tmrUpdates_; }
  const QImage& BackgroundPicture() const;
  // The skin: skin files, layout, popup placement, dragging and skin editing.
  clsMainWindowSkin& Skin() const { return *skin_; }
  bool Unloaded() const { return unloaded_; }

  // The Saturday question's date (today unless a test sets another).
  std::function<std::chrono::year_month_day()> today;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildObjects();
  QRect BuiltInPlace(const char* name);
  cGlCb* AddButton(const char* name, QRect place);
  void LoadSkin();
  void AlignItems();
  void ApplyListviewAppearance();
  void ShowLastPlace();
  // The name on disk of the folder's current item, kept for the next start; "" in arcade and
  // Mame mode, in an unpacked archive and with no item current.
  std::string CurrentFolderItemName() const;
  void Form_Unload();
  void OpenDeferredWindow(const std::function<QWidget*(QWidget&)>& create, bool afterSetup);
  void Minimise();
  // Alt+F4 or the window manager's close: a picture first when the window does not fit its
  // screen, then the exit command.
  void CloseRequested();

  AppState& state_;
  QtHost& host_;
  const SkinLayout builtInLayout_ = BuiltInLayout();
  std::vector<cGlCb*> buttons_;
  QLabel* lblStatus_ = nullptr;
  HtmlView* webDetails_ = nullptr;
  QWidget* picLvw_ = nullptr;
  clsRomListView* lvwRoms_ = nullptr;
  RomList romList_{state_};
  frmMainNavigation* navigation_ = nullptr;
  frmMainDetails* details_ = nullptr;
  frmMainEmulators* emulators_ = nullptr;
  frmMainLaunch* launch_ = nullptr;
  frmMainConfigure* configure_ = nullptr;
  clsAssistMode* help_ = nullptr;
  frmMainMedia* media_ = nullptr;
  frmMainIdentify* identify_ = nullptr;
  frmMainHistory* history_ = nullptr;
  frmMainPad* pad_ = nullptr;
  QWidget* picWbIcon_ = nullptr;
  QWidget* picFrmIcon_ = nullptr;
  clsMainWindowSkin* skin_ = nullptr;
  QMenu* mnuProgram_ = nullptr;
  QMenu* mnuExtras_ = nullptr;
  QTimer tmrSetup_;
  QTimer tmrUpdates_;
  bool listLoaded_ = false;
  bool unloaded_ = false;
  // The start is reading the last place: the details pane's web engine waits until it has.
  bool readingLastPlace_ = false;
};

}  // namespace zd
