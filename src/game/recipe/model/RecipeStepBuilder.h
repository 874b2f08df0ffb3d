#pragma once

#include "game/recipe/model/RecipeStep.h"

/// Lets recipe files use a kind of step: `REGISTER_STEP(MixingRecipeStep)` gives the tag "Mixing". Goes in its source
/// file.
#define REGISTER_STEP(Type)                                                                                            \
    static const bool ENGINE_UNIQUE_NAME(s_Step, __COUNTER__) = ::Kelto::Baking::RecipeStepBuilder::Register(          \
        #Type, []() -> std::shared_ptr<::Kelto::Baking::RecipeStep> { return std::make_shared<Type>(); })

namespace Kelto::Baking {

class Recipe;

/// Turns an element of a recipe file into a step of the kind that its tag names.
class RecipeStepBuilder {
public:
    using Factory = std::shared_ptr<RecipeStep> (*)();

    /// Logs an unknown tag and gives null. Throws for faulty data.
    static std::shared_ptr<RecipeStep> BuildStep(const XmlNode& element, const Recipe* currentRecipe);
    /// Null outside `BuildStep`.
    static const Recipe* GetCurrentRecipe() { return m_CurrentRecipe; }

    static bool Register(std::string className, Factory factory);
    static std::vector<std::string> GetTags();

private:
    static inline const Recipe* m_CurrentRecipe = nullptr;
};

}
