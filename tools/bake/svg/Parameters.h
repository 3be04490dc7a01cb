#pragma once

#include "core/Formats.h"

#include <map>

namespace bake {

class Workspace;

/// Named texts in nested scopes, and their substitution for `$name` and `${expression}`.
class Parameters {
public:
    /// `outer` must outlive this scope.
    explicit Parameters(const Parameters* outer = nullptr) : outer_(outer) {}
    /// The outermost scope of every source.
    static const Parameters& palette(const Workspace& workspace);

    void set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    /// Sets a table's row, whose cells may use parameters and earlier cells, and `$i` and `$n` for its index.
    void setRow(const Members& row, size_t index);
    /// Throws `Error` for an unknown name.
    const std::string& get(const std::string& name) const;

    /// `salt` makes the same `rand` expression give another number.
    std::string substitute(std::string_view text, std::string_view salt = "") const;

private:
    /// The indices of all the rows being expanded.
    std::string rowPath() const { return (outer_ ? outer_->rowPath() : "") + row_; }

    const Parameters* outer_;
    std::map<std::string, std::string> values_;
    std::string row_;
};

}  // namespace bake
