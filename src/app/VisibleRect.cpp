#include "app/VisibleRect.h"

#include "app/Common.h"
#include "engine/scene/Director.h"

namespace tavvy {

Size VisibleRect::getWinsize() { return Director::instance().getWinSize(); }

Rect VisibleRect::getVisibleRect() {
    return {Director::instance().getVisibleOrigin(), Director::instance().getVisibleSize()};
}

Size VisibleRect::getVisibleSize() { return Common::isWideScreenDevice() ? kDesignSize : getVisibleRect().size; }

Vec2 VisibleRect::getVisibleOrigin() {
    if (!Common::isWideScreenDevice()) return getVisibleRect().origin;
    return {(getWinsize().width - kDesignSize.width) / 2, 0};
}

Vec2 VisibleRect::at(float across, float up) {
    const Rect rect = getVisibleRect();
    return rect.origin + Vec2(rect.size.width * across, rect.size.height * up);
}

}  // namespace tavvy
