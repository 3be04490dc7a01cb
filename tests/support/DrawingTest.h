#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kPaper{255, 255, 255, 255};
/// The window where nothing is drawn.
inline constexpr Color4B kBackdrop{0, 0, 0, 255};
inline constexpr Color4B kNothing{0, 0, 0, 0};

/// An engine fixture that makes its pictures on the spot.
class DrawingTest : public EngineTest {
protected:
    static Renderer& renderer() { return Director::instance().getRenderer(); }
    static TextureCache& textures() { return Director::instance().getTextureCache(); }

    static RefPtr<Image> picture(int width, int height, const std::function<Color4B(int x, int row)>& colorAt) {
        RefPtr<Image> image = Image::blank(width, height);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) image->setPixel(x, row, colorAt(x, row));
        }
        return image;
    }

    static RefPtr<Image> solid(Color4B color, int side = 40) {
        return picture(side, side, [=](int, int) { return color; });
    }

    /// Red and green above, blue and white below.
    static RefPtr<Image> quarters(int side = 40) {
        return picture(side, side, [=](int x, int row) {
            return row < side / 2 ? (x < side / 2 ? kRed : kGreen) : (x < side / 2 ? kBlue : kPaper);
        });
    }

    static Sprite* spriteOf(const Image* image, Vec2 position) {
        Sprite* sprite = Sprite::createWithTexture(Texture::fromImage(image));
        sprite->setPosition(position);
        return sprite;
    }

    /// The colours 10 points diagonally from `center`: top left, top right, bottom left, bottom right.
    std::vector<Color4B> around(Vec2 center) {
        return {pixelAt(center + Vec2(-10, 10)), pixelAt(center + Vec2(10, 10)), pixelAt(center + Vec2(-10, -10)),
                pixelAt(center + Vec2(10, -10))};
    }

    /// Answers the name, which loaders now find.
    std::string save(const std::string& name, const Image* image) const {
        image->saveToFile(folder.path(name));
        return name;
    }

    const std::vector<Color4B> upright{kRed, kGreen, kBlue, kPaper};
    const std::vector<Color4B> upsideDown{kBlue, kPaper, kRed, kGreen};
    ScratchFolder folder;
};

}  // namespace tavvy::test
