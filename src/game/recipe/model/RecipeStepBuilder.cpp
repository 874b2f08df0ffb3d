/*
 * Keeps a map from tag to factory, filled by static initialisers in the steps' own source files,
 * and looks an element's name up in it to make a blank step, which then loads itself from the same
 * element. The recipe being loaded sits in one static pointer for that time, so only one build may
 * run at once.
 */
#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

namespace {

constexpr std::string_view SUFFIX = "RecipeStep";

// A local static is made at first use, so registrations find it ready whatever order the source
// files initialise in.
std::map<std::string, RecipeStepBuilder::Factory, std::less<>>& GetRegistry() {
    static std::map<std::string, RecipeStepBuilder::Factory, std::less<>> registry;
    return registry;
}

}

bool RecipeStepBuilder::Register(std::string className, Factory factory) {
    // "Kelto::Baking::MixingRecipeStep" loses everything up to its last colon, then the suffix,
    // leaving "Mixing".
    if (const size_t colon = className.rfind(':'); colon != std::string::npos) className.erase(0, colon + 1);
    if (className.ends_with(SUFFIX)) className.resize(className.size() - SUFFIX.size());
    GetRegistry()[className] = factory;
    return true;
}

std::vector<std::string> RecipeStepBuilder::GetTags() {
    std::vector<std::string> tags;
    for (const auto& [tag, factory] : GetRegistry())
        tags.push_back(tag);
    return tags;
}

std::shared_ptr<RecipeStep> RecipeStepBuilder::BuildStep(const XmlNode& element, const Recipe* currentRecipe) {
    struct Building {
        explicit Building(const Recipe* recipe) { m_CurrentRecipe = recipe; }
        // Runs on every way out, so the pointer is cleared even when LoadStep throws.
        ~Building() { m_CurrentRecipe = nullptr; }
    } building(currentRecipe);

    const auto found = GetRegistry().find(element.Name);
    if (found == GetRegistry().end()) {
        Log::Error("{}:{}: <{}> is no kind of step: RecipeStep could not be instantiated as the element named "
                   "{}RecipeStep is not the name of a derived class of RecipeStep",
                   element.File, element.Line, element.Name, element.Name);
        return nullptr;
    }
    std::shared_ptr<RecipeStep> step = found->second();
    step->LoadStep(element);
    return step;
}

}
