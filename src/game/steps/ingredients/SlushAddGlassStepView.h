#pragma once

#include "game/steps/ingredients/AddGlassStepView.h"

namespace Kelto::Baking {

class SlushMachineBowl;

/// The glass step beside the slush machine.
class SlushAddGlassRecipeStep : public AddGlassRecipeStep {};

/// The child picks the slush glass while the machine stands by. The starting glass counts as the choice until the
/// child takes another, and the chosen glass stays with the recipe when the step's scene goes.
class SlushAddGlassStepView : public TypedAddGlassStepView<SlushAddGlassRecipeStep> {
public:
    static constexpr const char* MACHINE_BOWL_ID = "SlushMachineBowl";

    static void Describe(Fields<SlushAddGlassStepView>& fields);

    void LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) override;

    Ref<SlushMachineBowl> GetSlushMachineBowl() const { return m_SlushMachineBowl; }
    bool IsDefaultGlass() const { return m_IsDefaultGlass; }
    const std::string& GetDefaultGlassName() const { return m_DefaultGlassName; }

protected:
    void LoadStep() override;
    void OnStepStarted() override;
    void OnStepFinish() override;
    void OnItemDisplayStarted() override;

private:
    Ref<SceneObject> m_SlushMachineAnchor;
    bool m_IsDefaultGlass = true;
    std::string m_DefaultGlassName;
    Ref<SlushMachineBowl> m_SlushMachineBowl;
};

}
