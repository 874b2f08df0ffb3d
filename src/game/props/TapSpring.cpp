/*
 * Squashes a set of pictures on a tap and lets them spring back. Rest scales are recorded at the
 * start and whenever the pictures are replaced, and each tap punches from them. The tweens carry
 * the component as their tag, so that they can be stopped together.
 */
#include "game/props/TapSpring.h"

#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(TapSpring, Component);

void TapSpring::Describe(Fields<TapSpring>& fields) {
    fields.Optional("pictures", &TapSpring::m_Pictures);
    fields.Optional("tapSFX", &TapSpring::m_TapSFX);
    fields.Optional("touchPriority", &TapSpring::m_TouchPriority);
}

TapSpring::TapSpring() = default;
TapSpring::~TapSpring() = default;

void TapSpring::TakeRestScales() {
    m_RestScales.clear();
    // An empty slot gets an entry too, so that a picture and its rest scale share one index.
    for (const Ref<SceneObject>& picture : m_Pictures)
        m_RestScales.push_back(picture ? picture->GetLocalScale() : Vector3(1));
}

void TapSpring::SetPictures(std::vector<Ref<SceneObject>> pictures) {
    Tween::StopAll(this);
    // Before the first recording there are no rest scales, and the second bound skips the loop.
    for (size_t i = 0; i < m_Pictures.size() && i < m_RestScales.size(); ++i)
        if (m_Pictures[i]) m_Pictures[i]->SetLocalScale(m_RestScales[i]);
    m_Pictures = std::move(pictures);
    TakeRestScales();
}

void TapSpring::WhenStarted() {
    TakeRestScales();
    m_Touch = std::make_unique<TappableComponent>(*this);
    m_Touch->RegisterTouchComponent(m_TouchPriority);
    m_Touch->GetTouchHandler().SwallowsTouches = false;
}

void TapSpring::WhenDestroyed() { m_Touch.reset(); }

bool TapSpring::OnTapped(const TouchEvent&) {
    if (m_TapSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TapSFX);
    // Each tap springs from the rest size, so that quick taps never grow the prop.
    Tween::StopAll(this);
    for (size_t i = 0; i < m_Pictures.size(); ++i) {
        const Ref<SceneObject>& picture = m_Pictures[i];
        if (!picture) continue;
        picture->SetLocalScale(m_RestScales[i]);
        // A rest scale of 2 gives a push of 0.1: wider by that in x, flatter in y.
        const Vector3 push = m_RestScales[i] * SQUASH;
        Tween::PunchScale(picture, {push.x, -push.y, 0}, SECONDS, 6, 0.5f).Tag(this);
    }
    return true;
}

}
