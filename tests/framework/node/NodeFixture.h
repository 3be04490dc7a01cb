#pragma once

#include <gmock/gmock.h>

#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "framework/node/KXLayer.h"
#include "framework/node/KXSprite.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace tavvy::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// An engine that finds the pictures which the test paints for itself.
class NodeFixture : public EngineTest {
protected:
    explicit NodeFixture(const HarnessOptions& options = {}) : EngineTest(options) {
        FileSystem::addSearchPath(dataDir(), true);
        FileSystem::createDirectories(dataDir() + "base");
        picture(KXSprite::kPlaceholderFile, {2, 2}, kNothing);
        picture("tile.png", {100, 100}, kPaper);
    }

    /// Writes a picture file and returns its name. Rows count from the top.
    std::string picture(const std::string& name, Size size, const std::function<Color4B(int x, int row)>& colorAt) {
        paintImage(static_cast<int>(size.width), static_cast<int>(size.height), colorAt)->saveToFile(dataDir() + name);
        return name;
    }
    std::string picture(const std::string& name, Size size, Color4B color) {
        return picture(name, size, [color](int, int) { return color; });
    }

    /// A white sprite of 100 × 100.
    static KXSprite* tile(Vec2 position, Node* parent = stage()) {
        KXSprite* sprite = KXSprite::create("tile.png");
        sprite->setPosition(position);
        if (parent) parent->addChild(sprite);
        return sprite;
    }

    KXBase::TouchCallback note(const std::string& what) {
        return [this, what](Node*, KXTouchEvent*) { notes_.push_back(what); };
    }
    /// What has been noted since the last call.
    std::vector<std::string> notes() { return std::exchange(notes_, {}); }

private:
    std::vector<std::string> notes_;
};

}  // namespace tavvy::test
