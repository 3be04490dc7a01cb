#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {

/// An engine fixture that makes its pictures on the spot.
class DrawingTest : public EngineTest {
protected:
    static Renderer& renderer() { return Director::instance().getRenderer(); }
    static TextureCache& textures() { return Director::instance().getTextureCache(); }

    static RefPtr<Image> solid(Color4B color, int side = 40) { return paintImage(side, side, color); }

    /// Red and green above, blue and white below.
    static RefPtr<Image> quarters(int side = 40) {
        return paintImage(side, side, [=](int x, int row) {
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
