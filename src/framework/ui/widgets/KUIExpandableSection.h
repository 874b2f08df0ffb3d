#pragma once

#include "engine/tween/Ease.h"
#include "framework/ui/widgets/KUIWidgets.h"

namespace Kelto::UI {

class CanvasElementEvents;
class IKUIButton;
class KUIToggleButton;

/// A layout element that opens and closes by animating its preferred size.
class KUIExpandableLayoutElement : public KUILayoutElement {
public:
    static void Describe(Fields<KUIExpandableLayoutElement>& fields);

    Event<> Closed;
    Event<> OpenStarted;
    Event<> Opened;

    void Open();
    void Close();
    bool IsOpen() const;
    bool IsClosed() const;
    void UpdateConstraints();
    void UpdateInterpolation(float t);
    void SetToggleObjectsActive(bool isActive);
    /// Lays `root` out now, then the largest preferred width and height among the rectangles.
    static Vector2 GetMaxPreferredSize(const std::vector<Ref<RectTransform>>& rects, RectTransform& root);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void AfterFrame() override;

private:
    void OnLayoutCompleted() { _wasLayoutRebuilt = true; }
    void OnOpened() { Opened(); }
    void CompleteClose();

    bool _matchContentWidth = false;
    bool _matchContentHeight = false;
    eEase _closeEaseType = eEase::IN_QUAD;
    float _closeDuration = 0.25f;
    float _closedHeight = 0;
    float _closedWidth = 300;
    eEase _openEaseType = eEase::OUT_QUAD;
    float _openDuration = 0.25f;
    float _openedWidth = 300;
    float _openedHeight = 300;
    std::vector<Ref<SceneObject>> _toggleObjects;
    Ref<CanvasElementEvents> _canvasElementEvents;
    bool _wasLayoutRebuilt = false;
};

/// Shows one sprite of a list at a time, stepping through them in a ring.
class SpriteSwapper : public Component {
public:
    static void Describe(Fields<SpriteSwapper>& fields);

    void Next();
    void Previous();
    void UpdateImage();
    static void UpdateImage(const Ref<Image>& image, const std::vector<std::shared_ptr<Sprite>>& sprites, int index);
    static int Modulo(int x, int n) { return ((x % n) + n) % n; }
    int GetIndex() const { return _index; }

private:
    Ref<Image> _image;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    int _index = 0;
};

/// A header toggle that opens and closes its body, with an indicator that turns with it.
class KUIExpandableSection : public Component {
public:
    static void Describe(Fields<KUIExpandableSection>& fields);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void OnToggleChanged(bool isOn);

    Ref<KUIExpandableLayoutElement> _expandable;
    Ref<KUIToggleButton> _toggle;
    Ref<SpriteSwapper> _stateIndicator;
};

/// Scrolls its scroll view so that a button chosen with the keys or a remote comes into sight.
class KUIAutoScroller : public Component {
public:
    static void Describe(Fields<KUIAutoScroller>& fields);

    /// Whether the rectangle lies on the screen, allowing `padding` pixels inside each edge (or outside, when
    /// negative).
    static bool IsRectOnScreen(const Ref<UiCanvas>& canvas, const Ref<RectTransform>& rectTransform, float padding);
    void ScrollToPosition(const Ref<RectTransform>& target);
    float GetVerticalNormalizedPosition(const Ref<RectTransform>& target) const;
    void OnButtonSelected(IKUIButton& button);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    void OnScrollUpdated(float ratio);

    eEase _easeType = eEase::OUT_QUAD;
    float _animationDuration = 0.5f;
    float _edgePadding = 100;
    std::vector<Ref<IKUIButton>> _buttons;
    Ref<KUIScrollRect> _scroller;
    Ref<RectTransform> _scrollerRect;
};

}
