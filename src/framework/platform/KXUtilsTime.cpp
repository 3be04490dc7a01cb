/*
 * Reads the clock, formats local time, draws random numbers and limits how often an action may be
 * accepted. The throttle keeps the last accepted time, either per key in a shared map or in a
 * variable of the caller.
 */
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kMillisecondsPerSecond = 1000;

std::map<std::string, int64_t> s_canClickLastTimeMap;

// `strftime` returns the length written, which sets the length of the string. The longest pattern
// used here needs 14 characters.
std::string localTimeAs(const char* pattern) {
    const std::tm now = Clock::localTime();
    char text[32];
    return {text, std::strftime(text, sizeof text, pattern, &now)};
}

}  // namespace

int64_t KXUtils::millisecond() { return Clock::wallMilliseconds(); }

std::string KXUtils::getSystemYMD() { return localTimeAs("%Y%m%d"); }

std::string KXUtils::getSystemYMDHMS() { return localTimeAs("%Y%m%d%H%M%S"); }

void KXUtils::randomize() { Random::seedC(static_cast<unsigned>(millisecond() / kMillisecondsPerSecond)); }

// Zero is handled apart because a remainder by 0 is undefined.
int KXUtils::randomInt(int n) { return n == 0 ? 0 : Random::c() % n; }

// The first click on a key is accepted and its time stored by `try_emplace`; later ones update
// that entry through the reference.
bool KXUtils::canClick(const std::string& key, int milliseconds) {
    const auto [entry, isNew] = s_canClickLastTimeMap.try_emplace(key, millisecond());
    return isNew || passThrottle(entry->second, milliseconds);
}

// A refusal leaves `lastAccepted` alone, so rapid tries don't prolong the wait. With 1000 stored
// and a limit of 500, 1500 is refused and 1501 accepted. A clock set back is accepted, or the wait
// could last until it caught up.
bool KXUtils::passThrottle(int64_t& lastAccepted, int milliseconds) {
    const int64_t now = millisecond();
    const bool clockWasSetBack = now < lastAccepted;
    if (!clockWasSetBack && now - lastAccepted <= milliseconds) return false;
    lastAccepted = now;
    return true;
}

void KXUtils::resetClickThrottle() { s_canClickLastTimeMap.clear(); }

}  // namespace tavvy
