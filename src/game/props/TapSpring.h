#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/presentation/touch/components/TappableComponent.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

/// Answers a finger that lands on a prop which has nothing else to do with it, such as a bowl waiting for its
/// ingredients: its pictures squash a little and spring back, with a sound. The touch still reaches whatever lies
/// under the prop, and anything that takes touches before it keeps them.
class TapSpring : public Component, public ITappable {
public:
    /// Share of the rest size by which the pictures widen and flatten.
    static constexpr float SQUASH = 0.05f;
    static constexpr float SECONDS = 0.35f;

    static void Describe(Fields<TapSpring>& fields);

    TapSpring();
    ~TapSpring() override;

    bool OnTapped(const TouchEvent& evt) override;

    /// Springs these instead, from their sizes now; the pictures it held go back to their rest sizes. A screen that
    /// shows something brought in from another one hands it over this way, and hands it back with none.
    void SetPictures(std::vector<Ref<SceneObject>> pictures);
    void SetTapSFX(std::shared_ptr<AudioClip> clip) { m_TapSFX = std::move(clip); }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void TakeRestScales();

    /// Drawn about one pivot, so that they squash as one.
    std::vector<Ref<SceneObject>> m_Pictures;
    std::vector<Vector3> m_RestScales;
    std::shared_ptr<AudioClip> m_TapSFX;
    TouchPriority m_TouchPriority = TouchPriority::Lowest;
    std::unique_ptr<TappableComponent> m_Touch;
};

}
