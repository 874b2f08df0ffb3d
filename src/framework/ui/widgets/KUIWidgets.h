#pragma once

#include "engine/tween/Ease.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "framework/ui/widgets/KUIImage.h"

namespace Kelto::UI {

// The library's own kinds of the toolkit's parts, so that screens and stylers can tell them from others.

class KUISliderHandle : public KUIImage {
public:
    static void Describe(Fields<KUISliderHandle>& fields);
};

class KUIMask : public Mask {
public:
    static void Describe(Fields<KUIMask>& fields);
};

class KUIRectMask2D : public RectMask {
public:
    static void Describe(Fields<KUIRectMask2D>& fields);
};

class KUIScrollRect : public ScrollRect {
public:
    static void Describe(Fields<KUIScrollRect>& fields);
};

class KUILayoutElement : public LayoutElement {
public:
    static void Describe(Fields<KUILayoutElement>& fields);
};

class KUIDropdown : public Dropdown {
public:
    static void Describe(Fields<KUIDropdown>& fields);

    /// The text of the chosen option; empty without one.
    std::string CurrentSelection() const;
};

/// A monochrome picture drawn in the style's tint.
class KUIGrayscaleImage : public KUIImage, public IKUIStylable {
public:
    static void Describe(Fields<KUIGrayscaleImage>& fields);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
};

/// The tint over an expandable section, in the style's background colour.
class KUIExpandableSectionOverlay : public Component, public IKUIStylable {
public:
    static void Describe(Fields<KUIExpandableSectionOverlay>& fields);

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;

private:
    std::vector<Ref<KUIImage>> _images;
    std::shared_ptr<KUIStyleResource> _style;
    Color _color = Color::White();
};

/// The toolkit's slider, which also reports each new value.
class KUISlider : public Slider {
public:
    static void Describe(Fields<KUISlider>& fields);

    Event<float> ValueUpdated;

    void SetHandleImage(const std::shared_ptr<Sprite>& sprite);
    void SetBackgroundImage(const std::shared_ptr<Sprite>& sprite);
    void SetFillImage(const std::shared_ptr<Sprite>& sprite);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnValueChanged(float value);

    Ref<Image> _background;
    Ref<Image> _handle;
    Ref<Image> _fill;
};

/// Fades a set of graphics in and out together; they take touches only while fully shown.
class GraphicFader : public Component {
public:
    static void Describe(Fields<GraphicFader>& fields);

    void FadeIn();
    void FadeOut();
    void CrossFadeAlpha(float alpha, float duration, eEase ease, Callback<> onComplete = {});
    void SetAlpha(float alpha);
    /// That of the first graphic; 0 without any.
    float GetAlpha() const;
    void SetTargetGraphicRaycastsEnabled(bool isEnabled);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void EnableRaycasts();
    void DisableRaycasts();

    std::vector<Ref<Graphic>> _targetGraphics;
    eEase _easeInType = eEase::IN_QUAD;
    eEase _easeOutType = eEase::OUT_QUAD;
    bool _isVisibleOnAwake = true;
    bool _toggleRaycastTarget = true;
    float _easeInDuration = 0.25f;
    float _easeOutDuration = 0.25f;
    float _maxAlpha = 1;
    float _minAlpha = 0;
};

/// The edition of the build: another maker's edition shows its own branding.
struct KUIBuildInfo {
    static constexpr bool IsKeltoGames = false;
};

/// Shows the edition's branding picture, in the editions that have one.
class KeltoGamesImage : public Component {
public:
    static void Describe(Fields<KeltoGamesImage>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<KUIImage> _image;
    std::shared_ptr<Texture> _texture;
};

}
