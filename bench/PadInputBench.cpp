// Game controllers in the running program: how soon a button's press reaches the rom list
// once SDL has delivered it (the program reads the pads once a frame, 16 ms), and how much
// CPU the program spends idle with a pad plugged in. A pad made in SDL itself (a virtual
// joystick) is pressed as a person would; the list is a list widget of 1,000 rows that the
// steps move as they move the front end's list.
//
//   bench_pad_input [PRESSES] [IDLE_SECONDS]
#include <SDL.h>
#include <sys/resource.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controller/clsPadInput.h"

namespace {

using Clock = std::chrono::steady_clock;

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

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 40;
  const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QListWidget list;
  for (int row = 0; row < 1000; ++row) list.addItem(QString("Rom %1").arg(row));
  list.setCurrentRow(0);
  list.show();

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

  zd::clsPadInput input("/nonexistent/", nullptr);
  input.mainWindow = &list;
  input.mainStep = [&](zd::PadDirection direction) {
    zd::clsPadInput::PressKey(list,
                              direction == zd::PadDirection::kDown ? Qt::Key_Down : Qt::Key_Up);
  };
  input.Start();
  SDL_AddEventWatch(NoteDelivery, nullptr);
  RunEventsFor(500);

  std::vector<double> afterDelivery;
  std::vector<double> afterPress;
  Clock::time_point movedAt;
  QObject::connect(&list, &QListWidget::currentRowChanged, [&] { movedAt = Clock::now(); });
  for (int i = 0; i < presses; ++i) {
    const int row = list.currentRow();
    const Clock::time_point pressedAt = Clock::now();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    while (list.currentRow() == row) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    using ms = std::chrono::duration<double, std::milli>;
    afterDelivery.push_back(ms(movedAt - deliveredAt).count());
    afterPress.push_back(ms(movedAt - pressedAt).count());
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    RunEventsFor(60 + (i * 7) % 40);  // presses fall anywhere in the frame
  }
  std::sort(afterDelivery.begin(), afterDelivery.end());
  std::sort(afterPress.begin(), afterPress.end());
  std::printf(
      "button press to list after SDL delivered it, the longest of %d presses: %.3f ms "
      "(median %.3f)\n",
      presses, afterDelivery.back(), afterDelivery[afterDelivery.size() / 2]);
  std::printf(
      "button press to list from the pad's change (reading once a frame): median "
      "%.3f ms, longest %.3f ms\n",
      afterPress[afterPress.size() / 2], afterPress.back());

  const double cpuBefore = CpuSeconds();
  const Clock::time_point idleStart = Clock::now();
  RunEventsFor(idleSeconds * 1000);
  const double wall = std::chrono::duration<double>(Clock::now() - idleStart).count();
  std::printf("idle CPU with a pad connected: %.2f percent of one core over %.0f s\n",
              100.0 * (CpuSeconds() - cpuBefore) / wall, wall);
  SDL_JoystickClose(pad);
  return 0;
}
