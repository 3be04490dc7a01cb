#pragma once

#include <memory>

#include "engine/scene/Application.h"

namespace tavvy {

/// The game, ready to be launched by a host.
std::unique_ptr<engine::Application> createApplication();

}  // namespace tavvy
