#pragma once
// Keeps each benchmark's time per iteration, so that a benchmark program can print its cost as
// a ratio against a baseline measured in the same run. With --benchmark_repetitions the median
// of the repetitions is kept: one slow run on a busy machine does not decide the figure.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// benchmark::Initialize, with five repetitions run in a random order of all benchmarks unless
// the command line says otherwise: a machine whose load drifts during the run then weighs on
// a baseline and what is measured against it alike.
inline void InitializeForRatios(int* argc, char** argv) {
  static std::vector<char*> arguments;
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  static char repeated[] = "--benchmark_repetitions=5";
  arguments.assign(argv, argv + *argc);
  arguments.insert(arguments.begin() + (*argc > 0 ? 1 : 0), {interleaved, repeated});
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  // What is left, the program's own arguments, goes back in place for whoever reads them on.
  for (int i = 0; i <= count && i <= *argc; ++i) argv[i] = arguments[static_cast<size_t>(i)];
  *argc = count;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.str());
      if (median) medians_.insert(run.run_name.str());
      if (!median && !single) continue;
      times[run.run_name.function_name] = run.GetAdjustedRealTime();
      timesByName[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
  // By the whole name, arguments included ("BM_Scan/10000").
  std::map<std::string, double> timesByName;

 private:
  std::set<std::string> medians_;  // the benchmarks whose median is kept
};
