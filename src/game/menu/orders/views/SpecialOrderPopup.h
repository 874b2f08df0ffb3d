#pragma once

#include "engine/tween/Tween.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/patterns/Observer.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "game/menu/orders/IBakingOrderHint.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::UI::Scrollers {
class ScrollItemController;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class IBakingOrdersService;
class SpecialOrder;
class SpecialOrderItem;

/// The special orders' list: every active item below it, in the order of the scene.
class SpecialOrderScrollData : public UI::Scrollers::ScrollData {
public:
    void FeedComponentList() override;
};

/// The special orders' screen: it drops in from above the view with its list and goes back up when it closes.
class SpecialOrderPopup : public View {
public:
    static constexpr float TRANSITION_DURATION = 0.6f;
    static constexpr const char* INTRO_VO_PATH = "SpecialOrders/DVQS_Orders01";

    static void Describe(Fields<SpecialOrderPopup>& fields);

    /// Starts the order's recipe.
    void OnSpecialOrderChosen(const SpecialOrder& order);
    Ref<SceneObject> GetSpecialOrdersContainer() const { return m_SpecialOrdersContainer; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void StartOpeningSequence() override;
    void OnViewOpened() override;
    void StartClosingSequence() override;

private:
    void BuildList();
    void SlideTo(float y, Callback<> onArrived);

    Ref<SceneObject> m_TouchBlockerAll;
    Ref<SceneObject> m_SpecialOrdersContainer;
    Ref<UI::Scrollers::ScrollItemController> m_ScrollItemController;
    Ref<SpecialOrderScrollData> m_ScrollData;
    Ref<UI::Scrollers::ScrollDataItem> m_Header;
    std::shared_ptr<AudioClip> m_OpenSFX;
    std::shared_ptr<AudioClip> m_CloseSFX;
    std::shared_ptr<IBakingOrdersService> m_SpecialOrdersService;
    Tween m_Slide;
};

/// Slides an order's card down from the top of the screen for a few seconds, or until the card is tapped, with the
/// requests that concern the moment pulsing on it.
class SpecialOrderHint : public Observer, public IBakingOrderHint {
public:
    static constexpr float SPECIAL_ORDER_DISPLAY_DURATION = 0.5f;
    static constexpr float MIN_DISPLAYED_DURATION = 3;

    static void Describe(Fields<SpecialOrderHint>& fields);

    void DisplayHint(const std::shared_ptr<IBakingOrder>& specialOrder, const IBakingOrder::Requests& requests,
                     RecipeManager::eBakingOrderHintLocation location, HiddenCallback onHiddenDelegate) override;
    void DestroyHint() override;
    void HideHint();
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    bool IsHintDisplayed() const { return m_IsHintDisplayed; }
    Ref<SpecialOrderItem> GetSpecialOrderItem() const { return m_SpecialOrderItem; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachFrame() override;
    virtual void StartShowAnimation();
    virtual void StartHideAnimation();
    virtual void OnHintDisplayed();
    virtual void OnHintHidden();

private:
    Ref<UIButton> m_TouchBlocker;
    Ref<SceneObject> m_DisplayedAnchor;
    Ref<SpecialOrderItem> m_SpecialOrderItem;
    bool m_IsHintDisplayed = false;
    float m_CurrentDisplayedDuration = 0;
    HiddenCallback m_OnHiddenDelegate;
    IBakingOrder::Requests m_Requests;
    Tween m_Slide;
};

}
