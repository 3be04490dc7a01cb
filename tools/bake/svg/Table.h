#pragma once

#include "core/Formats.h"

namespace bake {

/// Rows of (column name, cell).
using Table = std::vector<Members>;

/// A line of column names, then a line a row.
Table parseTable(const std::string& text);

/// Columns given as lists ("a b c") or ranges ("1..5", "001..013"), all of one length.
Table tableOfColumns(const Members& columns);

}  // namespace bake
