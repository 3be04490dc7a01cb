/*
 * Fits a picture measured in points into a frame measured in pixels and translates between the
 * two. The design size and the frame's shape fix the visible size, from which each resize derives
 * the viewport; both scales follow from that. Touches pass through the same mapping, are matched
 * to the fingers held down and go straight to the dispatcher.
 */
#include "engine/scene/View.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"

namespace engine {

View::View(Size frameSize) : frameSize_(frameSize) { setDesignResolutionSize(frameSize); }

View::~View() = default;

void View::setDesignResolutionSize(Size designSize) {
    designSize_ = designSize;
    // Only the design height counts here. A 1920 x 1080 frame with a height of 720 gives a width
    // of 1280; a widest shape of 1.5 would cut that to 1080.
    const float width = std::clamp(frameSize_.width * designSize.height / frameSize_.height,
                                   shapes_.narrowest * designSize.height, shapes_.widest * designSize.height);
    visibleSize_ = {std::round(width), designSize.height};
    setFrameSize(frameSize_);
}

void View::setFrameSize(Size frameSize) {
    // At least one pixel a side, so that the scales, which are divisors elsewhere, don't become
    // zero.
    frameSize_ = {std::max(frameSize.width, 1.0f), std::max(frameSize.height, 1.0f)};
    // The smaller ratio lets the whole picture fit. For 1280 x 720 points in 1000 x 1000 pixels it
    // is 0.78125, so the picture is 563 pixels high with its origin at 218.
    const float scale = std::min(frameSize_.width / visibleSize_.width, frameSize_.height / visibleSize_.height);
    // A bar of a single pixel would only be rounding.
    const auto fit = [scale](float points, float pixels) {
        return pixels - points * scale <= 1 ? pixels : std::max(std::round(points * scale), 1.0f);
    };
    const Size shown{fit(visibleSize_.width, frameSize_.width), fit(visibleSize_.height, frameSize_.height)};
    viewport_ = {{std::floor((frameSize_.width - shown.width) / 2), std::floor((frameSize_.height - shown.height) / 2)},
                 shown};
}

Vec2 View::pixelToPoint(Vec2 pixel) const {
    // Only y is flipped: pixels count from the top, points and the viewport from the bottom.
    return {(pixel.x - viewport_.origin.x) / getScaleX(),
            (frameSize_.height - pixel.y - viewport_.origin.y) / getScaleY()};
}

Vec2 View::pointToPixel(Vec2 point) const {
    return {viewport_.origin.x + point.x * getScaleX(), frameSize_.height - viewport_.origin.y - point.y * getScaleY()};
}

Vec2 View::onPicture(Vec2 pixel) const {
    const Vec2 point = pixelToPoint(pixel);
    return {std::clamp(point.x, 0.0f, visibleSize_.width), std::clamp(point.y, 0.0f, visibleSize_.height)};
}

void View::handleTouch(TouchPhase phase, Finger finger, Vec2 pixel) {
    const auto held = std::ranges::find(held_, finger, &HeldFinger::finger);
    // A finger already down can't begin again, and one that isn't down can't move or end; such
    // events are dropped.
    if ((held == held_.end()) != (phase == TouchPhase::Began)) return;

    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        touch = makeRef<Touch>(lowestFreeTouchId(), onPicture(pixel));
        held_.push_back({finger, touch});
    } else {
        touch = held->touch;
        touch->moveTo(onPicture(pixel));
        // Let go before the dispatch, so handlers no longer find the touch among those held and
        // its id is free again. `touch` keeps the object alive.
        if (phase != TouchPhase::Moved) held_.erase(held);
    }
    EventDispatcher::instance().dispatchTouch(phase, touch);
}

void View::cancelAllTouches() {
    // Walks a copy, because each cancellation erases from held_.
    for (const HeldFinger& held : std::vector(held_)) {
        handleTouch(TouchPhase::Cancelled, held.finger, pointToPixel(held.touch->getLocation()));
    }
}

RefVector<Touch> View::getAllTouches() const {
    RefVector<Touch> touches;
    for (const HeldFinger& held : held_) touches.push_back(held.touch);
    return touches;
}

int View::lowestFreeTouchId() const {
    // With ids 0 and 2 held, the next finger gets 1.
    int id = 0;
    while (std::ranges::any_of(held_, [id](const HeldFinger& held) { return held.touch->getId() == id; })) ++id;
    return id;
}

}  // namespace engine
