/*
 * Derives from a clip what is needed to play it by name: its events, a trigger, a transition and a
 * state.
 */
#include "engine/animation/AnimatorGraph.h"

namespace Engine {

void AnimatorGraph::AddClip(Layer& layer, const std::shared_ptr<AnimationClip>& clip) {
    AddClipEvents(*clip);
    Parameters.push_back({clip->GetName(), eType::TRIGGER});
    // The target index is read before the state is added, so it is that of the coming state: 1 for
    // the first clip after the idle state.
    layer.Transitions.push_back(
        {.To = static_cast<int>(layer.States.size()), .Conditions = {{AnimatorId(clip->GetName()).Hash}}});
    layer.States.push_back({clip->GetName(), clip});
}

// Changes the clip itself. A clip shared by two graphs gets the events once, as the second call
// finds them.
void AnimatorGraph::AddClipEvents(AnimationClip& clip) {
    if (!clip.HasEvent(START_EVENT)) clip.AddEvent({.Time = 0, .Method = START_EVENT, .IsForAnimator = true});
    if (!clip.HasEvent(END_EVENT))
        clip.AddEvent({.Time = clip.GetLength(), .Method = END_EVENT, .IsForAnimator = true});
}

}
