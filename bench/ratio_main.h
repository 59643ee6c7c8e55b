// The main of the Google Benchmark programs that compare our work with plain SDL: runs every
// benchmark with the usual console table, then prints one "ratio" line per pair of
// benchmarks (ours / plain, CPU time). scripts/run-bench.sh builds its own table from the JSON
// output; these lines are for a program run by hand. The program exits 1 when a benchmark
// reported an error (SkipWithError), naming each; scripts/run-bench.sh also fails on a missing
// figure.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct BenchPair {
  const char* label;  // e.g. "DrawScene"
  const char* ours;   // benchmark names
  const char* plain;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred)
        errors.push_back(run.benchmark_name() + ": " + run.error_message);
      else if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::vector<std::string> errors;
};

inline int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  for (const std::string& error : reporter.errors) {
    std::fprintf(stderr, "benchmark error: %s\n", error.c_str());
    status = 1;
  }
  for (const BenchPair& pair : pairs) {
    const double ours = reporter.times.count(pair.ours) ? reporter.times[pair.ours] : 0;
    const double plain = reporter.times.count(pair.plain) ? reporter.times[pair.plain] : 0;
    if (ours > 0 && plain > 0)
      std::printf("ratio %s (ours / plain, CPU time): %.3f\n", pair.label, ours / plain);
  }
  benchmark::Shutdown();
  return status;
}
