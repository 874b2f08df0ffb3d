/*
 * Registers the start-up module of the tweens as a `ModuleInitializer`.
 */
#include "framework/presentation/animation/tweening/TweenInitializer.h"

namespace Kelto::Tweening {

REGISTER_TYPE(TweenInitializer, ModuleInitializer);

}
