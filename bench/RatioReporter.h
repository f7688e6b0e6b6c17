#pragma once
// Keeps each benchmark's time per iteration, so that a benchmark program can print its cost as
// a ratio against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
        timesByName[run.run_name.str()] = run.GetAdjustedRealTime();
      }
  }
  std::map<std::string, double> times;
  // By the whole name, arguments included ("BM_Scan/10000").
  std::map<std::string, double> timesByName;
};
