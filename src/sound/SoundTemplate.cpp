/*
 * Fills the sound table from the built-in rows and looks sounds up by id. InitData expands each
 * row's short names into paths joined by colons; `find` and isExistSoundId read the result.
 */
#include "sound/SoundTemplate.h"

#include "config/ConfigDataTemplate.h"
#include "sound/SoundRows.h"

#include <algorithm>

namespace tavvy {
namespace {

using Table = ConfigDataTemplate<SoundTemplate>;

// A name without a dot gets the usual ending: `a` gives `sound/a.mp3`, `a.ogg` gives
// `sound/a.ogg`.
std::string pathOf(std::string_view name) {
    return "sound/" + std::string(name) + (name.find('.') == std::string_view::npos ? ".mp3" : "");
}

std::string filesOf(const sounds::Row& row) {
    std::string names(row.names);
    if (names == sounds::kOwn) {
        // The id serves as the file name, with its colons replaced, as they would split it into
        // several files below.
        names = row.id;
        std::ranges::replace(names, ':', '_');
    }
    std::string files;
    for (std::size_t start = 0; start < names.size();) {
        // The last name has no colon after it, so `end` is held to the length, and `end + 1` then
        // ends the loop. `a:b.wav` gives `sound/a.mp3:sound/b.wav`.
        const std::size_t end = std::min(names.find(':', start), names.size());
        files += (files.empty() ? "" : ":") + pathOf(names.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

}  // namespace

void SoundTemplate::InitData() {
    if (!Table::beginFill()) return;
    for (const sounds::Row& row : sounds::kRows) {
        // Bound by position, so these names must follow the order of the fields in `options`.
        const auto& [duration, delay, loop, conflicts, volume] = row.options;
        Table::add(row.id, {row.id, filesOf(row), row.mode, duration, delay, loop, conflicts, volume});
    }
}

const SoundTemplate* SoundTemplate::find(const std::string& soundId) { return Table::find(soundId); }

bool isExistSoundId(const std::string& soundId) { return SoundTemplate::find(soundId) != nullptr; }

}  // namespace tavvy
