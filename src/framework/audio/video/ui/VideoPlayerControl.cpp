/*
 * Gives the video controls their shared fade and turns touches into events. SetEnabled starts a
 * routine that moves the opacity a little each frame and copies it to the child sprites, while
 * IsShown changes at once and decides whether new touches are taken. The button and the slider
 * each own a touch component from WhenEnabled to WhenDisabled, which calls back into them. The
 * button turns a completed press into Released; the slider turns a finger position into a value
 * from 0 to 1 and brackets a drag with DragStarted and DragEnded.
 */
#include "framework/audio/video/ui/VideoPlayerControl.h"

#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/SliderComponent.h"

#include <algorithm>

namespace Kelto::Videos {

REGISTER_TYPE(VideoPlayerControl, Component);
REGISTER_TYPE(VideoPlayerButton, VideoPlayerControl);
REGISTER_TYPE(VideoPlayerSlider, VideoPlayerControl);

namespace {

void PlayInterfaceSound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayUISFX(clip, true);
}

}

void VideoPlayerControl::Describe(Fields<VideoPlayerControl>& fields) {
    fields.Optional("fadeTime", &VideoPlayerControl::_fadeTime);
}

// The opacity starts at 0, so a fading control is invisible until it is first enabled.
void VideoPlayerControl::WhenCreated() { ApplyOpacity(); }

void VideoPlayerControl::SetEnabled(bool isEnabled) {
    // A repeated call is dropped only once its fade is over; during a fade it starts again from
    // the present opacity.
    if (_isShown == isEnabled && !_fade.IsRunning()) return;
    _isShown = isEnabled;
    // The old routine must stop first, or two fades with opposite targets would pull at the same
    // opacity.
    _fade.Stop();
    _fade = StartRoutine(Fade(isEnabled ? 1.0f : 0.0f));
}

Routine VideoPlayerControl::Fade(float target) {
    while (_opacity != target) {
        // With a fade time of 0.25 and a frame of 0.05 seconds the step is 0.2, so a whole fade
        // takes five steps. A fade reversed halfway needs only the part already covered. Clamping
        // to the target lets the loop's exact comparison end.
        const float step = _fadeTime > 0 ? Time::Delta() / _fadeTime : 1;
        _opacity = target > _opacity ? std::min(target, _opacity + step) : std::max(target, _opacity - step);
        ApplyOpacity();
        co_await NextFrame();
    }
}

void VideoPlayerControl::ApplyOpacity() {
    if (_fadeTime <= 0) return;
    // Inactive sprites are included so that one switched on later already has the right alpha.
    for (const auto& sprite : GetObject().GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE))
        sprite->SetAlpha(_opacity);
}

void VideoPlayerButton::Describe(Fields<VideoPlayerButton>& fields) {
    fields.Optional("image", &VideoPlayerButton::_image);
    fields.Optional("idleSprite", &VideoPlayerButton::_idleSprite);
    fields.Optional("pressedSprite", &VideoPlayerButton::_pressedSprite);
    fields.Optional("downSound", &VideoPlayerButton::_downSound);
    fields.Optional("fireSound", &VideoPlayerButton::_fireSound);
    fields.Optional("priority", &VideoPlayerButton::_priority);
    fields.Optional("isAlwaysTouchable", &VideoPlayerButton::_isAlwaysTouchable);
}

void VideoPlayerButton::WhenEnabled() {
    _button = std::make_unique<ButtonComponent>(*this);
    _button->RegisterTouchComponent(_priority);
}

void VideoPlayerButton::WhenDisabled() { _button.reset(); }

// A reference without an atlas is ignored and the earlier picture stays.
void VideoPlayerButton::SetIdleSprite(const Sprites::SpriteReference& sprite) {
    if (!sprite.Atlas) return;
    _idleSprite = sprite;
    ShowSprite(sprite);
}

void VideoPlayerButton::SetPressedSprite(const Sprites::SpriteReference& sprite) {
    if (sprite.Atlas) _pressedSprite = sprite;
}

void VideoPlayerButton::ShowSprite(const Sprites::SpriteReference& sprite) {
    if (_image && sprite.Atlas) _image->SwitchCollectionAndSprite(sprite.Atlas, sprite.Name);
}

bool VideoPlayerButton::OnButtonDown() {
    // Returning false declines the touch, with no picture or sound. A control counts as hidden as
    // soon as its fade out begins.
    if (!_isAlwaysTouchable && !IsShown()) return false;
    ShowSprite(_pressedSprite.Atlas ? _pressedSprite : _idleSprite);
    PlayInterfaceSound(_downSound);
    return true;
}

void VideoPlayerButton::OnButtonUp() { ShowSprite(_idleSprite); }

void VideoPlayerButton::OnButtonFire() {
    ShowSprite(_idleSprite);
    PlayInterfaceSound(_fireSound);
    // Raised last, so a listener that changes the idle sprite, as the pause button's does,
    // replaces the picture shown above.
    Released();
}

void VideoPlayerButton::OnButtonCancel() { ShowSprite(_idleSprite); }

void VideoPlayerSlider::Describe(Fields<VideoPlayerSlider>& fields) {
    fields.Optional("background", &VideoPlayerSlider::_background);
    fields.Optional("fill", &VideoPlayerSlider::_fill);
    fields.Optional("handle", &VideoPlayerSlider::_handle);
    fields.Optional("width", &VideoPlayerSlider::_width);
}

void VideoPlayerSlider::WhenEnabled() {
    Layout();
    auto touch = std::make_unique<SliderComponent>(*this);
    touch->RegisterTouchComponent(TouchPriority::Interface2);
    _touch = std::move(touch);
}

void VideoPlayerSlider::WhenDisabled() {
    _touch.reset();
    // A drag cut short still gets its DragEnded, so whoever paused something at its start can undo
    // that.
    if (std::exchange(_isDragging, false)) DragEnded();
}

// Raises ValueUpdated even when the value is unchanged.
void VideoPlayerSlider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    Layout();
    ValueUpdated(_value);
}

void VideoPlayerSlider::Layout() {
    if (_fill) {
        SceneObject& fill = _fill->GetObject();
        fill.SetLocalScale({_value, 1, 1});
    }
    if (_handle) {
        SceneObject& handle = _handle->GetObject();
        const Vector3 position = handle.GetLocalPosition();
        // The track is centred on 0: with a width of 600, the value 0.25 puts the handle at -150
        // and 1 puts it at 300.
        handle.SetLocalPosition({(_value - 0.5f) * _width, position.y, position.z});
    }
}

void VideoPlayerSlider::SetHandleSprite(const Sprites::SpriteReference& sprite) {
    if (_handle && sprite.Atlas) _handle->SwitchCollectionAndSprite(sprite.Atlas, sprite.Name);
}

void VideoPlayerSlider::SetBackgroundSprite(const Sprites::SpriteReference& sprite) {
    if (_background && sprite.Atlas) _background->SwitchCollectionAndSprite(sprite.Atlas, sprite.Name);
}

void VideoPlayerSlider::SetFillSprite(const Sprites::SpriteReference& sprite) {
    if (_fill && sprite.Atlas) _fill->SwitchCollectionAndSprite(sprite.Atlas, sprite.Name);
}

// The reverse of the handle's placing: a local x of 150 on a width of 600 gives 0.75. The result
// may lie outside 0 to 1, which SetValue clamps. Without a camera or a width the value stays as it
// is.
float VideoPlayerSlider::ValueAt(Vector2 screenPoint) const {
    if (CameraManager::IsInstanceNull() || _width <= 0) return _value;
    const Ref<Camera> camera = CameraManager::Instance()->GetGUICamera();
    if (!camera) return _value;
    const Vector3 world = camera->ScreenToWorldPoint(screenPoint);
    const Vector3 local = GetObject().InverseTransformPoint(world);
    return local.x / _width + 0.5f;
}

bool VideoPlayerSlider::OnTouchBegan(const TouchEvent& evt) {
    if (!IsShown()) return false;
    _isDragging = true;
    // Comes before the first value, because the view ignores values that arrive outside a drag.
    DragStarted();
    SetValue(ValueAt(evt.Position));
    return true;
}

void VideoPlayerSlider::OnTouchMoved(const TouchEvent& evt) {
    if (_isDragging) SetValue(ValueAt(evt.Position));
}

void VideoPlayerSlider::OnTouchEnded(const TouchEvent& evt) {
    if (!std::exchange(_isDragging, false)) return;
    // The last position is sent before DragEnded, since the view seeks to the latest value when
    // the drag ends.
    SetValue(ValueAt(evt.Position));
    DragEnded();
}

}
