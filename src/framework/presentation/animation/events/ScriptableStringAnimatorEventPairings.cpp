/*
 * Describes the pairs of text key and event assets, and looks a pair up by its key.
 */
#include "framework/presentation/animation/events/ScriptableStringAnimatorEventPairings.h"

namespace Kelto::Animations {

REGISTER_TYPE(ScriptableStringAnimatorEventPairings, Asset);

void StringEventPair::Describe(Fields<StringEventPair>& fields) {
    fields.Required("key", &StringEventPair::Key);
    fields.Optional("animatorStateEvent", &StringEventPair::AnimatorStateEvent);
    fields.Optional("animatorStateMachineEvent", &StringEventPair::AnimatorStateMachineEvent);
}

void ScriptableStringAnimatorEventPairings::Describe(Fields<ScriptableStringAnimatorEventPairings>& fields) {
    fields.Optional("stringEventPairs", &ScriptableStringAnimatorEventPairings::_stringEventPairs);
}

// Searches from the front, so the first of two pairs with the same key wins. The pair is returned
// by value, and its shared pointers keep the events alive for the caller.
StringEventPair ScriptableStringAnimatorEventPairings::Find(std::string_view key) const {
    const auto found = std::ranges::find(_stringEventPairs, key, &StringEventPair::Key);
    return found == _stringEventPairs.end() ? StringEventPair() : *found;
}

}
