/*
 * Turns the options of a gate request into flow parameters and, from such parameters, settles
 * which kind of challenge a gate shows. The parameter map is what links the two steps: the options
 * and two callbacks go in under fixed keys, and the kind is read back under the same keys. The
 * callbacks hold the shared event block rather than the builder, so an outcome still reaches its
 * subscribers after the builder is gone.
 */
#include "framework/gates/agegates/AgeGateBuilder.h"

#include "framework/flow/FlowManager.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"

namespace Kelto::AgeGates {

using GateKeys = AgeGateFlow::FlowParameterKeys;

AgeGateChallengeType GetChallengeType(std::string_view name) {
    using enum AgeGateChallengeType;
    // A text in another case matches nothing: "shape" ends as `Default`, which
    // `ChooseChallengeType` passes on like a request without a kind.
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
    parameters[GateKeys::Style] = Style;
    // `events` is the live block, so a handler added to `Failed` after this call still runs, while
    // `closed` is a snapshot taken now.
    parameters[GateKeys::ClosedAction] =
        AgeGateFlow::ClosedAction(Unowned([events = _events, closed = _events->Closed](AgeGateChallengeResult result) {
            switch (result) {
            case AgeGateChallengeResult::Success: events->Succeeded(); break;
            case AgeGateChallengeResult::Failed: events->Failed(); break;
            case AgeGateChallengeResult::Cancelled: events->Cancelled(); break;
            }
            closed(result);
        }));
    parameters[GateKeys::OpenedAction] = AgeGateFlow::OpenedAction(Unowned([events = _events] { events->Opened(); }));
    parameters[GateKeys::MaxAttempts] = MaxAttempts;
    parameters[GateKeys::SaveBirthYear] = SaveBirthYear;
    parameters[GateKeys::ShowChallengeMessage] = ShowChallengeMessage;
    parameters[GateKeys::ShowTitle] = ShowTitle;
    parameters[GateKeys::ShowCloseButton] = ShowCloseButton;
    parameters[GateKeys::ShowResultMessage] = ShowResultMessage;
    parameters[GateKeys::ShowNoteMessage] = ShowLeavingAgeGate;
    parameters[GateKeys::FullScreenCloseButton] = FullScreenCloseButtonEnabled;
    parameters[GateKeys::ChallengeParameters] = ChallengeParameters;
    parameters[GateKeys::NoteMessage] = NoteMessage;
    parameters[GateKeys::ForceBuilderChallengeType] = ForceBuilderChallengeType;
    parameters[GateKeys::TitleMessage] = TitleMessage;
    parameters[GateKeys::ChallengeObserver] = ChallengeObserver;
    // An unset kind leaves the key out, so a lookup finds no request at all.
    if (ChallengeType != AgeGateChallengeType::Default) parameters[GateKeys::ChallengeType] = ChallengeType;
    // Runs last so that the caller's entries replace the ones written above. That includes the
    // callbacks: a CLOSED_ACTION given here takes the place of the one that raises the builder's
    // events.
    for (const auto& [key, value] : FlowParameters)
        parameters[key] = value;
    return parameters;
}

void AgeGateBuilder::ShowAgeGate(const Flow::FlowParameters& parameters) const {
    // Returning here raises no event, so a caller waiting for an outcome hears nothing.
    if (FlowAction.empty() || FlowManager::IsInstanceNull()) return;
    FlowManager::Instance()->TriggerAction(FlowAction, parameters, {}, eLoadMode::ADDITIVE);
}

AgeGateChallengeType ChooseChallengeType(const Flow::FlowParameters& parameters,
                                         const Configurations::AgeGateConfiguration* configuration) {
    if (!GetValue(parameters, GateKeys::ForceBuilderChallengeType, false) && configuration) {
        const AgeGateChallengeType configured = configuration->AgeGateChallengeType;
        const std::string location = GetValue<std::string>(parameters, GateKeys::FiringLocation, "");
        if (!location.empty()) {
            const AgeGateChallengeType overridden = configuration->GetLocationOverride(location);
            // With `Sequence` configured and `Shape` for the location, the answer is `Shape`. An
            // override equal to the configured kind can fall through, because the return after
            // this block gives the same kind.
            if (overridden != configured && overridden != AgeGateChallengeType::Default) return overridden;
        }
        if (configured != AgeGateChallengeType::Default) return configured;
    }
    const auto requested = parameters.find(GateKeys::ChallengeType);
    if (requested == parameters.end()) return AgeGateChallengeType::Default;
    // `std::any_cast` matches only the exact stored type, so the enum, a `std::string` and a
    // string literal each need their own try.
    if (const auto* type = std::any_cast<AgeGateChallengeType>(&requested->second)) return *type;
    if (const auto* name = std::any_cast<std::string>(&requested->second)) return GetChallengeType(*name);
    if (const auto* name = std::any_cast<const char*>(&requested->second)) return GetChallengeType(*name);
    return AgeGateChallengeType::Default;
}

}
