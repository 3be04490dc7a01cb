/*
 * Turns a reference such as "#star" or "file#star" into an element while one source is being
 * expanded. The constructor follows the includes and gathers the sources whose ids can be found,
 * and later calls to open add more. find lists the matches from nearest to farthest, scopes first,
 * drops the elements that a live Visit has marked, and picks from the rest. Scopes keep plain
 * pointers into loaded sources and own no element.
 */
#include "svg/Finder.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Workspace.h"

#include <algorithm>

namespace bake {
namespace {

constexpr size_t kDeepestNesting = 120;

/// The libraries that every source sees.
const std::vector<const Source*>& sharedSources(const Workspace& workspace) {
    return workspace.once("shared sources", [&] {
        const fs::path folder = workspace.paths().content / "shared";
        std::vector<const Source*> sources;
        for (const fs::path& file : listFiles(folder)) {
            // Takes files directly in the folder whose stem has no further extension: "icons.svg"
            // is in, "icons.old.svg" is out.
            if (file.parent_path() == folder && file.extension() == ".svg" && !file.stem().has_extension()) {
                sources.push_back(&Source::load(file, workspace));
            }
        }
        return sources;
    });
}

/// Such an element's id is most likely there for the game, as a node's name.
bool isNamedInPlace(const Element& element) {
    return !element.isInDefs && (element.isGroup() || element.name == "use" || element.name == "text");
}

}  // namespace

void Scope::noteIds(const Element& parent) {
    for (const Element& child : parent.children) {
        if (child.name == "defs") {
            noteIds(child);
        } else if (const std::string* id = child.find("id"); id && id->find('$') == id->npos) {
            // emplace keeps the first of two children with one id, whereas noteComputedId
            // overwrites the entry.
            elements.emplace(*id, &child);
        }
    }
}

void Scope::noteComputedId(const Element& element) {
    if (const std::string* id = element.find("id"); id && id->find('$') != id->npos) {
        elements[parameters.substitute(*id)] = &element;
    }
}

Finder::Finder(const Source& source, const Workspace& workspace) : workspace_(workspace) { reach(source); }

Finder::Visit::Visit(Finder& finder, const Element& element) : finder_(finder) {
    // Tested before the push: when a constructor throws, its destructor doesn't run, so nothing
    // may be on the stack yet.
    if (finder.visiting_.size() > kDeepestNesting) {
        throw Error("uses or includes itself");
    }
    finder.visiting_.push_back(&element);
}

void Finder::reach(const Source& source) {
    if (std::ranges::count(sources_, &source) > 0) {
        return;
    }
    // Listed before its includes are followed, so that two files which include each other end the
    // recursion at the check above.
    sources_.push_back(&source);
    for (const Element* include : source.includes()) {
        if (include->get("href").find('$') == std::string::npos) {
            at(include->place(), [&] { open(include->get("href"), *include); });
        }
    }
}

const Source& Finder::open(const std::string& name, const Element& from) {
    const Source& source = Source::load(workspace_.findSource(name, from.file), workspace_);
    reach(source);
    return source;
}

std::vector<const Element*> Finder::candidates(const std::string& id, const Scope& scope, const Element& from) const {
    std::vector<const Element*> found;
    for (const Scope* near = &scope; near; near = near->outer) {
        // Only within one file, so that a library's drawing never picks up an id near its user.
        if (const auto entry = near->elements.find(id);
            entry != near->elements.end() && entry->second->file == from.file) {
            found.push_back(entry->second);
        }
    }
    const auto search = [&](const std::vector<const Source*>& sources, bool onlyOwnFile) {
        for (const Source* source : sources) {
            if (!onlyOwnFile || source->root().file == from.file) {
                std::ranges::copy(source->find(id), std::back_inserter(found));
            }
        }
    };
    // The order is the priority: the file of `from` comes before others, whether it is a shared
    // source or a reached one.
    search(sharedSources(workspace_), true);
    search(sources_, true);
    search(sources_, false);
    search(sharedSources(workspace_), false);
    return found;
}

const Element& Finder::find(const std::string& reference, const Scope& scope, const Element& from) {
    const size_t hash = reference.find('#');
    // Without a '#', hash + 1 wraps to 0 and the whole text is the id.
    const std::string id = reference.substr(hash + 1);
    const bool namesFile = hash != 0 && hash != reference.npos;
    auto found = namesFile ? open(reference.substr(0, hash), from).find(id) : candidates(id, scope, from);
    std::erase_if(found, [&](const Element* element) { return std::ranges::count(visiting_, element) > 0; });
    if (found.empty()) {
        throw Error("unknown id '" + reference + "'");
    }
    // The nearest match that isn't named in place wins, even over a nearer one that is. If all are
    // named in place, the nearest is taken.
    const auto definition =
        std::ranges::find_if(found, [](const Element* element) { return !isNamedInPlace(*element); });
    return definition == found.end() ? *found.front() : **definition;
}

}  // namespace bake
