#pragma once

#include "core/Text.h"

#include <map>

namespace bake {

class Workspace;

/// The installed set of small pictures that sources place as `prop:NAME`.
class Props {
public:
    static const Props& of(const Workspace& workspace);

    /// The attributes and content of a `<symbol>`, from after its name up to its end tag. Throws `Error` for an unknown
    /// name.
    const std::string& symbol(const std::string& name) const;
    Strings namesHolding(const std::string& word) const;

private:
    std::map<std::string, std::string> symbols_;
};

}  // namespace bake
