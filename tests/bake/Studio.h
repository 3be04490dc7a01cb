#pragma once

#include <gmock/gmock.h>

#include "Kinds.h"
#include "Locations.h"
#include "core/Baker.h"
#include "core/Files.h"
#include "core/Workspace.h"
#include "svg/Image.h"

namespace bake {

/// A content folder with the project's shared sources, and a cache and an asset folder of its own.
class Studio {
public:
    Studio() {
        for (const char* name : {"palette.yaml", "basics.svg", "motions.yaml", "particles.yaml"}) {
            write(fs::path("shared") / name, readFile(fs::path(BAKE_CONTENT_DIR) / "shared" / name));
        }
    }

    fs::path source(const fs::path& name) const { return folder_ / "content" / name; }
    fs::path assets() const { return folder_ / "assets"; }
    fs::path cache() const { return folder_ / "cache"; }
    Workspace::Paths paths() const { return {folder_ / "content", assets(), cache(), BAKE_PROPS_FILE, {}}; }

    void write(const fs::path& name, std::string_view text) const { writeFile(source(name), text); }
    BakeReport bake() const { return bakeAll(Workspace(paths()), allKinds()); }
    /// Writes a source, and bakes everything without an error.
    void bake(const fs::path& name, std::string_view text) const {
        write(name, text);
        EXPECT_THAT(bake().errors, testing::IsEmpty());
    }

    bool has(const std::string& asset) const { return fs::exists(assets() / asset); }
    std::string read(const std::string& asset) const { return readFile(assets() / asset); }
    Image image(const std::string& asset) const { return Image::fromPng(read(asset)); }

private:
    TempDir folder_;
};

/// Premultiplied 0xAARRGGBB.
inline uint32_t pixelOf(const Image& image, int x, int y) {
    return image.pixels()[static_cast<size_t>(y * image.width() + x)];
}

}  // namespace bake
