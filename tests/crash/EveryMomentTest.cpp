#include <fcntl.h>
#include <gmock/gmock.h>
#include <link.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "framework/Prelude.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

/// One run of saving-game, however slow the machine; longer means that it hangs.
constexpr auto kLongestRun = std::chrono::seconds(120);

/// What one run of saving-game printed, and how it ended.
struct Life {
    std::string found;
    std::string saved;
    /// The calls that the crash library counted, when it let the program live.
    long calls = 0;
    /// The crash library's line: "crash before call 7: fdatasync settings.db-journal".
    std::string crash;
    /// Everything, the game's log included, for a failure's message.
    std::string output;
    int status = 0;

    bool ended() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

/// The sanitizer runtime that this program runs with, which must be preloaded before any other library.
std::string sanitizerRuntime() {
    std::string runtime;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            const std::string_view name = library->dlpi_name;
            if (name.find("/libasan.so") != name.npos || name.find("libclang_rt.asan") != name.npos)
                *static_cast<std::string*>(found) = name;
            return 0;
        },
        &runtime);
    return runtime;
}

std::vector<std::string> environmentFor(const ScratchFolder& folder, long crashAt) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        if (!variable.starts_with("LD_PRELOAD=") && !variable.starts_with("TAVVY_CRASH_"))
            environment.emplace_back(variable);
    }
    const std::string runtime = sanitizerRuntime();
    environment.push_back("LD_PRELOAD=" + (runtime.empty() ? "" : runtime + ":") + TAVVY_CRASH_LIBRARY);
    environment.push_back("TAVVY_CRASH_FOLDER=" + folder.path());
    environment.push_back("TAVVY_CRASH_AT=" + std::to_string(crashAt));
    return environment;
}

/// Runs saving-game on the folder, under the crash library, which ends it before the call numbered `crashAt`, if
/// there is one; 0 only counts. A run that takes too long is killed, and fails the test.
Life run(const ScratchFolder& folder, const std::string& what, long crashAt = 0) {
    std::vector<std::string> environment = environmentFor(folder, crashAt);
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    std::string program = TAVVY_SAVING_GAME;
    std::string dataFolder = folder.path();
    std::string save = what;
    char* arguments[] = {program.data(), dataFolder.data(), save.data(), nullptr};

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t process = 0;
    const int error = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        throw std::runtime_error("can't start " + program + ": " + std::strerror(error));
    }

    Life life;
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    for (char bytes[4096];;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd output{.fd = ends[0], .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&output, 1, static_cast<int>(left.count())) == 0) {
            kill(process, SIGKILL);
            ADD_FAILURE() << "saving-game " << what << " (crash at " << crashAt << ") didn't end within "
                          << kLongestRun.count() << " s; its output:\n"
                          << life.output;
            break;
        }
        const ssize_t size = read(ends[0], bytes, sizeof bytes);
        if (size < 0 && errno == EINTR) continue;
        if (size <= 0) break;
        life.output.append(bytes, size);
    }
    close(ends[0]);
    waitpid(process, &life.status, 0);

    for (size_t at = 0; at < life.output.size();) {
        const size_t end = std::min(life.output.find('\n', at), life.output.size());
        const std::string_view line = std::string_view(life.output).substr(at, end - at);
        at = end + 1;
        if (line.starts_with("found ")) life.found = line.substr(6);
        if (line.starts_with("saved ")) life.saved = line.substr(6);
        if (line.starts_with("calls ")) life.calls = std::stol(std::string(line.substr(6)));
        if (line.starts_with("crash before")) life.crash = line;
    }
    return life;
}

using Files = std::map<std::string, std::string>;

Files filesOf(const ScratchFolder& folder) {
    Files files;
    for (const std::string& name : FileSystem::listFiles(folder.path()))
        files[name] = FileSystem::read(folder.path(name));
    return files;
}

void write(const ScratchFolder& folder, const Files& files) {
    for (const auto& [name, bytes] : files) folder.write(name, bytes);
}

/// A data folder with stars, a found animal, and a full album of eight photos, saved whole and copied as the good
/// copy: made once for all the tests.
const Files& prepared() {
    static const Files files = [] {
        const ScratchFolder folder;
        const Life preparing = run(folder, "prepare");
        EXPECT_TRUE(preparing.ended()) << preparing.output;
        EXPECT_THAT(preparing.saved, testing::HasSubstr("taken=8")) << preparing.output;
        EXPECT_THAT(preparing.saved, testing::Not(testing::HasSubstr("-"))) << "a slot of the album is empty";
        return filesOf(folder);
    }();
    return files;
}

/// What a case checks after each crash.
enum class Check {
    /// The next launch shows the state from before the save or the one after it; and a photo file that the save put
    /// in the folder is in the album.
    OldOrNew,
    /// The next launch shows the state after the save, which came before; and, with the settings file damaged, the
    /// good copy gives either the state from before the save or the one after it.
    NewWithAGoodCopy,
};

struct Case {
    const char* save;
    Check check;
};

void PrintTo(const Case& saving, std::ostream* out) { *out << saving.save; }

class EveryMoment : public testing::TestWithParam<Case> {};

/// The photo files of a folder that aren't among the prepared ones.
std::vector<std::string> newPhotosIn(const ScratchFolder& folder) {
    std::vector<std::string> photos;
    for (const std::string& name : FileSystem::listFiles(folder.path())) {
        if (name.starts_with("photos_") && name.ends_with(".png") && !prepared().contains(name)) photos.push_back(name);
    }
    return photos;
}

std::vector<std::string> setAsideIn(const ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FileSystem::listFiles(folder.path())) {
        if (name.find(".damaged") != name.npos) names.push_back(name);
    }
    return names;
}

TEST_P(EveryMoment, TheNextLaunchShowsEverythingSavedBeforeACrashAtAnyCallOfTheSave) {
    const Case& saving = GetParam();
    const ScratchFolder whole;
    write(whole, prepared());
    const Life counted = run(whole, saving.save);
    ASSERT_TRUE(counted.ended()) << counted.output;
    ASSERT_GT(counted.calls, 0) << "the crash library counted nothing:\n" << counted.output;
    const std::string& before = counted.found;
    const std::string& after = counted.saved;
    ASSERT_NE(before, after) << "the save changed nothing";
    const Life next = run(whole, "look");
    EXPECT_EQ(next.found, after) << "after the whole save\n" << next.output;

    for (long call = 1; call <= counted.calls; ++call) {
        const ScratchFolder folder;
        write(folder, prepared());
        const Life crashed = run(folder, saving.save, call);
        ASSERT_TRUE(crashed.killed()) << "no crash at call " << call << ":\n" << crashed.output;
        const std::string where = crashed.crash;
        ASSERT_EQ(crashed.found, before) << where << ": another start than the counted one\n" << crashed.output;
        if (saving.check == Check::NewWithAGoodCopy) {
            const ScratchFolder damaged;
            Files files = filesOf(folder);
            files["settings.db"] = std::string(4096, 'x');
            write(damaged, files);
            const Life fromTheCopy = run(damaged, "look");
            EXPECT_THAT(fromTheCopy.found, testing::AnyOf(before, after))
                << where << ": the good copy, as the launch after a damage starts from it\n"
                << fromTheCopy.output;
        }
        const std::vector<std::string> written = newPhotosIn(folder);

        const Life relaunched = run(folder, "look");
        ASSERT_TRUE(relaunched.ended()) << where << "\n" << relaunched.output;
        if (saving.check == Check::NewWithAGoodCopy) {
            EXPECT_EQ(relaunched.found, after) << where << "\n" << relaunched.output;
        } else {
            EXPECT_THAT(relaunched.found, testing::AnyOf(before, after)) << where << "\n" << relaunched.output;
        }
        for (const std::string& photo : written) {
            EXPECT_THAT(relaunched.found, testing::HasSubstr(photo))
                << where << ": the photo was written whole, and isn't in the album";
        }
        EXPECT_THAT(setAsideIn(folder), testing::IsEmpty()) << where << ": a file was damaged\n" << relaunched.output;
    }
    std::printf("%s: %ld crash points\n", saving.save, counted.calls);
}

INSTANTIATE_TEST_SUITE_P(Saves, EveryMoment,
                         testing::Values(Case{"settings", Check::OldOrNew}, Case{"good-copy", Check::NewWithAGoodCopy},
                                         Case{"photo", Check::OldOrNew}),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.save;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace tavvy::test
