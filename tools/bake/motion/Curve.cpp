/*
 * Turns the text of one motion line into a function of time, and turns such functions back into a
 * short list of keys. KeyList parses the text once; its curve method then builds either a sine
 * wave or a list of knots that valueAt interpolates. The easing of a key shapes the stretch that
 * leads up to it. Sampling evaluates the curves at every frame, marks jumps, and then drops the
 * frames that straight lines between the kept ones can replace.
 */
#include "motion/Curve.h"

#include "core/Error.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <span>

namespace bake {
namespace {

using Easing = double (*)(double);
constexpr double kTurn = 2 * std::numbers::pi;
// Times closer than this count as equal. It also keeps slopeAt from dividing by zero when two keys
// share a time.
constexpr double kInstant = 1e-6;

double bounce(double t) {
    // Four parabolas, each a quarter as high as the one before.
    constexpr double kSpan = 2.75;
    const double x = t * kSpan;
    // A parabola that is 1 at `halfWidth` to either side of `middle` and lowest in between.
    // hop(1.5, 0.5) is 1 at x = 1 and x = 2 and dips to 0.75, so neighbouring hops meet at 1.
    const auto hop = [&](double middle, double halfWidth) {
        return 1 - halfWidth * halfWidth + (x - middle) * (x - middle);
    };
    return x < 1 ? hop(0, 1) : x < 2 ? hop(1.5, 0.5) : x < 2.5 ? hop(2.25, 0.25) : hop(2.625, 0.125);
}

/// "smooth" has no function: its shape depends on the neighbouring keys.
const std::map<std::string, Easing> kEasings = {
    {"smooth", nullptr},
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return t * (2 - t); }},
    {"inout", [](double t) { return t * t * (3 - 2 * t); }},
    {"back", [](double t) { return 1 + (t - 1) * (t - 1) * (2.7 * (t - 1) + 1.7); }},
    {"elastic", [](double t) { return 1 - std::exp2(-8 * t) * std::cos(t * 3.25 * kTurn); }},
    {"bounce", bounce},
    {"step", [](double) { return 0.0; }}};

// `easing` belongs to the stretch that ends at this knot; null means smooth.
struct Knot {
    double time, value;
    Easing easing;
};

/// Flat at the ends and at every turning point, so a smooth curve never overshoots its keys.
double slopeAt(const std::vector<Knot>& knots, size_t index) {
    if (index == 0 || index + 1 == knots.size()) {
        return 0;
    }
    const auto slope = [](const Knot& from, const Knot& to) {
        return (to.value - from.value) / std::max(to.time - from.time, kInstant);
    };
    const double before = slope(knots[index - 1], knots[index]);
    const double after = slope(knots[index], knots[index + 1]);
    // The harmonic mean of both slopes, which leans towards the flatter one: 10 and 30 give 15.
    // Slopes of opposite sign, or a flat one, give 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

double valueAt(const std::vector<Knot>& knots, double time) {
    // Finds the first knot after `time`. Of two knots at the same time the later one is passed
    // too, so its value holds from that moment on and the curve jumps.
    const auto next = std::ranges::upper_bound(knots, time + kInstant, {}, &Knot::time);
    if (next == knots.begin() || next == knots.end()) {
        return (next == knots.end() ? knots.back() : knots.front()).value;
    }
    const auto index = static_cast<size_t>(next - knots.begin());
    const Knot& from = knots[index - 1];
    const double span = next->time - from.time;
    // `time` may lie up to kInstant before `from`, which would make t slightly negative.
    const double t = std::max(0.0, time - from.time) / span;
    if (next->easing) {
        return std::lerp(from.value, next->value, next->easing(t));
    }
    // A cubic Hermite curve: the first term eases between the values with flat ends, the second
    // bends it to the slopes at both knots and vanishes at t = 0 and t = 1.
    return std::lerp(from.value, next->value, t * t * (3 - 2 * t)) +
           span * t * (1 - t) * ((1 - t) * slopeAt(knots, index - 1) - t * slopeAt(knots, index));
}

std::vector<double> valuesAt(const std::vector<Curve>& curves, double time) {
    std::vector<double> values;
    for (const Curve& curve : curves) {
        values.push_back(curve(time));
    }
    return values;
}

bool isClose(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    return std::ranges::equal(a, b, [&](double x, double y) { return std::abs(x - y) <= tolerance; });
}

bool liesOnLine(const Sample& from, const Sample& to, const Sample& between, double tolerance) {
    // For frames 10 and 20, frame 13 has a share of 0.3. `to` must be a later frame than `from`.
    const double share = static_cast<double>(between.frame - from.frame) / (to.frame - from.frame);
    std::vector<double> expected;
    for (size_t i = 0; i < from.values.size(); ++i) {
        expected.push_back(std::lerp(from.values[i], to.values[i], share));
    }
    return isClose(expected, between.values, tolerance);
}

}  // namespace

KeyList::KeyList(const std::string& text) {
    // An easing word before the first key changes this default; after a key it changes that key
    // alone. In "linear 0:0 1:5 out" the first key is linear and the second is out.
    std::string usual = "smooth";
    for (const std::string& word : split(text)) {
        const size_t colon = word.find(':');
        if (word == "sin" && keys_.empty()) {
            isWave_ = true;
        } else if (word.starts_with("lag=")) {
            lag_ = toNumber(word.substr(word.find('=') + 1));
        } else if (colon != word.npos) {
            // Only the first colon splits, so a value may hold more of them. An easing name that
            // is the whole text is no easing but a value, and ends up in the last branch.
            keys_.push_back({toNumber(word.substr(0, colon)), word.substr(colon + 1), usual});
        } else if (kEasings.contains(word) && text != word) {
            (keys_.empty() ? usual : keys_.back().easing) = word;
        } else {
            keys_.push_back({std::nullopt, word, usual});
        }
    }
    // This also refuses "sin" without a height, as that leaves no keys.
    if (keys_.empty() || std::ranges::any_of(keys_, [&](const Key& key) { return !key.time != !keys_[0].time; })) {
        throw Error("'" + text + "' should have values, all with a time or all without");
    }
    // Equal times pass, which is how a jump is written. Keys without times compare as equal and
    // pass too.
    if (!std::ranges::is_sorted(keys_, {}, &Key::time)) {
        throw Error("the times of '" + text + "' are out of order");
    }
}

bool KeyList::isSpread() const { return isWave_ || (keys_.size() > 1 && !keys_[0].time); }

double KeyList::lastTime() const { return keys_.back().time.value_or(0); }

double KeyList::timeOf(size_t index, double duration) const {
    // "0 10 0" over 2 seconds has its keys at 0, 1 and 2. A single key lands at 0; the max avoids
    // a division by zero.
    return keys_[index].time.value_or(duration * static_cast<double>(index) /
                                      static_cast<double>(std::max<size_t>(1, keys_.size() - 1)));
}

Curve KeyList::curve(double duration, const std::function<double(const std::string&)>& number, double rest,
                     size_t order) const {
    if (isWave_) {
        // The keys of a wave are its height, cycles and phase, the last in turns. In "sin 8 2
        // lag=.1" the target with order 1 runs 0.1 turns behind the first. Only the height goes
        // through `number`, and only a wave is added to `rest`; keyed values are used as they are.
        const double height = number(keys_[0].value);
        const double cycles = keys_.size() > 1 ? toNumber(keys_[1].value) : 1;
        const double phase = (keys_.size() > 2 ? toNumber(keys_[2].value) : 0) - lag_ * static_cast<double>(order);
        return [=](double time) {
            return rest + height * std::sin(kTurn * (cycles * std::clamp(time / duration, 0.0, 1.0) + phase));
        };
    }
    std::vector<Knot> knots;
    for (size_t index = 0; index < keys_.size(); ++index) {
        knots.push_back({timeOf(index, duration), number(keys_[index].value), kEasings.at(keys_[index].easing)});
    }
    return [knots](double time) { return valueAt(knots, time); };
}

std::vector<std::pair<double, std::string>> KeyList::timedTexts(double duration) const {
    std::vector<std::pair<double, std::string>> texts;
    for (size_t index = 0; index < keys_.size(); ++index) {
        texts.emplace_back(timeOf(index, duration), keys_[index].value);
    }
    return texts;
}

int framesIn(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

std::vector<Sample> sample(const std::vector<Curve>& curves, double duration, double tolerance) {
    const int frames = framesIn(duration);
    std::vector<Sample> all;
    for (int frame = 0; frame <= frames; ++frame) {
        // Spreads the frames evenly so that the last falls exactly on `duration`, even when that
        // isn't a whole number of frames.
        all.push_back({frame, valuesAt(curves, duration * frame / frames)});
    }
    // A jump: the values change a lot between two frames, yet halfway they are still, or already, near one end.
    constexpr double kJump = 20;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        const auto halfway = valuesAt(curves, duration * (all[i].frame + 0.5) / frames);
        all[i].holds =
            !isClose(all[i].values, all[i + 1].values, tolerance * kJump) &&
            (isClose(halfway, all[i].values, tolerance * 2) || isClose(halfway, all[i + 1].values, tolerance * 2));
    }

    std::vector<Sample> kept = {all.front()};
    for (size_t from = 0, to = 1; to < all.size(); ++to) {
        const auto isSkippable = [&](const Sample& between) {
            return !between.holds && liesOnLine(all[from], all[to + 1], between, tolerance);
        };
        const auto between = std::span(all).subspan(from + 1, to - from);
        // Frame `to` is dropped if a line from the last kept frame to `to + 1` still passes close
        // to every frame between. The last frame is always kept, and testing for it first stops
        // isSkippable from reading past the end. The frame after a hold is kept too, since it is
        // where the jump lands.
        if (to + 1 == all.size() || all[from].holds || !std::ranges::all_of(between, isSkippable)) {
            kept.push_back(all[to]);
            from = to;
        }
    }
    // Values that stay the same need a single key.
    if (kept.size() == 2 && kept[0].values == kept[1].values) {
        kept.pop_back();
    }
    return kept;
}

}  // namespace bake
