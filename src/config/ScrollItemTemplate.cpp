/*
 * Expands the compact groups of cells in `catalogue::kCells` into one table row per picker cell.
 * `InitData` numbers the cells, `makeRow` works out paths, price and flags, and `list` later walks
 * the numbers to collect a list's rows again.
 */
#include "config/ScrollItemTemplate.h"

#include "config/CatalogueRows.h"
#include "config/ConfigDataTemplate.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<ScrollItemTemplate>;
using catalogue::Cells;
using catalogue::Role;

// Puts the picture number in place of the '#' run, padded to its width: "hat_##.png" with 7 ends
// in "hat_07.png". All '#' must stand together, since their total count is replaced from the first
// one on. An empty pattern stays empty and gets no folder.
std::string pathOf(std::string_view pattern, int picture) {
    std::string path(pattern);
    const auto digits = std::ranges::count(path, '#');
    if (digits > 0) path.replace(path.find('#'), digits, engine::format("%0*d", static_cast<int>(digits), picture));
    return path.empty() || path.starts_with("game/") ? path : "game/03_minigame/" + path;
}

int priceOf(std::string_view key) {
    const auto* price = std::ranges::find(catalogue::kPrices, key, &catalogue::Price::key);
    return price == std::end(catalogue::kPrices) ? 0 : price->stars;
}

// A list may be spread over several groups, so its length is the sum of their counts.
int lengthOf(std::string_view list) {
    int length = 0;
    for (const Cells& cells : catalogue::kCells) length += cells.list == list ? cells.count : 0;
    return length;
}

ScrollItemTemplate makeRow(const Cells& cells, int number, int picture) {
    const std::string key = ScrollItemTemplate::keyOf(std::string(cells.list), number);
    return {
        .Key = key,
        .ItemBgScale = 1,
        .ItemSpareFloat = 15,
        .ItemIconFile = pathOf(cells.icon, picture),
        .ItemIconScale = 1,
        .ItemEndFlag = cells.role != Role::Menu && number == lengthOf(cells.list),
        .CalcelItem = cells.role == Role::Cancel || cells.role == Role::LooseCancel,
        .ItemMoveAble = cells.role == Role::Item || cells.role == Role::LooseCancel,
        .DragoutType = cells.drag.kind,
        .ItemFilePath = pathOf(cells.file, picture),
        .ItemScaleTo = cells.drag.scale,
        .ItemRotateTo = cells.drag.rotation,
        .OffsetWhenDragOut = cells.drag.offset,
        .StarPrice = priceOf(key),
    };
}

}  // namespace

void ScrollItemTemplate::InitData() {
    if (!Table::beginFill()) return;
    // The number runs on through all groups of a list, while pictures count from each group's own
    // start. After a group of 1, a group of 5 gets the numbers 2 to 6.
    std::map<std::string_view, int> cellsSoFar;
    for (const Cells& cells : catalogue::kCells) {
        for (int i = 0; i < cells.count; ++i) {
            const ScrollItemTemplate row = makeRow(cells, ++cellsSoFar[cells.list], cells.firstPicture + i);
            Table::add(row.Key, row);
        }
    }
}

const ScrollItemTemplate* ScrollItemTemplate::find(const std::string& key) { return Table::find(key); }

std::string ScrollItemTemplate::keyOf(const std::string& prefix, int number) {
    return prefix + engine::format("%03d", number);
}

std::vector<const ScrollItemTemplate*> ScrollItemTemplate::list(const std::string& prefix) {
    std::vector<const ScrollItemTemplate*> rows;
    // A missing number ends the walk too, which is how menu columns end, as they have no end flag.
    for (int number = 1; const ScrollItemTemplate* row = find(keyOf(prefix, number)); ++number) {
        rows.push_back(row);
        if (row->ItemEndFlag) break;
    }
    return rows;
}

}  // namespace tavvy
