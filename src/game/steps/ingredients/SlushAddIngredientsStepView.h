#pragma once

#include "game/steps/ingredients/AddIngredientsStepView.h"

namespace Kelto::Baking {

class SlushMachineBowl;

/// The add step at the slush machine: the ingredients go into the machine's current glass, the machine stands in
/// for the bowl, and the next slush step uses the next glass.
class SlushAddIngredientsStepView : public TypedAddIngredientsStepView<SlushAddIngredientsRecipeStep> {
public:
    static constexpr float MACHINE_DROP = 100;

    void StartOpeningSequence() override;

    Ref<SlushMachineBowl> GetSlushMachineBowl() const { return m_SlushMachineBowl; }

protected:
    void LoadStep() override;
    void OnStepFinish() override;
    void WhenDestroyed() override;

private:
    Ref<SlushMachineBowl> m_SlushMachineBowl;
    bool m_MovedToNextGlass = false;
};

}
