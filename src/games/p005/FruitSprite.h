#pragma once

#include "framework/node/KXSprite.h"

namespace tavvy {

/// Custom events of a fruit: a stroke begins, a stroke ends with dirt left, the fruit has finished sparkling.
inline constexpr const char* kBeginCleanFruitEvent = "beginCleanFruit";
inline constexpr const char* kEndCleanFruitEvent = "endCleanFruit";
inline constexpr const char* kFruitCleanedEvent = "fruitCleaned";

/// A fruit under a layer of dirt, its picture's "_dirty" sibling, which fades while a finger rests on it.
class FruitSprite : public KXSprite {
public:
    /// Null if either picture is missing: such a fruit could never be washed.
    static FruitSprite* create(const std::string& file) { return createAs<FruitSprite>(file); }

    using KXSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiply) override;
    /// The rubbing step; it runs only during a stroke.
    void update(float seconds) override;

    /// Lets the child start rubbing.
    void registerDirtyTouchEvent();

private:
    bool dirtyTouchBegin(Node*, KXTouchEvent*);
    bool dirtyTouchWillMove(Node*, KXTouchEvent*) { return false; }
    void dirtyTouchEnd(Node*, KXTouchEvent*);
    void keepFoaming();
    void becomeClean();

    /// Its opacity is the dirt that is left. Null once the fruit is clean.
    KXSprite* dirt_ = nullptr;
};

}  // namespace tavvy
