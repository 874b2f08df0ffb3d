#pragma once

#include "framework/flow/FlowParameters.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"

namespace Kelto::UI {
class KUIStyleResource;
}

namespace Kelto::AgeGates::Configurations {
class AgeGateConfiguration;
}

namespace Kelto::AgeGates {

/// The gate's flow parameters, and the actions that its view triggers.
struct AgeGateFlow {
    struct FlowParameterKeys {
        static constexpr const char* Style = "STYLE";
        static constexpr const char* ClosedAction = "CLOSED_ACTION";
        static constexpr const char* OpenedAction = "OPENED_ACTION";
        static constexpr const char* MaxAttempts = "MAX_ATTEMPTS";
        static constexpr const char* SaveBirthYear = "SAVE_BIRTHYEAR";
        static constexpr const char* ShowChallengeMessage = "SHOW_CHALLENGE_MESSAGE";
        static constexpr const char* ShowTitle = "SHOW_TITLE";
        static constexpr const char* ShowCloseButton = "SHOW_CLOSE_MESSAGE";
        static constexpr const char* ShowResultMessage = "SHOW_RESULT_MESSAGE";
        static constexpr const char* ShowNoteMessage = "SHOW_NOTE_MESSAGE";
        static constexpr const char* FullScreenCloseButton = "FULL_SCREEN_CLOSE_BUTTON";
        static constexpr const char* ChallengeParameters = "CHALLENGE_PARAMETERS";
        static constexpr const char* NoteMessage = "NOTE_MESSAGE";
        static constexpr const char* ForceBuilderChallengeType = "FORCE_BUILDER_CHALLENGE_TYPE";
        static constexpr const char* TitleMessage = "TITLE_MESSAGE";
        static constexpr const char* ChallengeObserver = "CHALLENGE_OBSERVER";
        static constexpr const char* ChallengeType = "CHALLENGE_TYPE";
        static constexpr const char* FiringLocation = "AGE_GATE_FIRING_LOCATION";
        static constexpr const char* Parameter = "PARAMETER";
        static constexpr const char* Result = "RESULT";
    };

    struct FlowActionKeys {
        static constexpr const char* Show = "GO_TO_AGE_GATE";
        static constexpr const char* Success = "SUCCESS";
        static constexpr const char* Close = "CLOSE";
    };

    using ClosedAction = Callback<void(AgeGateChallengeResult)>;
    using OpenedAction = Callback<>;
};

/// One request for a parental gate. Set the options, subscribe to the outcome and call `ShowAgeGate`:
///
///     AgeGateBuilder builder;
///     builder.Succeeded.Add(this, &ParentsCorner::Open);
///     builder.ShowAgeGate();
///
/// When the view closes, `Succeeded`, `Failed` or `Cancelled` is raised first, then `Closed` with the result.
class AgeGateBuilder {
    /// Shared with the callbacks handed to the gate, which outlive a builder made on the stack.
    struct Events {
        Event<> Cancelled;
        Event<AgeGateChallengeResult> Closed;
        Event<> Failed;
        Event<> Opened;
        Event<> Succeeded;
    };
    std::shared_ptr<Events> _events = std::make_shared<Events>();

public:
    AgeGateBuilder() = default;
    AgeGateBuilder(const AgeGateBuilder&) = delete;
    AgeGateBuilder& operator=(const AgeGateBuilder&) = delete;

    /// These four are read when their moment comes.
    Event<>& Cancelled = _events->Cancelled;
    Event<>& Failed = _events->Failed;
    Event<>& Opened = _events->Opened;
    Event<>& Succeeded = _events->Succeeded;
    /// Only the handlers present when the flow parameters are made are called.
    Event<AgeGateChallengeResult>& Closed = _events->Closed;

    std::shared_ptr<IAgeGateChallengeObserver> ChallengeObserver;
    /// Laid over the gate's own parameters.
    Flow::FlowParameters FlowParameters;
    /// Handed to the challenge.
    Flow::FlowParameters ChallengeParameters;
    AgeGateChallengeType ChallengeType = AgeGateChallengeType::Default;
    std::shared_ptr<UI::KUIStyleResource> Style;
    /// The birth-year challenge accepts any age within the configured bounds, and stores the year.
    bool SaveBirthYear = false;
    bool ShowChallengeMessage = true;
    bool ShowTitle = true;
    bool ShowCloseButton = true;
    /// The result message takes the place of the typed input.
    bool ShowResultMessage = true;
    bool ShowLeavingAgeGate = true;
    bool FullScreenCloseButtonEnabled = true;
    /// Wrong answers allowed, when above 0; the exit gates always allow 2.
    int MaxAttempts = 2;
    std::string FlowAction = AgeGateFlow::FlowActionKeys::Show;
    std::string NoteMessage = "AGEGATE_LEAVING_APP";
    /// The requested kind wins over the configuration.
    bool ForceBuilderChallengeType = false;
    /// A detailed message shown in place of the challenge's title.
    std::string TitleMessage;

    Flow::FlowParameters CreateFlowParameters();
    void ShowAgeGate() { ShowAgeGate(CreateFlowParameters()); }
    /// Nothing happens without a flow action.
    void ShowAgeGate(const Flow::FlowParameters& parameters) const;
};

/// The kind a gate opened with these parameters shows. Unless the request forces its own kind, a location's override
/// and then the configured default win; a kind of `Default` never replaces another.
AgeGateChallengeType ChooseChallengeType(const Flow::FlowParameters& parameters,
                                         const Configurations::AgeGateConfiguration* configuration);

}
