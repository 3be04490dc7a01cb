#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tavvy {

/// Another program, whose standard output is read. It ends with this object at the latest. It is handed standard
/// input and error and none of this process's other descriptors, and hears every signal.
class ChildProcess {
public:
    /// Whom a signal sent to this process's whole group reaches, as a terminal's Ctrl-C or a time limit sends it.
    enum class Group {
        /// This process and the program alike.
        Ours,
        /// This process alone, which then ends the program as it ends itself.
        ItsOwn,
    };

    /// The first word is looked for on the PATH. A program that can't be started is logged, and has no output.
    explicit ChildProcess(std::vector<std::string> command, Group group = Group::Ours);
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

/// Reads the descriptor until the buffer is full, its output has ended or a read fails; `beforeEachRead`, where given,
/// runs before every read, as a wait that gives up in time. Gives the number of bytes read.
size_t readFully(int descriptor, std::span<uint8_t> buffer, const std::function<void()>& beforeEachRead = {});

}  // namespace tavvy
