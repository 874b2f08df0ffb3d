#pragma once

#include "framework/presentation/touch/BaseTouchable.h"
#include "framework/presentation/touch/components/ButtonComponent.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::UI::Components {

/// An on/off button, drawn with two sprites or two frame animations. Observers get a `ButtonComponentState`.
class UIToggleButton : public BaseTouchable, public IButton {
public:
    static void Describe(Fields<UIToggleButton>& fields);

    int UIButtonID = 0;
    /// For the tap that turns it on, and for the one that turns it off.
    std::shared_ptr<AudioClip> ButtonFireSFX;
    std::shared_ptr<AudioClip> ButtonIsDownSFX;
    int ButtonOnAnimationId = 0;
    int ButtonOffAnimationId = 1;
    std::string ButtonOnSpriteName;
    std::string ButtonOffSpriteName;
    bool SwallowsTouches = true;
    bool UseMultiTouches = true;
    bool ButtonOn = true;
    Ref<KeltoSprite> IconSprite;
    std::string ButtonOnIconSpriteName;
    std::string ButtonOffIconSpriteName;
    /// Whether it looks on while it is pressed.
    bool UseButtonPressState = true;
    bool SwitchIconOnButtonPress = false;
    Ref<KeltoSprite> Sprite;

    TouchPriority GetTouchPriority() const { return _touchPriority; }
    /// Counts only before it is initialised.
    void SetTouchPriority(TouchPriority priority) { _touchPriority = priority; }

    virtual void Initialize();
    virtual void SetButtonOn(bool isOn);
    virtual void CancelButton();
    bool OnButtonDown() override;
    void OnButtonUp() override;
    void OnButtonFire() override;
    void OnButtonCancel() override;
    void NotifyObservers(const std::any& args = {}) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    std::unique_ptr<ButtonComponent> ButtonCtrl;
    Ref<KeltoAnimatedSprite> AnimatedSprite;
    bool Initialized = false;

private:
    void ShowFace(bool isOn);
    void ShowIcon(bool isOn);
    void TakeBackPressLook();
    void Report(ButtonComponentState state);

    TouchPriority _touchPriority = TouchPriority::Lowest;
};

}
