/*
 * Replaces parameters and expressions in texts by their values. Parameters form a chain in which
 * get looks from the inside out, and substitute hands a text to a Reader that borrows them for
 * that one call. The Reader parses by recursive descent, from sum through product to operand, and
 * evaluates as it goes. Its results are texts again, so colours and words pass through the same
 * methods as numbers.
 */
#include "svg/Parameters.h"

#include "core/Color.h"
#include "core/Error.h"
#include "core/Geometry.h"
#include "core/Workspace.h"
#include "core/Yaml.h"

#include <algorithm>
#include <functional>

namespace bake {
namespace {

struct Tone {
    std::string_view suffix;
    double light;
};
// The longer suffix has to come before the one it starts with: ".light" would also match
// ".lighter" and leave "er" behind.
constexpr Tone kTones[] = {{".lighter", 0.65}, {".light", 0.35}, {".darker", -0.36}, {".dark", -0.16}};

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string padded(double number) {
    constexpr size_t kDigits = 3;
    const std::string digits = toText(number, 0);
    // One digit gets two zeros in front, and a text of more than three is left whole. The minimum
    // keeps the unsigned subtraction from wrapping.
    return std::string(kDigits - std::min(kDigits, digits.size()), '0') + digits;
}

/// Takes parameters and expressions off the front of a text. Every value is a text, read as a number or colour on
/// demand.
class Reader {
public:
    Reader(std::string_view text, const Parameters& parameters, std::function<std::string()> seed)
        : rest_(text), parameters_(parameters), seed_(std::move(seed)) {}

    std::string substituted() {
        std::string result;
        for (size_t dollar = rest_.find('$'); dollar != rest_.npos; dollar = rest_.find('$')) {
            result += rest_.substr(0, dollar);
            rest_.remove_prefix(dollar + 1);
            // "$$" stands for one dollar sign. The test comes first because accept alone would
            // skip blanks and also take "$ $".
            if (rest_.starts_with('$') && accept('$')) {
                result += '$';
            } else {
                // Outside braces, just a name and its tone suffixes are read: "$a+1" becomes the
                // value of a followed by "+1". Values go into the result without being searched
                // for further dollars.
                result += rest_.starts_with('{') ? braced() : toned(parameters_.get(name()));
            }
        }
        return result.append(rest_);
    }

private:
    bool accept(char wanted) {
        // Blanks are dropped even if the wanted character isn't there. operand relies on this when
        // it goes on to read digits or a name.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
        const bool found = rest_.starts_with(wanted);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    void expect(char wanted) {
        constexpr size_t kShown = 20;
        if (!accept(wanted)) {
            throw Error(std::string("expected '") + wanted + "' before '" + std::string(rest_.substr(0, kShown)) + "'");
        }
    }

    std::string take(size_t length) {
        std::string taken(rest_.substr(0, length));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::string name() {
        return take(static_cast<size_t>(std::ranges::find_if_not(rest_, isNameCharacter) - rest_.begin()));
    }

    std::string toned(const std::string& value) {
        for (const auto& [suffix, light] : kTones) {
            if (rest_.starts_with(suffix)) {
                take(suffix.size());
                // Calls itself to read on, so suffixes can be chained, as in "$sky.light.dark".
                // Without a suffix the value isn't parsed as a colour and may be any text.
                return toned(Color::parse(value).lit(light).toHex());
            }
        }
        return value;
    }

    std::string braced() {
        expect('{');
        const std::string value = sum();
        expect('}');
        return toned(value);
    }

    std::string sum() {
        // Works from left to right, so 7 - 2 - 1 is 4. If no operator follows, the text is
        // returned untouched, which lets a colour or word through.
        for (std::string value = product();;) {
            if (accept('+')) {
                value = exact(toNumber(value) + toNumber(product()));
            } else if (accept('-')) {
                value = exact(toNumber(value) - toNumber(product()));
            } else {
                return value;
            }
        }
    }

    std::string product() {
        for (std::string value = operand();;) {
            if (accept('*')) {
                value = exact(toNumber(value) * toNumber(operand()));
            } else if (accept('/')) {
                value = exact(toNumber(value) / toNumber(operand()));
            } else if (accept('%')) {
                value = exact(std::fmod(toNumber(value), toNumber(operand())));
            } else {
                return value;
            }
        }
    }

    std::string operand() {
        if (accept('-')) {
            return exact(-toNumber(operand()));
        }
        if (accept('(')) {
            std::string value = sum();
            expect(')');
            return value;
        }
        if (accept('\'')) {
            // Without a closing quote, this takes all the rest, and expect then throws.
            std::string word = take(rest_.find('\''));
            expect('\'');
            return word;
        }
        if (accept('#')) {
            return toned("#" + name());
        }
        // A dollar before a plain name is taken here and has no further effect, so "${$a + b}" and
        // "${a + b}" mean the same.
        if (accept('$') && rest_.starts_with('{')) {
            return braced();
        }
        if (const size_t digits = rest_.find_first_not_of("0123456789."); digits > 0) {
            return take(digits);
        }
        const std::string word = name();
        return toned(accept('(') ? call(word, arguments()) : parameters_.get(word));
    }

    Strings arguments() {
        Strings values;
        do {
            // Runs before the first comma is looked for, so a call has at least one argument.
            values.push_back(sum());
        } while (accept(','));
        expect(')');
        return values;
    }

    std::string call(const std::string& function, const Strings& values) {
        const auto is = [&](std::string_view wanted, size_t count) {
            return function == wanted && values.size() == count;
        };
        const auto number = [&](size_t index) { return toNumber(values[index]); };
        if (is("mix", 3)) {
            return Color::parse(values[0]).mixed(Color::parse(values[1]), number(2)).toHex();
        }
        if (is("hue", 2)) {
            return Color::parse(values[0]).hueTurned(number(1)).toHex();
        }
        if (function == "pick" && values.size() > 1) {
            // The index is cut to a whole number and wraps around: pick(4, a, b, c) takes 4 % 3 =
            // 1, which is b.
            return values[1 + static_cast<size_t>(std::abs(number(0))) % (values.size() - 1)];
        }
        if (function == "key" && values.size() >= 3 && values.size() % 2 == 1) {
            double value = number(2);
            // The arguments are a position and then pairs of key and value, with keys ascending.
            // Each key that has been passed makes progress 1 and its value the start of the next
            // stretch, so the last value holds beyond the end and the first one before the start.
            // key(2.5, 0, 0, 10, 100) has progress 0.25, eased to 0.0625 * 2.5 = 0.15625, and
            // gives 15.625. Two equal keys make a jump.
            for (size_t next = 3; next < values.size() && number(0) > number(next - 2); next += 2) {
                const double progress =
                    std::min(1.0, (number(0) - number(next - 2)) / (number(next) - number(next - 2)));
                value = std::lerp(value, number(next + 1), progress * progress * (3 - 2 * progress));
            }
            return exact(value);
        }
        if (is("pad", 1)) {
            return padded(number(0));
        }
        if (is("rand", 2)) {
            return exact(std::lerp(number(0), number(1), chance()));
        }
        if (is("clear", 2)) {
            return windowSideAcross(number(0) - number(1), number(0) + number(1)) ? "0" : "1";
        }
        if (is("min", 2) || is("max", 2)) {
            // Gives back the chosen argument's own text. For max(2, 5) the comparison is true but
            // the name isn't "min", so the second is taken.
            return (number(0) < number(1)) == (function == "min") ? values[0] : values[1];
        }
        static const std::map<std::string, double (*)(double)> kUnary = {
            {"sin", [](double x) { return std::sin(x * kRadiansPerDegree); }},
            {"cos", [](double x) { return std::cos(x * kRadiansPerDegree); }},
            {"abs", [](double x) { return std::abs(x); }},
            {"floor", [](double x) { return std::floor(x); }},
            {"sqrt", [](double x) { return std::sqrt(x); }}};
        if (kUnary.contains(function) && values.size() == 1) {
            return exact(kUnary.at(function)(number(0)));
        }
        // Also reached by a known name with the wrong number of arguments.
        throw Error("no function '" + function + "' takes " + std::to_string(values.size()) + " arguments");
    }

    /// 0 to 1, fixed by the text, the place in it and the rows being expanded.
    double chance() const {
        constexpr size_t kDigits = 4;
        // The length of the unread rest tells several rand calls in one text apart. Four hex
        // digits over 65536 stay below 1: "8000" gives 0.5.
        return std::stoi(digest(seed_() + std::to_string(rest_.size())).substr(0, kDigits), nullptr, 16) / 65536.0;
    }

    static std::string exact(double number) { return toText(number, 6); }

    std::string_view rest_;
    const Parameters& parameters_;
    std::function<std::string()> seed_;
};

}  // namespace

const Parameters& Parameters::palette(const Workspace& workspace) {
    return workspace.once("palette", [&] {
        Parameters palette;
        if (const fs::path file = workspace.paths().content / "shared/palette.yaml"; fs::exists(file)) {
            for (const auto& entry : Yaml::load(file).root) {
                // Each entry is substituted with those already set, so a colour can build on the
                // ones above it in the file.
                palette.set(entry.first.Scalar(), palette.substitute(entry.second.Scalar()));
            }
        }
        return palette;
    });
}

void Parameters::setRow(const Members& row, size_t index) {
    // The row, i and n are set before the cells, which may use them. Index 0 gives i "0" and n
    // "001".
    row_ = "/" + std::to_string(index);
    set("i", std::to_string(index));
    set("n", padded(static_cast<double>(index + 1)));
    // The name is passed as salt, so that two cells with the same text draw different random
    // numbers.
    for (const auto& [name, cell] : row) {
        set(name, substitute(cell, name));
    }
}

const std::string& Parameters::get(const std::string& name) const {
    // The innermost scope that has the name wins and hides the same name further out.
    for (const Parameters* scope = this; scope; scope = scope->outer_) {
        if (const auto found = scope->values_.find(name); found != scope->values_.end()) {
            return found->second;
        }
    }
    throw Error("unknown parameter '$" + name + "'");
}

std::string Parameters::substitute(std::string_view text, std::string_view salt) const {
    if (text.find('$') == text.npos) {
        return std::string(text);
    }
    // The seed is a function because only rand needs it; other texts don't pay for building it.
    return Reader(text, *this, [&] { return rowPath().append(salt).append(text); }).substituted();
}

}  // namespace bake
