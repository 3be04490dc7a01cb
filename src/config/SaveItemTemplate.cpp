/*
 * Keeps the picture settings of saved creations as literal rows in a shared `ConfigDataTemplate`
 * table. Lookup by `DiySaveType` builds the text key first, so both lookups end in the same
 * search.
 */
#include "config/SaveItemTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "engine/core/Log.h"

namespace tavvy {

void SaveItemTemplate::InitData() {
    using Table = ConfigDataTemplate<SaveItemTemplate>;
    if (!Table::beginFill()) return;
    // clang-format off
    const SaveItemTemplate rows[] = {
        // key       word       slots flag   capture display
        {"Save_001", "dream",   6,    false, 0.3f,   0.65f},
        {"Save_002", "snowman", 6,    false, 0.25f,  1.0f},
        {"Save_003", "bottle",  6,    false, 0.3f,   0.7f},
        {"Save_004", "garland", 6,    false, 0.22f,  1.0f},
        {"Save_005", "color",   6,    true,  0.3f,   0.67f},
        {"Save_006", "sugar",   6,    true,  0.25f,  0.85f},
        {},
    };
    // clang-format on
    for (const SaveItemTemplate& row : rows) Table::add(row.Key, row);
}

const SaveItemTemplate* SaveItemTemplate::find(const std::string& key) {
    return ConfigDataTemplate<SaveItemTemplate>::find(key);
}

const SaveItemTemplate* SaveItemTemplate::find(DiySaveType type) {
    // Type 4 gives "Save_004", the "garland" row. The enum's numbers and the digits in the keys
    // must therefore stay in step.
    return find(engine::format("Save_%03d", static_cast<int>(type)));
}

}  // namespace tavvy
