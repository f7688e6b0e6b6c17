// The front end's start as a user meets it, against a bare Qt widget program started the same
// way (offscreen, timed from outside until its window has painted):
// - the time until the main window has painted on the demo home;
// - the main process's resident memory once a folder of 10,000 roms is listed, offscreen and
//   under an X server (Xvfb) of the bench's own, where the graphics stack the platform loads
//   counts too;
// - on a home whose folder holds 100,000 roms: the time until the list has shown its first
//   rows and until all of them are there, read and sorted (against the bare program's paint),
//   and the main process's resident memory then; on the first visit (no database yet, one
//   start), then on the starts that find the database made.
// Usage: bench_startup [RUNS]; each figure is the median of RUNS starts (5 by default).
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchDemoHome.h"
#include "BenchFolder.h"
#include "XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRomCount = 10000;
constexpr int kBigRomCount = 100000;
// What the front end writes once the list shows rows, and once it shows all of them.
const std::vector<std::string> kListWords = {"rows shown", "list usable"};
// What the list and the pane may still do after the first paint before memory is read.
constexpr auto kSettleTime = std::chrono::seconds(3);

struct Run {
  double seconds = -1;  // until the last word awaited was written; -1 when it never was
  std::map<std::string, double> secondsTo;  // until each word awaited was written
  double residentMb = -1;                   // after the last word and settling, when asked for
};

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// Starts `program` with `args` offscreen, or on the X server `display` when one is given, and
// waits for each of the lines `words` ("painted" unless told).
Run Start(const std::string& program, const std::vector<std::string>& args, bool measureMemory,
          const std::string& display = "", const std::vector<std::string>& words = {"painted"}) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const auto started = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    if (display.empty()) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      ::setenv("DISPLAY", display.c_str(), 1);
    }
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ZD_ANNOUNCE_FIRST_PAINT", "1", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Run run;
  std::string seen;
  char buffer[256];
  for (;;) {
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<size_t>(got));
    const double now = std::chrono::duration<double>(Clock::now() - started).count();
    for (const std::string& word : words)
      if (!run.secondsTo.count(word) && seen.find(word + "\n") != std::string::npos)
        run.secondsTo[word] = now;
    if (run.secondsTo.size() == words.size()) {
      run.seconds = now;
      break;
    }
  }
  if (run.seconds >= 0 && measureMemory) {
    std::this_thread::sleep_for(kSettleTime);
    run.residentMb = ResidentMb(pid);
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) std::perror("waitpid");
  ::close(out[0]);
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  double seconds, residentMb;
  std::map<std::string, double> secondsTo;
};

Figures Measure(const std::string& program, const std::vector<std::string>& args, int runs,
                bool memory, const std::string& display = "",
                const std::vector<std::string>& words = {"painted"}) {
  std::vector<double> times, memories;
  std::map<std::string, std::vector<double>> wordTimes;
  for (int i = 0; i < runs; ++i) {
    const Run run = Start(program, args, memory, display, words);
    if (run.seconds < 0) {
      std::fprintf(stderr, "%s did not paint its window\n", program.c_str());
      continue;
    }
    times.push_back(run.seconds);
    for (const auto& [word, seconds] : run.secondsTo) wordTimes[word].push_back(seconds);
    if (memory) memories.push_back(run.residentMb);
  }
  Figures figures{Median(times), Median(memories), {}};
  for (const auto& [word, seconds] : wordTimes) figures.secondsTo[word] = Median(seconds);
  return figures;
}

// The times to the list's words and the memory then, against the bare program's paint.
void PrintListFigures(const char* what, const Figures& list, const Figures& bare) {
  for (const auto& [word, caption] : {std::pair{"rows shown", "first rows shown"},
                                      std::pair{"list usable", "whole list usable"}}) {
    const auto found = list.secondsTo.find(word);
    const double seconds = found == list.secondsTo.end() ? -1 : found->second;
    std::printf(
        "%d roms, %s: %s %.3f s after start (%.2fx the %.3f s of a bare Qt widget program's "
        "paint)\n",
        kBigRomCount, what, caption, seconds, seconds / bare.seconds, bare.seconds);
  }
  std::printf("%d roms, %s: resident memory %.0f MB once the whole list is usable\n", kBigRomCount,
              what, list.residentMb);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const zd::bench::BenchFolder scratch("start");
  const std::string root = scratch.Path().string();
  const std::string demo = zd::bench::MakeDemoHome(root, "demo", 0);
  const std::string many = zd::bench::MakeDemoHome(root, "many", kRomCount);
  // One start of each beforehand fills the system's caches, as any earlier start would.
  Start(ZD_BARE_WIDGET, {}, false);
  Start(ZD_FRONT_END, {"--home", demo}, false);

  const Figures bare = Measure(ZD_BARE_WIDGET, {}, runs, true);
  const Figures shown = Measure(ZD_FRONT_END, {"--home", demo}, runs, false);
  const Figures listed = Measure(ZD_FRONT_END, {"--home", many}, runs, true);
  const std::string big = zd::bench::MakeDemoHome(root, "big", kBigRomCount);
  // The first start reads the folder anew and makes its database; the others find it made.
  const Figures firstVisit = Measure(ZD_FRONT_END, {"--home", big}, 1, true, "", kListWords);
  const Figures known = Measure(ZD_FRONT_END, {"--home", big}, runs, true, "", kListWords);
  std::printf(
      "main window painted %.3f s after start on the demo home: %.2fx the %.3f s of a "
      "bare Qt widget program started the same way\n",
      shown.seconds, shown.seconds / bare.seconds, bare.seconds);
  std::printf(
      "resident memory with %d roms listed: %.0f MB (a bare Qt widget program: %.0f MB, "
      "%.2fx)\n",
      kRomCount, listed.residentMb, bare.residentMb, listed.residentMb / bare.residentMb);
  std::printf("main window painted %.3f s after start with %d roms listed\n", listed.seconds,
              kRomCount);
  PrintListFigures("database made", known, bare);
  PrintListFigures("first visit, no database", firstVisit, bare);
  std::fflush(stdout);  // the X server's process must not inherit unwritten lines
  const zd::test::XvfbServer x11;
  if (x11.Display().empty()) {
    std::fprintf(stderr, "no X server for the memory under X11: %s\n", x11.Error().c_str());
  } else {
    const Figures bareX11 = Measure(ZD_BARE_WIDGET, {}, runs, true, x11.Display());
    const Figures listedX11 = Measure(ZD_FRONT_END, {"--home", many}, runs, true, x11.Display());
    std::printf(
        "resident memory with %d roms listed under X11: %.0f MB (a bare Qt widget program: "
        "%.0f MB, %.2fx)\n",
        kRomCount, listedX11.residentMb, bareX11.residentMb,
        listedX11.residentMb / bareX11.residentMb);
  }
  return 0;
}
