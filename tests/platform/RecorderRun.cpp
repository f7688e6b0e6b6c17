/*
 * Runs the recorder program with a prepared request, waits for it, and parses the record it leaves
 * behind. The record starts with the argv and environment word lists, each preceded by a count
 * line, followed by name=value lines that Recording looks up. The same header also offers polling
 * for another process's work and the nice value a started child should end with, given this
 * process's privileges.
 */
#include "RecorderRun.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zd::test {
namespace {

// Reads "namec=N\n" then "name=" with N NUL-terminated words and "\n".
std::vector<std::string> ReadWords(const std::string& text, size_t& at, const std::string& name) {
  // For example, "argvc=2\nargv=a\0b\0\n" yields "a" and "b" and leaves at just past the final
  // newline. When the count key is absent, nothing is read and at is left unchanged for the next
  // list.
  std::vector<std::string> words;
  const std::string countKey = name + "c=";
  if (text.compare(at, countKey.size(), countKey) != 0) return words;
  size_t lineEnd = text.find('\n', at);
  int count = std::stoi(text.substr(at + countKey.size(), lineEnd - at - countKey.size()));
  // Skips the newline and the "name=" prefix by length alone, without checking their text.
  at = lineEnd + 1 + name.size() + 1;
  for (int i = 0; i < count && at < text.size(); ++i) {
    size_t end = text.find('\0', at);
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  at += 1;  // the "\n" after the words
  return words;
}

// Splits on whitespace; "3:x 5:y" gives 3 and 5, or x and y as numbers when valueAfterColon is
// set. An item with no colon is read whole either way, because npos + 1 wraps around to 0.
std::vector<int> NumbersBeforeColons(const std::string& list, bool valueAfterColon) {
  std::vector<int> numbers;
  std::istringstream items(list);
  std::string item;
  while (items >> item) {
    size_t colon = item.find(':');
    numbers.push_back(std::stoi(valueAfterColon ? item.substr(colon + 1) : item.substr(0, colon)));
  }
  return numbers;
}

}  // namespace

// Returning "<missing>" makes a comparison with an expected empty value fail rather than pass.
std::string Recording::Field(const std::string& name) const {
  auto found = fields.find(name);
  return found == fields.end() ? "<missing>" : found->second;
}

// The prefix test includes "=", so asking for PATH does not match a PATHX entry. The first
// matching entry is returned.
std::optional<std::string> Recording::Variable(const std::string& name) const {
  for (const std::string& entry : environment)
    if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
  return std::nullopt;
}

std::vector<int> Recording::Descriptors() const { return NumbersBeforeColons(Field("fds"), false); }

std::vector<int> Recording::ThreadNices() const {
  return NumbersBeforeColons(Field("threadnices"), true);
}

// Later lines with the same name overwrite earlier ones. The min() keeps substr from throwing when
// the word lists ran past the end of the text.
Recording ReadRecording(const std::string& path) {
  const std::string text = ReadFile(path);
  Recording recording;
  size_t at = 0;
  recording.argv = ReadWords(text, at, "argv");
  recording.environment = ReadWords(text, at, "env");
  std::istringstream lines(text.substr(std::min(at, text.size())));
  std::string line;
  while (std::getline(lines, line)) {
    size_t equals = line.find('=');
    if (equals != std::string::npos)
      recording.fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return recording;
}

ProcessRequest RecorderRequest(const TempDir& folder, std::vector<std::string> arguments) {
  ProcessRequest request;
  request.program = ZD_RECORDER_PATH;
  request.arguments = std::move(arguments);
  request.workingFolder = folder.Path().string();
  request.environment = {{"ZD_RECORDER_FILE", folder.File("record")}};
  return request;
}

// The old record is removed first, so a record left by an earlier run in the same folder cannot
// pass for this run's.
Recording RunRecorder(const ProcessRequest& request) {
  std::string recordFile;
  for (const auto& [name, value] : request.environment)
    if (name == "ZD_RECORDER_FILE") recordFile = value;
  std::filesystem::remove(recordFile);
  StartedProcess started = StartProcess(request);
  EXPECT_EQ(started.error, 0) << std::strerror(started.error);
  // Without a child process there is nothing to wait for, and the started.error failure above has
  // already been recorded.
  if (started.pid <= 0) return {};
  ProcessState state = WaitForProcess(started.pid, std::chrono::minutes(2));
  EXPECT_EQ(DescribeExit(state), "exit status 0");
  if (!std::filesystem::exists(recordFile)) {
    ADD_FAILURE() << "the recorder wrote no record";
    return {};
  }
  return ReadRecording(recordFile);
}

bool WaitForFile(const std::string& path) {
  return WaitUntil([&] { return std::filesystem::exists(path); });
}

// CapEff is a hex mask of the effective capabilities, and kCapSysNice picks out its CAP_SYS_NICE
// bit. With a limit of 25 instead, nice values down to -5 are allowed.
bool MayRaisePriorityTo(int nice) {
  std::ifstream status("/proc/self/status");
  std::string line;
  constexpr unsigned long long kCapSysNice = 1ULL << 23;
  while (std::getline(status, line))
    if (line.rfind("CapEff:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) & kCapSysNice))
      return true;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NICE, &limit) != 0) return false;
  // RLIMIT_NICE counts 20 - nice: 40 allows -20, 0 allows nothing below our own.
  return limit.rlim_cur != RLIM_INFINITY ? 20 - static_cast<long long>(limit.rlim_cur) <= nice
                                         : true;
}

// errno is cleared because -1 is also a valid priority, so only errno can tell a failure from that
// value.
int OwnNice() {
  errno = 0;
  return ::getpriority(PRIO_PROCESS, 0);
}

// For example, with our own nice 0, asking for -5 without privilege expects 0, while asking for 5
// expects 5, since a value above our own needs no privilege.
int ExpectedNice(int requested) {
  const int ours = OwnNice();
  if (requested == kNoNiceChange || (requested < ours && !MayRaisePriorityTo(requested)))
    return ours;
  return requested;
}

}  // namespace zd::test
