/*
 * Switches a candy apple between bare and dipped by turning its glaze layers, reflection and drip
 * on and off. A dip colours and shows the glaze at once, then waits on a delay call that starts
 * the fade of drip and pool. The call's id and the fade's tween are shared state: a new dip, an
 * undo and destruction each cancel both through CancelDrip.
 */
#include "game/props/sweets/CandyApple.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/props/sweets/DipColors.h"

namespace Kelto::Baking {

REGISTER_TYPE(CandyApple, Dessert);

namespace {

void SwitchAppleSprite(const Ref<Sprites::KeltoSprite>& sprite, bool isOn) {
    if (!sprite) return;
    if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer()) renderer->SetEnabled(isOn);
}

}

void CandyApple::Describe(Fields<CandyApple>& fields) {
    fields.Optional("appleGlazedLayers", &CandyApple::m_AppleGlazedLayers);
    fields.Optional("dripLayer", &CandyApple::m_DripLayer);
    fields.Optional("dripPool", &CandyApple::m_DripPool);
    fields.Optional("reflectionLayer", &CandyApple::m_ReflectionLayer);
    fields.Optional("sprinklesCanva", &CandyApple::m_SprinklesCanva);
    fields.Optional("appleLeaf", &CandyApple::m_AppleLeaf);
    fields.Optional("stickHold", &CandyApple::m_StickHold);
}

void CandyApple::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_AppleGlazedLayers.clear();
    // The pending call is bound to this object, so it is cancelled before the drip's sprites are
    // let go.
    CancelDrip();
    m_DripLayer = nullptr;
    m_DripPool = nullptr;
    m_ReflectionLayer = nullptr;
    m_StickHold = nullptr;
}

std::vector<Ref<Renderer>> CandyApple::GetHolders() const {
    if (!m_StickHold) return {};
    return {m_StickHold};
}

void CandyApple::RevealDippingLayer(Color color) {
    for (const Ref<Renderer>& glaze : m_AppleGlazedLayers) {
        if (!glaze) continue;
        glaze->SetEnabled(true);
        SetDipColor(*glaze->GetMaterial(), color);
    }
    // The dip's colour goes first, ahead of core and skins. An apple without glaze layers keeps
    // the colours it had.
    if (!m_AppleGlazedLayers.empty())
        m_DessertColors = {color, APPLE_CORE_COLOR, APPLE_SKIN_COLOR_RED, APPLE_SKIN_COLOR_GREEN};
    SwitchAppleSprite(m_ReflectionLayer, true);
    // A second dip starts its drip afresh.
    CancelDrip();
    SwitchAppleSprite(m_DripLayer, false);
    SwitchAppleSprite(m_DripPool, false);
    m_DelayCallId = DelayCall::BySeconds(DRIP_DELAY, {this, &CandyApple::RevealDripLayer});
}

void CandyApple::RevealDripLayer() {
    // The call has fired and its id is spent: clearing it ends IsDripPending and keeps CancelDrip
    // from cancelling it later.
    m_DelayCallId = -1;
    if (!m_DripLayer) return;
    for (const Ref<Sprites::KeltoSprite>& sprite : {m_DripLayer, m_DripPool}) {
        if (!sprite) continue;
        // Alpha goes to zero before the renderer is switched on, so the fade starts from nothing,
        // without a flash.
        sprite->SetAlpha(0);
        SwitchAppleSprite(sprite, true);
    }
    const Ref<Sprites::KeltoSprite> drip = m_DripLayer;
    const Ref<Sprites::KeltoSprite> pool = m_DripPool;
    // One tween drives both sprites, starting from the drip's alpha. The lambdas hold their own
    // references to the sprites and do not reach back into this object.
    m_DripRevealTween = Tween::Value(
        drip, [drip] { return drip->GetColor().a; }, 1, DRIP_FADE_TIME,
        [drip, pool](float alpha) {
            for (const Ref<Sprites::KeltoSprite>& sprite : {drip, pool}) {
                if (!sprite) continue;
                Color color = sprite->GetColor();
                color.a = alpha;
                sprite->SetColor(color);
            }
        });
}

void CandyApple::CancelDrip() {
    if (m_DelayCallId != -1) DelayCall::CancelWithID(m_DelayCallId);
    m_DelayCallId = -1;
    m_DripRevealTween.Stop();
    m_DripRevealTween = {};
}

void CandyApple::HideDippingLayer() {
    for (const Ref<Renderer>& glaze : m_AppleGlazedLayers)
        if (glaze) glaze->SetEnabled(false);
    SwitchAppleSprite(m_ReflectionLayer, false);
    // Undoing a dip takes its drip too, shown or still to come, so that none runs down a bare apple.
    CancelDrip();
    SwitchAppleSprite(m_DripLayer, false);
    SwitchAppleSprite(m_DripPool, false);
}

bool CandyApple::IsDipped() {
    // The first glaze layer speaks for them all, since dipping and undoing switch them together.
    return !m_AppleGlazedLayers.empty() && m_AppleGlazedLayers.front() && m_AppleGlazedLayers.front()->IsEnabled();
}

void CandyApple::RevealLeaf() {
    if (m_AppleLeaf) m_AppleLeaf->SetEnabled(true);
}

void CandyApple::HideLeaf() {
    if (m_AppleLeaf) m_AppleLeaf->SetEnabled(false);
}

void CandyApple::SetSprinklesCanvaActive() {
    if (m_SprinklesCanva) m_SprinklesCanva->SetActive(true);
}

}
