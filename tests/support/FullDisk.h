#pragma once

#include <sys/resource.h>

#include <csignal>

namespace tavvy::test {

/// While this lives no file can grow beyond a few bytes, whoever the user is, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        constexpr rlim_t kFewBytes = 100;
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit tiny{.rlim_cur = kFewBytes, .rlim_max = usual_.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &usual_); }

private:
    rlimit usual_{};
};

}  // namespace tavvy::test
