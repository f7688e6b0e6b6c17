#include "app/modMain.h"

#include <QApplication>
#include <QIcon>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/QtHost.h"
#include "app/clsSignalWatcher.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/modRunningCopy.h"
#include "platform/clsSingleInstance.h"
#include "shell/modBundledPlugins.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modShutDown.h"
#include "shell/modStartup.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modDefaultArtwork.h"
#include "sound/SoundDeviceCloser.h"
#include "sound/SoundEngine.h"
#include "sound/frmSoundScheme.h"

namespace zd {

namespace {

std::string ExecutableFolder(const FrontEndSetup& setup) {
  return setup.executablePath.empty()
             ? ""
             : std::filesystem::path(setup.executablePath).parent_path().string();
}

}  // namespace

FrontEndFolders ResolveFrontEndFolders(const FrontEndSetup& setup, const CommandLine& line) {
  FrontEndFolders folders;
  folders.appDir =
      ResolveProgramFolder(ProgramFolderInputsFromSystem(line.home, ExecutableFolder(setup)));
  folders.configDir =
      setup.configFolder.empty() ? GetWindowsFolder() : AddBackslash(setup.configFolder);
  return folders;
}

int Main(const FrontEndSetup& setup) {
  const CommandLine line = ParseCommandLine(setup.args);
  if (!line.error.empty()) {
    std::cerr << "zephyrdeck: " << line.error << "\n" << CommandLineHelp();
    return 2;
  }
  if (line.help) {
    std::cout << CommandLineHelp();
    return 0;
  }
  if (line.version) {
    std::cout << "zephyrdeck " << ZD_VERSION << "\n";
    return 0;
  }
  const FrontEndFolders folders = ResolveFrontEndFolders(setup, line);
  if (line.printFolders) {
    std::cout << "Program folder: " << folders.appDir << "\n"
              << "Settings for plug-ins: " << folders.configDir << kAppDirInfoFile << "\n";
    return 0;
  }

  // A second start for the same program folder brings the running copy's window to the front
  // and ends; it writes nothing.
  clsSingleInstance instance(setup.lockFolder, folders.appDir);
  if (!instance.TryAcquire()) {
    if (!AskRunningCopyToShow(instance.SocketPath()))
      std::cerr << "zephyrdeck: another copy runs for the program folder " << folders.appDir
                << " but does not answer\n";
    return 0;
  }

  QtHost host;
  AppState state(host);
  state.exeName = setup.executablePath.empty() ? "zephyrdeck" : FileNameOf(setup.executablePath);
  state.silent = line.silent;
  state.lowMemory = line.lowMemory;
  const std::string executableFolder = ExecutableFolder(setup);
  state.appDir = folders.appDir;
  state.configDir = folders.configDir;

  RunStep(state, "modMain.Main", [&] { CreateApplicationFolders(state.appDir); });
  RunStep(state, "modMain.Main",
          [&] { SeedProgramFolder(FindDefaultDataFolder(executableFolder), state.appDir); });
  RunStep(state, "modMain.Main",
          [&] { LinkBundledPlugin(FindBundledKeyboardPlugin(executableFolder), state.appDir); });
  RunStep(state, "modMain.Main", [&] { ReadSkinPointer(state); });
  state.soundMute = true;
  SoundEngine sound(state);
  SoundDeviceCloser soundDeviceCloser(sound);
  RunStep(state, "modMain.Main", [&] { sound.LoadSoundScheme(); });
  host.SetSoundPlayer([&sound](int event) { sound.PlaySoundEvent(event); });
  // Task bars match the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("zephyrdeck"));
  QApplication::setWindowIcon(QIcon::fromTheme(
      "zephyrdeck", QIcon(QString::fromStdString(state.appDir + "AppIcon/zephyrdeck-256.png"))));
  RunStep(state, "modMain.Main", [&] { WriteAppDirInfo(state); });

  std::unique_ptr<frmSplash> splash;
  if (!state.silent) {
    // The skin's [frmSplash] Picture, else the built-in one.
    QImage picture;
    if (!state.lowMemory && !clsMainWindowSkin::LoadWindowSkinPicture(state, "frmSplash", &picture))
      picture = LoadBuiltInSkinPicture(state.appDir, "splash.png");
    splash = std::make_unique<frmSplash>(picture);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    // No pause to let it be seen: it stays up while the main window loads, which takes longer,
    // and a pause would only hold the main window back.
    host.PlaySoundEvent(kSoundEventStartup);
  }

  frmMain main(state, host);
  main.playMinimiseSound = [&sound] { sound.PlayWindowsSound(kWindowsSoundMinimize); };
  main.playPageSound = [&sound](const std::string& path, int times) {
    sound.PlayPageSound(path, times);
  };
  main.stopPageSound = [&sound] { sound.StopPageSound(); };
  main.Skin().loadSoundScheme = [&sound] { sound.LoadSoundScheme(); };
  main.Skin().changeSoundScheme = [&state, &sound, &main] {
    frmSoundScheme::ShowSoundScheme(state, sound, &main, &main.Skin().DialogPalette());
  };
  // Timed notices wear the skin's [frmTimedMessage] Picture, read when each one opens.
  host.SetTimedMessagePicture([&state] {
    QImage picture;
    if (!state.lowMemory)
      clsMainWindowSkin::LoadWindowSkinPicture(state, "frmTimedMessage", &picture);
    return picture;
  });
  clsShowRequests showRequests(instance.SocketPath(), [&main] {
    main.showNormal();
    main.raise();
    main.activateWindow();
  });
  // The program folder is free for the next start as soon as the windows are closed, before
  // the exit sound and the clean-up that may take a while.
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &main, [&instance, &showRequests] {
    showRequests.Close();
    instance.Release();
  });
  // Watched from before the load, whose messages may be waiting for an answer when the
  // program is told to end.
  clsSignalWatcher watcher;
  bool terminated = false;
  QObject::connect(&watcher, &clsSignalWatcher::Terminate, &main, [&main, &host, &terminated] {
    terminated = true;
    host.EndAllQuestions();
    main.ShutDownWithoutQuestions();
    QCoreApplication::quit();
  });
  main.Form_Load();
  splash.reset();
  if (!setup.runEventLoop || terminated) return 0;
  // ShutDown closes every window; the program ends with the last one.
  QApplication::setQuitOnLastWindowClosed(true);
  const int status = QApplication::exec();
  host.SetSoundPlayer(nullptr);
  return status;
}

}  // namespace zd
