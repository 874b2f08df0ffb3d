#pragma once

#include "framework/presentation/animation/events/ScriptableAnimatorEvents.h"

namespace Kelto::Animations {

struct StringEventPair {
    static void Describe(Fields<StringEventPair>& fields);

    std::string Key;
    std::shared_ptr<ScriptableAnimatorStateEvent> AnimatorStateEvent;
    std::shared_ptr<ScriptableAnimatorStateMachineEvent> AnimatorStateMachineEvent;
};

/// The event assets that the text keys of clip events stand for.
class ScriptableStringAnimatorEventPairings : public Asset {
public:
    static void Describe(Fields<ScriptableStringAnimatorEventPairings>& fields);

    /// An empty pair for an unknown key.
    StringEventPair Find(std::string_view key) const;

private:
    std::vector<StringEventPair> _stringEventPairs;
};

}
