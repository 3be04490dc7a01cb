#pragma once

#include "engine/Forward.h"

/// Everything above the engine lives in this namespace and uses the engine's names unqualified.
namespace tavvy {
using namespace engine;
}
