/*
 * Draws random numbers without repeats and tells how much of a time span is left. s_preRandomNum
 * carries the last pick from one call to the next.
 */
#include <algorithm>

#include "app/PUtils.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

float PUtils::secondsLeft(std::int64_t start, int spanMilliseconds) {
    // A clock that was set back counts as no time passed.
    const std::int64_t passed = std::clamp<std::int64_t>(KXUtils::millisecond() - start, 0, spanMilliseconds);
    return static_cast<float>(spanMilliseconds - passed) / 1000;
}

int PUtils::randomInt(int low, int high) { return low + KXUtils::randomInt(high - low + 1); }

int PUtils::randomIntExcept(int n, int avoided) {
    if (n < 2 || avoided < 0 || avoided >= n) return KXUtils::randomInt(n);
    const int drawn = KXUtils::randomInt(n - 1);
    // Stepping over the avoided number keeps the chances equal: with n 5 and 2 avoided, draws 0 to
    // 3 become 0, 1, 3 and 4.
    return drawn < avoided ? drawn : drawn + 1;
}

int PUtils::getRandomNoRepeatNum(int n) {
    if (n <= 0) return -1;
    return s_preRandomNum = randomIntExcept(n, s_preRandomNum);
}

void PUtils::putRandomNoRepeatNumIntoVector(std::vector<int>& numbers, int n, int count) {
    std::vector<int> unused;
    for (int number = 1; number <= n; ++number) {
        if (std::ranges::find(numbers, number) == numbers.end()) unused.push_back(number);
    }
    while (std::ssize(numbers) < count && !unused.empty()) {
        numbers.push_back(randomOf(unused));
        std::erase(unused, numbers.back());
    }
    // Shuffles the numbers that were there before along with the new ones.
    for (int i = 1; i < std::ssize(numbers); ++i) std::swap(numbers[i], numbers[randomInt(0, i)]);
}

}  // namespace tavvy
