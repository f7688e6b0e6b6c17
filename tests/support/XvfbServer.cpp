#include "XvfbServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace zd::test {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

XvfbServer::XvfbServer() {
  const std::string xvfb = CommandOutput("command -v Xvfb");
  if (xvfb.empty()) {
    error_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  const int first = 90 + static_cast<int>(::getpid() % 100) * 3;
  for (int number = first; number < first + 40; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (Exists("/tmp/.X" + std::to_string(number) + "-lock") || Exists(socket)) continue;
    const std::string display = ":" + std::to_string(number);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid < 0) break;
    for (int waited = 0; waited < 100; ++waited) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) break;  // taken after all: the next one
      if (Exists(socket)) {
        pid_ = pid;
        display_ = display;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  error_ = "no Xvfb display could be started";
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace zd::test
