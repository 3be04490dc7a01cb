#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildsSave.h"
#include "framework/node/KXSprite.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

/// The growth of the process's resident memory, at its peak, since this was made.
class PeakMemoryGrowth {
public:
    PeakMemoryGrowth() {
        std::ofstream("/proc/self/clear_refs") << kResetPeak;
        start_ = kibibytes("VmRSS:");
    }

    uint64_t bytes() const { return (kibibytes("VmHWM:") - start_) << 10; }

private:
    static constexpr const char* kResetPeak = "5";

    static uint64_t kibibytes(const std::string& field) {
        std::ifstream status("/proc/self/status");
        for (std::string word; status >> word;) {
            if (word == field && status >> word) return std::stoull(word);
        }
        ADD_FAILURE() << "No " << field << " in the process's status";
        return 0;
    }

    uint64_t start_ = 0;
};

int photosShownOf(const std::string& path) {
    return static_cast<int>(std::ranges::count_if(
        findAll<KXSprite>(), [&](const KXSprite* sprite) { return sprite->getSpriteFileName() == path; }));
}

TEST(OutsizedFile, APhotoFarLongerThanAnyPictureIsRefusedUnreadAndTheLaunchReachesTheBeachWithTheOtherPhoto) {
    // A launch grows the process by some 50 MB under the sanitizers.
    constexpr uint64_t kMostGrowth = uint64_t{256} << 20;
    const ChildsSave& made = ChildsSave::made();
    std::string good;
    for (const auto& [name, bytes] : made.files) {
        if (name.starts_with("photos_")) good = name;
    }
    ASSERT_FALSE(good.empty());

    // A good photo's bytes, and then a hole: the file is as long as that and takes no room on the disk. Lying in the
    // folder unnamed, it would go back into a free slot if it could be a picture at all; in the place of a photo that a
    // slot names, it is looked at and refused.
    for (const uint64_t length : {uint64_t{64} << 30, uint64_t{1} << 30}) {
        for (const bool named : {false, true}) {
            const ScratchFolder save;
            made.copyTo(save);
            const std::string name = named ? good : "photos_90_hugeAa.png";
            const std::string huge = save.write(name, made.files.at(good));
            std::filesystem::resize_file(huge, length);

            const LogCapture log;
            const PeakMemoryGrowth growth;
            Player child(save);
            child.launchWithoutGift();
            EXPECT_LT(growth.bytes(), kMostGrowth) << length << " " << name;
            EXPECT_EQ(log.count(named ? "Refused the image " + huge : name + " is no picture"), 1) << length;
            EXPECT_EQ(photosShownOf(huge), 0) << length << " " << name;
            if (!named) {
                EXPECT_GT(photosShownOf(save.path(good)), 0) << length;
            }
        }
    }
}

}  // namespace
}  // namespace tavvy::test
