#pragma once

#include "framework/foundation/patterns/Observer.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::UI::Components {

/// Slides between its displayed position and a hidden one.
class UIPanel : public Observer {
public:
    /// Takes whether the panel is hidden.
    using PanelAnimationCompleteDelegate = Callback<void(bool)>;
    enum class eSpace { WORLD, LOCAL };

    static void Describe(Fields<UIPanel>& fields);
    /// `isAnchored` picks the anchored position of an object that is a screen-space rectangle.
    static Vector3 GetPosition(Ref<SceneObject> gameObject, bool isAnchored, eSpace space);
    static void SetPosition(Ref<SceneObject> gameObject, bool isAnchored, eSpace space, Vector3 position);

    /// One slot. Also called when a slide is cut short by the next one, but not for a jump.
    PanelAnimationCompleteDelegate PanelAnimationComplete;

    Vector3 HiddenPositionDiff{0};
    float AnimationDuration = 0.3f;
    bool IsLocal = true;
    bool ShouldHideOnStart = false;
    std::shared_ptr<AudioClip> SfxShow;
    std::shared_ptr<AudioClip> SfxHide;
    /// The scene has it laid out in its hidden position.
    bool IsHiddenAtStart = false;
    Vector3 DisplayedPosition{0};

    /// The state that it is in, or is sliding to.
    bool IsHidden() const { return _isHidden; }
    void SetIsHidden(bool isHidden) { _isHidden = isHidden; }
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Vector3 GetEulerAngles() const;

    virtual void Initialize();
    virtual void Show(bool playSFX = true, bool canPause = true, bool useUnscaledTime = false);
    virtual void Hide(bool playSFX = true, bool canPause = true, bool useUnscaledTime = false);
    virtual void Hide(float duration, bool playSFX = true, bool canPause = true, bool useUnscaledTime = false);
    virtual void HideImmediate(bool stopAnimation = true);
    void Toggle(bool display);

protected:
    void WhenStarted() override;
    virtual void InterpolationCompleteDelegate(Ref<SceneObject> animatedObject);
    void Animate(Vector3 target, float duration, bool canPause, bool useUnscaledTime);

    Ref<InterpolationAnimation> CurrentAnimation;
    bool IsInitialized = false;

private:
    void StopSlide();

    bool _isAnchored = false;
    InterpolationEaseInOutType _easeType = InterpolationEaseInOutType::Quad;
    bool _isHidden = false;
};

}
