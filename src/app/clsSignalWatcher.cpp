/*
 * Installs a handler for SIGTERM, SIGINT and SIGHUP that writes the signal number as one byte into
 * a socket pair; a QSocketNotifier on the other end wakes on the window thread, where ReadSignal
 * reads that byte and emits Terminate with it.
 */
#include "app/clsSignalWatcher.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace zd {

namespace {

// The handler may only write to a descriptor; the watcher reads it on the window thread.
int signalPipe[2] = {-1, -1};
constexpr int kWatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int number) {
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

clsSignalWatcher::clsSignalWatcher(QObject* parent) : QObject(parent) {
  // The socket pair is shared by every watcher and made only once; if it cannot be made, no
  // notifier or handler is installed.
  if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
    return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &clsSignalWatcher::ReadSignal);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kWatchedSignals) ::sigaction(number, &action, nullptr);
}

// Puts back the default handling of the three signals.
clsSignalWatcher::~clsSignalWatcher() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (int number : kWatchedSignals) ::sigaction(number, &action, nullptr);
}

void clsSignalWatcher::ReadSignal() {
  unsigned char byte = 0;
  if (::read(signalPipe[0], &byte, 1) == 1) emit Terminate(byte);
}

}  // namespace zd
