/*
 * Picks GameApplication as the application to run and passes its ownership to the caller.
 */
#include "app/AppInit.h"

#include "app/launch/GameApplication.h"
#include "engine/core/Log.h"

namespace tavvy {

std::unique_ptr<Application> createApplication() {
    logDebug("main", "%s", __func__);
    return std::make_unique<GameApplication>();
}

}  // namespace tavvy
