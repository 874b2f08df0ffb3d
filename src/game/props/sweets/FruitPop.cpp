/*
 * Builds a fruit pop's look from its mould and handles its chocolate coat. Copy finds the mould
 * among the recipe's bowls and hands it to Init, which takes over the stick sprites, a slice for
 * each fruit and the juice colours. Sprites that the mould cannot supply stay as the pop was
 * drawn. The juice colours are kept in m_DessertColors, from which GetDessertColors builds its
 * list, so the mould must be read before the juices show there. The coat is a separate object,
 * switched on and off as a whole.
 */
#include "game/props/sweets/FruitPop.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "game/props/sweets/CopySource.h"
#include "game/props/sweets/DipColors.h"
#include "game/props/sweets/FruitPopMold.h"

namespace Kelto::Baking {

REGISTER_TYPE(FruitPop, Dessert);

namespace {

/// Juice layers are shaded more gently than a coat.
constexpr float POP_LAYER_SHADE = 0.1f;

void ShadePopLayer(const Ref<Sprites::KeltoSprite>& sprite, Color color) {
    if (!sprite) return;
    if (const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer())
        SetDipColor(*renderer->GetMaterial(), color, POP_LAYER_SHADE);
}

}

void FruitPop::Describe(Fields<FruitPop>& fields) {
    fields.Optional("fruitLayers", &FruitPop::m_FruitLayers);
    fields.Optional("liquidFrontLayers", &FruitPop::m_LiquidFrontLayers);
    fields.Optional("liquidBackLayers", &FruitPop::m_LiquidBackLayers);
    fields.Optional("liquidOutlineLayers", &FruitPop::m_LiquidOutlineLayers);
    fields.Optional("sticks", &FruitPop::m_Sticks);
    fields.Optional("chocolateDip", &FruitPop::m_ChocolateDip);
    fields.Optional("stickHold", &FruitPop::m_StickHold);
}

void FruitPop::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_FruitLayers.clear();
    m_LiquidFrontLayers.clear();
    m_LiquidBackLayers.clear();
    m_LiquidOutlineLayers.clear();
    m_Sticks.clear();
    m_StickHold = nullptr;
}

std::vector<Ref<Renderer>> FruitPop::GetHolders() const {
    if (!m_StickHold) return {};
    return {m_StickHold};
}

void FruitPop::Copy() {
    if (m_CopyFromID.empty() || RecipeManager::IsInstanceNull()) return;
    if (const Ref<FruitPopMold> mold = FindCopySource<FruitPopMold>(RecipeManager::Instance()->GetBowlsInRecipe(),
                                                                    m_CopyFromID, GetObject(), "fruit-pop mould"))
        Init(mold);
}

void FruitPop::Init(Ref<FruitPopMold> mold) {
    SetStick(mold);
    SetFruitLayers(mold);
    SetLiquidLayers(mold);
}

void FruitPop::SetStick(Ref<FruitPopMold> mold) {
    const std::vector<Ref<Sprites::KeltoSprite>> sticks = mold->GetStick();
    // Sticks are paired by position up to the shorter list, and a pair with a gap is passed over.
    // The renderer is switched on only for a stick that has taken the mould's sprite.
    for (size_t i = 0; i < sticks.size() && i < m_Sticks.size(); ++i) {
        if (!sticks[i] || !m_Sticks[i]) continue;
        m_Sticks[i]->SwitchCollectionAndSprite(sticks[i]->GetAtlasData(), sticks[i]->GetCurrentSprite());
        if (const Ref<MeshRenderer> renderer = m_Sticks[i]->GetMeshRenderer()) renderer->SetEnabled(true);
    }
}

void FruitPop::SetFruitLayers(Ref<FruitPopMold> mold) {
    const std::vector<std::string>& fruits = mold->GetFruitLayers();
    // The pop is drawn with one slice a fruit: with any other count its own slices stay.
    if (fruits.empty() || fruits.size() != m_FruitLayers.size()) return;
    for (size_t i = 0; i < fruits.size(); ++i) {
        // The key fills both places of the path, so Plum gives
        // SpriteAtlas/Ingredients/FruitPopFilling/Plum/PlumData. A fruit without an atlas keeps
        // its drawn slice, and the others still change.
        const std::string key = fmt::format(fmt::runtime(SPRITE_PATH), fruits[i]);
        if (!Resources::Exists(key)) continue;
        const auto atlas = Resources::Load<Sprites::KeltoSpriteAtlasData>(key);
        if (!atlas || !m_FruitLayers[i] || atlas->GetSpriteDataList().empty()) continue;
        // The last sprite of the atlas is used: with five sprites, index 4. An empty list was
        // ruled out above, or the index would be -1.
        m_FruitLayers[i]->SwitchCollectionAndSprite(atlas.Get(),
                                                    static_cast<int>(atlas->GetSpriteDataList().size()) - 1);
    }
}

void FruitPop::SetLiquidLayers(Ref<FruitPopMold> mold) {
    m_DessertColors = mold->GetLiquidColors();
    // The front layers set the count, while the back and outline lists may be shorter. With three
    // juices and two front layers, two layers are shaded, and m_DessertColors still holds all
    // three colours.
    for (size_t i = 0; i < m_DessertColors.size() && i < m_LiquidFrontLayers.size(); ++i)
        for (const auto* layers : {&m_LiquidFrontLayers, &m_LiquidBackLayers, &m_LiquidOutlineLayers})
            if (i < layers->size()) ShadePopLayer((*layers)[i], m_DessertColors[i]);
}

Color FruitPop::GetChocolateColor() const {
    if (!m_ChocolateDip) return Color::White();
    const Ref<MeshRenderer> renderer = Ref<Sprites::KeltoSprite>(m_ChocolateDip)->GetMeshRenderer();
    if (!renderer || !renderer->GetSharedMaterial() || !renderer->GetSharedMaterial()->HasProperty("_BaseColor"))
        return Color::White();
    return renderer->GetSharedMaterial()->GetColor("_BaseColor");
}

// The list is rebuilt on every call and handed out by reference, so a caller that keeps the
// reference sees it change at the next call.
const std::vector<Color>& FruitPop::GetDessertColors() const {
    if (m_DessertColors.empty()) {
        // Without the juices known, its crumbs are of its own colour and of its coat, once it is dipped, rather than
        // white, which the crumbs' shading turns into grey stones.
        m_ColorsWithCoat = {m_CrumbsColor};
        if (m_ChocolateDip && m_ChocolateDip->GetObject().IsActiveSelf())
            m_ColorsWithCoat.push_back(GetChocolateColor());
    } else {
        // Two juices give three entries, the coat last. The coat is added to the copy, since
        // adding it to m_DessertColors would lengthen that list at each call.
        m_ColorsWithCoat = m_DessertColors;
        m_ColorsWithCoat.push_back(GetChocolateColor());
    }
    return m_ColorsWithCoat;
}

void FruitPop::RevealDippingLayer(Color color) {
    if (!m_ChocolateDip) return;
    SceneObject& dip = m_ChocolateDip->GetObject();
    dip.SetActive(true);
    // Inactive children are coloured too, so that a part switched on later matches the coat.
    for (const Ref<Renderer>& renderer : dip.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
        SetDipColor(*renderer->GetMaterial(), color);
}

void FruitPop::HideDippingLayer() {
    if (!m_ChocolateDip) return;
    SceneObject& dip = m_ChocolateDip->GetObject();
    for (const Ref<Renderer>& renderer : dip.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
        ClearDipColor(*renderer->GetMaterial());
    dip.SetActive(false);
}

// This asks about the whole hierarchy, so a dipped pop under a hidden parent counts as not dipped,
// whereas GetDessertColors, when it has no juices, looks at the coat's own switch.
bool FruitPop::IsDipped() { return m_ChocolateDip && m_ChocolateDip->GetObject().IsActiveInHierarchy(); }

}
