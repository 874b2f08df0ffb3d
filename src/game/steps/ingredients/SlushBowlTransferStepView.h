#pragma once

#include "game/steps/ingredients/BowlTransferStepView.h"

namespace Kelto::Baking {

class SlushMachineBowl;

/// A pour of juice into the slush machine's current glass, with a wait after it.
class SlushBowlTransferRecipeStep : public BowlTransferRecipeStep {
public:
    static constexpr const char* EXIT_DELAY_TIME_KEY = "exitDelay";

    void LoadStep(const XmlNode& element) override;

    float GetExitDelayTime() const { return m_ExitDelayTime; }

private:
    float m_ExitDelayTime = 0;
};

/// The child pours a jug into the slush machine's current glass; a moment later the step ends and the machine
/// moves on to its next glass.
class SlushBowlTransferStepView : public TypedBowlTransferStepView<SlushBowlTransferRecipeStep> {
public:
    static constexpr float MACHINE_DROP = 100;

    Ref<SlushMachineBowl> GetSlushMachineBowl() const { return m_SlushMachineBowl; }

protected:
    void WhenDestroyed() override;
    void LoadStep() override;
    void OnStepFinish() override;
    void OnTransferOver() override;
    void RetrieveBowl(const std::string& bowlId) override;

private:
    Routine ExitDelayRoutine();

    Ref<SlushMachineBowl> m_SlushMachineBowl;
    RoutineHandle m_ExitRoutine;
    /// The source reports the end of its pour more than once; a visit waits once and moves the machine on once.
    bool m_ExitStarted = false;
    bool m_MovedToNextGlass = false;
};

}
