/*
 * Colours desserts after the bowl they copy from, moves the pieces of a layered dessert apart, and
 * drives the place and steam of a baking one. TintOfBowl is the shared way to a bowl's colour, and
 * both Copy methods do nothing when it finds none. PreparePiece takes its targets from
 * StackedPositions and starts one tween for each piece above the base, all of which end in
 * PrepareCompleted. For the steam, Reset fills the time that OnBaking then runs down.
 */
#include "game/props/desserts/Dessert.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

// No value means no tint to apply: an empty id, no recipe manager, an id that the recipe lacks, or
// an item that is not a Bowl. Callers then leave their materials as they are.
std::optional<Color> TintOfBowl(const std::string& bowlId) {
    if (bowlId.empty() || RecipeManager::IsInstanceNull()) return std::nullopt;
    const auto& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto found = bowls.find(bowlId);
    if (found == bowls.end()) return std::nullopt;
    const Ref<Bowl> bowl = found->second.As<Bowl>();
    if (!bowl) return std::nullopt;
    return bowl->GetAverageTint();
}

REGISTER_TYPE(Dessert, RecipeItem);
REGISTER_TYPE(DessertPiece, Component);
REGISTER_TYPE(LayeredDessert, Dessert);
REGISTER_TYPE(BakedDessert, RecipeItem);

void Dessert::Describe(Fields<Dessert>& fields) {
    fields.Optional("defaultColor", &Dessert::m_DefaultColor);
    fields.Optional("useDefaultColor", &Dessert::m_UseDefaultColor);
    fields.Optional("lightenAmount", &Dessert::m_LightenAmount);
    fields.Optional("darkenAmount", &Dessert::m_DarkenAmount);
    fields.Optional("crumbsColor", &Dessert::m_CrumbsColor);
    fields.Optional("assetsAffectedByAverageColor", &Dessert::m_AssetsAffectedByAverageColor);
    fields.Optional("assembleController", &Dessert::m_AssembleController);
    fields.Optional("plate", &Dessert::m_Plate);
    fields.Optional("isFlat", &Dessert::m_IsFlat);
    fields.Optional("bitesAcross", &Dessert::m_BitesAcross);
    fields.Optional("eatenShare", &Dessert::m_EatenShare);
    fields.Optional("pieceBitesAcross", &Dessert::m_PieceBitesAcross);
    fields.Optional("hasRings", &Dessert::m_HasRings);
    fields.Optional("hasDecorationsApart", &Dessert::m_HasDecorationsApart);
}

Color Dessert::GetDessertMainColor() const {
    return m_DessertColors.empty() ? Color::White() : m_DessertColors.front();
}

void Dessert::Copy() {
    if (const auto tint = TintOfBowl(m_CopyFromID)) UpdateDessertColor(*tint);
}

// The default colour replaces the given one only while the recipe has no food colouring, and
// having no recipe manager counts as none. The chosen colour is stored before the painting, so
// GetDessertMainColor returns it even if no sprite could be painted.
void Dessert::UpdateDessertColor(Color color) {
    const bool hasColoring = !RecipeManager::IsInstanceNull() && RecipeManager::Instance()->ContainsFoodColoring();
    if (m_UseDefaultColor && !hasColoring) color = m_DefaultColor;
    m_DessertColors = {color};
    for (const Ref<KeltoSprite>& sprite : m_AssetsAffectedByAverageColor) {
        if (!sprite) continue;
        const Ref<MeshRenderer> renderer = sprite->GetObject().GetComponent<MeshRenderer>();
        if (!renderer || !renderer->GetMaterial()) continue;
        TintMaterial(*renderer->GetMaterial(), color, m_LightenAmount, m_DarkenAmount);
    }
}

void Dessert::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    m_AssetsAffectedByAverageColor.clear();
    m_Plate = nullptr;
}

void DessertPiece::Describe(Fields<DessertPiece>& fields) {
    fields.Optional("startPosition", &DessertPiece::m_StartPosition);
    fields.Optional("finalPosition", &DessertPiece::m_FinalPosition);
    fields.Optional("layerAnchors", &DessertPiece::m_LayerAnchors);
}

// Without an anchor this is where the piece is now, which changes while a tween moves it.
Vector3 DessertPiece::GetStartPosition() const {
    return m_StartPosition ? m_StartPosition->GetPosition() : GetObject().GetPosition();
}

Vector3 DessertPiece::GetFinalPosition() const {
    return m_FinalPosition ? m_FinalPosition->GetPosition() : GetObject().GetPosition();
}

// Unset anchors count as empty, and a piece without anchors is empty too. StackedPositions chooses
// its spacing by this answer.
bool DessertPiece::AreAllLayerAnchorEmpty() const {
    return std::ranges::none_of(m_LayerAnchors,
                                [](const Ref<SceneObject>& anchor) { return anchor && anchor->GetChildCount() > 0; });
}

// Null for an index past the end is also what ends the layer loop in GetHeldParts.
Ref<SceneObject> DessertPiece::GetLayerAnchor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_LayerAnchors.size())) return nullptr;
    return m_LayerAnchors[static_cast<size_t>(index)];
}

void LayeredDessert::Describe(Fields<LayeredDessert>& fields) {
    fields.Optional("pieces", &LayeredDessert::m_Pieces);
    fields.Optional("dragHintAnchor", &LayeredDessert::m_DragHintAnchor);
    fields.Optional("isHeapedInParts", &LayeredDessert::m_IsHeapedInParts);
}

// Gives an empty list unless the dessert is heaped in parts. Otherwise each enabled renderer is a
// part of its own, in the order of pieces and their anchors, except that a sauce joins the part
// before it: scoop, sauce, berry with one renderer each give {scoop, sauce} and {berry}.
std::vector<std::vector<Ref<Renderer>>> LayeredDessert::GetHeldParts() const {
    std::vector<std::vector<Ref<Renderer>>> parts;
    if (!m_IsHeapedInParts) return parts;
    for (const Ref<DessertPiece>& piece : m_Pieces)
        for (int layer = 0; piece && piece->GetLayerAnchor(layer); ++layer) {
            const Ref<SceneObject> anchor = piece->GetLayerAnchor(layer);
            // A sauce poured over the heap coats what it was poured on, as the chocolate over the scoop: it is of
            // that part, and a bite beside it leaves the sauce on the scoop, not a sliver of sauce on its own.
            const bool isCoat = !parts.empty() && anchor->GetComponentInChildren<CoulisLayer>();
            // A sauce that comes before any part has nothing to coat, so its renderers start parts
            // of their own.
            for (const Ref<Renderer>& renderer : anchor->GetComponentsInChildren<Renderer>())
                if (!renderer->IsEnabled())
                    continue;
                else if (isCoat)
                    parts.back().push_back(renderer);
                else
                    parts.push_back({renderer});
        }
    return parts;
}

Ref<DessertPiece> LayeredDessert::GetPiece(int index) const {
    if (index < 0 || index >= GetPieceCount()) return nullptr;
    return m_Pieces[static_cast<size_t>(index)];
}

void LayeredDessert::CancelPiecePreparation() {
    for (const Ref<DessertPiece>& piece : m_Pieces)
        if (piece) Tween::StopAll(&piece->GetObject());
}

// Entry i is the target of piece i + 1. The first piece is the base and gets no entry, so three
// pieces give two positions, and a single piece gives none. The list must hold no null pieces.
std::vector<Vector3> LayeredDessert::StackedPositions(const std::vector<Ref<DessertPiece>>& pieces, int pieceIndex,
                                                      float lift) {
    std::vector<Vector3> positions;
    if (pieces.empty()) return positions;
    Vector3 position = pieces[0]->GetStartPosition();
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const Ref<DessertPiece>& lower = pieces[i];
        const Ref<DessertPiece>& upper = pieces[i + 1];
        // The lower piece decides the spacing: start positions while it carries nothing, final
        // positions once a layer sits on it.
        const Vector3 offset = lower->AreAllLayerAnchorEmpty() ? upper->GetStartPosition() - lower->GetStartPosition()
                                                               : upper->GetFinalPosition() - lower->GetFinalPosition();
        position.x += offset.x;
        position.z += offset.z;
        // The position adds up from piece to piece, so the lift carries on to all pieces above the
        // gap. With the base at y 0, offsets of 10, a lift of 50 and pieceIndex 0, the next two go
        // to 60 and 70. The topmost index matches no gap and lifts nothing.
        position.y += offset.y + (static_cast<int>(i) == pieceIndex ? lift : 0);
        positions.push_back(position);
    }
    return positions;
}

void LayeredDessert::PreparePiece(int pieceIndex, Callback<> prepareCompleted) {
    if (pieceIndex < 0 || pieceIndex >= GetPieceCount()) return;
    // Tweens left from an earlier call would pull the same pieces toward other targets.
    CancelPiecePreparation();
    // A lone piece has nothing above it to move, so observers are told at once and no tween
    // starts.
    if (GetPieceCount() < 2) {
        NotifyObservers();
        return;
    }
    const std::vector<Vector3> positions = StackedPositions(m_Pieces, pieceIndex, UNSTACK_OFFSET);
    for (size_t i = 0; i < positions.size(); ++i) {
        m_PrepareCompletedAction = prepareCompleted;
        Tween::Move(&m_Pieces[i + 1]->GetObject(), positions[i], STACKING_TIME)
            .Then({this, &LayeredDessert::PrepareCompleted});
    }
}

void LayeredDessert::PrepareCompleted() {
    // The first tween to arrive calls back, once.
    if (const Callback<> completed = std::exchange(m_PrepareCompletedAction, {})) completed();
}

void LayeredDessert::WhenDestroyed() {
    Dessert::WhenDestroyed();
    m_Pieces.clear();
}

void BakedDessert::Describe(Fields<BakedDessert>& fields) {
    fields.Optional("beginAnchor", &BakedDessert::m_BeginAnchor);
    fields.Optional("endAnchor", &BakedDessert::m_EndAnchor);
    fields.Optional("dessertAsset", &BakedDessert::m_DessertAsset);
    fields.Optional("steam", &BakedDessert::m_Steam);
    fields.Optional("lightenAmount", &BakedDessert::m_LightenAmount);
    fields.Optional("darkenAmount", &BakedDessert::m_DarkenAmount);
    fields.Optional("steamDuration", &BakedDessert::m_SteamDuration);
}

void BakedDessert::WhenStarted() {
    RecipeItem::WhenStarted();
    SetRatio(0);
    SetSteamAlpha(0);
}

void BakedDessert::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    m_BeginAnchor = nullptr;
    m_EndAnchor = nullptr;
    m_DessertAsset = nullptr;
    m_Steam = nullptr;
}

// The ratio is kept even when the asset or an anchor is missing. Anchors are read on each call:
// from y 0 to y 20, a ratio of 0.25 puts the asset at 5.
void BakedDessert::SetRatio(float ratio) {
    m_Ratio = std::clamp(ratio, 0.0f, 1.0f);
    if (!m_DessertAsset || !m_BeginAnchor || !m_EndAnchor) return;
    const Vector3 begin = m_BeginAnchor->GetPosition();
    m_DessertAsset->SetPosition(begin + (m_EndAnchor->GetPosition() - begin) * m_Ratio);
}

// A pause holds back the steam's clock but not the dessert's place, which is set first.
void BakedDessert::OnBaking(float ratio) {
    SetRatio(ratio);
    if ((!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) || m_CurrentSteamDuration <= 0)
        return;
    m_CurrentSteamDuration = std::max(0.0f, m_CurrentSteamDuration - Time::Delta());
    // Without a length there is no fade to work out, and this also keeps the division below from
    // dividing by zero.
    if (m_SteamDuration <= 0) {
        SetSteamAlpha(1);
        return;
    }
    // With a duration of 4 and 1 left, progress is 0.75, so a fade from 1 to 0 stands at 0.25.
    const float progress = std::clamp(1 - m_CurrentSteamDuration / m_SteamDuration, 0.0f, 1.0f);
    SetSteamAlpha(m_FromSteamAlpha + (m_ToSteamAlpha - m_FromSteamAlpha) * progress);
}

void BakedDessert::Reset() {
    m_CurrentSteamDuration = m_SteamDuration;
    m_FromSteamAlpha = 1;
    m_ToSteamAlpha = 0;
}

// Sets only the two ends of the fade. The time left stays as it is, and once that is zero OnBaking
// no longer changes the steam.
void BakedDessert::OnBaked() {
    m_FromSteamAlpha = 1;
    m_ToSteamAlpha = 0;
}

float BakedDessert::GetSteamAlpha() const { return m_Steam ? m_Steam->GetColor().a : 0; }

// Playing follows the alpha: it stops at zero and starts above it. The check for already playing
// matters because OnBaking calls this repeatedly, and each Play would begin the animation again.
void BakedDessert::SetSteamAlpha(float alpha) {
    if (!m_Steam) return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    m_Steam->SetColor(m_Steam->GetColor().WithAlpha(alpha));
    if (alpha <= 0 && m_Steam->IsPlaying())
        m_Steam->Stop();
    else if (alpha > 0 && !m_Steam->IsPlaying())
        m_Steam->Play(0);
}

// Unlike Dessert, which paints a chosen list of sprites, this tints the renderers found under the
// dessert asset.
void BakedDessert::Copy() {
    const auto tint = TintOfBowl(m_CopyFromID);
    if (!tint || !m_DessertAsset) return;
    for (const Ref<Renderer>& renderer : m_DessertAsset->GetComponentsInChildren<Renderer>())
        if (renderer && renderer->GetMaterial())
            TintMaterial(*renderer->GetMaterial(), *tint, m_LightenAmount, m_DarkenAmount);
}

}
