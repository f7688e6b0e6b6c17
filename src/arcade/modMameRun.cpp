/*
 * Starts Mame with one argument and waits for it. ResolveMameProgram finds the executable, and
 * RunMame polls the process until it exits or passes its limit. DescribeFailedMameRun turns the
 * result into the message the user sees.
 */
#include "arcade/modMameRun.h"

#include <csignal>
#include <cstring>

#include "platform/modProgramSearch.h"
#include "shell/modPathNames.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

constexpr std::chrono::milliseconds kPollStep{100};
constexpr size_t kErrorLinesShown = 5;
constexpr size_t kErrorBytesRead = 4096;

std::string FirstLines(const std::string& text, size_t count) {
  size_t end = 0;
  // Keeps up to `count` lines with their newlines, then drops the trailing line ends: "a\nb\nc\n"
  // with a count of 2 gives "a\nb".
  for (size_t line = 0; line < count && end < text.size(); ++line) {
    const size_t next = text.find('\n', end);
    end = next == std::string::npos ? text.size() : next + 1;
  }
  std::string lines = text.substr(0, end);
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  return lines;
}

}  // namespace

std::string ResolveMameProgram(const std::string& configured) {
  if (configured.empty()) return "";
  // A name containing a slash is taken as a path and only checked; a bare name is searched for.
  if (configured.find('/') != std::string::npos)
    return IsExecutableFile(configured) ? configured : "";
  return FindProgram(configured);
}

MameRunResult RunMame(const MameRun& run) {
  MameRunResult result;
  ProcessRequest request;
  request.program = run.program;
  request.arguments = {run.argument};
  request.workingFolder = FolderOf(run.program);
  request.outputFile = run.outputFile;
  request.errorFile = run.errorFile;
  const StartedProcess started = StartProcess(request);
  // A failed start returns here without reading the error file.
  if (started.pid < 0) {
    result.startError = started.error;
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + run.limit;
  // Waits in 100 ms steps and runs doEvents between them. Past the deadline the whole process
  // group is killed and waited for up to 5 s; the default limit of 120000 ms is reported as 120 s.
  for (;;) {
    result.exit = WaitForProcess(started.pid, kPollStep);
    if (!result.exit.running) break;
    if (run.doEvents) run.doEvents();
    if (std::chrono::steady_clock::now() >= deadline) {
      EndProcessGroup(started.pid, SIGKILL);
      result.exit = WaitForProcess(started.pid, std::chrono::seconds(5));
      result.stopped = true;
      result.limitSeconds = std::chrono::duration_cast<std::chrono::seconds>(run.limit).count();
      break;
    }
  }
  if (!run.errorFile.empty())
    result.errorOutput =
        FirstLines(ReadFileStart(run.errorFile, kErrorBytesRead), kErrorLinesShown);
  return result;
}

std::string DescribeFailedMameRun(const std::string& program, const MameRunResult& result) {
  std::string text = "Sorry, Mame gave Zephyrdeck no list of games.\r\n\r\n" + program + ": ";
  // A start error takes precedence over a stop, and a stop takes precedence over the exit status.
  if (result.startError != 0)
    text += std::string("it could not be started (") + std::strerror(result.startError) + ")";
  else if (result.stopped)
    text += "it was stopped after " + std::to_string(result.limitSeconds) + " s";
  else
    text += DescribeExit(result.exit);
  text += ".";
  if (!result.errorOutput.empty()) text += "\r\n\r\n" + result.errorOutput;
  return text;
}

}  // namespace zd
