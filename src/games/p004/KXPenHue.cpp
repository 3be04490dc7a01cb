/*
 * A pen whose stamps are shifted in hue by one common offset. Changing the offset recolours the
 * stamps that exist, and new ones are created with it. While a line is drawn, the stamps that land
 * on the canvas are counted, and that count decides whether the rainbow moves on afterwards.
 */
#include "games/p004/KXPenHue.h"

#include <cmath>

#include "app/Common.h"
#include "framework/platform/KXUtils.h"
#include "games/p004/SpriteWithHue.h"

namespace tavvy {
namespace {

constexpr const char* kStampSound = "P008:015";
constexpr int kFullCircle = 360;
constexpr float kBandStart = 70;
constexpr float kBandEnd = 275;

constexpr float kRainbowStep = 10;
constexpr int kRainbowPauseMs = 500;
constexpr int kStampsOfAShortLine = 4;

// Exactly 70 and 275 count as neither outside nor inside, so both limited types step over them.
bool isOutsideBand(float hue) { return hue < kBandStart || hue > kBandEnd; }

// Adding the circle first brings small negative angles round: -10 becomes 350, and 360 becomes 0.
float wrapped(float hue) { return std::fmod(hue + kFullCircle, static_cast<float>(kFullCircle)); }

}  // namespace

KXPenHue* KXPenHue::create(const std::string& file) { return engine::create<KXPenHue>(file); }

bool KXPenHue::init(const std::string& file) {
    if (!initWithStamp(SpriteWithHue::create(file), file)) return false;
    setAntiAliasTexParameters();
    return true;
}

KXPen* KXPenHue::clone() const {
    KXPenHue* copy = create(getPenImageFileName());
    if (!copy) return nullptr;
    copySettingsTo(*copy);
    copy->penIndex_ = penIndex_;
    return copy;
}

// ---- The hue ----

void KXPenHue::setPenHue(float degrees) {
    // Out of range means no shift, not a wrapped one: 370 gives 0. The cast below relies on init
    // and createStamp making every stamp a SpriteWithHue.
    hueOffset_ = degrees > 0 && degrees < kFullCircle ? degrees : 0;
    for (KXPenSprite* stamp : getStamps()) static_cast<SpriteWithHue*>(stamp)->setHue(ConvertHueAngleToHue(hueOffset_));
}

void KXPenHue::addPenHue(float degrees) {
    if (!hueChangeAble_ || getPenBlendMode() == kBlendErase) return;
    // Some steps, 0 among them, never reach an allowed hue.
    float offset = hueOffset_;
    // From a start hue of 60 outside the band, steps of 10 pass over 70 to 270 and stop at 280, an
    // offset of 220. If nothing fits within 360 steps, the hue stays.
    for (int steps = 0; steps < kFullCircle; ++steps) {
        offset = wrapped(offset + degrees);
        if (allowsOffset(offset)) return setPenHue(offset);
    }
}

bool KXPenHue::allowsOffset(float offset) const {
    const float hue = wrapped(startHueAngle_ + offset);
    switch (penHueType_) {
        case PenColorHueType::OutsideBand: return isOutsideBand(hue);
        case PenColorHueType::InsideBand: return hue > kBandStart && hue < kBandEnd;
        default: return true;
    }
}

void KXPenHue::advanceRainbow() {
    // Needs a fifth stamp on the canvas, and moves at most one step per line.
    if (eachchangeNum_ > kStampsOfAShortLine && KXUtils::canClick("changehue", kRainbowPauseMs))
        addPenHue(kRainbowStep);
}

void KXPenHue::setStartHueAngle(float degrees) {
    startHueAngle_ = degrees;
    // Replaces any hue type set earlier, so another type has to be set after this.
    setPenHueType(isOutsideBand(degrees) ? PenColorHueType::OutsideBand : PenColorHueType::InsideBand);
}

// ---- Drawing ----

void KXPenHue::drawLine(Vec2 from, Vec2 to) {
    eachchangeNum_ = 0;
    KXPen::drawLine(from, to);
    // Runs after the line, so a new hue shows from the next one on. The rainbow moves before the
    // callback, which thus sees the new hue.
    doEventDrawingCallBack();
}

void KXPenHue::doEventDrawingCallBack() {
    if (autoAddHueEachDraw_) advanceRainbow();
    if (drawingCallBack_) drawingCallBack_(this);
}

KXPenSprite* KXPenHue::createStamp() const {
    return SpriteWithHue::createWithTexture(mainStamp().getTexture(), ConvertHueAngleToHue(hueOffset_));
}

void KXPenHue::_visitSprite(Vec2 position, Vec2 from, Vec2 to) {
    const Node* canvas = getParent();
    // Stamps off the canvas, or without one, are neither counted nor heard, but are still passed
    // on to KXPen.
    if (canvas && Rect({}, canvas->getContentSize()).containsPoint(position)) {
        ++eachchangeNum_;
        if (playSoundWhenMoving_) Common::sound.play(kStampSound);
    }
    KXPen::_visitSprite(position, from, to);
}

}  // namespace tavvy
