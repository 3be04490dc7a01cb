/*
 * Captures log lines through a sink and checks how HeldErrors delays errors. While a holder lives,
 * errors wait and notes pass straight through; the errors come out when the outermost holder ends,
 * or as debug lines once one has been demoted.
 */
#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Keeps every line with its level, in place of printing it.
class Lines {
public:
    Lines()
        : former_(setLogSink([this](LogLevel level, const std::string& line) { lines_.emplace_back(level, line); })) {}
    // The installed sink holds this object's address, so a copy would not receive lines and would
    // restore the former sink a second time.
    Lines(const Lines&) = delete;
    ~Lines() { setLogSink(former_); }

    // Taking empties the list, so each check sees only what came since the one before.
    std::vector<std::pair<LogLevel, std::string>> take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    LogSink former_;
};

TEST(HeldErrors, ComeOutInTheirOrderAsTheyEndAndStayErrorsUnlessAPlainerWordWasSaid) {
    Lines log;
    {
        const HeldErrors held;
        logError("the file is damaged");
        logNote("the good copy is used");
        // The join makes sure that this error is logged while the holder still lives.
        std::thread([] { logError("from another thread"); }).join();
        EXPECT_THAT(log.take(), ElementsAre(Pair(LogLevel::Note, "the good copy is used")));
    }
    EXPECT_THAT(log.take(), ElementsAre(Pair(LogLevel::Error, "error: the file is damaged"),
                                        Pair(LogLevel::Error, "error: from another thread")));

    {
        const HeldErrors outer;
        logError("can't open the folder");
        {
            const HeldErrors joined;
            logError("can't read the file");
        }
        EXPECT_THAT(log.take(), ElementsAre()) << "the inner one ends within the outer";
        {
            HeldErrors joined;
            logError("can't save");
            // Demoting the inner holder also covers the two errors held earlier under the outer
            // one. They come out with it as debug lines, their text unchanged.
            joined.demote();
        }
        EXPECT_THAT(log.take(), ElementsAre(Pair(LogLevel::Debug, "error: can't open the folder"),
                                            Pair(LogLevel::Debug, "error: can't read the file"),
                                            Pair(LogLevel::Debug, "error: can't save")));
        // The outer holder stays demoted, so this error no longer waits for its end.
        logError("can't save either");
        EXPECT_THAT(log.take(), ElementsAre(Pair(LogLevel::Debug, "error: can't save either")));
    }
    logError("a later fault");
    EXPECT_THAT(log.take(), ElementsAre(Pair(LogLevel::Error, "error: a later fault")));
}

}  // namespace
}  // namespace engine
