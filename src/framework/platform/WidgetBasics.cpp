/*
 * Holds touch setup that widgets share: one function stretches a widget's touch area over the
 * window, the other builds a tagged button with its scale, pressed picture and priority.
 */
#include "framework/platform/WidgetBasics.h"

#include "engine/scene/Director.h"
#include "framework/node/KXButton.h"

namespace tavvy {

void listenToWholeWindow(KXBase& widget, bool swallow) {
    widget.setClickAble(true);
    widget.noClickMoveEffect();
    widget.setTouchSwallowsTouches(swallow);
    // The rectangle is built from the window size at the time of the call, so a later change of
    // size needs another call.
    widget.setCustomizeTouchRect({{}, Director::instance().getWinSize()}, /*inNodeSpace=*/false);
}

KXButton* createWidgetButton(const std::string& file, int tag, float scale, const char* separator, const char* suffix,
                             int priority) {
    KXButton* button = KXButton::create(file);
    button->setTag(tag);
    button->setScale(scale);
    button->setSelectedSpriteSuffix(separator, suffix);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(priority);
    return button;
}

}  // namespace tavvy
