#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tavvy::bench {

/// A program of this build, running with one of the libraries in probes/ preloaded to watch it: off screen, or in a
/// window on the X display given.
class ProbedProgram {
public:
    /// Both are paths from the folder of tavvy-bench. Throws std::runtime_error when it can't be started.
    ProbedProgram(const std::string& program, const std::string& probe, std::vector<std::string> arguments = {},
                  const std::string& display = {});
    ProbedProgram(const ProbedProgram&) = delete;
    /// Waits for the end, which the probe brings about.
    ~ProbedProgram();

    /// Waits for the probe's line `name value`; throws std::runtime_error if the program ends without it.
    double await(const std::string& name);

private:
    pid_t process_ = 0;
    std::FILE* output_ = nullptr;
};

}  // namespace tavvy::bench
