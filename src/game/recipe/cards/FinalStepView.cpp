/*
 * Fills the card page from a `CompletedRecipeData` and a photo, fits it to the screen and, at the
 * end of a play, keeps it in the gallery. `OnViewLoaded` takes both from the flow parameters or,
 * failing that, from `RecipeGallerySaver` and `RecipeHooks`, and then has the page laid out.
 * `LayOutPage` runs measuring steps that each build on the one before, so their order matters. The
 * save waits behind `m_IsSaveDue`, shared by a routine and `CloseView`, so whichever comes first
 * does it. `m_IsAStep` and `m_FromRecipeBook` tell a card just made from one that is being looked
 * up.
 */
#include "game/recipe/cards/FinalStepView.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PictureHold.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/HeapReturn.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/buttons/ActionUIButton.h"
#include "framework/ui/components/panels/ScrollableView.h"
#include "framework/ui/components/text/TextArea.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/photos/GalleryManager.h"
#include "game/menu/telemetry/GameTelemetry.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/presentation/rendering/Outline.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/cards/RecipeData.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/telemetry/SaveRecipeTelemetryEvent.h"

#include <algorithm>
#include <cmath>

namespace Kelto::Baking {

REGISTER_TYPE(FinalStepView, RecipeStepViewBase);

namespace {

void ShowText(const Ref<TextOutline>& text, const std::string& value) {
    if (text) text->UpdateText(value);
}

/// Marks the customer's order of the day, when the play served one, for the menu to settle.
bool MarkDailyOrderInPayoff() {
    // Either cast gives null when there is no orders service, no last order, or one of another
    // type; the play then counts as freestyle in `OnViewLoaded`.
    const auto orders = std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
    const auto order = orders ? std::dynamic_pointer_cast<DoughvaleOrder>(orders->GetLastActiveOrder()) : nullptr;
    if (!order) return false;
    order->SetInPayoff(true);
    return true;
}

// An empty value is logged but still written, so the list does not go on showing an earlier text.
void ShowList(const Ref<TextArea>& list, const std::string& value, std::string_view what) {
    if (value.empty()) Log::Error("{} are null or empty. Please revise script/steps to populate them correctly.", what);
    if (list) list->SetText(value);
}

}

// Each binding is optional, so any of these references may be null and the methods test them
// before use.
void FinalStepView::Describe(Fields<FinalStepView>& fields) {
    fields.Optional("scrollableView", &FinalStepView::m_ScrollableView);
    fields.Optional("recipeCollider", &FinalStepView::m_RecipeCollider);
    fields.Optional("titleText", &FinalStepView::m_TitleText);
    fields.Optional("ingredientsTitleText", &FinalStepView::m_IngredientsTitleText);
    fields.Optional("instructionsTitleText", &FinalStepView::m_InstructionsTitleText);
    fields.Optional("ingredientListText", &FinalStepView::m_IngredientListText);
    fields.Optional("instructionsListText", &FinalStepView::m_InstructionsListText);
    fields.Optional("recipeScreenshotContainer", &FinalStepView::m_RecipeScreenshotContainer);
    fields.Optional("recipeScreenshot", &FinalStepView::m_RecipeScreenshot);
    fields.Optional("exitButton", &FinalStepView::m_ExitButton);
    fields.Optional("backButton", &FinalStepView::m_BackButton);
    fields.Optional("lineHeight", &FinalStepView::m_LineHeight);
    fields.Optional("backgroundParent", &FinalStepView::m_BackgroundParent);
    fields.Optional("paperLines", &FinalStepView::m_PaperLines);
    fields.Optional("paperFoot", &FinalStepView::m_PaperFoot);
    fields.Optional("paperTopHeight", &FinalStepView::m_PaperTopHeight);
    fields.Optional("paperRowHeight", &FinalStepView::m_PaperRowHeight);
    fields.Optional("paperFootEdge", &FinalStepView::m_PaperFootEdge);
}

void FinalStepView::WhenStarted() {
    RecipeStepView::WhenStarted();
    // Both buttons stay hidden until `OnViewLoaded` knows whether a recipe step stands behind the
    // card.
    if (m_ExitButton) m_ExitButton->GetObject().SetActive(false);
    if (m_BackButton) m_BackButton->GetObject().SetActive(false);
}

void FinalStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    // A card opened from the book has no step to begin, so the base class's step loading is passed
    // over. `m_FromRecipeBook` is left for `OnViewLoaded` to set.
    if (GetValue<std::string>(parameters, "FROM", "") == RECIPE_BOOK_KEY) return;
    m_FromRecipeBook = false;
    RecipeStepView::OnStepViewLoaded(parameters);
}

void FinalStepView::OnViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnViewLoaded(parameters);
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->RemoveLoopingSFX(SFX_TAG);
    // A finger put on the page is heard at once, before it is known whether it taps or scrolls.
    if (m_ScrollableView) m_ScrollableView->RegisterObserver(this);
    const std::string origin = GetValue<std::string>(parameters, "FROM", "");

    // One of the two buttons shows: the exit button when there is a step to leave, the back button
    // when there is none.
    if (m_ExitButton) {
        m_ExitButton->GetObject().SetActive(m_RecipeStep != nullptr);
        // The way on calls as the steps' arrow does, once the card has come in.
        if (const Ref<BakingPulseHint> call = m_ExitButton->GetObject().GetComponent<BakingPulseHint>();
            call && m_RecipeStep)
            call->StartPulsing(true, true);
    }
    if (m_BackButton) {
        m_BackButton->GetObject().SetActive(m_RecipeStep == nullptr);
        // The button gets the book's action, and the flag makes the back key in `OnBackKey` lead
        // to the same place.
        if (!m_RecipeStep && origin == RECIPE_BOOK_KEY) {
            m_FromRecipeBook = true;
            if (const Ref<ActionUIButton> action = m_BackButton.As<ActionUIButton>())
                action->ActionKey = RECIPE_BOOK_ACTION;
        }
        // Added whether or not the card came from the book, since `OnBackKey` tells the two cases
        // apart itself.
        FlowManager::Instance()->BackButtonReleased.Add(this, &FinalStepView::OnBackKey);
    }

    // A card handed over is one to look at: clearing `m_IsAStep` turns off the fetch, the save and
    // the release of pictures further down. The pointer form of `any_cast` gives null for another
    // type instead of throwing, so the value must be exactly a
    // `std::shared_ptr<CompletedRecipeData>` to count.
    if (const auto card = parameters.find("recipe"); card != parameters.end()) {
        if (const auto* data = std::any_cast<std::shared_ptr<CompletedRecipeData>>(&card->second)) {
            m_IsAStep = false;
            m_CompletedRecipeData = *data;
        }
    }
    // The hook is asked just when the parameter is absent. A parameter of another type, even a
    // `std::shared_ptr<Texture>`, leaves the photo as it was.
    if (const auto photo = parameters.find("dessertPhoto"); photo != parameters.end()) {
        if (const auto* texture = std::any_cast<std::shared_ptr<Texture2D>>(&photo->second)) m_DessertPhoto = *texture;
    } else if (RecipeHooks::GetRecipePhoto) {
        m_DessertPhoto = RecipeHooks::GetRecipePhoto();
    }
    // The present value is the default, so a load without this parameter does not lose the mark.
    m_RecipeIsFavorited = GetValue<bool>(parameters, "IS_FAVORITED", m_RecipeIsFavorited);
    if (m_IsAStep && !m_CompletedRecipeData)
        m_CompletedRecipeData = RecipeGallerySaver::Instance().GetCompletedRecipeData();

    // Card and photo must be settled by now, because the layout reads both at once.
    LoadRecipeData();
    const bool isOrder = MarkDailyOrderInPayoff();
    if (origin != RECIPE_BOOK_KEY)
        Doughvale::Transitions::SceneTransitionManager::Instance()->ShowScreenPomette(Vector3(0), {}, TRANSITION_TIME);
    if (m_IsAStep && m_CompletedRecipeData) {
        // Raised before the routine starts, so that a card closed while the routine still waits is
        // saved by `CloseView`.
        m_IsSaveDue = true;
        StartRoutine(SaveRecipeOnceShown());
    }
    // The dessert's last card: what only its steps drew goes before the card's own pictures reach the device.
    if (m_IsAStep) HeapReturn::GiveBackUnshownPictures();
    if (!m_SaveRecipeTelemetryEvent) m_SaveRecipeTelemetryEvent = std::make_unique<SaveRecipeTelemetryEvent>();
    // Looking at a card from the book is not baking, so it raises neither count. A play raises
    // one: orders when an order was marked above, freestyle cakes otherwise.
    if (!m_FromRecipeBook) {
        if (isOrder)
            Doughvale::CustomUserProperties::IncreaseOrdersBaked(1);
        else
            Doughvale::CustomUserProperties::IncreaseFreestyleCakesBaked(1);
    }
}

void FinalStepView::OnStepFinish() {
    // The base class's finish runs as the transition's callback, so the step does not end before
    // the screen is covered.
    Doughvale::Transitions::SceneTransitionManager::Instance()->HideScreenPomette(
        Vector3(0), {this, [this] { RecipeStepView::OnStepFinish(); }}, TRANSITION_TIME);
}

void FinalStepView::OnBackKey() {
    if (m_FromRecipeBook)
        FlowManager::Instance()->TriggerAction(RECIPE_BOOK_ACTION, {}, {}, eLoadMode::ADDITIVE);
    else
        OnStepFinish();
}

void FinalStepView::SaveRecipe() {
    if (!CoreServices::Get<ILocalizationService>() || !m_CompletedRecipeData) return;
    // The gallery keeps the square photo, which its index cards show whole.
    std::shared_ptr<Texture2D> picture =
        RecipeHooks::GetFinalRecipePhoto ? RecipeHooks::GetFinalRecipePhoto() : nullptr;
    // The photo is held as a plain `Texture`. If it is not a `Texture2D` the cast gives null, and
    // the gallery is handed a null picture.
    if (!picture) picture = std::dynamic_pointer_cast<Texture2D>(m_DessertPhoto);
    // The gallery gets a bare pointer; the local `picture` keeps the texture alive throughout the
    // call.
    GalleryManager::Instance().SaveRecipe(picture.get(), *m_CompletedRecipeData);
    SaveManager::Instance()->Save();
}

Routine FinalStepView::SaveRecipeOnceShown() {
    // Frames whose picture is held back while the card's pictures reach the device draw nothing.
    for (int held = PictureHold::CountHeld();; held = PictureHold::CountHeld()) {
        // The count is taken before the wait and compared after it: if it has not moved, that
        // frame was not held back. With counts 3, 4, 4 the first pass sees 3 become 4 and goes
        // round again, and the second sees 4 stay 4 and leaves the loop.
        co_await NextFrame();
        if (PictureHold::CountHeld() == held) break;
    }
    co_await NextFrame();
    SaveDueRecipe();
}

void FinalStepView::SaveDueRecipe() {
    // The flag is cleared before the save, so the routine and `CloseView` cannot both save the
    // same card.
    if (std::exchange(m_IsSaveDue, false)) SaveRecipe();
}

// With a card the page is laid out at once. Without one the error is logged and the card is asked
// for, and the page is laid out in `OnLateCardBuilt`.
void FinalStepView::LoadRecipeData() {
    EnableButtons(true);
    if (m_CompletedRecipeData) {
        LayOutPage();
        return;
    }
    Log::Error("FinalStepView : Could not load Recipe Data, did you put takeRecipePhoto=\"true\" key in the last "
               "Decorating step in the recipe xml ? ");
    RecipeGallerySaver::Instance().SaveToGallery(this, {this, &FinalStepView::OnLateCardBuilt});
}

void FinalStepView::OnLateCardBuilt() {
    m_CompletedRecipeData = RecipeGallerySaver::Instance().GetCompletedRecipeData();
    if (!m_CompletedRecipeData) return;
    // A card built now is a card like any other: it shows its photo and is kept.
    if (!m_DessertPhoto && RecipeHooks::GetRecipePhoto) m_DessertPhoto = RecipeHooks::GetRecipePhoto();
    LayOutPage();
    // `OnViewLoaded` marks a save as due just for a card it holds by then, so a card that comes
    // later is saved here.
    if (m_IsAStep) SaveRecipe();
}

// The order is fixed. The texts must be set before their drawn bounds can place the instructions;
// the instructions must be in place before the page's needed height is known; the paper is ruled
// at the page's final scale; and the scroll boxes are measured from the finished paper. The rest
// pose comes back first, or each new layout would shrink a page already shrunk.
void FinalStepView::LayOutPage() {
    // Laid out again, the page is measured at its own size.
    const Ref<SceneObject> page = m_ScrollableView ? m_ScrollableView->ScrollingObject : nullptr;
    if (page && m_PageRestPose) {
        page->SetLocalPosition(m_PageRestPose->first);
        page->SetLocalScale(m_PageRestPose->second);
    }
    UpdateVisual();
    ShowPhoto();
    PlaceInstructions();
    FitPageInView();
    LayPaper();
    UpdateScrollableView();
}

void FinalStepView::LayPaper() {
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    if (!m_BackgroundParent || !m_PaperLines || !m_PaperFoot || !m_ScrollableView || !camera) return;
    // The first row is the bound one and the copies follow it. The list is kept between layouts,
    // so copies are made just when more rows are needed than before.
    if (m_PaperRows.empty()) m_PaperRows.push_back(m_PaperLines);
    SceneObject& paper = *m_BackgroundParent;
    const float scale = std::abs(BakingUtils::GetWorldScale(&paper).y);
    // The view's position is the top of the window, and the orthographic size is half the screen's
    // height, hence the 2.
    const float bottom = m_ScrollableView->GetObject().GetPosition().y - 2 * camera->GetOrthographicSize();
    if (scale <= 0 || m_PaperRowHeight <= 0) return;
    // In the paper's own units, from its top down to its bottom edge.
    const float depth =
        std::max((paper.GetPosition().y - bottom - PAPER_BOTTOM_GAP) / scale, m_PaperTopHeight + m_PaperFootEdge);
    // The rows go on under the foot, which is drawn over the last of them.
    constexpr int MOST_ROWS = 60;
    // With the default sizes, scale 1, an orthographic size of 667 and both paper and view at
    // height 0, the bottom is -1334 and the depth 1324. That leaves 1324 - 56 - 305 = 963, or
    // 19.26 rows, rounded up to 20. A depth at its minimum gives no rows.
    const int rows = std::clamp(
        static_cast<int>(std::ceil((depth - m_PaperFootEdge - m_PaperTopHeight) / m_PaperRowHeight)), 0, MOST_ROWS);
    while (static_cast<int>(m_PaperRows.size()) < rows) {
        const Ref<SceneObject> row = Instantiate(m_PaperLines);
        row->SetParent(&paper, eKeep::LOCAL_POSE);
        m_PaperRows.push_back(row);
    }
    const Vector3 first = m_PaperLines->GetLocalPosition();
    for (int index = 0; index < static_cast<int>(m_PaperRows.size()); ++index) {
        m_PaperRows[index]->SetLocalPosition({first.x, -m_PaperTopHeight - index * m_PaperRowHeight, first.z});
        // Rows left over from a longer layout are hidden, not destroyed. With no rows needed, the
        // bound first row is hidden too.
        m_PaperRows[index]->SetActive(index < rows);
    }
    const Vector3 foot = m_PaperFoot->GetLocalPosition();
    // The foot's origin is its top, so it is set `m_PaperFootEdge` above the depth and its edge
    // falls on it: at 1324 - 56 = 1268 below the paper's top in the example above.
    m_PaperFoot->SetLocalPosition({foot.x, -(depth - m_PaperFootEdge), foot.z});
}

void FinalStepView::FitPageInView() {
    const Ref<SceneObject> page = m_ScrollableView ? m_ScrollableView->ScrollingObject : nullptr;
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    if (!page || !m_BackgroundParent || !camera) return;
    // Remembered once, before the first shrinking, so it holds the page's own size whenever
    // `LayOutPage` puts it back.
    if (!m_PageRestPose) m_PageRestPose.emplace(page->GetLocalPosition(), page->GetLocalScale());
    const auto paper = BakingUtils::GetRenderedBounds(*m_BackgroundParent);
    std::optional<Bounds> written;
    for (const Ref<SceneObject>& child : page->GetChildren()) {
        // The paper is left out, as its length would otherwise count as writing and shrink the
        // page for nothing.
        if (!child || child == m_BackgroundParent) continue;
        if (const auto drawn = BakingUtils::GetRenderedBounds(*child)) {
            if (written)
                written->Encapsulate(*drawn);
            else
                written = drawn;
        }
    }
    if (!paper || !written) return;
    // The page hangs from the top of the screen's window, where the paper starts.
    const float top = paper->GetMax().y;
    const float bottom = m_ScrollableView->GetObject().GetPosition().y - 2 * camera->GetOrthographicSize();
    const float needed = top - written->GetMin().y;
    const float room = top - bottom - PAGE_BOTTOM_MARGIN;
    // The page is never enlarged: one that fits keeps its rest size.
    if (needed <= room || needed <= 0) return;
    // With the top at 0 and an orthographic size of 667, the room is 1334 - 40 = 1294. Writing
    // 1617.5 deep gives a scale of 0.8.
    const float scale = room / needed;
    const Vector3 position = page->GetPosition();
    page->SetLocalScale(page->GetLocalScale() * scale);
    // Scaling works about the page's own origin, so the origin is moved to keep the paper's top in
    // place. At scale 0.8, an origin 100 below the top ends 80 below it.
    page->SetPosition({position.x, top - (top - position.y) * scale, position.z});
}

void FinalStepView::UpdateVisual() {
    // A card must be held here. `LayOutPage` is reached just after both of its callers have
    // checked for one.
    const CompletedRecipeData& card = *m_CompletedRecipeData;
    // The title stays the card's when the page re-reads its texts.
    if (m_TitleText) m_TitleText->DefaultText = card.GetRecipeTitle();
    ShowText(m_TitleText, card.GetRecipeTitle());
    ShowText(m_IngredientsTitleText, card.GetIngredientsTitle());
    ShowText(m_InstructionsTitleText, card.GetInstructionsTitle());
    ShowList(m_IngredientListText, card.GetIngredients(), "Ingredients");
    ShowList(m_InstructionsListText, card.GetInstructions(), "Instructions");
}

void FinalStepView::ShowPhoto() {
    if (!m_RecipeScreenshot || !m_DessertPhoto) return;
    const std::shared_ptr<Material>& material = m_RecipeScreenshot->GetMaterial();
    if (!material) return;
    material->SetTexture(IMAGE_TEXTURE_KEY, m_DessertPhoto);
    // A square photo from the gallery shows its middle band in the card's wider frame, rather than stretched.
    const bool isSquare = m_DessertPhoto->GetWidth() == m_DessertPhoto->GetHeight();
    // A square photo is sampled over 0.8 of its height from an offset of 0.1, leaving a tenth off
    // at top and bottom. Other photos get 1 and 0 written back, since the material may still carry
    // a square photo's values.
    material->SetTextureScale(IMAGE_TEXTURE_KEY, {1, isSquare ? SQUARE_PHOTO_BAND : 1});
    material->SetTextureOffset(IMAGE_TEXTURE_KEY, {0, isSquare ? (1 - SQUARE_PHOTO_BAND) / 2 : 0});
}

// Line height and gaps are used here as world units without scaling, so this has to run while the
// page stands at its rest size.
void FinalStepView::PlaceInstructions() {
    if (!m_RecipeScreenshotContainer || !m_IngredientListText || !m_InstructionsTitleText || !m_InstructionsListText)
        return;
    const float top = m_IngredientListText->GetObject().GetPosition().y;
    // Starting from the list's own height gives a sound value even when neither object draws
    // anything.
    float lowest = top;
    for (const SceneObject* above : {&*m_RecipeScreenshotContainer, &m_IngredientListText->GetObject()})
        if (const auto extent = BakingUtils::GetRenderedBounds(*above)) lowest = std::min(lowest, extent->GetMin().y);

    // The heading sits between the photo or the list of what is needed, whichever reaches lower, and the first line
    // of the instructions, clear of both: a long list of ingredients pushes both down.
    const Ref<BoxCollider> titleBox = m_InstructionsTitleText->GetObject().GetComponent<BoxCollider>();
    const float titleHeight = titleBox ? titleBox->GetSize().y : 0;
    SceneObject& list = m_InstructionsListText->GetObject();
    const Vector3 position = list.GetPosition();
    const auto written = BakingUtils::GetRenderedBounds(list);
    // How far the first line is drawn above the list's own position, so that the gap is kept from
    // the letters and not from the origin.
    const float rise = written ? written->GetMax().y - position.y : 0;
    // The instructions stay on the ruling of the ingredient list's lines.
    const float room = top - lowest + titleHeight + 2 * TITLE_GAP + rise + INSTRUCTIONS_OFFSET;
    // Rounding up to whole lines can only move the text further down. With top 0, lowest -445,
    // heading height 60, rise 10 and line height 50, the room is 445 + 60 + 20 + 10 - 20 = 515, or
    // 11 lines, so the list goes to -550 - 20 = -570. Its letters start at -560, 115 below the
    // lowest point, where 80 were needed.
    const float y = top - m_LineHeight * std::ceil(room / m_LineHeight) + INSTRUCTIONS_OFFSET;
    list.SetPosition({position.x, y, position.z});

    SceneObject& title = m_InstructionsTitleText->GetObject();
    const Vector3 titlePosition = title.GetPosition();
    // Midway between the lowest point above and the top of the first line: (-445 - 560) / 2 =
    // -502.5 in the example.
    title.SetPosition({titlePosition.x, (lowest + y + rise) / 2, titlePosition.z});
}

void FinalStepView::UpdateScrollableView() {
    if (!m_RecipeCollider || !m_ScrollableView || !m_BackgroundParent) return;
    const auto extent = BakingUtils::GetRenderedBounds(*m_BackgroundParent);
    if (!extent) return;
    const Vector3 middle = extent->Center;
    const Vector3 local = m_RecipeCollider->GetObject().InverseTransformPoint(middle);
    m_RecipeCollider->SetCenter({local.x, local.y, m_RecipeCollider->GetCenter().z});
    // The page may have been shrunk to fit: its box is in its own units.
    const Vector3 scale = BakingUtils::GetWorldScale(&m_RecipeCollider->GetObject());
    // World size divided by world scale gives the box's own units: a paper 1324 high on a page at
    // scale 0.8 needs a box of 1655. The depth is kept.
    m_RecipeCollider->SetSize(
        {extent->Size.x / std::abs(scale.x), extent->Size.y / std::abs(scale.y), m_RecipeCollider->GetSize().z});

    if (const Ref<BoxCollider> viewBox = m_ScrollableView->GetObject().GetComponent<BoxCollider>()) {
        const Ref<Camera> camera = CameraManager::FindMainCamera();
        const float height = camera ? 2 * camera->GetOrthographicSize() : viewBox->GetSize().y;
        viewBox->SetSize({viewBox->GetSize().x, height, viewBox->GetSize().z});
        // The view's origin is its top edge, so the box's centre lies half its height below: a
        // height of 1334 puts it at -667.
        viewBox->SetCenter({viewBox->GetCenter().x, -height / 2, viewBox->GetCenter().z});
    }
    m_ScrollableView->Refresh();
    // The titles are drawn through the page's clip window, which is known only now: a rim drawn before would miss
    // the letters that the old window cut off.
    for (const Ref<TextOutline>& title : {m_TitleText, m_IngredientsTitleText, m_InstructionsTitleText})
        if (title) title->CreateOutline();
}

void FinalStepView::EnableButtons(bool isEnabled) {
    for (const Ref<Subject>& subject : SubjectsList)
        if (subject)
            if (const Ref<Collider> collider = subject->GetObject().GetComponent<Collider>())
                collider->SetEnabled(isEnabled);
    if (m_ScrollableView)
        if (const Ref<Collider> collider = m_ScrollableView->GetObject().GetComponent<Collider>())
            collider->SetEnabled(isEnabled);
}

// The type held in `args` tells the notices apart: a finger phase from the scrolling page, a
// button state from a button. A cast to the other type gives null and that branch is passed over.
void FinalStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    if (const auto* phase = std::any_cast<eFingerPhase>(&args);
        phase && *phase == eFingerPhase::BEGAN && subject.As<ScrollableView>()) {
        if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlayUISFX("Audio/SFX/ButtonDown");
        GiveUnderFinger();
    }
    const Ref<UIButton> button = subject.As<UIButton>();
    const auto* state = std::any_cast<ButtonComponentState>(&args);
    if (button && state && *state == ButtonComponentState::ButtonFire && button->UIButtonID == EXIT_BUTTON_ID)
        OnExitButtonClicked();
}

bool FinalStepView::IsFingerLandingOnAButton() const {
    if (TouchManager::IsInstanceNull()) return false;
    const Ref<TouchManager> touches = TouchManager::Instance();
    const std::vector<Ref<UIButton>> buttons = GetObject().GetComponentsInChildren<UIButton>();
    for (const Finger& finger : Input::GetPointers()) {
        // Fingers already down or lifting do not count, just those that touch in this frame.
        if (finger.Phase != eFingerPhase::BEGAN) continue;
        for (const TouchHit& hit : touches->GetTouchHits({.FingerId = finger.Id, .Position = finger.Position})) {
            const Ref<TouchHandler> handler =
                hit.ColliderTransform ? touches->FindTouchHandler(hit.ColliderTransform) : nullptr;
            // A hit without a handler is ruled out first, or it would match a button whose own
            // handler is null.
            if (handler && std::ranges::any_of(buttons, [&](const Ref<UIButton>& button) {
                    return button && button->GetTouchHandler() == handler;
                }))
                return true;
        }
    }
    return false;
}

void FinalStepView::GiveUnderFinger() {
    // A press on one of the card's buttons is the button's: the card stays as it is, also for the picture of it that
    // the download button keeps.
    if (!m_ScrollableView || IsFingerLandingOnAButton()) return;
    SceneObject& card = m_ScrollableView->GetObject();
    // Each press gives from the rest size, so that quick presses never shrink the card.
    if (!m_CardRestScale) m_CardRestScale = card.GetLocalScale();
    // The running tween must stop before the rest size is put back, or it would go on changing the
    // scale afterwards.
    Tween::StopAll(this);
    card.SetLocalScale(*m_CardRestScale);
    const Vector3 give = *m_CardRestScale * -CARD_GIVE;
    // At a rest scale of 1 the punch is -0.015 in width and height, with depth untouched. The tag
    // lets the next press find and stop this tween.
    Tween::PunchScale(&card, {give.x, give.y, 0}, CARD_GIVE_SECONDS, 4, 0.5f).Tag(this);
}

void FinalStepView::OnExitButtonClicked() {
    m_StepState = eStepState::EXITING;
    RecipeManager::Instance()->ExitRecipe(false);
}

void FinalStepView::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    EnableButtons(true);
}

// The argument is ignored: the hook is asked with false whatever the caller passes.
void FinalStepView::BeginPausePanelStep(bool /*showPauseButton*/) { RecipeHooks::PausePanelRequested(false); }

void FinalStepView::OpenView(const FlowParameters& parameters) {
    RecipeStepView::OpenView(parameters);
    // `UpdateVisual` made the card's title the default text, so reading the text anew does not
    // bring back another title.
    if (m_TitleText) m_TitleText->RefreshText();
}

void FinalStepView::CloseView(const FlowParameters& parameters) {
    // Done before the base class closes the view, so that a card closed early is still kept. When
    // the routine has already saved it, this does nothing.
    SaveDueRecipe();
    RecipeStepView::CloseView(parameters);
    FlowManager::Instance()->ClearBackButtonAction();
}

// The base class's closing sequence is not run: the manager is told first, and the view then
// counts as closed at once.
void FinalStepView::StartClosingSequence() {
    RecipeManager::Instance()->OnStepClosing();
    OnViewClosed();
}

void FinalStepView::LogRecipeSaved() {
    // The event is made in `OnViewLoaded`, so nothing is logged before the card has loaded.
    if (!m_SaveRecipeTelemetryEvent || !m_CompletedRecipeData) return;
    m_SaveRecipeTelemetryEvent->LogEvent(m_CompletedRecipeData->GetKey(),
                                         m_FromRecipeBook ? "recipe_book" : "game_flow", m_RecipeIsFavorited);
}

// Merges into the second map and leaves the first unchanged. A key already there has the new
// quantity added to its own entry; a new key gets a copy of the ingredient.
void FinalStepView::CombineIngredients(const OrderedMap<std::string, RecipeIngredient>& toAddIngredientsList,
                                       OrderedMap<std::string, RecipeIngredient>& addedToDateList) {
    for (const auto& [key, ingredient] : toAddIngredientsList) {
        if (auto found = addedToDateList.find(key); found != addedToDateList.end())
            found.value().AddQuantity(ingredient.GetQuantity());
        else
            addedToDateList.emplace(key, ingredient);
    }
}

}
