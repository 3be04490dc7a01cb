#include "engine/scene/Application.h"

#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"

namespace engine {

void Application::enterBackground() {
    Director::instance().getView().cancelAllTouches();
    applicationDidEnterBackground();
    EventDispatcher::instance().dispatchCustomEvent(kEventComeToBackground);
    // On a phone the game may stay in the background for days and be ended there unseen.
    Settings::instance().refreshGoodCopy();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
    EventDispatcher::instance().dispatchCustomEvent(kEventComeToForeground);
}

}  // namespace engine
