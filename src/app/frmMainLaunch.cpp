#include "app/frmMainLaunch.h"

#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/frmMain.h"
#include "app/frmMainConfigure.h"
#include "app/frmMainDetails.h"
#include "app/frmMainHistory.h"
#include "app/frmMainNavigation.h"
#include "arcade/modArcadeSet.h"
#include "archives/modUnArchive.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "history/modPlayHistory.h"
#include "launch/frmWaiting.h"
#include "launch/modProcessConfiguration.h"
#include "plugins/modLaunchPlugins.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"

namespace zd {

frmMainLaunch::frmMainLaunch(AppState& state, frmMain& window)
    : QObject(&window), state_(state), window_(window) {
  hooks_.showFolder = [this](const std::string& folder) {
    window_.Navigation().Navigator().ShowFolder(folder);
  };
  // An arcade set listed in a folder opens in arcade mode; a set's add-entry item opens the
  // arcade wizard for a new entry.
  hooks_.openArcadeItem = [this](const RomToLaunch& rom) {
    if (state_.listMode == kListModeNormal)
      window_.Navigation().LoadArcade(rom.folder + rom.item.fileName);
    else if (state_.listMode == kListModeArcade && rom.item.fileName == kAddEmuFileName)
      window_.Navigation().Navigator().AddArcadeEntry();
    else
      return state_.listMode != kListModeArcade;
    return true;
  };
  hooks_.arcadeEntry = [this](const RomToLaunch& rom) {
    for (const ItemRecord& entry : window_.RomListState().database.Items())
      if (entry.FileName == rom.item.fileName)
        return ArcadeEntryProgram{entry.ArcadeEmu, entry.ArcadeParamOrder};
    return ArcadeEntryProgram{};
  };
  hooks_.openArchive = [this](const std::string& archive) {
    window_.Navigation().Navigator().OpenArchive(
        archive, [this](const std::string& path) { return ExtractToScratch(state_, path); });
  };
  hooks_.stopDetailsPage = [this] { window_.webDetails()->Stop(); };
  hooks_.showNotice = [this](const std::string& heading, const std::string& html) {
    window_.lvwRoms()->ShowNotice(heading, html);
  };
  hooks_.wait = [this](int milliseconds) { window_.Wait(milliseconds); };
  hooks_.watchEmulator = [this](const WatchRequest& request) { WatchEmulator(request); };
  std::error_code ignored;
  InstallPluginHooks(state_, hooks_,
                     std::filesystem::canonical("/proc/self/exe", ignored).string());
  // Once the launcher has taken the run over, the program ends (after the launch has
  // finished its own steps).
  hooks_.handOff = [this, handOff = hooks_.handOff](const PreparedLaunch& launch,
                                                    const LaunchCommand& command,
                                                    const LaunchRecord* play) {
    if (!handOff(launch, command, play)) return false;
    QTimer::singleShot(0, &window_, [this] { window_.ShutDownWithoutQuestions(); });
    return true;
  };
  hooks_.recordPlay = [this](LaunchRecord& play) {
    RecordPlay(state_, window_.History().Store(), play);
  };
  hooks_.configurationParameters = [this](const PreparedLaunch& launch) {
    // A configuration page still shown is saved first: the launch uses what it shows.
    window_.Configure().SaveWatchedPage();
    return ProcessConfiguration(state_, {launch.group, launch.emulatorIndex,
                                         launch.defaultEmulatorUsed, launch.rom.item.fileName});
  };
  window.Navigation().ListController().onLaunchRom = [this] { LaunchRom(); };
}

void frmMainLaunch::LaunchRom() { zd::LaunchRom(state_, CurrentRom(state_), hooks_); }

void frmMainLaunch::WatchEmulator(const WatchRequest& request) {
  auto window = std::make_unique<frmWaiting>(state_, request, &window_.Skin().DialogPalette());
  waiting_ = window.get();
  emit waitingWindowShown(waiting_);
  window->Watch();
  waiting_ = nullptr;
  // The emulator's window had the keyboard: with it gone, the player is back in the list.
  window_.raise();
  window_.activateWindow();
}

}  // namespace zd
