// Preloaded into a program, this ends it at one chosen moment of a save. From the moment the program arms it, it
// counts the calls that change a file in one folder, or the folder itself: writes, syncs, truncations, renames and
// deletions. At the Nth it prints which call it is and kills the program with SIGKILL before the call is made, as a
// crash would end it: what was written before stays, synced or not.
//
//   TAVVY_CRASH_FOLDER  the folder, as an absolute path
//   TAVVY_CRASH_AT      the call to die at, counting from 1; 0 to only count
//
// The program arms it and reads the count through the two functions below, which it finds with dlsym. Under ASan the
// sanitizer's runtime must be preloaded before this library: ASan wants to be first, and then these functions sit
// between its interceptors and the C library's own.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

constexpr int kWatchedDescriptors = 4096;

struct Watch {
    std::string_view folder;
    long crashAt = 0;
    std::atomic<bool> armed = false;
    std::atomic<long> calls = 0;
    /// The descriptors open on a file in the folder, or on the folder, and the name of each.
    std::array<std::atomic<bool>, kWatchedDescriptors> watched{};
    std::array<std::array<char, 64>, kWatchedDescriptors> names{};
    std::mutex naming;

    Watch() {
        if (const char* path = std::getenv("TAVVY_CRASH_FOLDER")) folder = path;
        while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
        if (const char* at = std::getenv("TAVVY_CRASH_AT")) crashAt = std::strtol(at, nullptr, 10);
    }
};

Watch& watch() {
    static Watch instance;
    return instance;
}

/// The path's name within the folder ("" for the folder itself), or null for a path elsewhere. A path relative to
/// another folder than the current one is not followed: the game names its files by absolute paths.
const char* inFolder(const char* path) {
    const std::string_view folder = watch().folder;
    if (!path || folder.empty() || std::strncmp(path, folder.data(), folder.size()) != 0) return nullptr;
    const char* rest = path + folder.size();
    if (*rest == '\0') return rest;
    return *rest == '/' ? rest + 1 : nullptr;
}

/// Counts a call that changes the folder, and ends the program instead of making the one it was told to.
void count(const char* call, const char* name) {
    Watch& state = watch();
    if (!state.armed) return;
    const long number = ++state.calls;
    if (state.crashAt == 0) dprintf(STDOUT_FILENO, "call %ld: %s %s\n", number, call, *name ? name : ".");
    if (number != state.crashAt) return;
    dprintf(STDOUT_FILENO, "crash before call %ld: %s %s\n", number, call, *name ? name : ".");
    kill(getpid(), SIGKILL);
    _exit(EXIT_FAILURE);  // Never reached.
}

void countOn(int descriptor, const char* call) {
    Watch& state = watch();
    if (descriptor < 0 || descriptor >= kWatchedDescriptors || !state.watched[descriptor]) return;
    const std::lock_guard lock(state.naming);
    count(call, state.names[descriptor].data());
}

void opened(int descriptor, const char* path) {
    if (descriptor < 0 || descriptor >= kWatchedDescriptors) return;
    Watch& state = watch();
    const char* name = inFolder(path);
    if (name) {
        const std::lock_guard lock(state.naming);
        std::snprintf(state.names[descriptor].data(), state.names[descriptor].size(), "%s", name);
    }
    state.watched[descriptor] = name != nullptr;
}

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// The mode argument of open, which is there when a file may be made.
mode_t modeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

using OpenFunction = int(const char*, int, ...);

/// Opens through the C library's own `open`, and watches the file if it lies in the folder.
int openThrough(OpenFunction* real, const char* path, int flags, va_list arguments) {
    const int descriptor = real(path, flags, modeOf(flags, arguments));
    opened(descriptor, path);
    return descriptor;
}

}  // namespace

// These stand in for the C library's functions, whose declarations name their parameters with reserved names.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

__attribute__((visibility("default"))) void tavvyCrashArm() { watch().armed = true; }

__attribute__((visibility("default"))) long tavvyCrashCalls() { return watch().calls; }

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    static auto* const real = next<OpenFunction>("open");
    const int descriptor = openThrough(real, path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

// Where files are 64-bit already, as here, the C library's open64 is its open.
static_assert(sizeof(off_t) == sizeof(off64_t));
__attribute__((visibility("default"), alias("open"))) int open64(const char* path, int flags, ...);

__attribute__((visibility("default"))) int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static auto* const real = next<int(int, const char*, int, ...)>("openat");
    const int descriptor = real(folder, path, flags, mode);
    opened(descriptor, path);
    return descriptor;
}

__attribute__((visibility("default"))) int close(int descriptor) {
    static auto* const real = next<int(int)>("close");
    if (descriptor >= 0 && descriptor < kWatchedDescriptors) watch().watched[descriptor] = false;
    return real(descriptor);
}

__attribute__((visibility("default"))) ssize_t write(int descriptor, const void* bytes, size_t size) {
    static auto* const real = next<ssize_t(int, const void*, size_t)>("write");
    countOn(descriptor, "write");
    return real(descriptor, bytes, size);
}

__attribute__((visibility("default"))) ssize_t writev(int descriptor, const iovec* parts, int count) {
    static auto* const real = next<ssize_t(int, const iovec*, int)>("writev");
    countOn(descriptor, "writev");
    return real(descriptor, parts, count);
}

__attribute__((visibility("default"))) ssize_t pwrite(int descriptor, const void* bytes, size_t size, off_t at) {
    static auto* const real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    countOn(descriptor, "pwrite");
    return real(descriptor, bytes, size, at);
}

__attribute__((visibility("default"))) ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off_t at) {
    static auto* const real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite64");
    countOn(descriptor, "pwrite64");
    return real(descriptor, bytes, size, at);
}

__attribute__((visibility("default"))) int ftruncate(int descriptor, off_t length) {
    static auto* const real = next<int(int, off_t)>("ftruncate");
    countOn(descriptor, "ftruncate");
    return real(descriptor, length);
}

__attribute__((visibility("default"))) int ftruncate64(int descriptor, off_t length) {
    static auto* const real = next<int(int, off_t)>("ftruncate64");
    countOn(descriptor, "ftruncate64");
    return real(descriptor, length);
}

__attribute__((visibility("default"))) int fsync(int descriptor) {
    static auto* const real = next<int(int)>("fsync");
    countOn(descriptor, "fsync");
    return real(descriptor);
}

__attribute__((visibility("default"))) int fdatasync(int descriptor) {
    static auto* const real = next<int(int)>("fdatasync");
    countOn(descriptor, "fdatasync");
    return real(descriptor);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    static auto* const real = next<int(const char*, const char*)>("rename");
    if (const char* name = inFolder(to) ? inFolder(to) : inFolder(from)) count("rename", name);
    return real(from, to);
}

__attribute__((visibility("default"))) int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static auto* const real = next<int(int, const char*, int, const char*)>("renameat");
    if (const char* name = inFolder(to) ? inFolder(to) : inFolder(from)) count("renameat", name);
    return real(fromFolder, from, toFolder, to);
}

__attribute__((visibility("default"))) int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                                     unsigned flags) {
    static auto* const real = next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    if (const char* name = inFolder(to) ? inFolder(to) : inFolder(from)) count("renameat2", name);
    return real(fromFolder, from, toFolder, to, flags);
}

__attribute__((visibility("default"))) int unlink(const char* path) {
    static auto* const real = next<int(const char*)>("unlink");
    if (const char* name = inFolder(path)) count("unlink", name);
    return real(path);
}

__attribute__((visibility("default"))) int unlinkat(int folder, const char* path, int flags) {
    static auto* const real = next<int(int, const char*, int)>("unlinkat");
    if (const char* name = inFolder(path)) count("unlinkat", name);
    return real(folder, path, flags);
}

// The C library's own remove doesn't go through unlink.
__attribute__((visibility("default"))) int remove(const char* path) {
    static auto* const real = next<int(const char*)>("remove");
    if (const char* name = inFolder(path)) count("remove", name);
    return real(path);
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
