#pragma once

#include "engine/ui/PointerEvents.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"
#include "framework/gates/legal/LegalPopupConfiguration.h"
#include "framework/ui/dialogs/DialogPromptView.h"
#include "framework/ui/effects/KUIButtonEffect.h"

namespace Kelto::Flow {
class ViewNode;
}

namespace Kelto::UI {
class KUIImage;
class KUIText;
}

namespace Kelto::Legal::UI {
class LegalLink;
}

namespace Kelto::Legal::Views {

/// The launch step of the notice: it decides whether the notice is due, shows it (behind a grown-ups' question for
/// the rich notice) and then triggers its "NEXT_ACTION".
class LegalView : public Flow::View {
public:
    static void Describe(Fields<LegalView>& fields);

    static constexpr const char* NextActionKey = "NEXT_ACTION";
    static constexpr const char* ActionKey = "GO_TO_LEGAL_PROMPT";

    void OnViewOpened() override;

protected:
    void WhenDestroyed() override;

private:
    bool ShouldUseLegacyLegalPrompt() const;
    void TryShowLegacyLegalPopup();
    void TryShowLegalPopup();
    void OnParentalGateOpened();
    void OnParentalGateClosed(AgeGates::AgeGateChallengeResult result);
    void OnParentalGateCompleted();
    void OnConfirmed();
    void OnClose();
    void RestoreExitOnBack();
    std::string ReadNextAction() const;

    std::string _actionKey;
    float _internalStartTime = 0;
    bool _isModernPopup = false;
    /// The gate's node, and what its exit-on-back was before the gate changed it.
    std::shared_ptr<Flow::ViewNode> _gateNode;
    bool _gateNodeExitedOnBack = false;
};

/// The notice itself: the plain message or the rich text with its links, the link buttons and the rating logo.
class LegalPromptView : public Kelto::UI::DialogPromptView {
public:
    static void Describe(Fields<LegalPromptView>& fields);

    static constexpr const char* ConfigKey = "LEGAL_CONFIG";
    static constexpr const char* MessageKey = "LEGAL_PROMPT_TEXT";
    static constexpr const char* CloseAction = "CLOSE_LEGAL_PROMPT";

    void OnViewLoaded(const Flow::FlowParameters& parameters) override;
    void CloseView(const Flow::FlowParameters& parameters) override;
    void OnCloseButtonReleased(Kelto::UI::IKUIButton& button) override;

private:
    void SetupElements(const std::vector<LegalPopupConfiguration::PopupItem>& items);
    void SetupRichText(const Flow::FlowParameters& parameters);

    Ref<SceneObject> _linkParent;
    Ref<SceneObject> _linkAnchor;
    Ref<UI::LegalLink> _linkTemplate;
    Ref<Kelto::UI::KUIImage> _esrbLogo;
    Ref<Kelto::UI::KUIText> _tmpText;
    Ref<SceneObject> _eulaLink;
    Ref<SceneObject> _ppLink;
    bool _handleMultiTouchCachedValue = true;
};

}

namespace Kelto::Legal::AgeGates {

using Kelto::AgeGates::AgeGate;
using Kelto::AgeGates::AgeGateChallengeResult;

/// Reports the notice's grown-ups' question to telemetry: its opening, each attempt and how it ended.
class LegalAgeGateChallengeObserver : public Kelto::AgeGates::IAgeGateChallengeObserver {
public:
    static constexpr const char* ContextID = "Eula";

    explicit LegalAgeGateChallengeObserver(std::string instructionKey) : InstructionKey(std::move(instructionKey)) {}

    void OnChallengeAttempted(AgeGate& subject, const std::string& input) override;
    void OnChallengePresented(AgeGate& subject) override;
    void OnChallengeResponseReceived(AgeGate& subject, AgeGateChallengeResult response) override;

    static void LogOpenMathGateEvent(const std::string& type, const std::string* text,
                                     const std::string* instructionKey);
    static void LogAttemptMathGateEvent(const std::string& type, const std::string* text,
                                        const std::string* instructionKey, const std::string* attemptInput,
                                        int attemptCount, bool didSucceed);
    static void LogCloseMathGateEvent(const std::string& type, const std::string* text,
                                      const std::string* instructionKey, int duration, const std::string& response);

    std::string InstructionKey;

private:
    int _attemptCount = 0;
    std::string _attemptInput;
    DateTime _initialChallengeTime;
};

}
