#pragma once

#include "framework/foundation/services/SingletonComponent.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::UI::Components {
class LocalizedText;
class UIButton;
}

namespace Kelto::Baking {

/// The small panel at the top of the recipe screens with the home button. It slides down onto the screen on the steps
/// that show it and back up on the others, and takes touches only while it rests on screen.
class BakingPausePanelController : public SingletonComponent<BakingPausePanelController> {
public:
    static constexpr const char* PANEL_FOLDER = "Prefabs/GameScene/";
    static constexpr const char* PANEL_CONTAINER = "PausePanelContainer";
    static constexpr float SLIDE_DURATION = 0.3f;
    static inline const Vector3 SLIDE_OFFSET{0, 200, 0};

    /// Follows the recipe's requests to show or hide the panel, and its end.
    static void ConnectRecipeHooks();

    Event<> OnPausePanelShown;

    void Show();
    void Hide();
    void HideImmediately();
    /// Away from its resting place; false without a panel.
    bool IsHidden() const;
    void UnloadPausePanel();
    void SetCollider(bool status);
    /// Every text of the panel in the current language.
    void UpdateLocalizedText();
    virtual void LoadPanelContainer();
    Ref<SceneObject> GetPausePanelContainer() const { return m_PausePanelContainer; }

protected:
    void EachFrame() override;

private:
    static void OnPausePanelRequested(bool isShown);
    static void OnRecipeEnded();
    static void OnGameManagersUnloading();
    void SlideTo(Vector3 target);

    Vector3 m_DefaultPosition{0};
    Ref<BoxCollider> m_PauseButtonCollider;
    Ref<SceneObject> m_PausePanelContainer;
    std::vector<Ref<LocalizedText>> m_LocalizedText;
    Vector3 m_SlideFrom{0};
    Vector3 m_SlideTo{0};
    float m_SlideTime = -1;
};

/// The home button inside the panel: it leaves the recipe for the main menu, and so does the device's back key.
class DoughvalePausePanelController : public Component {
public:
    static constexpr const char* GO_TO_MAIN_MENU_KEY = "GO_TO_MAIN_MENU";

    static void Describe(Fields<DoughvalePausePanelController>& fields);

    Ref<UIButton> GetHomeButton() const { return m_HomeButton; }
    /// Uncovers the screen and goes to the menu, without the step's own way out.
    void GoToMainMenu();
    /// Takes the back key again after a hint that had it.
    void CloseBigHint();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    /// The back key counts only while the home button could be pressed.
    void OnBackKey();
    void TakeBackKey();

    Ref<UIButton> m_HomeButton;
};

}
