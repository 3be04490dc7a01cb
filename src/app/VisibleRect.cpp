/*
 * Copies the director's current values into shared statics at each call and then returns the one
 * asked for, so no getter depends on another having run first.
 */
#include "app/VisibleRect.h"

#include "app/Common.h"
#include "engine/scene/Director.h"

namespace tavvy {

void VisibleRect::lazyInit() {
    const Director& director = Director::instance();
    s_visibleRect = {director.getVisibleOrigin(), director.getVisibleSize()};
    s_winSize = director.getWinSize();
    s_visibleOrigin = director.getVisibleOrigin();
    s_visibleSize = director.getVisibleSize();
    if (Common::isWideScreenDevice()) {
        // Half of the surplus width goes to each side: a window 200 points wider than the design
        // starts its area at x = 100.
        s_visibleOrigin = {(s_winSize.width - kDesignSize.width) / 2, 0};
        s_visibleSize = kDesignSize;
    }
}

Size VisibleRect::getWinsize() {
    lazyInit();
    return s_winSize;
}

Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

Size VisibleRect::getVisibleSize() {
    lazyInit();
    return s_visibleSize;
}

Vec2 VisibleRect::getVisibleOrigin() {
    lazyInit();
    return s_visibleOrigin;
}

Vec2 VisibleRect::at(float across, float up) {
    lazyInit();
    return s_visibleRect.origin + Vec2(s_visibleRect.size.width * across, s_visibleRect.size.height * up);
}

}  // namespace tavvy
