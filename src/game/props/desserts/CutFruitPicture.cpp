/*
 * Turns the contents of a recipe bowl into a list of picture names and hands that list to single
 * sprites and to packs. It runs every frame, and compares the new list with the last one shown
 * before it touches anything.
 */
#include "game/props/desserts/CutFruitPicture.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "game/items/MixedFruits.h"
#include "game/items/bowls/Bowl.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(CutFruitPicture, Component);

void CutFruitPicture::Describe(Fields<CutFruitPicture>& fields) {
    fields.Required("bowl", &CutFruitPicture::m_BowlID);
    fields.Optional("sprites", &CutFruitPicture::m_Sprites);
    fields.Optional("packs", &CutFruitPicture::m_Packs);
    fields.Optional("pictureSuffix", &CutFruitPicture::m_PictureSuffix);
}

void CutFruitPicture::Apply() {
    if (m_BowlID.empty() || (m_Sprites.empty() && m_Packs.empty()) || RecipeManager::IsInstanceNull()) return;
    const auto& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto found = bowls.find(m_BowlID);
    const Ref<Bowl> bowl = found == bowls.end() ? nullptr : found->second.As<Bowl>();
    if (!bowl) return;
    // One atlas decides which names exist: that of the first listed sprite or, failing that, of
    // the first sprite in a pack that has one.
    Ref<KeltoSprite> first = m_Sprites.empty() ? nullptr : m_Sprites.front();
    if (!first)
        for (const Ref<MixedFruits>& pack : m_Packs)
            if (pack && !pack->FruitSprites().empty()) {
                first = pack->FruitSprites().front();
                break;
            }
    const Ref<KeltoSpriteAtlasData> atlas = first ? first->GetAtlasData() : nullptr;
    if (!atlas) return;
    std::vector<std::string> pictures;
    for (const auto& [fruit, quantity] : bowl->GetCurrentIngredientsInBowl()) {
        std::string picture = fruit + m_PictureSuffix;
        if (quantity > 0 && atlas->FindSpriteId(picture)) pictures.push_back(std::move(picture));
    }
    if (pictures.empty() || pictures == m_Shown) return;
    // With two pictures, five sprites take pictures 0, 1, 0, 1, 0; an empty entry still uses up
    // its turn.
    for (size_t i = 0; i < m_Sprites.size(); ++i)
        if (m_Sprites[i]) m_Sprites[i]->SetCurrentSprite(pictures[i % pictures.size()]);
    for (const Ref<MixedFruits>& pack : m_Packs)
        if (pack) pack->SetAvailableItemList(pictures);
    // Moved only here, because the sprites and packs above still read the list.
    m_Shown = std::move(pictures);
}

}
