/*
 * Splits a recipe line into its source, its options and its remaining words, and hands the options
 * out one by one. Each reader removes what it reads, so `finish` must come after all of them, or
 * it would reject valid options.
 */
#include "sound/Layer.h"

#include "core/Error.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace bake::sound {

double Curve::at(double progress) const {
    const double place = progress * static_cast<double>(points.size() - 1);
    // There must be at least one point. For points 0, 10 and 4, a progress of 0.75 is place 1.5,
    // halfway from 10 to 4, which gives 7. At progress 1 the next index would lie past the end, so
    // it is held at the last point.
    const auto before = static_cast<std::size_t>(place);
    return std::lerp(points[before], points[std::min(before + 1, points.size() - 1)], place - std::floor(place));
}

Layer::Layer(std::string_view line) {
    for (const std::string& word : split(line)) {
        if (source_.empty()) {
            source_ = word;
        } else if (const std::size_t equals = word.find('='); equals != std::string::npos) {
            // Cut at the first equals sign, so the value may contain others. If an option is given
            // twice, the last one counts.
            options_[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
            words_.push_back(word);
        }
    }
}

std::string Layer::takeText(const std::string& name, const std::string& fallback) {
    const auto option = options_.extract(name);
    return option ? option.mapped() : fallback;
}

double Layer::take(const std::string& name, double fallback) {
    return options_.contains(name) ? toNumber(takeText(name, "")) : fallback;
}

double Layer::takePositive(const std::string& name, double fallback) {
    // The fallback is checked as well, so it must be above 0 too.
    const double value = take(name, fallback);
    if (value <= 0) throw Error("'" + name + "' must be above 0");
    return value;
}

std::vector<double> Layer::takeList(const std::string& name, const std::vector<double>& fallback) {
    std::vector<double> values;
    for (const std::string& piece : split(takeText(name, ""), ",")) values.push_back(toNumber(piece));
    // An option that is missing or has no value gives the fallback.
    return values.empty() ? fallback : values;
}

std::pair<double, double> Layer::takePair(const std::string& name, std::pair<double, double> fallback) {
    const std::vector<double> values = takeList(name, {fallback.first, fallback.second});
    if (values.size() != 2 || values[0] < 0 || values[1] < 0) throw Error("'" + name + "' takes two numbers from 0 up");
    return {values[0], values[1]};
}

void Layer::finish() const {
    // Names the first leftover in alphabetical order, not in the order of the line.
    if (!options_.empty()) throw Error(source_ + " has no option '" + options_.begin()->first + "'");
}

}  // namespace bake::sound
