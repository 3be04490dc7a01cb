// Shows one box for the game, which starts this program with the message and, on an X display, the number of its
// window, above which the box stays. It ends when the box's button is pressed, when it is asked to end, or when the
// game ends, however that comes: the game holds the other end of the pipe on standard input. Whatever the box started
// ends with it.
//
// The desktop's box is shown by a copy of this process that the toolkit forks, and a copy forked while another thread
// runs may wait for ever on a lock that the other thread held. So this process never has a second thread: the pipe
// is watched by a process of its own, forked before anything else is done.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef __SANITIZE_ADDRESS__
/// The desktop's libraries keep what they allocate until the process ends, which is all that this one does.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

constexpr const char* kTitle = "Tavvy's Seaside Day";
/// The longest line of a box, in characters; the box is as wide as that, in the desktop's font.
constexpr size_t kLongestLine = 60;
constexpr int kBadUsageStatus = 2;

/// Breaks the message at spaces into lines of at most `kLongestLine`, keeping the breaks that it has, so that the box
/// fits a small screen.
std::string brokenIntoLines(const std::string& message) {
    std::string lines;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (const char character : message) {
        if (character == '\n') {
            lineStart = lines.size() + 1;
            lastSpace = std::string::npos;
        } else if (character == ' ') {
            lastSpace = lines.size();
        }
        lines += character;
        if (lines.size() - lineStart > kLongestLine && lastSpace != std::string::npos) {
            lines[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return lines;
}

/// The box is shown by a process that this one starts, and the pipe watched by another; they share the process group,
/// which was made for this one.
void endAll(int /*signal*/) { kill(0, SIGKILL); }

/// Waits in a process of its own until the game closes its end of the pipe, and then ends the box; 0 when it can't be
/// started, and then the box goes only when the game ends as it should.
pid_t watchTheGame() {
    const pid_t watcher = fork();
    if (watcher < 0) std::perror("tavvy-box: can't watch the game");
    if (watcher != 0) return watcher > 0 ? watcher : 0;
    char byte = 0;
    for (ssize_t count = 0; (count = read(STDIN_FILENO, &byte, 1)) > 0 || (count < 0 && errno == EINTR);) {
    }
    endAll(0);
    _exit(EXIT_SUCCESS);
}

/// The game's window, as this process sees it; null when there is none or it can't be reached.
SDL_Window* gameWindow(const char* number) {
    char* end = nullptr;
    const unsigned long window = std::strtoul(number, &end, 10);
    if (*end != '\0' || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    return SDL_CreateWindowFrom(reinterpret_cast<void*>(window));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: tavvy-box MESSAGE [WINDOW]\n", stderr);
        return kBadUsageStatus;
    }
    setpgid(0, 0);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, endAll);
    const pid_t watcher = watchTheGame();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Window* parent = argc == 3 ? gameWindow(argv[2]) : nullptr;
    const int shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, brokenIntoLines(argv[1]).c_str(), parent);
    // Pressed, or not shown: the watcher goes first, so that nothing of the box stays.
    if (watcher > 0) {
        kill(watcher, SIGKILL);
        waitpid(watcher, nullptr, 0);
    }
    if (shown != 0) {
        // The game has printed the message already; without a desktop, as under the offscreen driver, that is all.
        if (std::getenv("TAVVY_DEBUG")) std::fprintf(stderr, "box: can't be shown (%s)\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
