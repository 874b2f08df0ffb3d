/*
 * Turns a finished treat into something the player can eat: the eatable part is photographed,
 * hidden, and replaced by a canvas that shows the photo and is bitten away. Extra photos of
 * holders and decorations, each compared with the whole photo, tell the canvas which pixels belong
 * to which part. In the base view a fade counted down in EachFrame leads to Initialize, which
 * takes the photos and then calls ResetCanvas; notifications from the canvas and buttons drive
 * what follows. The derived view opens after the first photo, spreads the others over later
 * frames, and sets up the canvas only when a second fade, begun by StartHint, ends. Photos must be
 * taken while the treat is still active, so they come before ShowEatableParent(false).
 */
#include "game/steps/finishing/EatStepView.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/bowls/Bowl.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/photos/BakingPhotoManager.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/moulds/Crumbs.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/orders/IBakingOrdersService.h"
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "game/steps/finishing/PartMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Kelto::Baking {

REGISTER_STEP(EatRecipeStep);
REGISTER_STEP(DoughvaleEatingRecipeStep);
REGISTER_TYPE(EatSceneSetup, SceneSetup);
REGISTER_TYPE(FadesWhenEaten, Component);
REGISTER_TYPE(EatStepView, RecipeStepViewBase);
REGISTER_TYPE(DoughvaleEatingStepView, EatStepView);

namespace {

/// Where a holder's picture is drawn over its box, in cells two of the world's units across; none for a holder that is
/// no sprite.
std::shared_ptr<const HolderShape> FindHolderShape(const Renderer& holder) {
    // Rounding up keeps a thin holder at one cell or more. A box 5 wide and 3 high gives ceil(2.5)
    // = 3 by ceil(1.5) = 2 cells, and the cells are then stretched to fill the box exactly, so
    // here each is 5/3 wide rather than 2.
    constexpr float CELL = 2;
    const Ref<Sprites::KeltoSprite> sprite = holder.GetObject().GetComponent<Sprites::KeltoSprite>();
    const Bounds box = holder.GetBounds();
    if (!sprite || box.Size.x <= 0 || box.Size.y <= 0) return nullptr;
    auto shape = std::make_shared<HolderShape>();
    shape->Width = std::max(1, static_cast<int>(std::ceil(box.Size.x / CELL)));
    shape->Height = std::max(1, static_cast<int>(std::ceil(box.Size.y / CELL)));
    shape->Drawn.resize(static_cast<size_t>(shape->Width) * shape->Height);
    const Vector3 low = box.GetMin();
    // Samples the sprite at the centre of each cell. Row 0 is the lowest, since the points climb
    // from the box's minimum corner.
    for (int y = 0; y < shape->Height; ++y)
        for (int x = 0; x < shape->Width; ++x) {
            const Vector3 point(low.x + (static_cast<float>(x) + 0.5f) * box.Size.x / static_cast<float>(shape->Width),
                                low.y + (static_cast<float>(y) + 0.5f) * box.Size.y / static_cast<float>(shape->Height),
                                box.Center.z);
            shape->Drawn[static_cast<size_t>(y) * shape->Width + x] = sprite->IsDrawnAt(point);
        }
    return shape;
}

}

using Doughvale::MainMenu::MainMenuPuppet;
using Gameplay::Drawing::CanvasEvaluation;

void EatSceneSetup::Describe(Fields<EatSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &EatSceneSetup::m_DessertAnchor);
}

// Holds full opacity until half a unit of time remains, then falls in a straight line: 0.75 left
// gives 1, 0.25 left gives 0.5. A timer that has run below zero is clamped to 0, so the last frame
// of a fade ends fully clear.
float EatStepView::FadeAlpha(float remaining) { return Math::Clamp01(2 * remaining); }

void EatStepView::Describe(Fields<EatStepView>& fields) {
    fields.Optional("sceneSetups", &EatStepView::m_SceneSetups);
    fields.Required("canvas", &EatStepView::m_Canvas);
    fields.Required("resetButton", &EatStepView::m_ResetButton);
    fields.Optional("eatHint", &EatStepView::m_EatHint);
}

// Loading and opening

void EatStepView::WhenCreated() {
    RecipeStepView::WhenCreated();
    // The canvas has no photo to show yet; ResetCanvas switches its renderer on once the texture
    // is in place.
    if (m_Canvas && m_Canvas->Renderer) m_Canvas->Renderer->SetEnabled(false);
}

// Finds the item being eaten through the step's tagged component, and takes its decorative anchor
// as the root of everything that is photographed and hidden. Either may stay null, so the other
// methods check before using them.
void EatStepView::LoadStep() {
    RecipeStepView::LoadStep();
    if (!m_RecipeStep) return;
    m_RecipeItem = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    m_EatableParent = m_RecipeItem ? m_RecipeItem->GetDecorativeAnchor() : nullptr;
    HideResetButton();
}

void EatStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    // Inactive children are searched too, and the first evaluation found is the one used for the
    // checkpoint count and for the check when a touch ends.
    const std::vector<Ref<CanvasEvaluation>> evaluations =
        GetObject().GetComponentsInChildren<CanvasEvaluation>(eSearch::INCLUDE_INACTIVE);
    m_CanvasEvaluation = evaluations.empty() ? nullptr : evaluations.front();
    if (m_Canvas) m_Canvas->RegisterObserver(this);
    if (m_ResetButton) m_ResetButton->RegisterObserver(this);
    HideNextButton();
}

void EatStepView::StartOpeningSequence() {
    RegisterRecipeItemWithSceneSetup();
    RecipeStepView::StartOpeningSequence();
}

// Without a setup, an anchor in it, or an item, nothing is registered here and the opening goes on
// regardless.
void EatStepView::RegisterRecipeItemWithSceneSetup() {
    const Ref<EatSceneSetup> setup = CustomSceneSetup();
    if (!setup || !setup->GetDessertAnchor() || !m_RecipeItem) return;
    RegisterRecipeItem(m_RecipeItem, setup->GetDessertAnchor()->GetPosition(),
                       setup->GetDessertAnchor()->GetLocalScale(), true, false);
}

void EatStepView::OnDisplayCompleted() {
    // The decorations fade first; the step opens only once the photo is taken.
    m_FadeOutTimer = FADE_OUT_TIME;
}

// Only raises a flag. EachFrame tests it in the branch that runs when no fade is counting down, so
// Initialize starts on a later unpaused frame, after the alpha of 0 has been applied.
void EatStepView::OnFadeOutCompleted() { m_ShouldInitialize = true; }

// Waits for the end of the frame so that the photo is taken after drawing, then photographs, fills
// the canvas and hides the treat in that order. ShowEatableParent is called again here because
// ResetCanvas returns early when there is no canvas.
Routine EatStepView::Initialize() {
    co_await EndOfFrame();
    TakePhoto();
    ResetCanvas(true);
    ShowEatableParent(false);
    // The qualified call bypasses this class's own StartOpeningSequence, so the item is not
    // registered with the scene setup from here.
    View::StartOpeningSequence();
}

void EatStepView::TakePhoto() {
    TakeEatablePhoto();
    TakePartPhotos();
}

// Takes the photo that the part photos are sized by and compared with, and rewinds the sequence of
// part photos to its start.
void EatStepView::TakeEatablePhoto() {
    m_EatableTexture = BakingPhotoManager::Instance()->TakeDessertPhoto(LayerMask::Of(EATABLE_LAYER));
    m_NextPartPhoto = ePartPhoto::HOLDERS;
}

// Does one step of the part photos and remembers in m_NextPartPhoto and the two counters where to
// go on, so the work can be run in one go or a frame at a time. False tells
// TakePartPhotosOverFrames that it may try the next step within the same frame. With two held
// parts, the first two calls number them 1 and 2, and the third only moves on to the decorations.
bool EatStepView::TakeNextPartPhoto() {
    switch (m_NextPartPhoto) {
    case ePartPhoto::HOLDERS: {
        const std::vector<Ref<Renderer>> holders = FindPhotographedHolders();
        m_HolderPicture = PhotographAlone(holders, false);
        m_BareHolderPicture = nullptr;
        // Dropping the old map makes FoldPartPhoto start a new one, so numbers from an earlier
        // round cannot linger.
        m_HeldParts = nullptr;
        m_NextHeldPart = 0;
        m_NextPartPhoto = ePartPhoto::HELD_PARTS;
        return !holders.empty();
    }
    case ePartPhoto::HELD_PARTS: {
        // One holder's part a photo, each where the photo shows it: a pop behind the others is of its own stick only
        // where it is seen.
        const Ref<Dessert> dessert = m_RecipeItem.As<Dessert>();
        const std::vector<std::vector<Ref<Renderer>>> held =
            dessert ? dessert->GetHeldParts() : std::vector<std::vector<Ref<Renderer>>>{};
        if (m_NextHeldPart >= held.size()) {
            m_NextPartPhoto = ePartPhoto::DECORATIONS;
            return false;
        }
        std::vector<Ref<Renderer>> parts;
        // A part that is disabled or outside the photo leaves this list empty, yet its number is
        // still used up below. The numbers therefore keep matching the order of GetHeldParts.
        for (const Ref<Renderer>& part : held[m_NextHeldPart])
            if (part && part->IsEnabled() && IsInPhoto(*part)) parts.push_back(part);
        // Numbers start at 1 because 0 in the map means that no part owns the pixel. They must fit
        // a byte, so the 255th part and those after it share 255.
        const uint8_t number = static_cast<uint8_t>(std::min<size_t>(++m_NextHeldPart, 255));
        return FoldPartPhoto(m_HeldParts, parts, number);
    }
    case ePartPhoto::DECORATIONS: {
        const std::vector<Ref<Renderer>> decorations = FindPhotographedDecorations();
        m_DecorationPicture = PhotographAlone(decorations, true);
        // Without decorations the sequence ends here: the remaining photos either leave
        // decorations out or show them one by one.
        m_NextPartPhoto = decorations.empty() ? ePartPhoto::NONE : ePartPhoto::BEHIND_DECORATIONS;
        return !decorations.empty();
    }
    case ePartPhoto::BEHIND_DECORATIONS:
        // Shows what lies behind the decorations. BARE_HOLDERS later compares against this photo,
        // so it has to be taken first.
        m_BehindDecorations = PhotographWithout(FindPhotographedDecorations());
        m_DecorationParts = nullptr;
        m_NextDecoration = 0;
        m_NextPartPhoto = ePartPhoto::EACH_DECORATION;
        return true;
    case ePartPhoto::EACH_DECORATION: {
        // On a treat drawn in rings, as the doughnuts of a tray, lying flat, as a tart heaped with fruit, standing
        // in its paper cups, as the cupcakes of a tin, or whose decorations are eaten apart, as the crispy squares',
        // one decoration a photo, each where the photo shows it: fruit laid touching is eaten one at a time.
        const Ref<Dessert> dessert = m_RecipeItem.As<Dessert>();
        std::vector<Ref<EdibleDecoration>> decorations;
        // For other treats the list stays empty, and the step below ends at once without numbering
        // the decorations.
        if (dessert &&
            (dessert->HasRings() || dessert->IsFlat() || m_HolderPicture || dessert->HasDecorationsApart()) &&
            m_EatableParent)
            decorations = m_EatableParent->GetComponentsInChildren<EdibleDecoration>();
        if (m_NextDecoration >= decorations.size()) {
            // The bare holders need both pictures: one proves that holders were found in the
            // photo, the other is the photo without decorations to compare them with.
            m_NextPartPhoto = m_HolderPicture && m_BehindDecorations ? ePartPhoto::BARE_HOLDERS : ePartPhoto::NONE;
            return false;
        }
        std::vector<Ref<Renderer>> parts;
        for (const Ref<Renderer>& renderer :
             decorations[m_NextDecoration]->GetObject().GetComponentsInChildren<Renderer>())
            if (renderer->IsEnabled() && IsInPhoto(*renderer)) parts.push_back(renderer);
        const uint8_t number = static_cast<uint8_t>(std::min<size_t>(++m_NextDecoration, 255));
        return FoldPartPhoto(m_DecorationParts, parts, number);
    }
    case ePartPhoto::BARE_HOLDERS:
        // Fruit laid over the paper cups hides parts of them, and fruit across two of them joins them in the photo:
        // where the photo without the fruit shows each cup tells the cups apart.
        m_BareHolderPicture = PhotographAlone(FindPhotographedHolders(), false, m_BehindDecorations);
        m_NextPartPhoto = ePartPhoto::NONE;
        return true;
    case ePartPhoto::NONE: break;
    }
    return false;
}

// Finishes the sequence from wherever it stands, and does nothing once it has reached NONE. The
// loop ends because each call advances either the state or a counter.
void EatStepView::TakePartPhotos() {
    while (m_NextPartPhoto != ePartPhoto::NONE)
        TakeNextPartPhoto();
}

// Spreads the part photos out so that no single frame has to carry them all. ResetCanvas may
// finish the sequence while this routine is suspended, which is why the inner loop tests for NONE
// again after waking.
Routine EatStepView::TakePartPhotosOverFrames() {
    while (m_NextPartPhoto != ePartPhoto::NONE) {
        co_await NextFrame();
        co_await EndOfFrame();
        // A part that the photo does not show takes no photo, and leaves the frame to the next.
        while (m_NextPartPhoto != ePartPhoto::NONE && !TakeNextPartPhoto()) {
        }
    }
}

// Merges the picture of one part into a map holding one part number per pixel. The map is created
// from the first part that yields a picture. Returns false when there is no picture to fold; a
// picture of another size leaves the map alone but still returns true.
bool EatStepView::FoldPartPhoto(std::shared_ptr<HeldPartsMap>& map, const std::vector<Ref<Renderer>>& parts,
                                uint8_t number) const {
    // Each photo is folded into the map of numbers as it is taken, and let go.
    float depth = std::numeric_limits<float>::max();
    // A part made of several renderers counts as lying where its nearest one does; a smaller z is
    // nearer.
    for (const Ref<Renderer>& part : parts)
        depth = std::min(depth, part->GetObject().GetPosition().z);
    const std::shared_ptr<Texture2D> alone = PhotographAlone(parts, false);
    if (!alone) return false;
    const int width = alone->GetWidth(), height = alone->GetHeight();
    if (!map) map = std::make_shared<HeldPartsMap>(HeldPartsMap{width, height, {}, {}});
    if (map->Width != width || map->Height != height) return true;
    std::vector<float>& depths = map->Depths;
    // Parts without a picture leave gaps, filled here with the farthest depth. If part 1 gave none
    // and part 2 lies at z 3, the depths become {max, 3}. Index number - 1 requires that numbers
    // start at 1.
    depths.resize(std::max<size_t>(depths.size(), number), std::numeric_limits<float>::max());
    depths[number - 1] = depth;
    const std::vector<Color32>& pixels = alone->GetPixels32();
    map->Numbers.resize(static_cast<size_t>(width) * height);
    // Where the photo of a part looks as the whole photo does behind another part of its colour, the pixel is of the
    // nearer one, which is drawn over it.
    for (size_t index = 0; index < pixels.size() && index < map->Numbers.size(); ++index) {
        // A pixel is claimed if it is free or if this part is nearer than its owner. With part 1
        // at z 5, part 2 at z 3 takes over the pixels they share; at equal depth the earlier part
        // keeps them.
        uint8_t& owner = map->Numbers[index];
        if (pixels[index].a && (!owner || depth < depths[owner - 1])) owner = number;
    }
    return true;
}

std::vector<Ref<Renderer>> EatStepView::FindPhotographedDecorations() const {
    std::vector<Ref<Renderer>> decorations;
    if (m_EatableParent)
        for (const Ref<EdibleDecoration>& decoration : m_EatableParent->GetComponentsInChildren<EdibleDecoration>())
            for (const Ref<Renderer>& renderer : decoration->GetObject().GetComponentsInChildren<Renderer>())
                if (renderer->IsEnabled() && IsInPhoto(*renderer)) decorations.push_back(renderer);
    return decorations;
}

// Holders outside the photo are left out; ResetCanvas hands those to the canvas by their bounds
// instead.
std::vector<Ref<Renderer>> EatStepView::FindPhotographedHolders() const {
    std::vector<Ref<Renderer>> holders;
    if (const Ref<Dessert> dessert = m_RecipeItem.As<Dessert>())
        for (const Ref<Renderer>& holder : dessert->GetHolders())
            if (holder && IsInPhoto(*holder)) holders.push_back(holder);
    return holders;
}

// Photographs the treat with the given parts switched off, at the size of the whole photo so that
// pixels can be compared one to one. Null when there are no parts or the whole photo has not been
// taken.
std::shared_ptr<Texture2D> EatStepView::PhotographWithout(const std::vector<Ref<Renderer>>& parts) const {
    if (parts.empty() || !m_EatableTexture) return nullptr;
    std::vector<Ref<Renderer>> hidden;
    for (const Ref<Renderer>& part : parts)
        if (part && part->IsEnabled()) {
            // Only renderers that were on are switched off and remembered, so one that was already
            // disabled stays disabled afterwards.
            part->SetEnabled(false);
            hidden.push_back(part);
        }
    const std::shared_ptr<Texture2D> photo = BakingPhotoManager::Instance()->TakeDessertPhoto(
        m_EatableTexture->GetWidth(), m_EatableTexture->GetHeight(), LayerMask::Of(EATABLE_LAYER));
    for (const Ref<Renderer>& renderer : hidden)
        if (renderer) renderer->SetEnabled(true);
    return photo;
}

// A renderer counts only if it is on the eatable layer and is the eatable parent itself or
// somewhere below it. The layer test comes first and spares the climb through the parents.
bool EatStepView::IsInPhoto(const Renderer& renderer) const {
    if (!m_EatableParent || renderer.GetObject().GetLayer() != Layers::Find(EATABLE_LAYER)) return false;
    for (Ref<SceneObject> object(&renderer.GetObject()); object; object = object->GetParent())
        if (object == m_EatableParent) return true;
    return false;
}

// Finds where the given parts can be seen in a photo. All other enabled renderers under the
// eatable parent are switched off, the parts are photographed alone, and PartMask compares the
// result with the whole photo. The returned texture is a mask, opaque white where a part shows and
// clear elsewhere, not a picture in colour. Null means no parts, a missing photo, sizes that
// differ, or no mask.
std::shared_ptr<Texture2D> EatStepView::PhotographAlone(const std::vector<Ref<Renderer>>& parts, bool isWhole,
                                                        const std::shared_ptr<Texture2D>& photo) const {
    // A caller may compare with another photo, as BARE_HOLDERS does with the one taken without
    // decorations; otherwise the photo of the whole treat is used.
    const std::shared_ptr<Texture2D>& whole = photo ? photo : m_EatableTexture;
    if (parts.empty() || !m_EatableParent || !m_EatableTexture || !whole) return nullptr;
    std::vector<Ref<Renderer>> hidden;
    for (const Ref<Renderer>& renderer : m_EatableParent->GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled() && std::ranges::find(parts, renderer) == parts.end()) {
            renderer->SetEnabled(false);
            hidden.push_back(renderer);
        }
    const int width = m_EatableTexture->GetWidth(), height = m_EatableTexture->GetHeight();
    const std::shared_ptr<Texture2D> alone =
        BakingPhotoManager::Instance()->TakeDessertPhoto(width, height, LayerMask::Of(EATABLE_LAYER));
    // The renderers are restored before any of the early returns below, so a failed photo does not
    // leave the treat half hidden.
    for (const Ref<Renderer>& renderer : hidden)
        if (renderer) renderer->SetEnabled(true);
    // PartMask gets a single width and height for both pixel arrays, so both photos must have
    // exactly this size.
    if (!alone || alone->GetWidth() != width || alone->GetHeight() != height) return nullptr;
    if (whole->GetWidth() != width || whole->GetHeight() != height) return nullptr;
    const std::vector<uint8_t> shown =
        PartMask::Find(alone->GetPixels32(), whole->GetPixels32(), width, height, isWhole);
    if (shown.empty()) return nullptr;
    // The photo of the parts becomes their picture, a row at a time, rather than a new one of the same size.
    std::vector<Color32> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // The mask is one flat array, row after row: at a width of 4, row 2 starts at index 8.
        const uint8_t* line = shown.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = line[x] ? Color32{255, 255, 255, 255} : Color32{};
        alone->SetPixels32(0, y, width, 1, row);
    }
    return alone;
}

// Runs three countdowns: the opening fade, the fade of leftovers, and the wait before the reset
// button. Pausing freezes all of them, as the return comes before any time is subtracted.
void EatStepView::EachFrame() {
    RecipeStepView::EachFrame();
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_FadeOutTimer > 0) {
        m_FadeOutTimer -= Time::Delta();
        SetNonEatableAlpha(FadeAlpha(m_FadeOutTimer));
        if (m_FadeOutTimer <= 0) {
            m_FadeOutTimer = 0;
            OnFadeOutCompleted();
        }
    } else if (m_ShouldInitialize) {
        // Cleared before the routine starts, so that it starts once for each completed fade. The
        // handle is kept so that WhenDestroyed can stop it.
        m_ShouldInitialize = false;
        m_InitializeRoutine = StartStoppableRoutine(this, Initialize());
    }
    if (m_LeftoverFadeTimer > 0) {
        // Clamping at 0 lets the last pass hand over an alpha of exactly 0, on which
        // SetLeftoverAlpha deactivates the parts.
        m_LeftoverFadeTimer = std::max(0.f, m_LeftoverFadeTimer - Time::Delta());
        SetLeftoverAlpha(FadeAlpha(m_LeftoverFadeTimer));
    }
    if (m_ResetTimer > 0) {
        m_ResetTimer -= Time::Delta();
        if (m_ResetTimer <= 0) {
            m_ResetTimer = 0;
            ShowResetButton();
        }
    }
}

// Playing

void EatStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    if (m_Canvas && m_Canvas->GetCrumbs()) {
        if (const Ref<Dessert> dessert = m_RecipeItem.As<Dessert>()) {
            const std::vector<Color>& colors = dessert->GetDessertColors();
            // A dessert that lists no colours falls back on its single crumb colour, so the crumbs
            // are not handed an empty list.
            m_Canvas->GetCrumbs()->SetColors(colors.empty() ? std::vector<Color>{dessert->GetCrumbsColor()} : colors);
        } else if (const Ref<Bowl> bowl = m_RecipeItem.As<Bowl>())
            m_Canvas->GetCrumbs()->SetColors({bowl->GetAverageTint()});
    }
    if (!m_EatableParent) {
        // Nothing can be bitten: rather than strand the child without a way on, the next button shows.
        Log::Warning("The eating step {} has nothing to eat", m_RecipeStep ? m_RecipeStep->GetStepNickName() : "");
        ShowNextButton();
    }
}

// Fades what will not be eaten, leaving sprites on the eatable and face layers as they are. The
// alpha replaces the sprite's own instead of scaling it, so calling this with 1 makes the sprites
// fully opaque.
void EatStepView::SetNonEatableAlpha(float alpha) {
    if (!m_EatableParent) return;
    const int eatable = Layers::Find(EATABLE_LAYER);
    const int face = Layers::Find(FACE_LAYER);
    for (const Ref<KeltoSprite>& sprite :
         m_EatableParent->GetComponentsInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE)) {
        const int layer = sprite->GetObject().GetLayer();
        if (layer == eatable || layer == face) continue;
        Color color = sprite->GetColor();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

// Returns a z coordinate, not a distance: the smallest among the renderers of the eatable parent,
// or of the item if there is no such parent. Inactive ones count because ResetCanvas asks after
// hiding the treat. Gives 0 when there is nothing to measure.
float EatStepView::GetNearestRendererPositionFromCamera() {
    const Ref<SceneObject> root = m_EatableParent ? m_EatableParent
                                  : m_RecipeItem  ? Ref<SceneObject>(&m_RecipeItem->GetObject())
                                                  : nullptr;
    if (!root) return 0;
    const std::vector<Ref<Renderer>> renderers = root->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
    if (renderers.empty()) return 0;
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<Renderer>& renderer : renderers)
        nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
    return nearest;
}

void EatStepView::FitCanvasToView() {
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    if (!camera || !m_Canvas) return;
    // The orthographic size is half the height of the view. A size of 5 with an aspect of 1.5
    // gives a canvas 10 high and 15 wide.
    const float height = camera->GetOrthographicSize() * 2;
    SceneObject& canvas = m_Canvas->GetObject();
    canvas.SetWorldScale({height * camera->GetAspect(), height, canvas.GetWorldScale().z});
}

void EatStepView::ShowEatableParent(bool isShown) {
    if (m_EatableParent) m_EatableParent->SetActive(isShown);
}

// Finds the smallest z that anything laid over the treat has to beat. The 1 taken off stands for
// the place ResetCanvas gives the canvas, so the answer holds even before the canvas has been
// moved there.
float EatStepView::FindNearestOfTreat() {
    // The photo stands just in front of what is eaten, once it is shown.
    float nearest = GetNearestRendererPositionFromCamera() - 1;
    if (m_Canvas) nearest = std::min(nearest, m_Canvas->GetObject().GetPosition().z);
    if (m_RecipeItem)
        for (const Ref<Renderer>& renderer :
             m_RecipeItem->GetObject().GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
            nearest = std::min(nearest, renderer->GetObject().GetPosition().z);
    return nearest;
}

void EatStepView::BringEatHintToFront() {
    // The hand lies a few units nearer than its hint, and its ring just behind the hand.
    constexpr float HAND_DEPTH = 6;
    if (!m_EatHint) return;
    const Vector3 position = m_EatHint->GetPosition();
    // Moves the hint nearer only, never back. With the treat's nearest at 9 the limit is 9 - 6 =
    // 3: a hint at 8 comes to 3, and one at 2 stays.
    m_EatHint->SetPosition({position.x, position.y, std::min(position.z, FindNearestOfTreat() - HAND_DEPTH)});
}

void EatStepView::BringCrumbsToFront() {
    if (!m_Canvas || !m_Canvas->GetCrumbs()) return;
    SceneObject& crumbs = m_Canvas->GetCrumbs()->GetObject();
    const Vector3 position = crumbs.GetPosition();
    crumbs.SetPosition({position.x, position.y, std::min(position.z, FindNearestOfTreat() - 1)});
}

// Sets the alpha of each sprite under a FadesWhenEaten part and switches the part on or off with
// it. The searches must include inactive objects: a part faded to 0 is inactive, and a later call
// with 1 has to find it to bring it back.
void EatStepView::SetLeftoverAlpha(float alpha) {
    if (!m_RecipeItem) return;
    for (const Ref<FadesWhenEaten>& part :
         m_RecipeItem->GetComponentsInChildren<FadesWhenEaten>(eSearch::INCLUDE_INACTIVE)) {
        for (const Ref<KeltoSprite>& sprite :
             part->GetObject().GetComponentsInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE)) {
            Color color = sprite->GetColor();
            color.a = alpha;
            sprite->SetColor(color);
        }
        // Faded out, it is gone.
        part->GetObject().SetActive(alpha > 0);
    }
}

// Lays the leftovers down when eating is completed, and stands them up again when the canvas is
// reset or the player goes back a step.
void EatStepView::SetLeftoversLyingDown(bool lying) {
    if (!m_RecipeItem) return;
    for (const Ref<LiesDownWhenEaten>& part :
         m_RecipeItem->GetComponentsInChildren<LiesDownWhenEaten>(eSearch::INCLUDE_INACTIVE)) {
        if (lying)
            part->LieDown();
        else
            part->StandUp();
    }
}

// Puts the whole treat back on the canvas, both the first time and after the reset button.
// Checkpoints are generated only when asked for; the reset button passes false and keeps those of
// the first round. The treat must still be visible for any part photos that remain, so they are
// taken before it is hidden.
void EatStepView::ResetCanvas(bool generateCheckpoints) {
    HideResetButton();
    if (!m_EatableParent || !m_Canvas) return;
    // The photos of the parts that the frames since the first have not taken yet.
    TakePartPhotos();
    // Undoes what OnEatingCompleted began. The timer is cleared as well, or EachFrame would go on
    // fading the leftovers just restored.
    m_LeftoverFadeTimer = 0;
    SetLeftoverAlpha(1);
    SetLeftoversLyingDown(false);
    m_Canvas->Enable(m_EatableParent);
    std::vector<Bounds> holders;
    std::vector<std::shared_ptr<const HolderShape>> shapes;
    std::shared_ptr<const HeldPartsMap> held = m_HeldParts;
    const Ref<Dessert> dessert = m_RecipeItem.As<Dessert>();
    if (dessert) {
        // The map numbers the holders as the dessert does; the canvas, only those outside the photo.
        const std::vector<Ref<Renderer>> all = dessert->GetHolders();
        // Translates the dessert's holder numbers into those of the canvas, with 0 for holders the
        // canvas does not get. If the second of three holders is null and the others lie outside
        // the photo, this becomes {0, 1, 0, 2}.
        std::vector<uint8_t> renumbered(all.size() + 1, 0);
        for (size_t number = 0; number < all.size(); ++number)
            if (all[number] && !IsInPhoto(*all[number])) {
                holders.push_back(all[number]->GetBounds());
                // Pushed for each holder even when null, so that shapes and holders keep matching
                // indexes.
                shapes.push_back(dessert->IsHeldWhereItsHoldersAreDrawn() ? FindHolderShape(*all[number]) : nullptr);
                renumbered[number + 1] = static_cast<uint8_t>(std::min<size_t>(holders.size(), 255));
            }
        // Cups in the photo keep their numbers: each is a part of its own, told apart where the photo shows it.
        if (m_HeldParts && holders.size() != all.size() && !m_HolderPicture) {
            // The renumbering works on a copy because m_HeldParts must keep the dessert's numbers
            // for the next reset.
            auto copy = std::make_shared<HeldPartsMap>(*m_HeldParts);
            for (uint8_t& number : copy->Numbers)
                number = number < renumbered.size() ? renumbered[number] : 0;
            copy->Depths.assign(holders.size(), std::numeric_limits<float>::max());
            // Moves each depth to its holder's new place. With the table {0, 1, 0, 2}, depths {4,
            // 7, 2} become {4, 2}.
            for (size_t number = 1; number < renumbered.size() && number <= m_HeldParts->Depths.size(); ++number)
                if (renumbered[number]) copy->Depths[renumbered[number] - 1] = m_HeldParts->Depths[number - 1];
            held = std::move(copy);
        }
    }
    // What hangs on a stick, or stands in a paper cup, stands on it alone, not on the plate under it.
    m_Canvas->SetStandsOnPlate(dessert && dessert->GetPlate() && holders.empty() && !m_HolderPicture);
    m_Canvas->SetIsFlat(dessert && dessert->IsFlat());
    m_Canvas->SetHasRings(dessert && dessert->HasRings());
    m_Canvas->SetBitesAcross(dessert ? dessert->GetBitesAcross() : 0);
    // A share of 0 leaves the evaluation's own completion ratio untouched.
    if (const Ref<CanvasEvaluation> eaten = m_Canvas->GetEvaluation(); eaten && dessert && dessert->GetEatenShare() > 0)
        eaten->SetCompleteRatio(dessert->GetEatenShare());
    m_Canvas->SetPieceBitesAcross(dessert ? dessert->GetPieceBitesAcross() : 0);
    m_Canvas->SetHolders(std::move(holders), std::move(held), std::move(shapes));
    m_Canvas->SetHolderPicture(m_HolderPicture, m_BareHolderPicture);
    m_Canvas->SetDecorationPictures(m_DecorationPicture, m_BehindDecorations, m_DecorationParts);
    m_Canvas->SetRemains(m_RecipeItem ? Ref<SceneObject>(&m_RecipeItem->GetObject()) : nullptr);
    const Ref<Renderer> renderer = m_Canvas->Renderer;
    // The photo has to be on the material before checkpoints are generated, since they are read
    // through the same texture name.
    if (renderer && renderer->GetMaterial()) renderer->GetMaterial()->SetTexture(PHOTO_TEXTURE, m_EatableTexture);
    FitCanvasToView();
    if (generateCheckpoints) m_Canvas->GenerateReadableTextureCheckpoints(renderer, PHOTO_TEXTURE);
    // The treat goes and the canvas appears within one call, so no frame is drawn with neither of
    // them.
    ShowEatableParent(false);
    if (renderer) renderer->SetEnabled(true);
    m_Canvas->Clear(Color(0, 0, 0, 0));
    SceneObject& canvas = m_Canvas->GetObject();
    const Vector3 position = canvas.GetPosition();
    // The canvas lands one unit nearer than the nearest renderer of the treat. The crumbs come
    // after it because their depth depends on where the canvas stands.
    canvas.SetPosition({position.x, position.y, GetNearestRendererPositionFromCamera() - 1});
    BringCrumbsToFront();
    if (generateCheckpoints && m_CanvasEvaluation && m_CanvasEvaluation->GetCheckPointCount() == 0) {
        // An empty photo leaves nothing to bite: the child may still go on.
        Log::Warning("The photo of {} shows nothing edible", m_RecipeItem ? m_RecipeItem->GetItemID() : "");
        ShowNextButton();
    }
    OnCanvasReset(generateCheckpoints);
}

// Called at the end of ResetCanvas, so a derived view can choose what the player is shown without
// repeating the setup.
void EatStepView::OnCanvasReset(bool /*generateCheckpoints*/) {
    BringEatHintToFront();
    if (m_EatHint) m_EatHint->SetActive(true);
    ResumePrompt();
}

// Tells notifications apart by sender first, then by the type held in args: an evaluation reports
// progress, a touch state reports the finger. A reset returns early so that the press is not
// examined further.
void EatStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    if (m_ResetButton && m_ResetButton->IsFired(subject, args)) {
        ResetCanvas(false);
        return;
    }
    if (!m_Canvas || subject != Ref<ISubject>(m_Canvas.Get())) return;
    if (const auto* evaluation = std::any_cast<Ref<CanvasEvaluation>>(&args)) {
        if (*evaluation && (*evaluation)->GetPercentage() >= 1) OnEatingCompleted();
    } else if (const auto* state = std::any_cast<TouchableComponentState>(&args)) {
        if (*state == TouchableComponentState::TouchEnded) {
            // Lifting the finger brings the prompt back only when everything has been eaten; until
            // then it stays paused from the touch that began.
            if (m_CanvasEvaluation && m_CanvasEvaluation->GetPercentage() >= 1) ResumePrompt();
        } else if (*state == TouchableComponentState::TouchBegan) {
            PausePrompt();
            // The first touch already offers the next button, so the player can move on without
            // finishing the treat.
            if (m_NextButton && !m_NextButton->GetObject().IsActiveSelf()) ShowNextButton();
            if (m_EatHint && m_EatHint->IsActiveSelf()) m_EatHint->SetActive(false);
        }
    }
}

void EatStepView::OnEatingCompleted() {
    if (m_Canvas) m_Canvas->Disable();
    // Nothing is left to hold up what was not eaten: it goes with the treat, or falls where the treat stood.
    m_LeftoverFadeTimer = FADE_OUT_TIME;
    SetLeftoversLyingDown(true);
    m_ResetTimer = WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON;
}

void EatStepView::ShowResetButton() {
    if (m_ResetButton) m_ResetButton->GetObject().SetActive(true);
}

void EatStepView::HideResetButton() {
    if (m_ResetButton) m_ResetButton->GetObject().SetActive(false);
}

// Leaving

void EatStepView::OnStepChanged() {
    RecipeStepView::OnStepChanged();
    HideResetButton();
}

// Hands the dessert back as it was before eating: shown, opaque and with its leftovers standing.
// The leftover timer is cleared so that an unfinished fade cannot resume.
void EatStepView::OnPreviousStep() {
    RecipeStepView::OnPreviousStep();
    ShowEatableParent(true);
    SetNonEatableAlpha(1);
    m_LeftoverFadeTimer = 0;
    SetLeftoverAlpha(1);
    SetLeftoversLyingDown(false);
}

void EatStepView::Reset() {
    RecipeStepView::Reset();
    ShowEatableParent(true);
}

void EatStepView::OnOutroVOsEnded() {
    HideNextButton();
    RecipeStepView::OnOutroVOsEnded();
}

void EatStepView::WhenDestroyed() {
    // The routine is stopped first, so that it cannot resume on a view that is being torn down.
    m_InitializeRoutine.Stop();
    if (m_Canvas) m_Canvas->UnregisterObserver(this);
    if (m_ResetButton) m_ResetButton->UnregisterObserver(this);
    // What was hidden to be eaten belongs to the dessert, which outlives this screen.
    ShowEatableParent(true);
    RecipeStepView::WhenDestroyed();
    m_RecipeItem = nullptr;
    m_EatableParent = nullptr;
    m_EatableTexture = nullptr;
    m_HolderPicture = nullptr;
    m_BareHolderPicture = nullptr;
    m_HeldParts = nullptr;
    m_DecorationPicture = nullptr;
    m_BehindDecorations = nullptr;
    m_DecorationParts = nullptr;
    m_CanvasEvaluation = nullptr;
}

// The game's screen

void DoughvaleEatingStepView::Describe(Fields<DoughvaleEatingStepView>& fields) {
    fields.Optional("puppetAnchor", &DoughvaleEatingStepView::m_PuppetAnchor);
    fields.Optional("doughvaleEatingStepPayoff", &DoughvaleEatingStepView::m_DoughvaleEatingStepPayoff);
}

void DoughvaleEatingStepView::OnViewLoaded(const FlowParameters& parameters) {
    EatStepView::OnViewLoaded(parameters);
    LoadPuppet();
    HidePausePanelHome();
}

void DoughvaleEatingStepView::LoadPuppet() {
    m_Puppet = EatingScreenParts::LoadCustomerPuppet(m_OrdersService, m_PuppetAnchor, IDLE_STILL_ANIMATION,
                                                     FENNOLET_NAME, FENNOLET_OFFSET);
}

void DoughvaleEatingStepView::HidePausePanelHome() { EatingScreenParts::HidePausePanelHome(); }

// Opens the step after the whole photo alone and takes the part photos while the opening plays.
// The canvas is not touched here; ResetCanvas, called when the decorations have faded, first takes
// whatever photos are still due.
Routine DoughvaleEatingStepView::Initialize() {
    co_await EndOfFrame();
    TakeEatablePhoto();
    View::StartOpeningSequence();
    co_await TakePartPhotosOverFrames();
}

void DoughvaleEatingStepView::OnStepStarted() {
    if (m_DoughvaleEatingStepPayoff)
        m_DoughvaleEatingStepPayoff->StartPayoff({this, &DoughvaleEatingStepView::OnPayoffComplete});
    EatStepView::OnStepStarted();
    // The prompt waits for StartHint to resume it. Without a payoff, StartHint runs straight away.
    PausePrompt();
    if (!m_DoughvaleEatingStepPayoff) StartHint(nullptr);
}

void DoughvaleEatingStepView::StartHint(Ref<SceneObject> /*specialOrderItemObj*/) {
    ResumePrompt();
    // The hint is first placed across the picture, keeping its z, and then brought forward in
    // depth.
    PlaceEatHintOnTop();
    BringEatHintToFront();
    EatingScreenParts::ShowTapHint(m_EatHint);
    // Opens the gate in SetNonEatableAlpha; without it the countdown started below would run but
    // change no sprite.
    m_OverrideFade = true;
    m_FadeDecoOutTimer = FADE_OUT_TIME;
}

void DoughvaleEatingStepView::PlaceEatHintOnTop() {
    // How far below the top of the pictures the first bite goes, so that it takes the topping whole.
    constexpr float BELOW_TOP = 30;
    if (!m_EatHint || !m_EatableParent) return;
    const int eatable = Layers::Find(EATABLE_LAYER);
    std::optional<Bounds> top;
    for (const Ref<KeltoSprite>& sprite : m_EatableParent->GetComponentsInChildren<KeltoSprite>()) {
        const Ref<Renderer> renderer = sprite->GetObject().GetComponent<Renderer>();
        if (sprite->GetObject().GetLayer() != eatable || !renderer || !renderer->IsActiveAndEnabled()) continue;
        const Bounds bounds = renderer->GetBounds();
        // Keeps the picture whose upper edge is highest, skipping empty bounds; on a tie the one
        // found first stays.
        if (bounds.Size.x > 0 && bounds.Size.y > 0 && (!top || bounds.GetMax().y > top->GetMax().y)) top = bounds;
    }
    if (!top) return;
    const Vector3 position = m_EatHint->GetPosition();
    // The hint goes 30 below the top edge, or to the middle of a picture less than 60 high. With
    // the top at 200, a height of 100 puts it at 170 and a height of 40 at 180.
    m_EatHint->SetPosition({top->Center.x, top->GetMax().y - std::min(BELOW_TOP, top->Size.y / 2), position.z});
}

// Swallows the fade of the opening: the base timer still runs down and leads to Initialize, but
// the decorations stay visible until StartHint lets the second fade through.
void DoughvaleEatingStepView::SetNonEatableAlpha(float alpha) {
    if (m_OverrideFade) EatStepView::SetNonEatableAlpha(alpha);
}

void DoughvaleEatingStepView::EachFrame() {
    EatStepView::EachFrame();
    // The pause has to be tested again, because the early return in the base method does not end
    // this one.
    if (PauseManager::Instance()->IsPaused() || m_FadeDecoOutTimer <= 0) return;
    m_FadeDecoOutTimer -= Time::Delta();
    SetNonEatableAlpha(FadeAlpha(m_FadeDecoOutTimer));
    if (m_FadeDecoOutTimer <= 0) {
        m_FadeDecoOutTimer = 0;
        OnDecoFadeOutCompleted();
    }
}

// The canvas is filled for the first time here. The treat is hidden separately as well, since
// ResetCanvas returns before doing so when there is no canvas.
void DoughvaleEatingStepView::OnDecoFadeOutCompleted() {
    ResetCanvas(true);
    ShowEatableParent(false);
}

void DoughvaleEatingStepView::ResetCanvas(bool generateCheckpoints) { EatStepView::ResetCanvas(generateCheckpoints); }

// Replaces the base behaviour instead of adding to it. On the first setup StartHint has already
// shown the hint and resumed the prompt; after a reset only the prompt returns, not the hint.
void DoughvaleEatingStepView::OnCanvasReset(bool generateCheckpoints) {
    if (!generateCheckpoints) ResumePrompt();
}

void DoughvaleEatingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // Leaving through the next button takes the canvas picture off the screen before the base
    // method handles the same notification.
    if (m_NextButton && m_NextButton->IsFired(subject, args) && m_NextButton->UIButtonID == NEXT_BUTTON_ID) {
        HideNextButton();
        if (m_Canvas) {
            m_Canvas->Disable();
            if (m_Canvas->Renderer) m_Canvas->Renderer->SetEnabled(false);
        }
    }
    EatStepView::OnNotify(subject, args);
    // Has to follow the base call, which pauses the prompt when a touch begins: the key is changed
    // while it is paused, and the prompt then resumes with the new one.
    if (m_Canvas && subject == Ref<ISubject>(m_Canvas.Get()) && m_RecipeStep)
        if (const auto* state = std::any_cast<TouchableComponentState>(&args);
            state && *state == TouchableComponentState::TouchBegan) {
            m_RecipeStep->SetCurrentPromptKey(CHECKMARK);
            ResumePrompt();
        }
}

void DoughvaleEatingStepView::OnEatingCompleted() {
    EatStepView::OnEatingCompleted();
    if (m_Puppet) m_ReactionRoutine = StartStoppableRoutine(this, PlayPuppetReaction());
}

Routine DoughvaleEatingStepView::PlayPuppetReaction() {
    // The customer cheers for as long as the reaction loop lasts, between its way in and its way out.
    const Ref<MainMenuPuppet> puppet = m_Puppet ? m_Puppet->GetComponent<MainMenuPuppet>() : nullptr;
    if (puppet)
        puppet->PlayLoopedAnimation(IDLE_LOOP_ANIMATION, IDLE_LOOP_TIME, IDLE_START_ANIMATION, IDLE_END_ANIMATION);
    // The body awaits nothing, so this statement is what makes the function a coroutine.
    co_return;
}

void DoughvaleEatingStepView::OnPreviousStep() {
    EatStepView::OnPreviousStep();
    // The base method has already asked for full alpha, but the gate may still have been shut
    // then. It is opened here and the request repeated.
    m_OverrideFade = true;
    SetNonEatableAlpha(1);
}

void DoughvaleEatingStepView::OnOutro() {
    EatStepView::OnOutro();
    EatingScreenParts::DisablePausePanelHome();
}

// With outro lines to play, the base method runs now and covering the screen is left to
// OnOutroVOsEnded. Without them the screen is covered first, and the base method runs from the
// callback, once covered.
void DoughvaleEatingStepView::OnNextStep() {
    if (m_RecipeStep && !m_RecipeStep->GetOutroVOs().empty()) {
        EatStepView::OnNextStep();
        return;
    }
    HideNextButton();
    EatingScreenParts::CoverScreen({this, &DoughvaleEatingStepView::OnCoveredForNextStep});
}

void DoughvaleEatingStepView::OnCoveredForNextStep() {
    m_HasCoveredScreen = true;
    EatStepView::OnNextStep();
}

// The base method is reached only through the callback, so nothing further happens here while
// CanCoverAfterOutro says no.
void DoughvaleEatingStepView::OnOutroVOsEnded() {
    if (EatingScreenParts::CanCoverAfterOutro(m_PlayingOutroVOs))
        EatingScreenParts::CoverScreen({this, &DoughvaleEatingStepView::OnCoveredForOutro});
}

void DoughvaleEatingStepView::OnCoveredForOutro() {
    m_HasCoveredScreen = true;
    EatStepView::OnOutroVOsEnded();
}

void DoughvaleEatingStepView::OnViewClosed() {
    EatStepView::OnViewClosed();
    // Passes on whether one of the two callbacks above recorded a covered screen.
    EatingScreenParts::UncoverOnLeaving(m_HasCoveredScreen);
}

}
