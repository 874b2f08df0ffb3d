#include "game/recipe/BakingCommonFunctions.h"

#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeHooks.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingCommonFunctions, Component);

Ref<BakingCommonFunctions> BakingCommonFunctions::Instance() {
    if (!m_Instance) m_Instance = SceneObject::Create("BakingCommonFunctions")->AddComponent<BakingCommonFunctions>();
    return m_Instance;
}

void BakingCommonFunctions::ShowCheckmark(Vector3 position, OnCheckMarkDisappeared onCheckMarkDisappeared,
                                          std::string_view templateSuffix) {
    if (m_Checkmark) m_Checkmark->Destroy();
    m_Checkmark = RecipeAssetsLoader::LoadAsset(fmt::format("Checkmark{}", templateSuffix), "Checkmark");
    if (!m_Checkmark) {
        Log::Error("m_Checkmark is null.");
        onCheckMarkDisappeared();
        return;
    }
    // Its template sets it in front of the counter and of what stands on it: only the place on the screen changes.
    m_Checkmark->SetPosition({position.x, position.y, m_Checkmark->GetPosition().z});
    m_OnCheckMarkDisappeared = std::move(onCheckMarkDisappeared);
    // Whoever waits for the check mark must hear of its end, shown or not.
    if (RecipeHooks::ShowCheckmark)
        RecipeHooks::ShowCheckmark(m_Checkmark, {this, &BakingCommonFunctions::OnCheckmarkDisappeared});
    else
        OnCheckmarkDisappeared();
}

void BakingCommonFunctions::OnCheckmarkDisappeared() {
    const OnCheckMarkDisappeared callback = std::exchange(m_OnCheckMarkDisappeared, {});
    if (m_Checkmark) m_Checkmark->Destroy();
    m_Checkmark = nullptr;
    callback();
}

void BakingCommonFunctions::WhenDestroyed() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

}
