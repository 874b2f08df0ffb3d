#pragma once

// Brings the engine's everyday names, and those of the Kelto libraries, into the Kelto and Doughvale namespaces.

#include "engine/core/Enums.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"

/// Lets everybody name a library's classes without its namespace. Should two libraries share a name, qualify that one.
#define KELTO_LIBRARY(Name)                                                                                            \
    namespace Kelto::Name {}                                                                                           \
    namespace Kelto {                                                                                                  \
    using namespace ::Kelto::Name;                                                                                     \
    }

namespace Kelto {
using namespace Engine;
}

KELTO_LIBRARY(Advertising)
KELTO_LIBRARY(AgeGates)
KELTO_LIBRARY(Analytics)
KELTO_LIBRARY(Animations)
KELTO_LIBRARY(Animations::Interpolation)
KELTO_LIBRARY(Audio)
KELTO_LIBRARY(Audio::Voiceovers)
KELTO_LIBRARY(Curves)
KELTO_LIBRARY(Downloads)
KELTO_LIBRARY(Flow)
KELTO_LIBRARY(Gameplay::Drawing)
KELTO_LIBRARY(Gameplay::Stickers)
KELTO_LIBRARY(Json)
KELTO_LIBRARY(Localization)
KELTO_LIBRARY(Platforms)
KELTO_LIBRARY(Saving)
KELTO_LIBRARY(Sprites)
KELTO_LIBRARY(Sprites::Animations)
KELTO_LIBRARY(Tweening)
KELTO_LIBRARY(Types)
KELTO_LIBRARY(UI)
KELTO_LIBRARY(UI::Components)
KELTO_LIBRARY(UI::Scrollers)
KELTO_LIBRARY(Videos)

namespace Kelto::Baking {}

namespace Doughvale {
using namespace Kelto;
using namespace Kelto::Baking;
}
