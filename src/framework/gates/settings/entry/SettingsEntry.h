#pragma once

#include "framework/gates/agegates/AgeGateChallengeType.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/widgets/KUIButton.h"

namespace Engine {
class RectTransform;
class VerticalLayoutGroup;
}

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::UI {
class KUIText;
}

namespace Kelto::Settings::UI {

/// Where the settings library learns of things above it.
struct SettingsHooks {
    /// Whether an advertisement is on its way; the entry buttons wait for it. The advertisement library sets it.
    static inline Callback<bool()> IsAttemptingToShowAd;

    static bool IsShowingAd() { return IsAttemptingToShowAd && IsAttemptingToShowAd(); }
};

/// Opens the settings area from a screen-space interface, behind a parental gate when the settings ask for one.
class KUISettingsButton : public Kelto::UI::KUIButton {
public:
    static constexpr const char* ActionKey = "GO_TO_SETTINGS";

    static void Describe(Fields<KUISettingsButton>& fields);

    /// Also a release that the button itself does not count as a tap.
    void OnPointerUp(PointerEventData& event) override;
    void ButtonPressed();

private:
    static void OnAgeGateClosed(AgeGates::AgeGateChallengeResult result);

    AgeGates::AgeGateChallengeType _ageGateChallengeType = AgeGates::AgeGateChallengeType::Default;
    bool _showLeavingAgeGate = true;
};

/// The same for the world-space menus of the game's scenes; its flow action is the button's own.
class InfoMenuButton : public Kelto::UI::Components::UIButton {
public:
    static void Describe(Fields<InfoMenuButton>& fields);

    void OnButtonFire() override;

private:
    AgeGates::AgeGateChallengeType _ageGateChallengeType = AgeGates::AgeGateChallengeType::Default;
    bool _showLeavingAgeGate = true;
};

/// The rating board's tag, shown while the settings say so.
class ESRBTag : public Component {
public:
    static void Describe(Fields<ESRBTag>& fields);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnConfigurationUpdated(DynamicConfiguration& configuration);
    void Refresh();

    Ref<RectTransform> _tag;
};

/// "version revision", or "dev" when either is unknown.
class SettingsVersionText : public Component {
public:
    static void Describe(Fields<SettingsVersionText>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<Kelto::UI::KUIText> _text;
};

/// Kept for scenes that still carry it: the layout stays as authored, so it removes itself.
class SettingsNotchDodger : public Component {
protected:
    void WhenCreated() override { DestroyComponent(); }
};

/// Tells the team's own test devices apart.
class InternalDeviceText : public Component {
public:
    static void Describe(Fields<InternalDeviceText>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<Kelto::UI::KUIText> _text;
};

}
