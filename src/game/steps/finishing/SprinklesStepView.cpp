/*
 * Runs the recipe step in which sprinkles are put on an iced dessert, from reading the step's data
 * to leaving the screen. The view finds the dessert item, takes the canvases under it and observes
 * them, then gives each the brush of the kind chosen in the tray. Touches come back from the
 * canvases as notifications, which add the chosen kind to the recipe and drive the looping sound.
 * The Doughvale view also lets a shaker dragged from the tray sprinkle whatever canvas lies under
 * it. The item must be found before the canvases, and a kind must be chosen before a touch can add
 * one.
 */
#include "game/steps/finishing/SprinklesStepView.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "game/presentation/rendering/Outline.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/steps/finishing/SprinklesCanvas.h"

namespace Kelto::Baking {

REGISTER_STEP(SprinklesRecipeStep);
REGISTER_TYPE(SprinklesSceneSetup, SceneSetup);
REGISTER_TYPE(SprinklesDataItem, DraggableScrollDataItem);
REGISTER_TYPE(DoughvaleSprinklesScrollDataItem, DoughvaleScrollDataItem);
REGISTER_TYPE(SprinklesStepView, RecipeStepViewBase);
REGISTER_TYPE(DoughvaleSprinklesStepView, SprinklesStepView);
REGISTER_TYPE(SprinklesTrayController, IcingTrayController);
REGISTER_TYPE(SprinklesScrollItemController, DraggableScrollItemController);
REGISTER_TYPE(SprinklesDraggableItemContainer, DraggableItemContainer);
REGISTER_TYPE(SprinklesDragSprite, DoughvaleDragSprite);

using UI::Scrollers::ItemContainer;
using UI::Scrollers::ScrollDataItem;

// The step

void SprinklesRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // The name read here decides which canvases FindCanvas takes: an empty one means whatever
    // FindComponents returns, any other only those under the dessert's child of that name.
    RecipeXml::Read(element, CANVAS_PARENT_KEY, m_CanvasParent);
}

std::string SprinklesRecipeStep::GetInstruction() const {
    // The instruction stays empty until something has been added to the step, so no text speaks of
    // sprinkles that were not yet used.
    if (GetAddedItems().empty()) return {};
    // The line names no choice of the child's, so it is written like the fixed lines around it, not in bold.
    return FormatWithoutArguments(RecipeStep::GetInstruction());
}

// Undoes the escaping of braces without filling anything in: "Add {{fun}}" becomes "Add {fun}". A
// single brace, as in "Add {0}" or one at the very end, gives back the whole text untouched,
// including any doubled braces already passed.
std::string SprinklesRecipeStep::FormatWithoutArguments(const std::string& text) {
    std::string formatted;
    for (size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        if (letter != '{' && letter != '}') {
            formatted += letter;
            continue;
        }
        // A doubled brace stands for one; anything else would ask for an argument that there is not.
        if (i + 1 >= text.size() || text[i + 1] != letter) return text;
        formatted += letter;
        // Skips the second brace of the pair, which would otherwise be read as the start of
        // another one.
        ++i;
    }
    return formatted;
}

void SprinklesSceneSetup::Describe(Fields<SprinklesSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &SprinklesSceneSetup::m_DessertAnchor);
    fields.Optional("overrideAnchorScale", &SprinklesSceneSetup::m_OverrideAnchorScale);
}

// The factor by which brush sizes are multiplied for this dessert. An override of exactly 1 counts
// as not set: with an anchor scaled 0.8, an override of 1 gives 0.8 and an override of 0.5 gives
// 0.5. Only the anchor's x is read, so it is taken to be scaled evenly.
float SprinklesSceneSetup::InitScale() const {
    if (!m_DessertAnchor) return 1;
    return m_OverrideAnchorScale != 1 ? m_OverrideAnchorScale : m_DessertAnchor->GetLocalScale().x;
}

void SprinklesDataItem::Describe(Fields<SprinklesDataItem>& fields) {
    fields.Optional("brushScale", &SprinklesDataItem::m_BrushScale);
    fields.Optional("brushTexture", &SprinklesDataItem::m_BrushTexture);
}

void DoughvaleSprinklesScrollDataItem::Describe(Fields<DoughvaleSprinklesScrollDataItem>& fields) {
    fields.Optional("brushScale", &DoughvaleSprinklesScrollDataItem::m_BrushScale);
    fields.Optional("brushTexture", &DoughvaleSprinklesScrollDataItem::m_BrushTexture);
}

// The screen

void SprinklesStepView::Describe(Fields<SprinklesStepView>& fields) {
    fields.Optional("sceneSetups", &SprinklesStepView::m_SceneSetups);
    fields.Optional("loopSFXStart", &SprinklesStepView::m_LoopSFXStart);
    fields.Optional("loopSFXLoop", &SprinklesStepView::m_LoopSFXLoop);
    fields.Optional("loopSFXEnd", &SprinklesStepView::m_LoopSFXEnd);
    fields.Optional("tapSFX", &SprinklesStepView::m_TapSFX);
    fields.Optional("setBrushOnContainerSelectionOnly", &SprinklesStepView::m_SetBrushOnContainerSelectionOnly);
    fields.Optional("checkAllCanvasesSFX", &SprinklesStepView::m_CheckAllCanvasesSFX);
    fields.Optional("sFXGracePeriod", &SprinklesStepView::m_SFXGracePeriod);
}

void SprinklesStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    // The dessert is looked up by its tag among the step's components. FindCanvas later searches
    // this item for the canvas parent, so it has to be set before the item display starts.
    m_SprinkleItem = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    const Ref<SprinklesSceneSetup> setup = CustomSceneSetup();
    if (setup && m_SprinkleItem && setup->GetDessertAnchor())
        RegisterRecipeItem(m_SprinkleItem, setup->GetDessertAnchor()->GetPosition(),
                           setup->GetDessertAnchor()->GetLocalScale(), true, true);
}

void SprinklesStepView::LoadSceneSetups() {
    RecipeStepView::LoadSceneSetups();
    // The scale is kept for SetCurrentSprinklesItem, which multiplies each brush by it. Without a
    // set-up the step still loads, with m_CanvasScale left as it was.
    if (const Ref<SprinklesSceneSetup> setup = CustomSceneSetup())
        m_CanvasScale = setup->InitScale();
    else if (m_RecipeStep)
        Log::Error("The sprinkles step {} has no sprinkles set-up", m_RecipeStep->GetStepNickName());
}

void SprinklesStepView::LoadTray() {
    RecipeStepView::LoadTray();
    // Makes this view the one that hears of taps and drags in the tray, which is how a choice of
    // sprinkles reaches the canvases.
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void SprinklesStepView::OnItemDisplayStarted() {
    RecipeStepView::OnItemDisplayStarted();
    // Finding comes first, since clearing works on the canvases just found: they start blank and
    // disabled, and take no sprinkles until the step starts or a kind is chosen.
    FindCanvas();
    ClearCanvas();
}

// Fills m_Canvas for this step. With a parent name but no dessert item, the canvases observed
// before are kept; with a name that the dessert does not have, the list is emptied, and the loops
// over it do nothing.
void SprinklesStepView::FindCanvas() {
    if (!m_RecipeStep) return;
    const std::string& parentName = GetStep()->CanvasParent();
    if (parentName.empty()) {
        ObserveCanvases(FindComponents<SprinklesCanvas>());
    } else if (m_SprinkleItem) {
        const Ref<SceneObject> parent = m_SprinkleItem->GetObject().FindChild(parentName);
        if (!parent) {
            Log::Warning("The dessert {} has no part {} for its sprinkles: the step goes on without canvases",
                         m_SprinkleItem->GetItemID(), parentName);
            ObserveCanvases({});
        } else {
            ObserveCanvases(parent->GetComponentsInChildren<SprinklesCanvas>());
        }
    }
    SetMasks();
}

// The old canvases are let go before the new ones are taken, so a canvas in both lists is not
// registered twice. The list comes in by value, so emptying m_Canvas cannot touch what was passed.
void SprinklesStepView::ObserveCanvases(std::vector<Ref<SprinklesCanvas>> canvases) {
    ForgetCanvases();
    m_Canvas = std::move(canvases);
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->RegisterObserver(this);
}

void SprinklesStepView::ForgetCanvases() {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->UnregisterObserver(this);
    m_Canvas.clear();
}

void SprinklesStepView::SetMasks() {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->Initialize();
}

void SprinklesStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    // ClearCanvas left the canvases disabled. When the brush is to be set by a choice in the tray
    // only, they stay so until SetCurrentSprinklesItem enables them.
    if (!m_SetBrushOnContainerSelectionOnly) SetCanvasEnabled(true);
    ShowNextButton();
    if (m_TrayController) m_TrayController->OpenTray();
    SetInitialSprinklesItem();
    StartCanvasHint();
}

Ref<ScrollDataItem> SprinklesStepView::GetInitialSprinklesItem() const {
    const auto data = m_TrayController ? m_TrayController->GetTrayDataController() : nullptr;
    const auto scroller = data ? data->GetScrollItemController() : nullptr;
    return scroller ? scroller->GetSelectedComponent() : nullptr;
}

void SprinklesStepView::SetInitialSprinklesItem() {
    const Ref<ScrollDataItem> item = GetInitialSprinklesItem();
    if (!item) return;
    // In the mode where only a choice in the tray sets the brush, the item is merely highlighted,
    // and the canvases keep waiting for a tap or a drag.
    if (!m_SetBrushOnContainerSelectionOnly) SetCurrentSprinklesItem(item);
    if (m_TrayController) m_TrayController->HighlightItem(item->GetItemID());
}

// Makes a kind of sprinkles the current one on every canvas and enables them. Without canvases or
// an item nothing changes, not even the current kind. An item that is no ISprinklesDataItem leaves
// the brush as it was but still becomes current.
void SprinklesStepView::SetCurrentSprinklesItem(Ref<ScrollDataItem> item) {
    if (m_Canvas.empty() || !item) return;
    const Ref<ISprinklesDataItem> sprinkles = item.As<ISprinklesDataItem>();
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas) {
        if (!canvas) continue;
        if (sprinkles) {
            canvas->SetBrushTexture(sprinkles->GetBrushTexture());
            // The item's own scale times the dessert's: a brush of 0.5 on a dessert scaled 0.8 is
            // stamped at 0.4.
            canvas->SetPixelPerfectBrushScale(sprinkles->GetBrushScale() * m_CanvasScale);
        }
        canvas->SetFallingSprinkles(item->GetItemID());
    }
    // OnCanvasTouched and ShakeOverCanvases add this ID to the recipe once sprinkles are laid, not
    // at the moment of choosing.
    m_CurrentSprinklesItem = item->GetItemID();
    SetCanvasEnabled(true);
}

void SprinklesStepView::OnItemTouchTap(Ref<ItemContainer> container) {
    if (!container) return;
    // The clear button sits among the tray's items and is told apart by its ID alone. It wipes the
    // canvases, the added items and the current kind together, so that the recipe matches the
    // blank dessert. The canvases are left disabled until a kind is chosen again.
    if (container->ItemID == CLEAR_BUTTON_ITEMID) {
        ClearCanvas();
        ClearAddedItems();
        m_CurrentSprinklesItem.clear();
        return;
    }
    SetCurrentSprinklesItem(container->GetScrollDataItem());
}

void SprinklesStepView::ClearCanvas() {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) {
            canvas->Clear();
            canvas->SetIsEnabled(false);
        }
}

void SprinklesStepView::SetCanvasEnabled(bool isEnabled) {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->SetIsEnabled(isEnabled);
}

void SprinklesStepView::StartCanvasHint() {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->StartHint();
}

void SprinklesStepView::StopCanvasHint() {
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->StopHint();
}

// Touches and sound

void SprinklesStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    const Ref<SprinklesCanvas> canvas = subject.As<SprinklesCanvas>();
    // The pointer form of any_cast gives null for arguments of another type instead of throwing,
    // so notifications that carry no touch state are passed over.
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!canvas || !state) return;
    switch (*state) {
    case TouchableComponentState::TouchBegan:
        PausePrompt();
        OnCanvasTouched(canvas);
        break;
    case TouchableComponentState::TouchEnded:
        ResumePrompt();
        if (m_IsSFXPlaying) StopSFX();
        break;
    case TouchableComponentState::TouchMoved: {
        if (!m_LoopSFXLoop) break;
        // With several canvases, the one reporting the move may have the finger outside it while
        // another has it inside. When all are checked, the sound goes on across them; otherwise
        // only the reporting canvas counts.
        const bool anyInside =
            m_CheckAllCanvasesSFX && std::ranges::any_of(m_Canvas, [](const Ref<SprinklesCanvas>& each) {
                return each && each->GetTouchIsInsideTexture();
            });
        if (anyInside || canvas->GetTouchIsInsideTexture()) {
            if (!m_IsSFXPlaying) PlaySFX();
            m_IsSFXInGracePeriod = false;
        } else if (m_IsSFXPlaying) {
            // The first move outside only sets a deadline. With a grace period of 0.2, leaving at
            // 5.0 sets it to 5.2: a move outside at 5.1 keeps the sound, one at 5.3 stops it, and
            // a move back inside before then cancels the deadline. Time is looked at only when a
            // move arrives.
            if (!m_IsSFXInGracePeriod) {
                m_IsSFXInGracePeriod = true;
                m_SFXGracePeriodEndTime = Time::Now() + m_SFXGracePeriod;
            } else if (Time::Now() >= m_SFXGracePeriodEndTime) {
                StopSFX();
            }
        }
        break;
    }
    case TouchableComponentState::TouchCancel: break;
    }
}

void SprinklesStepView::OnCanvasTouched(Ref<SprinklesCanvas> canvas) {
    if (!m_RecipeStep) return;
    // The check against the items already added keeps further touches with the same kind from
    // adding it again. An empty ID means that nothing is chosen, so nothing is added.
    if (!m_CurrentSprinklesItem.empty() && !m_RecipeStep->GetAddedItems().contains(m_CurrentSprinklesItem))
        AddItem(m_CurrentSprinklesItem, 1);
    if (m_LoopSFXLoop && canvas && canvas->GetTouchIsInsideTexture() && !m_IsSFXPlaying) PlaySFX();
}

void SprinklesStepView::PlaySFX() {
    if (!AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlayLoopingSFX(SFX_TAG, m_LoopSFXStart, m_LoopSFXLoop, m_LoopSFXEnd, 1, false);
    // The view keeps its own record of the sound, set even without an audio manager, so that
    // callers start and stop it in pairs. The start time lets StopSFX tell a tap from a longer
    // rub.
    m_IsSFXPlaying = true;
    m_SFXStartTime = Time::Now();
}

void SprinklesStepView::StopSFX() {
    if (!AudioManager::IsInstanceNull()) {
        AudioManager::Instance()->StopLoopingSFX(SFX_TAG, false);
        // The loop barely began: a tap that laid sprinkles still answers with a shake.
        if (m_TapSFX && Time::Now() - m_SFXStartTime < TAP_SFX_SECONDS) AudioManager::Instance()->PlaySFX(m_TapSFX);
    }
    m_IsSFXPlaying = false;
    m_IsSFXInGracePeriod = false;
}

// Leaving

void SprinklesStepView::OnStepChanged() {
    RecipeStepView::OnStepChanged();
    // Leaving forward only stops further sprinkling and keeps what was laid; going back, in
    // OnPreviousStep, wipes it.
    SetCanvasEnabled(false);
    StopCanvasHint();
}

void SprinklesStepView::OnPreviousStep() {
    RecipeStepView::OnPreviousStep();
    ClearCanvas();
}

void SprinklesStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    if (m_IsSFXPlaying) StopSFX();
    // The canvases hold this view as an observer, so it must be taken off them before it is gone.
    ForgetCanvases();
    m_SprinkleItem = nullptr;
}

// The game's screen

void DoughvaleSprinklesStepView::OnItemTouchDrag(Ref<ItemContainer> container) {
    if (!container) return;
    // The child has taken a shaker: the hand that showed how stops, as it does for a finger on the dessert.
    StopCanvasHint();
    // The kind is set before the shaking, so that the stamps and the item added to the recipe are
    // those of the shaker in hand.
    SetCurrentSprinklesItem(container->GetScrollDataItem());
    // The shaker pulled out of the tray and shaken over the dessert sprinkles it, as a child expects.
    ShakeOverCanvases(container->GetObject());
}

namespace {

/// All that a shaker draws now.
std::optional<Bounds> FindDrawnShaker(const SceneObject& shaker) {
    // Starts empty, not as a box at the origin, which would stretch the result to the origin. It
    // stays empty when the shaker draws nothing, and the caller then falls back to the shaker's
    // position with no spread.
    std::optional<Bounds> drawn;
    for (const Ref<Renderer>& renderer : shaker.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled() || !renderer->GetObject().IsActiveInHierarchy()) continue;
        if (drawn)
            drawn->Encapsulate(renderer->GetBounds());
        else
            drawn = renderer->GetBounds();
    }
    return drawn;
}

}

void DoughvaleSprinklesStepView::ShakeOverCanvases(const SceneObject& shaker) {
    const std::optional<Bounds> drawn = FindDrawnShaker(shaker);
    // The sprinkles fall out under the shaker: a child holds it just over what it sprinkles, as a real one is held,
    // and they land where the foot of its picture is.
    const Vector3 under = drawn ? Vector3(drawn->Center.x, drawn->GetMin().y, drawn->Center.z) : shaker.GetPosition();
    // Taken from the drawn width, so a shaker that is shown larger scatters wider. ShakeAt applies
    // it to either side of the point.
    const float spread = drawn ? drawn->Size.x * FOOT_SPREAD : 0;
    bool over = false;
    // The canvases are all tried, without stopping at the first that takes sprinkles, since more
    // than one may lie under the shaker.
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas && canvas->ShakeAt(under, spread)) over = true;
    // A shaker whose picture is carried onto a small top, as a sundae's scoop, hangs its foot down in front of what
    // holds it: they fall from the lowest part of it that is over the top then, onto the top under it.
    for (int part = 1; !over && drawn && part <= SHAKER_PARTS; ++part) {
        // Climbs from the foot in equal parts up to the top of the picture: one 2 high in 4 parts
        // is tried at 0.5, 1, 1.5 and 2. The loop ends after the first height at which any canvas
        // took sprinkles, so one shake does not land from several heights.
        const float height = drawn->Size.y * static_cast<float>(part) / static_cast<float>(SHAKER_PARTS);
        for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
            if (canvas && canvas->ShakeAt(under + Vector3(0, height, 0), spread)) over = true;
    }
    // A shaker beside the top goes silent at once, without the grace period that a finger gets,
    // and adds nothing to the recipe.
    if (!over) {
        if (m_IsSFXPlaying) StopSFX();
        return;
    }
    PausePrompt();
    if (m_RecipeStep && !m_CurrentSprinklesItem.empty() &&
        !m_RecipeStep->GetAddedItems().contains(m_CurrentSprinklesItem))
        AddItem(m_CurrentSprinklesItem, 1);
    if (m_LoopSFXLoop && !m_IsSFXPlaying) PlaySFX();
}

void DoughvaleSprinklesStepView::OnItemTouchDrop(Ref<ItemContainer> /*container*/) {
    // Ends the trail on every canvas, so that the next shaker starts with a stamp of its own and
    // does not carry on from where this one was put down.
    for (const Ref<SprinklesCanvas>& canvas : m_Canvas)
        if (canvas) canvas->EndShaking();
    if (m_IsSFXPlaying) StopSFX();
    ResumePrompt();
}

// The base adds the current kind and starts the sound only when a touch begins or, for the sound,
// moves. Here a move adds the kind too; repeated moves change nothing, as OnCanvasTouched checks
// both what was added and whether the sound plays.
void DoughvaleSprinklesStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SprinklesStepView::OnNotify(subject, args);
    if (const Ref<SprinklesCanvas> canvas = subject.As<SprinklesCanvas>())
        if (const auto* state = std::any_cast<TouchableComponentState>(&args);
            state && *state == TouchableComponentState::TouchMoved)
            OnCanvasTouched(canvas);
}

// Takes the item at the tray's request position instead of the scroller's selected one. In a list
// of 5, positions 0 to 4 are valid; -1 or 5 gives null, and SetInitialSprinklesItem then chooses
// nothing.
Ref<ScrollDataItem> DoughvaleSprinklesStepView::GetInitialSprinklesItem() const {
    const Ref<DoughvaleTrayController> tray = m_TrayController.As<DoughvaleTrayController>();
    const auto data = tray ? tray->GetTrayDataController() : nullptr;
    const auto list = data ? data->GetCurrentScrollData() : nullptr;
    if (!list) return nullptr;
    const int position = tray->GetRequestPosition();
    return position >= 0 && position < static_cast<int>(list->ComponentList.size())
               ? list->ComponentList[static_cast<size_t>(position)]
               : nullptr;
}

// The tray

void SprinklesTrayController::OnItemTouchDrag(Ref<ItemContainer> container) {
    // The glow is taken off the container touched last before it is put on the dragged one, so
    // dragging the same shaker again still ends with it lit.
    IcingTrayController::OnItemTouchDrag(container);
    if (m_LastTouchedContainer && m_LastTouchedContainer->GetScrollDataItem())
        m_LastTouchedContainer->GetScrollDataItem()->HighlightItem(false);
    // The shaker chosen before, when the step opened or by a tap, gives up its glow as well: the tray glows on the
    // one in the child's hand alone, and a tap on the other chooses it again.
    if (const auto list = container && m_TrayDataController ? m_TrayDataController->GetCurrentScrollData() : nullptr) {
        for (const Ref<ScrollDataItem>& item : list->ComponentList)
            if (item && item->ItemIsHighlighted && item->GetItemID() != container->ItemID) item->HighlightItem(false);
        // The list's record of its highlighted item is moved along with the glow, so that the two
        // agree.
        list->HighlightedItemId = container->ItemID;
    }
    if (container && container->GetScrollDataItem()) container->GetScrollDataItem()->HighlightItem(true);
    m_LastTouchedContainer = container;
}

void SprinklesScrollItemController::CreateItemContainer(const std::string& itemContainerName) {
    // The container type named here decides what a drag does: its Clone carries the shaker and
    // leaves a copy behind.
    CreateDraggableItemContainer<SprinklesDraggableItemContainer>(itemContainerName);
}

void SprinklesDraggableItemContainer::Clone(Ref<SceneObject> source) {
    if (!ItemContainersManager) return;
    const Ref<SprinklesDragSprite> dragged =
        source ? source->GetComponentInChildren<SprinklesDragSprite>(eSearch::INCLUDE_INACTIVE) : nullptr;
    const Ref<SpriteOutline> outline = dragged ? dragged->GetSpriteOutline() : nullptr;
    const Ref<SceneObject> rim = outline ? outline->GetOutlineAnchor() : nullptr;
    const Ref<ScrollDataItem> item = GetScrollDataItem();
    // The outline stays in the tray with the copy.
    if (rim && item && item->GetObject().GetParent()) rim->SetParent(item->GetObject().GetParent());
    // The object under the finger remains the one being dragged, and the copy takes its place in
    // the tray as OriginalContainer. The rim was moved off the sprite beforehand and is hung on
    // the copy's item below.
    const Ref<SceneObject> copy = ItemContainersManager->Clone(&GetObject());
    if (!copy) return;
    OriginalContainer = copy;
    // Done after the copying, so that switching off the carried shaker's shadow does not carry
    // over into the copy.
    if (dragged) dragged->SetShadow(false);
    if (const Ref<ItemContainer> copied = copy->GetComponent<ItemContainer>()) {
        const Ref<ScrollDataItem> copiedItem = copied->GetScrollDataItem();
        if (rim && copied->Item) rim->SetParent(copied->Item);
        if (const Ref<DoughvaleScrollDataItem> game = copiedItem.As<DoughvaleScrollDataItem>()) {
            const Ref<Renderer> renderer =
                dragged && dragged->GetSprite() ? dragged->GetSprite()->GetObject().GetComponent<Renderer>() : nullptr;
            // The copy's item is handed the outline, the renderer and the shadow of the dragged
            // sprite; any of them may be null when the source has no such sprite.
            game->Cloned(outline, renderer, dragged ? dragged->GetShadow() : nullptr);
        }
    }
    // Sets the scale outright on all axes instead of multiplying it, so the carried size does not
    // depend on the scale it had in the tray.
    GetObject().SetLocalScale(Vector3(DRAG_SCALE));
    // Out of the tray, the shaker is carried in front of the dessert it sprinkles, never down inside its glass.
    const Vector3 at = GetObject().GetLocalPosition();
    GetObject().SetLocalPosition({at.x, at.y, at.z - CARRIED_DEPTH});
    OnContainerCloned(copy);
}

void SprinklesDragSprite::Describe(Fields<SprinklesDragSprite>& fields) {
    fields.Optional("sprite", &SprinklesDragSprite::m_Sprite);
    fields.Optional("spriteOutline", &SprinklesDragSprite::m_SpriteOutline);
}

}
