#include "engine/scene/Application.h"

#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"

namespace engine {

void Application::enterBackground() {
    Director::instance().getView().cancelAllTouches();
    applicationDidEnterBackground();
    EventDispatcher::instance().dispatchCustomEvent(kEventComeToBackground);
    Settings::instance().flush();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
    EventDispatcher::instance().dispatchCustomEvent(kEventComeToForeground);
}

}  // namespace engine
