#pragma once

#include "game/presentation/controls/Controls.h"
#include "game/props/trays/TabButtonGroup.h"

namespace Engine {
class Material;
class Collider;
class Renderer;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// The look of one of the game's tabs: a coloured background that stands forward while selected.
class DoughvaleTabButton : public SelectableButton {
public:
    static constexpr const char* TAB_SELECTED_BACKGROUND = "TabSelected_greyscale";
    static constexpr const char* TAB_UNSELECTED_BACKGROUND = "TabUnselected_greyscale";

    static void Describe(Fields<DoughvaleTabButton>& fields);

    Vector3 SELECTED_OFFSET{0, 0, -5};
    Vector3 UNSELECTED_OFFSET{-5, 0, 5};

    Color GetRampColor() const { return m_RampColor; }
    Ref<Collider> GetCollider() const { return m_Collider; }

    void OnSelected() override;
    void OnDeselected() override;

protected:
    void WhenCreated() override;
    /// The strip gives the tabs their look.
    void WhenStarted() override {}

private:
    void ShowAs(const char* sprite, const std::shared_ptr<Material>& material, Vector3 offset);

    Ref<Sprites::KeltoSprite> m_BackgroundSprite;
    Color m_RampColor = Color::White();
    std::shared_ptr<Material> m_SelectedMaterial;
    std::shared_ptr<Material> m_UnSelectedMaterial;
    Ref<Collider> m_Collider;
    Vector3 m_InitialPosition{0};
};

/// The game's tab strip: the selected tab's look and colour go to the side bar, and the strip bounces when its panel
/// has moved.
class DoughvaleTabButtonGroup : public TabButtonGroup {
public:
    static void Describe(Fields<DoughvaleTabButtonGroup>& fields);

    const std::map<int, Ref<DoughvaleTabButton>>& GetButtonById() const { return m_ButtonByButtonId; }

    void SetActiveButton(int buttonId) override;
    void OnButtonActivated(int buttonId) override;
    void BringCategoryToFront(int buttonId) override { m_SelectedButtonId = buttonId; }
    void Bounce(bool isHidden);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    std::map<int, Ref<DoughvaleTabButton>> m_ButtonByButtonId;
    Ref<Sprites::KeltoSprite> m_SidebarSprite;
};

/// Keeps the clipping height of content pictures at a marker, as the content rises and falls.
class AdjustContentClipping : public Component {
public:
    static void Describe(Fields<AdjustContentClipping>& fields);

protected:
    void EachFrame() override;

private:
    std::vector<Ref<Renderer>> m_UpdatableRenderers;
    Ref<SceneObject> m_MixtureTop;
};

}
