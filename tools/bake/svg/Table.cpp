/*
 * Turns text into rows of named cells from two layouts: lines under a header line, or one list per
 * column. Both split text with the same cell reader, so quotes and "-" mean the same in each.
 * Ranges are expanded in the column layout alone; under a header line "1..5" stays one cell.
 * Uneven input throws Error.
 */
#include "svg/Table.h"

#include "core/Error.h"

namespace bake {
namespace {

// Double quotes keep blanks inside a cell, and a quote left open runs to the end of the line. A
// cell of "-", quoted or not, becomes empty.
Strings cellsOf(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r\n";
    Strings cells;
    for (size_t start = line.find_first_not_of(kBlanks); start != line.npos;) {
        const bool isQuoted = line[start] == '"';
        start += isQuoted ? 1 : 0;
        const size_t end = std::min(line.find_first_of(isQuoted ? "\"" : kBlanks, start), line.size());
        const std::string_view cell = line.substr(start, end - start);
        cells.emplace_back(cell == "-" ? "" : cell);
        start = line.find_first_not_of(kBlanks, end + 1);
    }
    return cells;
}

// Both ends are included and the count may run down: 3..1 gives 3, 2, 1. A leading zero in the
// first number sets the least width, so 08..10 gives 08, 09, 10.
void appendRange(const std::string& first, const std::string& last, Strings& cells) {
    constexpr long kLongestRange = 10000;
    const long from = std::lround(toNumber(first));
    const long to = std::lround(toNumber(last));
    if (std::abs(to - from) > kLongestRange) {
        throw Error("the range " + first + ".." + last + " is too long");
    }
    const size_t width = first.starts_with('0') ? first.size() : 0;
    for (long step = 0; step <= std::abs(to - from); ++step) {
        const std::string digits = std::to_string(from < to ? from + step : from - step);
        cells.push_back(std::string(width - std::min(width, digits.size()), '0') + digits);
    }
}

Strings columnOf(const std::string& text) {
    Strings cells;
    for (const std::string& cell : cellsOf(text)) {
        const size_t dots = cell.find("..");
        // Dots after something that isn't a number are plain text: "a..b" stays one cell.
        if (dots != cell.npos && parseNumber(cell.substr(0, dots))) {
            appendRange(cell.substr(0, dots), cell.substr(dots + 2), cells);
        } else {
            cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace

Table parseTable(const std::string& text) {
    Strings columns;
    Table table;
    for (const std::string& line : split(text, "\n")) {
        const Strings cells = cellsOf(line);
        // Blank lines before the header give no cells, so the search for column names goes on.
        if (columns.empty()) {
            columns = cells;
        } else if (cells.size() == columns.size()) {
            Members& row = table.emplace_back();
            for (size_t i = 0; i < cells.size(); ++i) {
                row.emplace_back(columns[i], cells[i]);
            }
        } else if (!cells.empty()) {
            throw Error("the row '" + trim(line) + "' should have " + std::to_string(columns.size()) + " cells");
        }
    }
    return table;
}

Table tableOfColumns(const Members& columns) {
    Table table;
    for (const auto& [name, text] : columns) {
        const Strings cells = columnOf(text);
        // The first column is told by its address and sets the row count, so the loop must bind by
        // reference.
        if (&name == &columns.front().first) {
            table.resize(cells.size());
        } else if (cells.size() != table.size()) {
            throw Error("'" + name + "' should have " + std::to_string(table.size()) + " values");
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            table[i].emplace_back(name, cells[i]);
        }
    }
    return table;
}

}  // namespace bake
