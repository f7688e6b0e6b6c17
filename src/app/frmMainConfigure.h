#pragma once
// The main window's configuration pages: the Configure button and its menu, the profile page
// shown in the details pane with the rom's stored choices, and saving those choices whenever
// the page is left (another page shown, a submission, a link, the program closing).
#include <QObject>
#include <QUrl>
#include <string>

#include "launch/modRomConfiguration.h"
#include "shell/AppState.h"

class QMenu;

namespace zd {

class frmMain;
class HtmlView;

inline constexpr char kTitleNoEmulatorGroup[] = "No emulator group";
inline constexpr char kTextNoEmulatorGroup[] =
    "For some reason, there's no emulator group specified! This is probably because of a bug, "
    "please leave me an email about this!";
inline constexpr char kTitleNoEmulator[] = "No emulator";
inline constexpr char kTextNoEmulator[] =
    "Sorry, you haven't specified an emulator to run this rom with. You can do this by clicking "
    "on the 'Emulators' button, and selecting an emulator.";
inline constexpr char kTitleNoProfile[] = "No profile";
inline constexpr char kTextNoProfile[] =
    "Sorry, i couldn't find a profile for the emulator you've specified. Check in setup that "
    "you've told Zephyrdeck where the profile for this emulator is.";
inline constexpr char kTitleProfileNotShown[] = "Profile not shown";
inline constexpr int kProfileLoadLimitMs = 15000;

// The question for a rom without an emulator of its own.
std::string NoEmulatorQuestion(const std::string& defaultEmulatorName);

class frmMainConfigure : public QObject {
  Q_OBJECT

 public:
  frmMainConfigure(AppState& state, frmMain& window, HtmlView& view);

  void cGlCbConfig_Click();
  void mnuConfigureDefault_Click();
  // Saves the watched page, if one is shown, and stops watching it: before the program closes
  // and before a rom starts, so that the launch uses what the page shows.
  void SaveWatchedPage();

  bool PageWatched() const { return phase_ == Phase::Watching; }
  const RomConfiguration& Configuration() const { return configuration_; }
  QMenu& mnuConfigure() { return *mnuConfigure_; }
  // How long a profile may take to load (shorter in tests).
  int loadLimitMs = kProfileLoadLimitMs;

 private:
  enum class Phase { Idle, Loading, Watching };

  // The emulator for `group` and `emulator`, after the checks Configure makes; nullptr (the
  // user told why) when there is none to configure.
  const Emulator* CheckedEmulator(int group, int emulator);
  // Shows the profile, waits for it and fills in the loaded choices; then watches the page.
  bool ShowProfile(const Emulator& emulator);
  bool WaitForProfile();
  void FillPageFields();
  void SavePageSettings();
  void BeforeNavigate(const QUrl& url, bool* cancel);
  void PageNavigation(const QUrl& url, bool linkClick);
  void GiveListTheKeys();

  AppState& state_;
  frmMain& window_;
  HtmlView& view_;
  QMenu* mnuConfigure_;
  RomConfiguration configuration_;
  Phase phase_ = Phase::Idle;
  bool pageLoaded_ = false;
  bool pageLoadedOk_ = false;
  QUrl profileUrl_;
};

}  // namespace zd
