#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/presentation/sprites/SpriteReference.h"
#include "framework/presentation/touch/components/BaseTouchComponent.h"
#include "framework/presentation/touch/components/ButtonComponent.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Videos {

/// One of the controls over a video. It fades its drawings in and out, and takes no touch while it is hidden.
class VideoPlayerControl : public Component {
public:
    static void Describe(Fields<VideoPlayerControl>& fields);

    void SetEnabled(bool isEnabled);
    /// Whether it is shown, or on its way in.
    bool IsShown() const { return _isShown; }
    /// From 0 to 1.
    float GetOpacity() const { return _opacity; }

protected:
    void WhenCreated() override;

private:
    Routine Fade(float target);
    void ApplyOpacity();

    /// Seconds for a whole fade; 0 leaves the drawings as they are, for an invisible control.
    float _fadeTime = 0.25f;
    float _opacity = 0;
    bool _isShown = false;
    RoutineHandle _fade;
};

/// A button that swaps between its idle and pressed pictures, answers with its sounds when it goes down and when it
/// fires, and reports when it is released over itself.
class VideoPlayerButton : public VideoPlayerControl, public IButton {
public:
    static void Describe(Fields<VideoPlayerButton>& fields);

    Event<> Released;

    void SetIdleSprite(const Sprites::SpriteReference& sprite);
    void SetPressedSprite(const Sprites::SpriteReference& sprite);
    /// The full-screen button is never faded, so it takes touches whenever it is active.
    void SetAlwaysTouchable(bool isAlwaysTouchable) { _isAlwaysTouchable = isAlwaysTouchable; }

    bool OnButtonDown() override;
    void OnButtonUp() override;
    void OnButtonFire() override;
    void OnButtonCancel() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void ShowSprite(const Sprites::SpriteReference& sprite);

    Ref<Sprites::KeltoSprite> _image;
    Sprites::SpriteReference _idleSprite;
    Sprites::SpriteReference _pressedSprite;
    std::shared_ptr<AudioClip> _downSound;
    std::shared_ptr<AudioClip> _fireSound;
    TouchPriority _priority = TouchPriority::Interface2;
    bool _isAlwaysTouchable = false;
    std::unique_ptr<ButtonComponent> _button;
};

/// A seek bar from 0 to 1: a background, a fill that grows from the left and a handle, dragged with one finger.
class VideoPlayerSlider : public VideoPlayerControl, public ITouchable {
public:
    static constexpr const char* DebugTag = "Videos";

    static void Describe(Fields<VideoPlayerSlider>& fields);

    Event<> DragStarted;
    Event<> DragEnded;
    /// Also for values set from code.
    Event<float> ValueUpdated;

    float GetValue() const { return _value; }
    void SetValue(float value);
    bool IsDragging() const { return _isDragging; }
    void SetHandleSprite(const Sprites::SpriteReference& sprite);
    void SetBackgroundSprite(const Sprites::SpriteReference& sprite);
    void SetFillSprite(const Sprites::SpriteReference& sprite);

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Layout();
    float ValueAt(Vector2 screenPoint) const;

    Ref<Sprites::KeltoSprite> _background;
    Ref<Sprites::KeltoSprite> _fill;
    Ref<Sprites::KeltoSprite> _handle;
    /// The length of the track, in the units of this object.
    float _width = 600;
    float _value = 0;
    bool _isDragging = false;
    std::unique_ptr<BaseTouchComponent> _touch;
};

}
