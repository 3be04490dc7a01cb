#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavvy {

/// Another program, whose standard output is read. It ends with this object at the latest.
class ChildProcess {
public:
    /// The first word is looked for on the PATH. A program that can't be started is logged, and has no output.
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Blocks until the buffer is full or the output has ended; gives the number of bytes read.
    size_t read(std::span<uint8_t> buffer) const;
    /// Ends the program, and so frees a thread that waits in `read`.
    void kill() const;

private:
    pid_t pid_ = 0;
    int output_ = -1;
};

}  // namespace tavvy
