// A console reporter that also keeps each benchmark's CPU time per iteration,
// so a program can print ratios against a reference measured in the same run.
// With --benchmark_repetitions the median of the repetitions is kept (it wins
// over single runs, so the ratios are the same whether or not only the
// aggregates are reported).
#ifndef TORVANE_BENCH_TIMING_REPORTER_H
#define TORVANE_BENCH_TIMING_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        times_[name] = r.GetAdjustedCPUTime();
        medians_[name] = true;
      } else if (r.run_type == Run::RT_Iteration && !medians_[name]) {
        times_[name] = r.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // CPU time of the named benchmark, 0 when it did not run (filtered out).
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

#endif
