// Every benchmark reports a ratio of two times taken in the same run, beside its target.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

/// The time that `work` takes, without that of destroying what it gives.
double seconds(auto work) {
  const auto start = std::chrono::steady_clock::now();
  auto result = work();
  benchmark::DoNotOptimize(result);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// `subject` and `reference` each give a time. They run in turns, and the median ratio counts.
void report_ratio(benchmark::State& state, double target, auto subject, auto reference) {
  std::vector<double> ratios;
  for (auto _ : state) {
    const double time = subject();
    state.SetIterationTime(time);
    ratios.push_back(time / reference());
  }
  std::ranges::sort(ratios);
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["target"] = target;
}

#define RATIO_BENCHMARK(name, rounds) \
  BENCHMARK(name)->UseManualTime()->Iterations(rounds)->Unit(benchmark::kMillisecond)
