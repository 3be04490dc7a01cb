#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A card of the fan at the card game's entrance. It lies face down, and turns over in `seconds`.
class AnimalCardSprite : public Sprite {
public:
    /// Null if a picture is missing.
    static AnimalCardSprite* create(const std::string& faceFile, const std::string& backFile, float seconds);

    using Sprite::init;
    bool init(const std::string& faceFile, const std::string& backFile, float seconds);

    /// Shows the face for a moment.
    void openAndcloseCard();
    void openCard();

private:
    bool initData(const std::string& faceFile, const std::string& backFile, float seconds);
    ActionPtr turnIn() const;
    ActionPtr turnAway() const;

    Sprite* face_ = nullptr;
    Sprite* back_ = nullptr;
    float halfTurnSeconds_ = 0;
};

}  // namespace tavvy
