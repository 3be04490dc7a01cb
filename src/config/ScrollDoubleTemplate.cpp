/*
 * Ties each menu cell of the two-level pickers to the item list that it opens. `InitData` widens
 * the short `MenuCell` rows to full templates in the shared table, where `find` looks them up.
 */
#include "config/ScrollDoubleTemplate.h"

#include "config/ConfigDataTemplate.h"

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<ScrollDoubleTemplate>;

// Holds just what differs between cells; the other fields get the same values in every row.
struct MenuCell {
    const char* key;
    // A key prefix, not a full key: a three-digit number follows it in the item catalogue, as in
    // "P001_hair_001".
    const char* list;
    int count;
};

// clang-format off
constexpr MenuCell kMenuCells[] = {
    {"P001_left_001", "P001_hair_",      10},
    {"P001_left_002", "P001_dress_",     13},
    {"P001_left_003", "P001_dresstail_",  4},
    {"P001_left_004", "P001_headdress_",  9},
    {"P001_left_005", "P001_glass_",      9},
    {"P001_left_006", "P001_shoes_",     10},
    {"P001_left_007", "P001_bracelet_",  10},
    {"P001_left_008", "P001_acc_",       10},
    {"P001_left_009", "P001_pet_",       33},
    {"P005_left_001", "P005_style_",     17},
    {"P005_left_002", "P005_stick_",      9},
};
// clang-format on

}  // namespace

void ScrollDoubleTemplate::InitData() {
    if (!Table::beginFill()) return;
    for (const MenuCell& cell : kMenuCells) {
        Table::add(cell.key, {.Key = cell.key,
                              .ItemKeyPrefix = cell.list,
                              .ItemClickAble = true,
                              .ItemCount = cell.count,
                              .SpareInt = -1,
                              .SpareFloat1 = 1,
                              .SpareFloat2 = 1});
    }
}

const ScrollDoubleTemplate* ScrollDoubleTemplate::find(const std::string& key) { return Table::find(key); }

}  // namespace tavvy
