/*
 * Loads each baked skeleton and layout in the asset folder and expects no error in the log,
 * stepping the engine after each one.
 */
#include <filesystem>

#include "LayoutTest.h"
#include "framework/layout/KXSkeletonAnimation.h"

namespace tavvy::test {
namespace {

using BakedFilesTest = EngineTest;

TEST_F(BakedFilesTest, EveryRigAndLayoutLoadsWithoutComplaint) {
    const LogCapture log;
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetFolder())) {
        std::filesystem::path file = entry.path().lexically_relative(assetFolder());
        if (file.extension() == ".atlas") {
            // The extension is stripped in place because the loader takes the name without it.
            EXPECT_NE(KXSkeletonAnimation::createWithFile(file.replace_extension()), nullptr) << file;
        } else if (file.extension() == ".json" && file.string().starts_with("game/json/")) {
            EXPECT_NE(KXLayerJson::create(file), nullptr) << file;
        } else {
            continue;
        }
        ++loaded;
        step();
    }
    // Without this, a folder with nothing to load would pass.
    EXPECT_GT(loaded, 0);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace tavvy::test
