#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake::sound {

/// Values spread evenly over a sound's length and joined by straight lines.
struct Curve {
    std::vector<double> points;

    /// `progress` runs from 0 to 1.
    double at(double progress) const;
};

/// One line of a sound's recipe: a source, then options and notes, as in "marimba step=.1 C5 E5".
class Layer {
public:
    explicit Layer(std::string_view line);

    const std::string& source() const { return source_; }
    const std::vector<std::string>& words() const { return words_; }

    /// Reading an option takes it out, so that `finish` can tell those that nothing understands.
    std::string takeText(const std::string& name, const std::string& fallback);
    double take(const std::string& name, double fallback);
    double takePositive(const std::string& name, double fallback);
    /// Comma-separated numbers.
    std::vector<double> takeList(const std::string& name, const std::vector<double>& fallback);
    std::pair<double, double> takePair(const std::string& name, std::pair<double, double> fallback);
    void finish() const;

private:
    std::string source_;
    std::map<std::string, std::string> options_;
    std::vector<std::string> words_;
};

}  // namespace bake::sound
