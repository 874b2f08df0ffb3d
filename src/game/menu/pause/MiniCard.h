#pragma once

#include "engine/tween/Tween.h"
#include "game/menu/orders/IBakingOrderHint.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {
class UIButton;
class UIPanel;
}

namespace Kelto::Baking {

class DoughvaleOrder;
class DoughvaleOrdersService;
class DoughvalePausePanelController;
class IBakingOrderRequest;

/// One request on the mini card: its icon and a check mark that fills in when it is met.
class MiniCardItem : public Component {
public:
    static constexpr const char* CHECKMARK_EMPTY = "Checkmark_Empty";
    static constexpr const char* CHECKMARK_COMPLETED = "Checkmark_Completed";
    static constexpr const char* CHECKMARK_COMPLETED_SFX = "DVQS2_IG_SpecialCheck";

    static void Describe(Fields<MiniCardItem>& fields);

    Ref<KeltoSprite> GetItem() const { return m_Item; }
    /// The sound plays only when the mark fills in; the sparks each time.
    void SetCheckmark(bool state);

private:
    Ref<KeltoSprite> m_Item;
    Ref<KeltoSprite> m_Checkmark;
    Ref<ParticleSystem> m_SparksParticle;
};

/// The small order card beside the home button while the child bakes a customer's order: the customer's portrait and
/// what the order asks for, each with its check mark. Hidden for the whole recipe when no order is open.
class MiniCardController : public Component {
public:
    static constexpr float TARGET_ICON_HEIGHT = 100;
    static constexpr float TARGET_ICON_WIDTH = 100;
    static constexpr float MAX_SCALE = 1.25f;
    static constexpr float BOUNCE_TIME = 0.35f;
    static constexpr float DELAY_TIME = 1.0f;
    static constexpr const char* ORDER_CARD_APPEAR_SFX = "DVQS2_IG_OrderCardDown";
    static constexpr const char* ORDER_CARD_DISAPPEAR_SFX = "DVQS2_IG_OrderCardUp";
    static inline const Vector3 PORTRAIT_POSITION{6, 0, -1};

    static void Describe(Fields<MiniCardController>& fields);

    bool IsHidden() const;
    void DisplayReminder();
    void DisplayCard();
    void HideCard();
    void UpdateRequirements();
    void UpdateCheckmarks();
    void OnAnimationComplete(bool isHidden);
    /// The customer's portrait tapped: the card with what the customer wants comes down, or goes back up.
    void OnPortraitTapped();

    const std::shared_ptr<DoughvaleOrder>& GetOrder() const { return m_Order; }
    Ref<SceneObject> GetPortrait() const { return m_Portrait; }
    Ref<Sprites::KeltoSprite> GetOrderedDessert() const { return m_OrderedDessert; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    /// The slots whose request counts under the step's category, pulsed from `delay` on.
    void PulseMatchingSlots(float delay, bool updateCheckmarks);

    Ref<UIPanel> m_DisplayPanel;
    Ref<UIPanel> m_MiniCardPanel;
    Ref<UI::Components::UIButton> m_PortraitButton;
    Ref<Sprites::KeltoSprite> m_OrderedDessert;
    Ref<SceneObject> m_PortraitAnchor;
    std::vector<Ref<MiniCardItem>> m_Requirements;
    std::shared_ptr<DoughvaleOrdersService> m_OrdersService;
    std::shared_ptr<DoughvaleOrder> m_Order;
    IBakingOrder::Requests m_Requests;
    Tween m_Sequence;
    std::string m_StepType;
    Ref<SceneObject> m_Portrait;
};

/// The game's order hint for the recipe engine: it shows nothing of its own, and only finds the home button's
/// controller in the pause panel.
class MiniCardOrderHint : public Component, public IBakingOrderHint {
public:
    void DisplayHint(const std::shared_ptr<IBakingOrder>& specialOrder, const IBakingOrder::Requests& requests,
                     RecipeManager::eBakingOrderHintLocation location, HiddenCallback onHiddenDelegate) override;
    void DestroyHint() override;

    Ref<DoughvalePausePanelController> GetPausePanelController() const { return m_PausePanelController; }

private:
    Ref<DoughvalePausePanelController> m_PausePanelController;
};

}
