#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavvy::bench {

/// A namespace-scope `Benchmark` adds its function to tavvy-bench. Each runs in a process of its own, so it may start a
/// harness and launch the game. `tavvy-bench NAME...` runs only those named.
struct Benchmark {
    Benchmark(const char* name, void (*run)());
};

/// Prints the line `name value`.
void report(const std::string& name, double value);

/// The value that `fraction` of the values don't exceed. There must be at least one.
double percentile(std::vector<double> values, double fraction);
inline double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

/// The milliseconds that one call takes.
double millisecondsOf(const std::function<void()>& work);

/// Times `work` against `floor` in alternating calls after a warm-up, so that both meet the same load on the machine.
/// Reports the medians as `<name>_ms` and `<name>_floor_ms`, and the median quotient as `<name>_ratio`.
void reportRatio(const std::string& name, const std::function<void()>& work, const std::function<void()>& floor,
                 int rounds = 60);
/// The same for calls that time themselves, and give their milliseconds.
void reportRatioOfTimes(const std::string& name, const std::function<double()>& work,
                        const std::function<double()>& floor, int rounds);

/// How often `work` calls operator new on this thread, not counting the GL driver's own C allocations.
long countAllocations(const std::function<void()>& work);

}  // namespace tavvy::bench
