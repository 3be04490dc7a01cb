/*
 * Turns a touch's height above the bottom into a depth below the top.
 */
#include "engine/events/Event.h"

#include "engine/scene/Director.h"

namespace engine {

Vec2 Touch::getLocationInView() const { return {location_.x, Director::instance().getWinSize().height - location_.y}; }

}  // namespace engine
