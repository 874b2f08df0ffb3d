#pragma once

#include "engine/core/Random.h"
#include "framework/foundation/events/ScriptableEvent.h"
#include "framework/presentation/animation/behaviours/FlaggedAnimatorBehaviour.h"

namespace Kelto::Animations {

/// Raises one of several event assets at the flagged moments: each of them once, before any is raised again.
class RandomScriptableEventInvoker : public FlaggedAnimatorBehaviour {
public:
    using Events = std::vector<std::shared_ptr<ScriptableEventBase>>;

    static void Describe(Fields<RandomScriptableEventInvoker>& fields);

    static void InvokeRandom(RandomSource& random, Events& options, Events& discards);

private:
    void OnFlagged(Ref<Animator>) override { InvokeRandom(_random, _events, _discarded); }

    Events _events;
    Events _discarded;
    /// Its own, so that its draws do not shift those of the game; seeded from the game's generator.
    RandomSource _random{Random::Source().Next()};
};

}
