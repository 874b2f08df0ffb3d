#pragma once

#include "engine/animation/AnimatorGraph.h"

namespace Engine {

/// Reads the XML form of an `AnimatorController`. Throws `LoadError`.
AnimatorGraph ReadAnimatorGraph(const XmlNode& element, LoadContext& context);

}
