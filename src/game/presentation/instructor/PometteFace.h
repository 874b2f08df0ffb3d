#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
class KeltoSpriteAnimationClip;
class KeltoSpriteAnimationFrame;
}

namespace Kelto::Baking {

/// Pomette's eyes, paw and hat follow her mouth's pose: each pose's first frame names a mood ("Calm", "Tip", "Happy",
/// "Cheer"), and the face shows it.
class PometteFace : public Component {
public:
    static void Describe(Fields<PometteFace>& fields);

    void ShowMood(std::string_view mood);
    const std::string& GetMood() const { return m_Mood; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void OnFrameEvent(Ref<KeltoAnimatedSprite> sprite, const KeltoSpriteAnimationClip& clip,
                      const KeltoSpriteAnimationFrame& frame, int frameIndex);

    Ref<KeltoAnimatedSprite> m_Eyes;
    Ref<SceneObject> m_Paw;
    Ref<SceneObject> m_Hat;
    std::string m_Mood = "Calm";
    Vector3 m_HatRest{0};
    float m_CheerTime = 0;
};

}
