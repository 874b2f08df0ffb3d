#pragma once

#include "framework/presentation/touch/BaseTouchable.h"
#include "framework/presentation/touch/components/ButtonComponent.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {

/// A button in the world, touched through its object's collider. Observers get a `ButtonComponentState` at every
/// transition. Ready-made ones are under "Prefabs/Buttons/".
class UIButton : public BaseTouchable, public IButton {
public:
    using UIButtonResponse = Event<>;

    static void Describe(Fields<UIButton>& fields);

    /// Also raised at every move of a finger over the button.
    UIButtonResponse ButtonDownResponse;
    UIButtonResponse ButtonUpResponse;
    UIButtonResponse ButtonFiredResponse;
    UIButtonResponse ButtonCancelResponse;

    /// The face; the first sprite among the children when not set.
    Ref<KeltoSprite> Sprite;
    Ref<KeltoSprite> IconSprite;
    Ref<SceneObject> IconObject;
    /// Whether it takes presses. The component's own flag is `Component::IsEnabled()`.
    bool IsEnabled = true;
    int UIButtonID = 0;
    std::shared_ptr<AudioClip> ButtonFireSFX;
    std::shared_ptr<AudioClip> ButtonDownSFX;
    bool IsPlaySFXOneShot = true;
    bool TelemetryEnabled = false;
    bool MuteSFX = false;
    std::string ButtonUpSpriteName;
    std::string ButtonDownSpriteName;
    std::string ButtonDisableSpriteName;
    std::string IconEnableSpriteName;
    std::string IconDisableSpriteName;
    bool SwallowsTouches = true;
    bool UseMultiTouches = true;
    bool CancelPreviousTouches = false;
    std::string ActionKey;
    Vector3 IconObjectDownOffset{0};

    bool OnButtonDown() override;
    void OnButtonUp() override;
    void OnButtonFire() override;
    void OnButtonCancel() override;
    /// Lets go of every finger, so that lifting it fires nothing.
    void CancelButton();
    void NotifyObservers(const std::any& args = {}) override;

    /// Idle except during a transition's callbacks and notification.
    ButtonComponentState GetButtonComponentState() const;
    TouchPriority GetTouchPriority() const { return _touchPriority; }
    void SetTouchPriority(TouchPriority priority);
    /// Empty until the button is created.
    Ref<TouchHandler> GetTouchHandler() const;
    /// In pixels of finger travel; 0 is never.
    float GetCancelThreshold() const { return _cancelThreshold; }
    void SetCancelThreshold(float threshold);
    void SetSwallowsTouches(bool swallowsTouches);

    virtual void SwitchSprite(const std::string& name);
    virtual void SwitchIconSprite(const std::string& name);
    /// Sets `IsEnabled` and shows the matching sprites.
    virtual void SetEnabled(bool isEnabled);
    virtual void RefreshVisualStartState();

    // For observers: whether a notification is this button's, and of that state.
    bool IsDown(Ref<ISubject> subject, const std::any& args) const;
    bool IsUp(Ref<ISubject> subject, const std::any& args) const;
    bool IsCanceled(Ref<ISubject> subject, const std::any& args) const;
    bool IsFired(Ref<ISubject> subject, const std::any& args) const;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    std::unique_ptr<ButtonComponent> ButtonCtrl;
    Vector3 IconObjectInitialPosition{0};

private:
    bool IsNotice(Ref<ISubject> subject, const std::any& args, ButtonComponentState state) const;
    void SetState(ButtonComponentState state);
    void ShowEnabledState();
    void PlaySound(const std::shared_ptr<AudioClip>& clip) const;
    void PlaceIcon(Vector3 offset) const;
    void LogTap() const;

    TouchPriority _touchPriority = TouchPriority::Lowest;
    float _cancelThreshold = 0;
};

}
