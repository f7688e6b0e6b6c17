// Game controllers in the running front end: how soon a button's press moves the rom list once
// SDL has delivered it (the program reads the pads once a frame, 16 ms), and how much CPU the
// front end spends idle with a pad plugged in. The whole program runs here, on a demo home
// whose folder shown holds a few hundred roms; its pad is made in SDL itself (a virtual
// joystick), which the program sees as it sees any pad, and is pressed as a person would.
//
//   bench_pad_input [PRESSES] [IDLE_SECONDS]
#include <SDL.h>
#include <sys/resource.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDemoHome.h"
#include "BenchFolder.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "browser/clsRomListView.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kRomCount = 300;

Clock::time_point deliveredAt;

// Called by SDL as each event enters its queue: the moment SDL delivers the press.
int NoteDelivery(void*, SDL_Event* event) {
  if (event->type == SDL_CONTROLLERBUTTONDOWN) deliveredAt = Clock::now();
  return 1;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The share of one core the program takes over `seconds` of doing nothing.
double IdleCpuPercent(int seconds) {
  const double cpuBefore = CpuSeconds();
  const Clock::time_point start = Clock::now();
  RunEventsFor(seconds * 1000);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * (CpuSeconds() - cpuBefore) / wall;
}

zd::frmMain* MainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<zd::frmMain*>(window); main && main->isVisible()) return main;
  return nullptr;
}

// Presses the pad's D-pad `presses` times, down and up in turn, each press at another point of
// the program's frame, and prints how soon the list moved.
void MeasurePresses(SDL_Joystick* pad, QAbstractItemView& list, int presses) {
  Clock::time_point movedAt;
  QObject::connect(list.selectionModel(), &QItemSelectionModel::currentChanged, &list,
                   [&] { movedAt = Clock::now(); });
  std::vector<double> afterDelivery;
  std::vector<double> afterChange;
  for (int i = 0; i < presses; ++i) {
    const int row = list.currentIndex().row();
    const auto button =
        i % 2 == 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP;
    const Clock::time_point changedAt = Clock::now();
    SDL_JoystickSetVirtualButton(pad, button, 1);
    while (list.currentIndex().row() == row)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    afterDelivery.push_back(Ms(movedAt - deliveredAt).count());
    afterChange.push_back(Ms(movedAt - changedAt).count());
    SDL_JoystickSetVirtualButton(pad, button, 0);
    RunEventsFor(60 + (i * 7) % 40);  // presses fall anywhere in the frame
  }
  std::sort(afterDelivery.begin(), afterDelivery.end());
  std::sort(afterChange.begin(), afterChange.end());
  std::printf(
      "button press to list after SDL delivered it, the longest of %d presses: %.3f ms "
      "(median %.3f ms)\n",
      presses, afterDelivery.back(), afterDelivery[afterDelivery.size() / 2]);
  std::printf(
      "button press to list from the pad's change (reading once a frame): median %.3f ms, "
      "longest %.3f ms\n",
      afterChange[afterChange.size() / 2], afterChange.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
  const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const zd::bench::BenchFolder scratch("pad");
  const std::string root = scratch.Path().string();
  const std::string home = zd::bench::MakeDemoHome(root, "home", kRomCount);
  zd::bench::BuildListIndex(home, home + "Many roms/homebrew game 00000.nes");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The details pane's web engine, run by a bench that may be root, and no sound device needed.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Bench Pad";
  SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
  if (!pad) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  SDL_AddEventWatch(NoteDelivery, nullptr);

  int status = 0;
  // Runs inside the program's own loop once its window shows the roms.
  QTimer look;
  look.setInterval(50);
  QObject::connect(&look, &QTimer::timeout, [&] {
    // The window shows while its start still reads the folder and then opens the pads: the
    // start is done once the program's own event loop runs.
    if (QThread::currentThread()->loopLevel() == 0) return;
    zd::frmMain* main = MainWindow();
    QAbstractItemView* list = main ? main->lvwRoms()->CurrentView() : nullptr;
    if (!list || !list->model() || list->model()->rowCount() < kRomCount) return;
    look.stop();
    if (!list->currentIndex().isValid()) list->setCurrentIndex(list->model()->index(1, 0));
    RunEventsFor(2000);  // the pane and the list settle
    MeasurePresses(pad, *list, presses);
    RunEventsFor(1000);
    std::printf("idle CPU with a pad connected: %.2f percent of one core over %d s\n",
                IdleCpuPercent(idleSeconds), idleSeconds);
    // Unplugged: closed and its device gone.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
    RunEventsFor(500);
    std::printf("idle CPU with no pad: %.2f percent of one core over %d s\n",
                IdleCpuPercent(idleSeconds), idleSeconds);
    main->ShutDownWithoutQuestions();
    QCoreApplication::quit();
  });
  look.start();

  zd::FrontEndSetup setup;
  setup.args = {"--home", home};
  setup.executablePath = ZD_FRONT_END;
  setup.lockFolder = root + "/lock/";
  setup.configFolder = root + "/config/";
  status = zd::Main(setup);
  if (pad) std::fprintf(stderr, "the front end ended before the figures were taken\n");
  return pad ? 1 : status;
}
