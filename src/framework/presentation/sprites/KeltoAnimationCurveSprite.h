#pragma once

#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Sprites {

/// A sprite whose id, alpha and visibility follow numbers that animation clips write, applied after each frame.
class KeltoAnimationCurveSprite : public KeltoSprite {
public:
    static void Describe(Fields<KeltoAnimationCurveSprite>& fields);

    float EnabledThreshold = 0.5f;

    bool IsAnimatingSpriteId() const { return _isAnimatingSpriteId; }
    void SetAnimatingSpriteId(bool isAnimating) { _isAnimatingSpriteId = isAnimating; }
    bool IsAnimatingAlpha() const { return _isAnimatingAlpha; }
    void SetAnimatingAlpha(bool isAnimating) { _isAnimatingAlpha = isAnimating; }
    bool IsAnimatingRenderer() const { return _isAnimatingRenderer; }
    void SetAnimatingRenderer(bool isAnimating) { _isAnimatingRenderer = isAnimating; }

    float GetAnimationSpriteId() const { return _animationSpriteId; }
    /// Truncates, whereas a clip's value is rounded.
    void SetAnimationSpriteId(float id);
    /// 1 or 0.
    float IsRendererEnabled();
    void SetRendererEnabled(float value);

    /// The three animated numbers wait for the end of the frame; only the colour shows at once.
    void WhenAnimated() override { UpdateColors(); }

protected:
    void AfterFrame() override;

private:
    bool _isAnimatingSpriteId = false;
    float _animationSpriteId = 0;
    bool _isAnimatingAlpha = false;
    bool _isAnimatingRenderer = false;
    float _isRendererEnabled = 1;
    float PrevAlpha = NAN;
};

}
