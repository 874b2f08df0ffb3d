#pragma once

#include "framework/flow/views/View.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {
class ObjectRotator;
class TextOutline;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Doughvale::Progression {
class ProgressionService;
}

namespace Doughvale::MainMenu {

class MainMenuDessert;
class MainMenuDessertSequencePayoff;
class MainMenuScroller;

/// The one showing of the new desserts, on the first arrival at the menu of an installation.
class DessertPopupManager {
public:
    static constexpr const char* GO_TO_NEW_DESSERTS_POPUP_KEY = "GO_TO_NEW_DESSERTS_POPUP";
    static constexpr const char* NEW_DESSERTS_POPUP_SHOWN_SAVE_KEY = "NEW_DESSERTS_POPUP_SHOWN";

    static bool HasShownpopup();
    /// Whether the menu was reached from start-up.
    static bool CanGenerateEventOrder();
    /// Spends the one chance of the installation, and opens the popup when the menu was reached from start-up.
    static bool CanShowNewDesserts();

private:
    static inline bool m_HasShownpopup = false;
};

/// The card that announces the new desserts; its button sends the child back to the menu to see them.
class NewDessertPopupView : public View {
public:
    static constexpr const char* NEW_DESSERT_POPUP_CLOSE_SFX = "DVQS2_NewDessert_PopUpClose";
    static constexpr const char* CLOSE_ACTION = "CLOSE_TO_MAIN_MENU";

    static void Describe(Fields<NewDessertPopupView>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void RevealNewDessert();

protected:
    void WhenDestroyed() override;

private:
    Ref<UIButton> m_UIButton;
    Ref<Kelto::Baking::TextOutline> m_Title;
    Ref<Kelto::Baking::TextOutline> m_Text_01;
    Ref<Kelto::Baking::TextOutline> m_Text_02;
};

/// On the menu after the popup: the new desserts pop up one by one in a beam of light, fly to their stations, and the
/// first of them is revealed.
class DessertPopupRevealSequence : public Component {
public:
    static constexpr float SCALE_DURATION = 0.25f;
    static constexpr float MOVE_DESSERT_DURATION = 0.75f;
    static constexpr float MOVE_DESSERT_DELAY = 1.5f;
    static constexpr const char* NEW_DESSERT_SHOW_SFX_PREFIX = "DVQS2_NewDessert_ShowNew_";
    static constexpr const char* NEW_DESSERT_MOVE_SFX = "DVQS2_NewDessert_SlideOff";
    static constexpr const char* NEW_DESSERT_JINGLE = "DVQS2_NewDessert_Jingle";

    static void Describe(Fields<DessertPopupRevealSequence>& fields);

    void PopupSetup();
    void ShowDesserts();
    void ScaleDessert(Ref<SceneObject> dessertAnchor, int index);
    void MoveDesserts();
    void RevealPayoff();
    void HideWhiteOverlay();
    void EndSequence();
    static void PlayDessertSFX(int index);
    static void PlayMoveDessertSFX();
    bool IsRunning() const { return m_IsRunning; }

private:
    Vector3 SCALE_DOWN_DESSERT{0.6f, 0.6f, 1};

    Ref<MainMenuScroller> m_Scroller;
    std::vector<Ref<MainMenuDessert>> m_MainMenuDesserts;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Kelto::Baking::ObjectRotator> m_RewardGodRays;
    Ref<Renderer> m_WhiteOverlay;
    /// How far the flash whitens the menu: below 1 the desserts and the counter show through it.
    float m_FlashAlpha = 1;
    std::vector<Ref<SceneObject>> m_DessertsRevealAnchors;
    Ref<MainMenuDessertSequencePayoff> m_MainMenuDessertSequencePayoff;
    Ref<MainMenuDessert> m_MainMenuDessertToReveal;
    Ref<MainMenuDessert> m_MainMenuDessertToUpdateTag;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
    bool m_IsRunning = false;
};

}
