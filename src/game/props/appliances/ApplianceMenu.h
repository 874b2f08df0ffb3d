#pragma once

#include "framework/flow/views/View.h"

namespace Kelto {
class TouchBlocker;
struct TouchEvent;
}

namespace Kelto::Baking {

class ApplianceButton;
class DoughvaleTapHint;

/// The screen on which the child picks one of a step's appliances: a centred row of buttons, one per appliance. A
/// press closes it, handing back the chosen appliance's name.
class ApplianceMenu : public Flow::View {
public:
    enum class eScreenRatio { iPhone_16_9, iPhone_3_2, iPad_4_3 };

    static constexpr const char* APPLIANCE_LIST_KEY = "ApplianceList";
    static constexpr const char* SELECTED_APPLIANCE_KEY = "SelectedAppliance";
    static constexpr const char* ENHANCED_SUFFIX = "Enhanced";
    static constexpr const char* EXIT_KEY = "CLOSE";

    static void Describe(Fields<ApplianceMenu>& fields);

    Vector3 GetOffSet() const { return m_OffSet; }
    void SetOffSet(Vector3 offset) { m_OffSet = offset; }
    /// From the screen's shape now.
    static eScreenRatio GetScreenRatio();
    const std::vector<Ref<ApplianceButton>>& GetButtons() const { return m_Buttons; }

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    virtual void OnValidApplianceButtonClicked(Ref<ApplianceButton> button);
    virtual void InitApplianceMenu(const std::vector<std::string>& appliances);
    virtual void LoadApplianceButtons(const std::vector<std::string>& appliances);
    virtual void OnApplianceButtonLoaded(Ref<ApplianceButton> button, int index, int count);

protected:
    Vector3 m_OffSet{0};
    float m_OffsetBetweenIcons = 200;
    std::string m_ButtonTemplateName = "ApplianceButton";
    float m_ButtonScale = 1;
    Vector3 m_ApplianceButtonOffset{0};
    /// Where a row of three or more stands instead: it spans the screen up to the instructor's corner, so it keeps
    /// below her, over the middle of what the step shows.
    Vector3 m_WideRowOffset{0};
    float m_PhoneButtonScale = 2;
    float m_PhoneButtonOffset = 400;
    bool m_UpdateOffsetOnPhone = false;

private:
    bool UsesPhoneLayout() const;

    std::vector<Ref<ApplianceButton>> m_Buttons;
};

ENUM_NAMES(ApplianceMenu::eScreenRatio, iPhone_16_9, iPhone_3_2, iPad_4_3)

/// The game's appliance menu: it also blocks the touches behind it, and answers a tap on them.
class DoughvaleApplianceMenu : public ApplianceMenu {
public:
    /// How high the choices hop when the child taps beside them, and for how long.
    static constexpr float HOP_HEIGHT = 18;
    static constexpr float HOP_SECONDS = 0.35f;
    /// The press sound of the choices themselves.
    static constexpr const char* PRESS_SFX = "Audio/SFX/ButtonDown";

    static void Describe(Fields<DoughvaleApplianceMenu>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewClosed() override;
    void OnValidApplianceButtonClicked(Ref<ApplianceButton> button) override;

protected:
    void WhenDestroyed() override;

private:
    /// A hand taps the first choice, after the wait of every other hint, until the child chooses.
    void StartTapHint();
    /// The instructor stays in sight over the menu, and her speaker says the step's instructions again.
    static void LiftSpeaker(bool isLifted);
    /// A finger on the dimmed kitchen around the choices is heard, and they hop to show where to tap.
    void OnFingerLanding(const TouchEvent& evt);
    void ListenToFingers(bool isListening);

    Ref<TouchBlocker> m_TouchBlocker;
    Ref<DoughvaleTapHint> m_TapHint;
    std::vector<std::pair<Ref<SceneObject>, Vector3>> m_RestPositions;
};

}
