// The brush's settings and its colours.

#include "framework/node/paint/KXPen.h"

#include <algorithm>
#include <cstdlib>

#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kChannelValues = 256;

/// The remainder that is never negative.
int wrapped(std::int64_t value, std::int64_t count) { return static_cast<int>((value % count + count) % count); }

}  // namespace

KXPen* KXPen::create(const std::string& file) { return engine::create<KXPen>(file); }

bool KXPen::init(const std::string& file) { return initWithStamp(KXPenSprite::create(file), file); }

bool KXPen::initWithStamp(KXPenSprite* stamp, const std::string& file) {
    // A picture that couldn't be loaded arrives here as null and makes `init` fail.
    if (!stamp) return false;
    // The list holds at least this stamp from here on, which `mainStamp` relies on; `nextStamp`
    // adds others when the render queue needs them.
    stamps_ = {stamp};
    fileName_ = file;
    setAnchorPoint(kAnchorMiddle);
    return true;
}

KXPen* KXPen::clone() const {
    KXPen* copy = create(fileName_);
    if (copy) copySettingsTo(*copy);
    return copy;
}

void KXPen::copySettingsTo(KXPen& copy) const {
    // Has to come before the two limits, because `setPenSize` overwrites both. The palette, the
    // colour modes and the random and automatic rotation aren't taken along.
    copy.setPenSize(getPenSize());
    copy.minSize_ = minSize_;
    copy.maxSize_ = maxSize_;
    copy.setPenColor(getPenColor());
    copy.setPenOpacity(getPenOpacity());
    copy.setPenRotate(getPenRotation());
    copy.setPenBlendMode(getPenBlendMode());
    copy.setDrawStep(getDrawStep());
}

// ---- The stamps ----

void KXPen::setPenSize(float size) {
    // Equal limits switch random sizes off. The loop covers every stamp, as `nextStamp` copies the
    // first one's settings only into new ones.
    minSize_ = maxSize_ = size;
    for (KXPenSprite* stamp : stamps_) stamp->setScale(size);
}

void KXPen::setRandomPenSize(float min, float max) {
    minSize_ = min;
    maxSize_ = max;
    // Differing limits leave the stamps as they are for now; `_visitSprite` picks a size for each
    // stamp it draws.
    if (min == max) setPenSize(min);
}

int KXPen::getPenTextureSize() const {
    const Size size = mainStamp().getContentSize() * mainStamp().getScale();
    // A picture of 32 by 20 at scale 1.5 gives 48.
    return static_cast<int>(std::max(size.width, size.height));
}

void KXPen::setDrawStep(int step) {
    // A step of 0 would keep the loop in `stampTowards` from ever ending.
    if (step > 0) drawStep_ = step;
}

void KXPen::setPenOpacity(std::uint8_t opacity) {
    for (KXPenSprite* stamp : stamps_) stamp->setOpacity(opacity);
}

void KXPen::setPenBlendMode(const BlendFunc& blend) {
    for (KXPenSprite* stamp : stamps_) stamp->setBlendFunc(blend);
}

void KXPen::setAntiAliasTexParameters() { mainStamp().getTexture()->setAntiAliasTexParameters(); }

void KXPen::setPenRotate(float degrees) {
    for (KXPenSprite* stamp : stamps_) stamp->setRotation(degrees);
}

void KXPen::setRandomPenRotate(bool on, int range) {
    randomRotation_ = on;
    rotationRange_ = range;
}

// ---- Colour ----

void KXPen::setPenColor(Color3B color) {
    for (KXPenSprite* stamp : stamps_) stamp->setColor(color);
}

Color3B KXPen::getPenRandomColor() const {
    if (!palette_.empty()) return palette_[KXUtils::randomInt(static_cast<int>(palette_.size()))];
    return {KXUtils::randomInt(kChannelValues), KXUtils::randomInt(kChannelValues), KXUtils::randomInt(kChannelValues)};
}

void KXPen::randomPenColor() {
    if (smoothColor_) {
        randomSmoothPenColor();
    } else {
        setPenColor(getPenRandomColor());
    }
}

void KXPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    smoothColor_ = on;
    // At least 1, because `cycleColor` divides by it.
    smoothSteps_ = std::max(steps, 1);
    if (on) randomSmoothPenColor();
}

void KXPen::randomSmoothPenColor() {
    // Only the place in the cycle changes; the stamps take on its colour when the next one is
    // drawn.
    cycle_ = {KXUtils::randomInt(static_cast<int>(palette_.size())), KXUtils::randomInt(smoothSteps_)};
}

void KXPen::setSmoothPenColor(std::int64_t index, std::int64_t step) {
    if (palette_.empty()) return;
    if (std::abs(step) > smoothSteps_) {
        index += step / smoothSteps_;
        step %= smoothSteps_;
        if (step <= 0) step += smoothSteps_;
    }
    // The index may lie outside the palette on either side: with 4 colours, -1 becomes 3 and 5
    // becomes 1.
    cycle_ = {wrapped(index, std::ssize(palette_)), static_cast<int>(step)};
    setPenColor(cycleColor());
}

Color3B KXPen::getNextSmoothPenColor() {
    if (palette_.empty()) return kWhite;
    // The step runs up to and including `smoothSteps_`, where the next colour is fully reached;
    // then that colour becomes the start of the following fade.
    if (++cycle_.step > smoothSteps_) cycle_ = {wrapped(cycle_.index + 1, std::ssize(palette_)), 0};
    return cycleColor();
}

Color3B KXPen::cycleColor() const {
    // The palette mustn't be empty here, which both callers check. The remainder keeps the index
    // valid if a shorter palette has been set since.
    const Color3B from = palette_[cycle_.index % palette_.size()];
    const Color3B to = palette_[(cycle_.index + 1) % palette_.size()];
    const float share = static_cast<float>(cycle_.step) / static_cast<float>(smoothSteps_);
    // A quarter of the way, at step 1 of 4, a channel going from 100 to 200 is 125.
    const auto mix = [share](float a, float b) { return static_cast<int>(a + (b - a) * share); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

void KXPen::backupPenColor() {
    // The colour alone wouldn't do: the cycle moves on with every stamp, so a second pass would
    // start where the first one stopped.
    backupColor_ = getPenColor();
    backupCycle_ = cycle_;
}

void KXPen::restorePenColor() {
    setPenColor(backupColor_);
    cycle_ = backupCycle_;
}

}  // namespace tavvy
