#include "framework/gates/agegates/AgeGateBuilder.h"

#include "framework/flow/FlowManager.h"

namespace Kelto::AgeGates {

using Keys = AgeGateFlow::FlowParameterKeys;

AgeGateChallengeType GetChallengeType(std::string_view name) {
    using enum AgeGateChallengeType;
    static const std::pair<std::string_view, AgeGateChallengeType> accepted[] = {
        {"BirthYear", BirthYear}, {"Multiplication", Multiplication}, {"Sequence", Sequence},
        {"Shape", Shape},         {"ShapeImage", ShapeImage},         {"AccessCode", AccessCode},
        {"ExitGate", ExitGate},   {"ExitShapeImage", ExitShapeImage}, {"DropdownChallenge", YearDropdownGate},
    };
    for (const auto& [text, type] : accepted)
        if (text == name) return type;
    return Default;
}

Flow::FlowParameters AgeGateBuilder::CreateFlowParameters() {
    Flow::FlowParameters parameters;
    parameters[Keys::Style] = Style;
    parameters[Keys::ClosedAction] =
        AgeGateFlow::ClosedAction(Unowned([events = _events, closed = _events->Closed](AgeGateChallengeResult result) {
            switch (result) {
            case AgeGateChallengeResult::Success: events->Succeeded(); break;
            case AgeGateChallengeResult::Failed: events->Failed(); break;
            case AgeGateChallengeResult::Cancelled: events->Cancelled(); break;
            }
            closed(result);
        }));
    parameters[Keys::OpenedAction] = AgeGateFlow::OpenedAction(Unowned([events = _events] { events->Opened(); }));
    parameters[Keys::MaxAttempts] = MaxAttempts;
    parameters[Keys::SaveBirthYear] = SaveBirthYear;
    parameters[Keys::ShowChallengeMessage] = ShowChallengeMessage;
    parameters[Keys::ShowTitle] = ShowTitle;
    parameters[Keys::ShowCloseButton] = ShowCloseButton;
    parameters[Keys::ShowResultMessage] = ShowResultMessage;
    parameters[Keys::ShowNoteMessage] = ShowLeavingAgeGate;
    parameters[Keys::FullScreenCloseButton] = FullScreenCloseButtonEnabled;
    parameters[Keys::ChallengeParameters] = ChallengeParameters;
    parameters[Keys::NoteMessage] = NoteMessage;
    parameters[Keys::ForceBuilderChallengeType] = ForceBuilderChallengeType;
    parameters[Keys::TitleMessage] = TitleMessage;
    parameters[Keys::ChallengeObserver] = ChallengeObserver;
    if (ChallengeType != AgeGateChallengeType::Default) parameters[Keys::ChallengeType] = ChallengeType;
    for (const auto& [key, value] : FlowParameters)
        parameters[key] = value;
    return parameters;
}

void AgeGateBuilder::ShowAgeGate(const Flow::FlowParameters& parameters) const {
    if (FlowAction.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(FlowAction, parameters, {}, eLoadMode::ADDITIVE);
}

}
