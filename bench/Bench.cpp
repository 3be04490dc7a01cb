/*
 * Benchmarks enter a registry while static objects are initialised, and main then runs the chosen
 * ones one after another, each in a forked child, so that a crash or leftover state reaches no
 * other. In the child, a benchmark times its work and a floor in turn and prints medians to
 * standard output. Failures go to standard error and into the exit code, but don't stop the rest.
 */
#include "Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace tavvy::bench {
namespace {

constexpr int kWarmUpRounds = 5;

// The map is a local static because Benchmark objects in other files register in no fixed order:
// it is built by whichever call comes first.
std::map<std::string, void (*)()>& registry() {
    static std::map<std::string, void (*)()> benchmarks;
    return benchmarks;
}

bool runInOwnProcess(void (*run)()) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::exit(EXIT_FAILURE);
        }
        std::exit(EXIT_SUCCESS);
    }
    int status = 0;
    // The status is 0 only after a normal exit with code 0, so a child killed by a signal counts
    // as failed too. A failed fork gives -1, which must not reach waitpid, where it means any
    // child.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

int runAll(std::vector<std::string> names) {
    if (names.empty()) {
        for (const auto& [name, run] : registry()) names.push_back(name);
    }
    int status = EXIT_SUCCESS;
    for (const std::string& name : names) {
        const bool known = registry().contains(name);
        // Known is tested first because operator[] would insert a null function under an unknown
        // name.
        if (known && runInOwnProcess(registry()[name])) continue;
        std::fprintf(stderr, "tavvy-bench: %s %s\n", name.c_str(), known ? "failed" : "is no benchmark");
        status = EXIT_FAILURE;
    }
    return status;
}

}  // namespace

Benchmark::Benchmark(const char* name, void (*run)()) { registry()[name] = run; }

void report(const std::string& name, double value) {
    std::printf("%s %.6g\n", name.c_str(), value);
    std::fflush(stdout);
}

double percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    // The rank is rounded up: of 60 values, the median is at 59 * 0.5 = 29.5, so index 30, the
    // upper of the two in the middle.
    return values[static_cast<size_t>(std::ceil((values.size() - 1) * fraction))];
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void reportRatio(const std::string& name, const std::function<void()>& work, const std::function<void()>& floor,
                 int rounds) {
    reportRatioOfTimes(
        name, [&] { return millisecondsOf(work); }, [&] { return millisecondsOf(floor); }, rounds);
}

void reportRatioOfTimes(const std::string& name, const std::function<double()>& work,
                        const std::function<double()>& floor, int rounds) {
    for (int round = 0; round < kWarmUpRounds; ++round) {
        work();
        floor();
    }
    std::vector<double> workTimes, floorTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        workTimes.push_back(work());
        floorTimes.push_back(floor());
        ratios.push_back(workTimes.back() / floorTimes.back());
    }
    report(name + "_ms", median(workTimes));
    report(name + "_floor_ms", median(floorTimes));
    // This is the median of the pairs' quotients, not the quotient of the medians. Work of 2, 4, 9
    // over floors of 1, 4, 3 gives 2, 1, 3 and so 2, where the medians would give 4 / 3.
    report(name + "_ratio", median(ratios));
}

}  // namespace tavvy::bench

int main(int argc, char** argv) { return tavvy::bench::runAll({argv + 1, argv + argc}); }
