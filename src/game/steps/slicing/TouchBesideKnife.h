#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class BakingTouchableObject;

/// The cutting board, and the room over it up to where the knife waits: a finger that lands there and not on the
/// knife, as one that swipes down the dashed line from above the knife, is shown at once what to take. The knife
/// waiting for its cut nudges down it with a sound, and the hand draws it down the cut.
class TouchBesideKnife : public SubjectObserver {
public:
    static void Describe(Fields<TouchBesideKnife>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void ShowTheKnife();

    Ref<BakingTouchableObject> m_TouchableObject;
    /// What the fruit being cut lies under.
    Ref<SceneObject> m_Board;
    std::shared_ptr<AudioClip> m_AnswerSFX;
};

}
