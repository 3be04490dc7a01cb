#pragma once

#include "framework/node/KXSprite.h"

namespace engine {
class ProgressTimer;
}

namespace tavvy {

/// A lolly mould that fills from the bottom. Its juice, shine and cap are the picture's "_w", "_s" and "_c" siblings.
class MoldSprite : public KXSprite {
public:
    /// Null if any of the four pictures is missing.
    static MoldSprite* create(const std::string& file) { return createAs<MoldSprite>(file); }

    using KXSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiply) override;
    void update(float seconds) override;

    /// At 100 the cap closes. Only the first filling bubbles.
    void setPercentage(float percent, float seconds);
    /// True until the mould is quite full.
    bool isEmpty() const { return empty_; }

private:
    void initFill(KXSprite* juice);
    void endFilling();

    ProgressTimer* fill_ = nullptr;
    KXSprite* cap_ = nullptr;
    bool empty_ = true;
};

}  // namespace tavvy
