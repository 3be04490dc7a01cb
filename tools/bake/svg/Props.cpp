/*
 * Turns the installed icon set into a map from a name to ready-made symbol text, and looks names
 * up in it. `of` reads and parses the set inside `workspace.once`, and throws if it isn't a JSON
 * object with icons. `symbol` only searches the map; when a name is missing it asks `namesHolding`
 * for similar ones to put in the error.
 */
#include "svg/Props.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Workspace.h"

#include <rapidjson/document.h>

namespace bake {
namespace {

double numberOr(const rapidjson::Value& object, const char* name, double fallback) {
    return object.HasMember(name) ? object[name].GetDouble() : fallback;
}

}  // namespace

const Props& Props::of(const Workspace& workspace) {
    return workspace.once("props", [&] {
        std::string text = readFile(workspace.paths().props);
        // Parsing in place leaves the strings of `set` pointing into `text`, so `text` must
        // outlive it. What goes into `symbols_` is copied out.
        rapidjson::Document set;
        if (set.ParseInsitu(text.data()).HasParseError() || !set.IsObject() || !set.HasMember("icons")) {
            throw Error(workspace.paths().props.string() + " is not an icon set");
        }
        Props props;
        for (const auto& [name, icon] : set["icons"].GetObject()) {
            Strings box;
            for (const char* side : {"left", "top", "width", "height"}) {
                // An icon's own side wins, then the set's, then 0.
                box.push_back(toText(numberOr(icon, side, numberOr(set, side, 0))));
            }
            // The text also closes the opening tag. Its fill and stroke keep the icon from
            // inheriting those of the element that places it.
            props.symbols_[name.GetString()] =
                "viewBox=\"" + join(box, " ") + R"(" fill="#000" stroke="none">)" + icon["body"].GetString();
        }
        return props;
    });
}

const std::string& Props::symbol(const std::string& name) const {
    if (const auto found = symbols_.find(name); found != symbols_.end()) {
        return found->second;
    }
    constexpr size_t kMostHints = 8;
    Strings hints;
    // Up to eight hints for each word, so `red-apple` can bring sixteen, and a name that holds
    // both words comes twice.
    for (const std::string& word : split(name, "-_ ")) {
        const Strings alike = namesHolding(word);
        hints.insert(hints.end(), alike.begin(), alike.begin() + static_cast<long>(std::min(alike.size(), kMostHints)));
    }
    throw Error("unknown prop '" + name + "'" + (hints.empty() ? "" : "; there are: " + join(hints, " ")));
}

Strings Props::namesHolding(const std::string& word) const {
    Strings names;
    for (const auto& [name, symbol] : symbols_) {
        if (name.find(word) != name.npos && !name.ends_with("skin-tone")) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace bake
