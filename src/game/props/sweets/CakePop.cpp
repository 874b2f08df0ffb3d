/*
 * Passes the look of one cake pop along three desserts: the pop that is dipped, its close-up, and
 * the bouquet. Dipping colours the coat's material; the close-up copies that colour and the
 * stick's sprite from the pop, and the bouquet copies both from the close-up together with the
 * sprinkle texture. Each Copy finds its source among the recipe's desserts by id and takes it as
 * it stands at that moment, so the source must be finished first. A part missing in the source
 * leaves the copy's own look.
 */
#include "game/props/sweets/CakePop.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CopySource.h"
#include "game/props/sweets/DipColors.h"

namespace Kelto::Baking {

REGISTER_TYPE(CakePop, Dessert);
REGISTER_TYPE(CakePopZoomIn, Dessert);
REGISTER_TYPE(CakePopBouquet, Dessert);

namespace {

// Null when the sprite, its renderer or the material is missing, so callers need a single test
// before they touch the coat.
std::shared_ptr<Material> CoatMaterialOf(const Ref<Sprites::KeltoSprite>& sprite) {
    if (!sprite) return nullptr;
    const Ref<MeshRenderer> renderer = sprite->GetMeshRenderer();
    return renderer ? renderer->GetMaterial() : nullptr;
}

}

// The cake pop

void CakePop::Describe(Fields<CakePop>& fields) {
    fields.Optional("cakeBall", &CakePop::m_CakeBall);
    fields.Optional("chocolateDip", &CakePop::m_ChocolateDip);
    fields.Optional("stickAnchor", &CakePop::m_StickAnchor);
}

void CakePop::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_CakeBall = nullptr;
    m_ChocolateDip = nullptr;
    m_StickAnchor = nullptr;
}

void CakePop::ShowCakeBall() {
    if (m_CakeBall) m_CakeBall->GetObject().SetActive(true);
}

void CakePop::HideCakeBall() {
    if (m_CakeBall) m_CakeBall->GetObject().SetActive(false);
}

void CakePop::Reset() { HideCakeBall(); }

void CakePop::RevealDippingLayer(Color color) {
    if (!m_ChocolateDip) return;
    m_ChocolateDip->GetObject().SetActive(true);
    if (const std::shared_ptr<Material> material = CoatMaterialOf(m_ChocolateDip)) SetDipColor(*material, color);
}

void CakePop::HideDippingLayer() {
    if (!m_ChocolateDip) return;
    if (const std::shared_ptr<Material> material = CoatMaterialOf(m_ChocolateDip)) ClearDipColor(*material);
    m_ChocolateDip->GetObject().SetActive(false);
}

// The coat's visibility is what records the dipping: switching off a parent of the coat also makes
// this false.
bool CakePop::IsDipped() { return m_ChocolateDip && m_ChocolateDip->GetObject().IsActiveInHierarchy(); }

Ref<Sprites::KeltoSprite> CakePop::GetStick() const {
    // An anchor of another type is not asked for its item. The sprite is taken from the item's
    // first child, not from the item itself; with no stick the result is null and the close-up
    // keeps its own.
    if (!m_StickAnchor || m_StickAnchor->GetAnchorType() != STICK_ANCHOR_ID) return nullptr;
    const Ref<SceneObject> stick = m_StickAnchor->GetItem();
    if (!stick || stick->GetChildCount() == 0) return nullptr;
    return stick->GetChild(0)->GetComponent<Sprites::KeltoSprite>();
}

// The close-up

void CakePopZoomIn::Describe(Fields<CakePopZoomIn>& fields) {
    fields.Optional("chocolateLayer", &CakePopZoomIn::m_ChocolateLayer);
    fields.Optional("stick", &CakePopZoomIn::m_Stick);
    fields.Optional("sprinkleRenderer", &CakePopZoomIn::m_SprinkleRenderer);
}

void CakePopZoomIn::Copy() {
    if (m_CopyFromID.empty() || RecipeManager::IsInstanceNull()) return;
    CopyContentFromCakePop(FindCopySource<CakePop>(RecipeManager::Instance()->GetDessertsInRecipe(), m_CopyFromID,
                                                   GetObject(), "cake pop"));
}

void CakePopZoomIn::CopyContentFromCakePop(Ref<CakePop> cakePop) {
    if (!cakePop) return;
    const std::shared_ptr<Material> from = CoatMaterialOf(cakePop->GetChocolateDip());
    // Both coats are needed for the colours; the stick goes over even when one is missing.
    if (const std::shared_ptr<Material> to = CoatMaterialOf(m_ChocolateLayer); from && to) CopyDipColors(*from, *to);
    SetStick(cakePop);
}

void CakePopZoomIn::SetStick(Ref<CakePop> cakePop) {
    const Ref<Sprites::KeltoSprite> stick = cakePop ? cakePop->GetStick() : nullptr;
    // Atlas and sprite id go over as a pair, since the pop's stick may come from another atlas
    // than the one in use here.
    if (stick && m_Stick) m_Stick->SwitchCollectionAndSprite(stick->GetAtlasData(), stick->GetSpriteId());
}

// The bouquet

void CakePopBouquet::Describe(Fields<CakePopBouquet>& fields) {
    fields.Optional("chocolateDips", &CakePopBouquet::m_ChocolateDips);
    fields.Optional("stickAnchors", &CakePopBouquet::m_StickAnchors);
    fields.Optional("sprinkleRenderers", &CakePopBouquet::m_SprinkleRenderers);
}

void CakePopBouquet::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_ChocolateDips.clear();
    m_StickAnchors.clear();
    m_SprinkleRenderers.clear();
}

void CakePopBouquet::Copy() {
    if (m_CopyFromID.empty() || RecipeManager::IsInstanceNull()) return;
    // The source is the close-up and not the dipped pop, because of the two it is the one with a
    // sprinkle renderer.
    CopyContentFromCakePop(FindCopySource<CakePopZoomIn>(RecipeManager::Instance()->GetDessertsInRecipe(), m_CopyFromID,
                                                         GetObject(), "cake pop close-up"));
}

void CakePopBouquet::CopyContentFromCakePop(Ref<CakePopZoomIn> cakePopZoomIn) {
    if (!cakePopZoomIn) return;
    // This is the bouquet's own SetDipColor, which goes through all its coats, not the function of
    // the same name that CakePop calls.
    if (const std::shared_ptr<Material> coat = CoatMaterialOf(cakePopZoomIn->GetChocolateLayer())) SetDipColor(*coat);
    SetStick(cakePopZoomIn->GetStick());
    SetSprinkles(cakePopZoomIn->GetSprinkleRenderer());
}

void CakePopBouquet::SetDipColor(const Material& material) {
    if (m_ChocolateDips.empty()) return;
    for (const Ref<Sprites::KeltoSprite>& dip : m_ChocolateDips)
        if (const std::shared_ptr<Material> coat = CoatMaterialOf(dip)) CopyDipColors(material, *coat);
    // Coat first, then ball. The list is replaced even when none of the dips has a material, but
    // not when there are no dips at all.
    m_DessertColors = {material.GetColor("_BaseColor"), CAKE_POP_BALL_COLOR};
}

void CakePopBouquet::SetStick(Ref<Sprites::KeltoSprite> stickSprite) {
    if (!stickSprite) return;
    for (const Ref<Sprites::KeltoSprite>& stick : m_StickAnchors)
        if (stick) stick->SwitchCollectionAndSprite(stickSprite->GetAtlasData(), stickSprite->GetSpriteId());
}

std::vector<Ref<Renderer>> CakePopBouquet::GetHolders() const {
    std::vector<Ref<Renderer>> holders;
    for (const Ref<Sprites::KeltoSprite>& stick : m_StickAnchors)
        if (stick)
            if (const Ref<MeshRenderer> renderer = stick->GetMeshRenderer()) holders.emplace_back(renderer);
    return holders;
}

std::vector<std::vector<Ref<Renderer>>> CakePopBouquet::GetHeldParts() const {
    // Each coat lies in its pop with the rest of it; the pops are in the order of their sticks.
    std::vector<std::vector<Ref<Renderer>>> parts;
    for (const Ref<Sprites::KeltoSprite>& dip : m_ChocolateDips) {
        const Ref<SceneObject> pop = dip ? dip->GetObject().GetParent() : nullptr;
        // A missing coat still gives an empty entry, so that later pops keep their index: with the
        // second of three missing, the result is pop, empty, pop.
        parts.push_back(pop ? pop->GetComponentsInChildren<Renderer>() : std::vector<Ref<Renderer>>{});
    }
    return parts;
}

void CakePopBouquet::SetSprinkles(Ref<Renderer> sprinkleRenderer) {
    // Only the main texture goes over; the rest of each renderer's material stays. A source
    // without a material changes nothing.
    if (!sprinkleRenderer || !sprinkleRenderer->GetSharedMaterial()) return;
    const std::shared_ptr<Texture> sprinkles = sprinkleRenderer->GetSharedMaterial()->GetMainTexture();
    for (const Ref<Renderer>& renderer : m_SprinkleRenderers)
        if (renderer) renderer->GetMaterial()->SetMainTexture(sprinkles);
}

}
