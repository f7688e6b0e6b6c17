// A stand-in emulator for the process tests. It writes what it found at its start into the
// file named by ZD_RECORDER_FILE and ends as it is told. Environment:
//   ZD_RECORDER_FILE     where the record goes (nothing is recorded without it)
//   ZD_RECORDER_THREADS  start this many threads first; the record holds every thread's nice
//   ZD_RECORDER_READY    a file created once the threads run
//   ZD_RECORDER_HOLD     wait until this file exists before recording
//   ZD_RECORDER_PRINT    a text written to stdout and, with "err:" before it, to stderr
//   ZD_RECORDER_EXIT     the exit status; ZD_RECORDER_SIGNAL a signal to end by instead
//
// Record format: "argc=N\n", "argv=" and N NUL-terminated arguments then "\n", "envc=N\n",
// "env=" and N NUL-terminated entries then "\n", then "name=value\n" lines.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

void WaitForFile(const std::string& path) {
  struct stat status;
  while (::stat(path.c_str(), &status) != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::string StatusLine(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) {
      size_t start = line.find_first_not_of(" \t", key.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  return "";
}

std::string LinkTarget(const std::string& path) {
  char buffer[4096];
  ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  return length < 0 ? "?" : std::string(buffer, static_cast<size_t>(length));
}

// "0:/dev/null 1:/tmp/out 2:/tmp/out", the listing's own descriptor left out.
std::string OpenDescriptors() {
  std::string text;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return "?";
  int own = ::dirfd(folder);
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    int descriptor = std::atoi(entry->d_name);
    if (descriptor == own) continue;
    if (!text.empty()) text += ' ';
    text += std::string(entry->d_name) + ":" +
            LinkTarget("/proc/self/fd/" + std::string(entry->d_name));
  }
  ::closedir(folder);
  return text;
}

// "tid:nice tid:nice ..." for every thread of this process.
std::string ThreadNices() {
  std::string text;
  DIR* folder = ::opendir("/proc/self/task");
  if (folder == nullptr) return "?";
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    int tid = std::atoi(entry->d_name);
    errno = 0;
    int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (!text.empty()) text += ' ';
    text += std::to_string(tid) + ":" + (errno == 0 ? std::to_string(nice) : "?");
  }
  ::closedir(folder);
  return text;
}

void AppendWords(std::ostringstream& out, const std::string& name, char** words, int count) {
  out << name << "c=" << count << "\n" << name << "=";
  for (int i = 0; i < count; ++i) out << words[i] << '\0';
  out << "\n";
}

void Record(const std::string& path, int argc, char** argv, int threads) {
  std::ostringstream out;
  AppendWords(out, "argv", argv, argc);
  int environmentCount = 0;
  while (environ[environmentCount] != nullptr) ++environmentCount;
  AppendWords(out, "env", environ, environmentCount);
  char folder[4096];
  out << "pwd=" << (::getcwd(folder, sizeof folder) ? folder : "?") << "\n";
  out << "pid=" << ::getpid() << "\n";
  out << "sid=" << ::getsid(0) << "\n";
  errno = 0;
  int nice = ::getpriority(PRIO_PROCESS, 0);
  out << "nice=" << (errno == 0 ? std::to_string(nice) : "?") << "\n";
  out << "SigBlk=" << StatusLine("SigBlk") << "\n";
  out << "SigIgn=" << StatusLine("SigIgn") << "\n";
  out << "fds=" << OpenDescriptors() << "\n";
  out << "stdin=" << LinkTarget("/proc/self/fd/0") << "\n";
  out << "threads=" << threads << "\n";
  out << "threadnices=" << ThreadNices() << "\n";
  std::ofstream(path, std::ios::binary) << out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string recordFile = Variable("ZD_RECORDER_FILE");
  const int threadCount = std::atoi(Variable("ZD_RECORDER_THREADS").c_str());
  std::atomic<bool> finished{false};
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < threadCount; ++i)
    threads.emplace_back([&] {
      ++started;
      while (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
  while (started < threadCount) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  if (!Variable("ZD_RECORDER_READY").empty())
    std::ofstream(Variable("ZD_RECORDER_READY")) << "ready\n";
  if (!Variable("ZD_RECORDER_HOLD").empty()) WaitForFile(Variable("ZD_RECORDER_HOLD"));

  if (!Variable("ZD_RECORDER_PRINT").empty()) {
    std::printf("%s\n", Variable("ZD_RECORDER_PRINT").c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "err:%s\n", Variable("ZD_RECORDER_PRINT").c_str());
  }
  if (!recordFile.empty()) Record(recordFile, argc, argv, threadCount);

  finished = true;
  for (std::thread& thread : threads) thread.join();

  const int endSignal = std::atoi(Variable("ZD_RECORDER_SIGNAL").c_str());
  if (endSignal > 0) {
    // No core file for a signal the test asked for.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(endSignal, SIG_DFL);
    ::raise(endSignal);
  }
  return std::atoi(Variable("ZD_RECORDER_EXIT").c_str());
}
