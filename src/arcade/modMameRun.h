#pragma once
// Running Mame without a window to ask it something: its game list ("-listfull") or its
// settings ("-showconfig"). Standard input is /dev/null, the answer goes to a file, the error
// output is kept; the front end's events run meanwhile, and a run past its limit is stopped.
#include <chrono>
#include <functional>
#include <string>

#include "platform/modProcess.h"

namespace zd {

// Mame 0.251 lists its games in under a second; a run this long is stuck.
inline constexpr std::chrono::seconds kMameRunLimit{120};

struct MameRun {
  std::string program;
  std::string argument;            // "-listfull", "-showconfig"
  std::string outputFile;          // standard output, emptied first
  std::string errorFile;           // error output, emptied first
  std::function<void()> doEvents;  // called between the waits
  std::chrono::milliseconds limit = kMameRunLimit;
};

struct MameRunResult {
  int startError = 0;    // errno of a start that failed
  bool stopped = false;  // ended for running past the limit
  long long limitSeconds = 0;
  ProcessState exit;
  std::string errorOutput;  // the first lines of the error output
};

// The program for a configured Mame: a path as it stands, a bare name looked for on PATH and
// in the usual program folders (/usr/games). "" when there is no such executable file.
std::string ResolveMameProgram(const std::string& configured);

// Runs Mame in its own folder (where launches start it too) and waits.
MameRunResult RunMame(const MameRun& run);

// What the user is told when a run gave no game list: the program, how the run ended, the
// first lines of its error output.
std::string DescribeFailedMameRun(const std::string& program, const MameRunResult& result);

}  // namespace zd
