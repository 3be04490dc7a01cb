#pragma once

#include "svg/Parameters.h"
#include "svg/Source.h"

namespace bake {

/// The parameters and the nearby ids at one point of an expansion.
struct Scope {
    explicit Scope(const Parameters& outerParameters) : parameters(&outerParameters) {}
    explicit Scope(const Scope* outerScope) : outer(outerScope), parameters(&outerScope->parameters) {}

    /// Makes the ids of an element's children, and of those in its `<defs>`, nearby.
    void noteIds(const Element& parent);
    /// The same for an element whose id holds a parameter, which can't be known before the element is reached.
    void noteComputedId(const Element& element);

    const Scope* outer = nullptr;
    Parameters parameters;
    std::map<std::string, const Element*> elements;
};

/// Resolves references during the expansion of one source.
class Finder {
public:
    Finder(const Source& source, const Workspace& workspace);

    /// Loads a file that `from` names, and makes its ids findable.
    const Source& open(const std::string& name, const Element& from);
    /// The element that "#id" or "file#id" means at `from`. Throws `Error`.
    const Element& find(const std::string& reference, const Scope& scope, const Element& from);

    /// Marks an element as being expanded, so that nothing inside finds it: `<g id="star">` may use another star.
    class Visit {
    public:
        Visit(Finder& finder, const Element& element);
        Visit(const Visit&) = delete;
        ~Visit() { finder_.visiting_.pop_back(); }

    private:
        Finder& finder_;
    };

private:
    void reach(const Source& source);
    /// Nearest first.
    std::vector<const Element*> candidates(const std::string& id, const Scope& scope, const Element& from) const;

    const Workspace& workspace_;
    std::vector<const Source*> sources_;
    std::vector<const Element*> visiting_;
};

}  // namespace bake
