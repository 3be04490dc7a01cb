/*
 * Damages a child's settings database page by page and launches the game on each damaged copy.
 * pageSizeOf reads the page size from the file's header, damagesOf lists the changes to try, and
 * Damage::apply makes one of them in a fresh copy. After each launch the child must see either the
 * latest state or that of the last good copy, and the log must tell when it was the latter.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "ChildsSave.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

// SQLite keeps the page size in two bytes at offset 16, high byte first: 0x10 0x00 gives 4096. As
// 65536 doesn't fit, the value 1 stands for it. The casts keep bytes above 127 from turning
// negative where char is signed.
size_t pageSizeOf(const std::string& database) {
    constexpr size_t kPageSizeAt = 16;
    constexpr size_t kLargestPage = 65536;
    const auto high = static_cast<uint8_t>(database.at(kPageSizeAt));
    const auto low = static_cast<uint8_t>(database.at(kPageSizeAt + 1));
    const size_t size = high << 8 | low;
    return size == 1 ? kLargestPage : size;
}

/// Bytes changed in one page: the whole page zeroed, or a few of them zeroed or inverted.
struct Damage {
    size_t page;
    size_t from;
    size_t count;
    bool invert;

    // Pages count from 0, and the range must lie within the database, since the index is not
    // checked.
    void apply(std::string& database, size_t pageSize) const {
        for (size_t at = page * pageSize + from; at < page * pageSize + from + count; ++at) {
            database[at] = invert ? static_cast<char>(~database[at]) : '\0';
        }
    }
};

/// Every page whole, and a few bytes every so often wherever a page holds something: its header and pointers at its
/// start, its rows at its end.
std::vector<Damage> damagesOf(const std::string& database, size_t pageSize) {
    constexpr size_t kStride = 31;
    constexpr size_t kFew = 3;
    std::vector<Damage> damages;
    for (size_t page = 0; page < database.size() / pageSize; ++page) {
        damages.push_back({page, 0, pageSize, false});
        // With pages of 4096 bytes the places are 0, 31, 62 and so on up to 4092, the last where
        // three bytes still fit.
        for (size_t from = 0; from + kFew <= pageSize; from += kStride) {
            const std::string_view bytes = std::string_view(database).substr(page * pageSize + from, kFew);
            if (bytes.find_first_not_of('\0') == std::string_view::npos) continue;
            // The length of the list so far decides between zeroing and inverting, so the two
            // alternate, also across the skipped places.
            damages.push_back({page, from, kFew, damages.size() % 2 == 0});
        }
    }
    return damages;
}

TEST(SaveDamage, EveryPageDamagedInTurnLeavesTheLastStateOrTheLastGoodCopyWithItsPicturesAndTheLogSaysWhy) {
    const ScratchFolder save;
    const ChildsSave& made = ChildsSave::made();
    made.copyTo(save);
    const std::string file = save.path("settings.db");
    const std::string& whole = made.file();
    const std::string& goodCopy = made.goodCopy();
    const size_t pageSize = pageSizeOf(whole);
    // The list of damages counts whole pages, so a remainder at the end would go untested.
    ASSERT_EQ(whole.size() % pageSize, 0u);

    const std::vector<std::string> photos = FileSystem::listFiles(save.path());
    for (const Damage& damage : damagesOf(whole, pageSize)) {
        std::string damaged = whole;
        damage.apply(damaged, pageSize);
        // Each turn starts without anything that the previous launch wrote or set aside under this
        // name; the photos stay.
        for (const std::string& name : FileSystem::listFiles(save.path())) {
            if (name.starts_with("settings.db")) std::filesystem::remove(save.path(name));
        }
        save.write("settings.db", damaged);
        save.write("settings.db.good", goodCopy);

        const LogCapture log;
        Player child(save);
        child.launchWithoutGift();
        // Gathered while the child's game still runs.
        const Keepsakes shown;
        const std::string where =
            format("page %zu, bytes %zu to %zu", damage.page, damage.from, damage.from + damage.count);
        EXPECT_THAT(shown, testing::AnyOf(made.newer, made.fromTheGoodCopy)) << where;
        if (shown != made.newer) {
            EXPECT_GT(log.count("Started from the last good copy"), 0) << where;
        }
    }
}

}  // namespace
}  // namespace tavvy::test
