#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// A button with a selected state; subclasses show it.
class SelectableButton : public Component {
public:
    static void Describe(Fields<SelectableButton>& fields);

    bool IsSelected() const { return m_IsSelected; }
    void SetSelected(bool isSelected);
    /// Shows the current state again.
    void UpdateState();

protected:
    void WhenStarted() override { UpdateState(); }
    virtual void OnSelected() {}
    virtual void OnDeselected() {}

private:
    bool m_IsSelected = false;
};

/// A touch button of the game scenes that tints its sprite for its up, down and disabled states.
class UIButtonColor : public UI::Components::UIButton {
public:
    static void Describe(Fields<UIButtonColor>& fields);

    void SetEnabled(bool isEnabled) override;
    bool OnButtonDown() override;
    void OnButtonUp() override;
    void OnButtonFire() override;
    void OnButtonCancel() override;

private:
    void Tint(Color color);

    Color m_UpColor{1, 1, 1, 1};
    Color m_DownColor{1, 1, 1, 1};
    Color m_DisabledColor{1, 1, 1, 0.6f};
};

/// A meter that is told how full it is.
class Meter : public Component {
public:
    virtual void UpdateRatio(float /*ratio*/) {}
};

/// Fills a sprite from a bottom point to a top point through its shader's clipping height.
class VerticalMeter : public Meter {
public:
    static void Describe(Fields<VerticalMeter>& fields);

    /// Not clamped: past 1 it reaches above the top.
    void UpdateRatio(float ratio) override;

protected:
    void WhenStarted() override;

    Ref<KeltoSprite> m_MeterSprite;
    Ref<SceneObject> m_Top;
    Ref<SceneObject> m_Bottom;
};

}
