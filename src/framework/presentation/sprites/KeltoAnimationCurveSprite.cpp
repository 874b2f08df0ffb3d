/*
 * Carries numbers written by animation over to the sprite. AfterFrame passes on each number whose
 * flag is set, while the setters act at once and also store the number.
 */
#include "framework/presentation/sprites/KeltoAnimationCurveSprite.h"

#include "engine/reflection/Fields.h"

namespace Kelto::Sprites {

REGISTER_TYPE(KeltoAnimationCurveSprite, KeltoSprite);

void KeltoAnimationCurveSprite::Describe(Fields<KeltoAnimationCurveSprite>& fields) {
    fields.Optional("enabledThreshold", &KeltoAnimationCurveSprite::EnabledThreshold);
    fields.Optional("isAnimatingSpriteId", &KeltoAnimationCurveSprite::_isAnimatingSpriteId);
    fields.Optional("animationSpriteId", &KeltoAnimationCurveSprite::_animationSpriteId);
    fields.Optional("isAnimatingAlpha", &KeltoAnimationCurveSprite::_isAnimatingAlpha);
    fields.Optional("isAnimatingRenderer", &KeltoAnimationCurveSprite::_isAnimatingRenderer);
    fields.Optional("isRendererEnabled", &KeltoAnimationCurveSprite::_isRendererEnabled);
}

void KeltoAnimationCurveSprite::SetAnimationSpriteId(float id) {
    _animationSpriteId = id;
    SetSpriteId(Math::RoundToInt(std::trunc(id)));
}

float KeltoAnimationCurveSprite::IsRendererEnabled() { return GetMeshRenderer()->IsEnabled() ? 1 : 0; }

void KeltoAnimationCurveSprite::SetRendererEnabled(float value) {
    _isRendererEnabled = value;
    // The threshold itself counts as enabled: with 0.5, a value of 0.5 shows the sprite and 0.49
    // hides it.
    GetMeshRenderer()->SetEnabled(value >= EnabledThreshold);
}

void KeltoAnimationCurveSprite::AfterFrame() {
    // Rounds to the nearest id, so 2.7 gives sprite 3 here but 2 through SetAnimationSpriteId.
    if (_isAnimatingSpriteId) SetSpriteId(Math::RoundToInt(_animationSpriteId));
    // PrevAlpha starts as NAN, which equals nothing, so the first alpha is applied.
    if (_isAnimatingAlpha && _alpha != PrevAlpha) {
        PrevAlpha = _alpha;
        SetAlpha(_alpha);
    }
    if (_isAnimatingRenderer) SetRendererEnabled(_isRendererEnabled);
}

}
