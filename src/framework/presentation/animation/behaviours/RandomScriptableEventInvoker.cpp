/*
 * Draws events at random without repeats within a round, by moving each drawn one from the options
 * to the discards.
 */
#include "framework/presentation/animation/behaviours/RandomScriptableEventInvoker.h"

namespace Kelto::Animations {

REGISTER_TYPE(RandomScriptableEventInvoker, FlaggedAnimatorBehaviour);

void RandomScriptableEventInvoker::Describe(Fields<RandomScriptableEventInvoker>& fields) {
    fields.Optional("events", &RandomScriptableEventInvoker::_events);
}

void RandomScriptableEventInvoker::InvokeRandom(RandomSource& random, Events& options, Events& discards) {
    if (options.empty()) options.swap(discards);
    if (options.empty()) return;
    const auto position = options.begin() + random.Range(0, static_cast<int>(options.size()));
    // The copy keeps the event alive and reachable after the lists change below.
    const std::shared_ptr<ScriptableEventBase> drawn = discards.emplace_back(*position);
    options.erase(position);

    if (options.empty()) {
        options.swap(discards);
        for (int last = static_cast<int>(options.size()) - 1; last > 0; --last)
            std::swap(options[last], options[random.Range(0, last + 1)]);
    }
    // Invoked last, so a listener that draws again finds both lists settled. A null entry uses up
    // its turn silently.
    if (drawn) drawn->Invoke();
}

}
