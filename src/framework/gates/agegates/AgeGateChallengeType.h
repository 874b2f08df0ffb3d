#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::AgeGates {

/// How one gate ended.
enum class AgeGateChallengeResult { Cancelled = 0, Failed = 1, Success = 2 };
ENUM_NAMES(AgeGateChallengeResult, Cancelled, Failed, Success)

/// The kinds of grown-up challenge. `Age` is the mixed-audience age entry; `CustomMixedAudienceGate` has no challenge
/// of its own and gets the sequence.
enum class AgeGateChallengeType {
    Default = 0,
    Age = 1,
    BirthYear = 2,
    Multiplication = 3,
    Sequence = 4,
    Shape = 5,
    CustomMixedAudienceGate = 6,
    ShapeImage = 7,
    AccessCode = 8,
    ExitGate = 9,
    ExitShapeImage = 10,
    YearDropdownGate = 11,
};
ENUM_NAMES(AgeGateChallengeType, Default, Age, BirthYear, Multiplication, Sequence, Shape, CustomMixedAudienceGate,
           ShapeImage, AccessCode, ExitGate, ExitShapeImage, YearDropdownGate)

/// The kind that a request or a document names, compared exactly. The drop-down is named "DropdownChallenge"; every
/// other text, "Age" and "Default" among them, gives `Default`.
AgeGateChallengeType GetChallengeType(std::string_view name);

class AgeGate;

/// A caller's window on a gate: told when the challenge shows, of every attempt and of each response.
class IAgeGateChallengeObserver {
public:
    virtual ~IAgeGateChallengeObserver() = default;

    virtual void OnChallengeAttempted(AgeGate& subject, const std::string& input) = 0;
    virtual void OnChallengePresented(AgeGate& subject) = 0;
    virtual void OnChallengeResponseReceived(AgeGate& subject, AgeGateChallengeResult response) = 0;
};

}
