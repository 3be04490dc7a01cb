/*
 * Stores the outputs of one key as a single packed file. A fetch either unpacks that file or runs
 * the job and writes its result. A hit also renews the file's write time, which pruning reads as
 * the time of last use, so the two depend on each other.
 */
#include "core/Cache.h"

#include "core/Files.h"
#include "core/Text.h"

#include <chrono>
#include <optional>

namespace bake {
namespace {

// An entry is, for each file, a line "size path" and then its bytes; last comes this mark.
constexpr std::string_view kEndMark = "end";
constexpr std::chrono::weeks kLongestDisuse(2);

std::string pack(const Outputs& outputs) {
    std::string entry;
    for (const auto& [path, bytes] : outputs) {
        entry.append(std::to_string(bytes.size()) + " " + path + "\n").append(bytes);
    }
    return entry.append(kEndMark);
}

// Sizes delimit the bytes, so content may hold blanks, line breaks or even the end mark. An entry
// that is cut short runs out before the mark and gives nothing, which makes `fetch` bake again.
std::optional<Outputs> unpack(std::string_view entry) {
    Outputs outputs;
    while (entry != kEndMark) {
        const size_t blank = entry.find(' ');
        const size_t lineEnd = entry.find('\n');
        const double size = parseNumber(entry.substr(0, blank)).value_or(-1);
        if (lineEnd == entry.npos || blank > lineEnd || size < 0 ||
            size >= static_cast<double>(entry.size() - lineEnd)) {
            return std::nullopt;
        }
        const std::string_view bytes = entry.substr(lineEnd + 1, static_cast<size_t>(size));
        outputs.emplace(entry.substr(blank + 1, lineEnd - blank - 1), bytes);
        entry.remove_prefix(lineEnd + 1 + bytes.size());
    }
    return outputs;
}

}  // namespace

Outputs Cache::fetch(const std::string& key, const std::function<Outputs()>& make) const {
    // The first two characters of the key name a subfolder, which keeps folders small. A shorter
    // key would make `substr` throw.
    const fs::path file = folder_ / key.substr(0, 2) / key.substr(2);
    if (auto stored = fs::exists(file) ? unpack(readFile(file)) : std::nullopt) {
        std::error_code ignored;
        fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
        return std::move(*stored);
    }
    Outputs outputs = make();
    writeFile(file, pack(outputs));
    return outputs;
}

void Cache::prune() const {
    const auto cutOff = fs::file_time_type::clock::now() - kLongestDisuse;
    // This also meets partial files that an interrupted `writeFile` left beside the entries, and
    // they age out in the same way.
    for (const fs::path& file : listFiles(folder_)) {
        std::error_code gone;  // Another process may be at work here.
        if (const auto lastUse = fs::last_write_time(file, gone); !gone && lastUse < cutOff) {
            fs::remove(file, gone);
        }
    }
}

}  // namespace bake
