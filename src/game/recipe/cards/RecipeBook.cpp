/*
 * Shows the stored recipe cards in a scrollable view, and turns taps on them into a change of
 * favourite or the opening of the full recipe. When the screen loads, its manager reads the
 * storage slots, sorts the entries and hands the entry at each position to the box at the same
 * position. Taps travel the other way: a button calls its box, the box passes itself to the
 * manager, and the manager reads the entry back from the box. Manager and box each hold a copy of
 * an entry, so a change has to reach storage and both copies. A box must be initialized before it
 * can be refreshed. Apart from this, the screen runs a timer that plays a voice line when no touch
 * comes.
 */
#include "game/recipe/cards/RecipeBook.h"

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/HeapReturn.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/panels/ScrollableView.h"
#include "framework/ui/components/text/BoundedText.h"
#include "game/menu/telemetry/GameTelemetry.h"
#include "game/presentation/rendering/Outline.h"
#include "game/recipe/cards/CompletedRecipeData.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeBox, Component);
REGISTER_TYPE(RecipeBookManager, Component);
REGISTER_TYPE(RecipeBook, View);

namespace {

constexpr int MAX_FAVORITES_WITH_HEARTS = 19;

const BakingVOController::sVOInfo INTRO_1("DVQS_RecipeBook_Intro_01", "", false, true);
const BakingVOController::sVOInfo INTRO_2("DVQS_RecipeBook_Intro_02", "", false, true);
const BakingVOController::sVOInfo IDLE("DVQS_Recipe_Idle", "", false, true);

}

// One index card

void RecipeBox::CounterColorToColorRamp::Describe(Fields<CounterColorToColorRamp>& fields) {
    fields.Optional("counterColor", &CounterColorToColorRamp::CounterColor);
    fields.Optional("colorRamp", &CounterColorToColorRamp::ColorRamp);
}

void RecipeBox::Describe(Fields<RecipeBox>& fields) {
    // The references here are all registered as optional, so the methods below test one before
    // they use it.
    fields.Optional("boxButton", &RecipeBox::m_BoxButton);
    fields.Optional("heartButton", &RecipeBox::m_HeartButton);
    fields.Optional("greyBoxMeshRenderer", &RecipeBox::m_GreyBoxMeshRenderer);
    fields.Optional("dessertIcon", &RecipeBox::m_DessertIcon);
    fields.Optional("iconMaskUp", &RecipeBox::m_IconMaskUp);
    fields.Optional("iconMaskDown", &RecipeBox::m_IconMaskDown);
    fields.Optional("counterColorToColorRamp", &RecipeBox::m_CounterColorToColorRamp);
    fields.Optional("bGSprite", &RecipeBox::m_BGSprite);
    fields.Optional("greyBoxSprite", &RecipeBox::m_GreyBoxSprite);
    fields.Optional("reflectionSprite", &RecipeBox::m_ReflectionSprite);
    fields.Optional("overlaySprite", &RecipeBox::m_OverlaySprite);
    fields.Optional("title", &RecipeBox::m_Title);
}

// May run again on a box that is already set up, because the manager reuses its boxes each time it
// initializes.
void RecipeBox::Initialize(Ref<RecipeBookManager> manager, const RecipeData& recipe) {
    m_Manager = manager;
    if (m_BoxButton) {
        m_BoxButton->ButtonFiredResponse.Remove(this, &RecipeBox::OnBoxFired);
        m_BoxButton->ButtonFiredResponse.Add(this, &RecipeBox::OnBoxFired);
        m_BoxButton->ButtonDownResponse.Remove(this, &RecipeBox::OnBoxDown);
        m_BoxButton->ButtonDownResponse.Add(this, &RecipeBox::OnBoxDown);
        m_BoxButton->ButtonUpResponse.Remove(this, &RecipeBox::OnBoxUp);
        m_BoxButton->ButtonUpResponse.Add(this, &RecipeBox::OnBoxUp);
        // A scroll that takes the finger away cancels the press: the card must not stay pushed in.
        m_BoxButton->ButtonCancelResponse.Remove(this, &RecipeBox::OnBoxUp);
        m_BoxButton->ButtonCancelResponse.Add(this, &RecipeBox::OnBoxUp);
    }
    if (m_HeartButton) {
        // Removing before adding keeps a single registration. With two, one tap would switch the
        // favourite on and straight off again.
        m_HeartButton->ButtonFiredResponse.Remove(this, &RecipeBox::OnHeartFired);
        m_HeartButton->ButtonFiredResponse.Add(this, &RecipeBox::OnHeartFired);
    }
    // Each card shows its own photo and colour, so it needs materials of its own.
    if (m_GreyBoxMeshRenderer) m_GreyBoxMeshRenderer->GetMaterial();
    if (m_DessertIcon) m_DessertIcon->GetMaterial();
    // Must be set before the call below, since Refresh returns at once while it is false.
    m_Initialized = true;
    Refresh(recipe);
}

// Takes a copy of the entry and redraws the card from it. This reads the thumbnail and the card's
// file, so it is too heavy to call each frame.
void RecipeBox::Refresh(const RecipeData& recipeData) {
    if (!m_Initialized) return;
    m_RecipeData = recipeData;
    // LoadThumbnail first waits for gallery files still being written, so a card stored a moment
    // ago gets its new photo. It returns null when there is no readable photo.
    if (m_DessertIcon && m_DessertIcon->GetMaterial())
        m_DessertIcon->GetMaterial()->SetTexture("_SrcTex", RecipeData::LoadThumbnail(recipeData.GetSelfIndex()));
    // A recipe key without a known colour gives NONE, which may match no record, so the result is
    // compared with end() before it is used.
    const auto ramp = std::ranges::find_if(m_CounterColorToColorRamp, [&](const CounterColorToColorRamp& record) {
        return record.CounterColor == recipeData.GetCounterColor();
    });
    if (ramp != m_CounterColorToColorRamp.end() && m_GreyBoxMeshRenderer && m_GreyBoxMeshRenderer->GetMaterial())
        m_GreyBoxMeshRenderer->GetMaterial()->SetTexture("_RampTex", ramp->ColorRamp);
    if (m_Title) {
        // A card written in another language than the game's now shows its title in the current one.
        const std::string file = RecipeData::GetRecipeFile(recipeData.GetSelfIndex());
        const std::optional<CompletedRecipeData> card =
            FileSystem::FileExists(file) ? std::optional(CompletedRecipeData(file)) : std::nullopt;
        // The entry's own name serves when the file is absent or already in the current language.
        // The translated title is only displayed; neither the entry nor the file is changed.
        m_Title->UpdateText(!card || card->IsInCurrentLanguage() ? recipeData.GetRecipeName()
                                                                 : card->InCurrentLanguage().GetRecipeTitle());
    }
    if (m_HeartButton) {
        m_HeartButton->ButtonUpSpriteName = recipeData.IsFavorited() ? "RecipeHeart_ON" : "RecipeHeart_OFF";
        m_HeartButton->SwitchSprite(m_HeartButton->ButtonUpSpriteName);
    }
    // The overlay belongs to the pressed look, so a refreshed card starts without it.
    if (m_OverlaySprite) m_OverlaySprite->GetObject().SetActive(false);
}

// Keeps no state of its own, so repeated calls with the same value are harmless: up, cancel and
// fired may all ask for the released look.
void RecipeBox::ShowLook(bool isPressed) {
    if (m_GreyBoxSprite)
        m_GreyBoxSprite->SwitchSprite(isPressed ? "RecipeIndexCard_Button_Down_Gray"
                                                : "RecipeIndexCard_Button_Up_Gray");
    if (m_BGSprite) m_BGSprite->SwitchSprite(isPressed ? "RecipeIndexCard_Base_Down" : "RecipeIndexCard_Base_Up");
    if (m_ReflectionSprite)
        m_ReflectionSprite->SwitchSprite(isPressed ? "RecipeIndexCard_Reflections_Down"
                                                   : "RecipeIndexCard_Reflections_Up");
    // The mask goes to _MainTex while the photo sits in _SrcTex, so a press changes the mask and
    // leaves the photo alone.
    const std::shared_ptr<Texture>& mask = isPressed ? m_IconMaskDown : m_IconMaskUp;
    if (mask && m_DessertIcon && m_DessertIcon->GetMaterial())
        m_DessertIcon->GetMaterial()->SetTexture("_MainTex", mask);
    if (m_OverlaySprite) m_OverlaySprite->GetObject().SetActive(isPressed);
    if (m_Title) m_Title->GetObject().SetLocalScale(isPressed ? Vector3(0.9f, 0.9f, 1) : Vector3(1));
}

void RecipeBox::OnBoxFired() {
    ShowLook(false);
    if (m_Manager) m_Manager->OnButtonPressed(this);
}

void RecipeBox::OnHeartFired() {
    if (m_Manager) m_Manager->OnFavoritePressed(this);
}

// Switches the heart's whole object, so a disabled heart disappears from the card.
void RecipeBox::SetFavoriteButtonEnabled(bool enabled) {
    if (m_HeartButton) m_HeartButton->GetObject().SetActive(enabled);
}

// Can run twice for one box, from the manager's CleanUp and from the box's own WhenDestroyed.
void RecipeBox::CleanUp() {
    if (!m_BoxButton) return;
    m_BoxButton->ButtonFiredResponse.Remove(this, &RecipeBox::OnBoxFired);
    m_BoxButton->ButtonDownResponse.Remove(this, &RecipeBox::OnBoxDown);
    m_BoxButton->ButtonUpResponse.Remove(this, &RecipeBox::OnBoxUp);
    m_BoxButton->ButtonCancelResponse.Remove(this, &RecipeBox::OnBoxUp);
}

// The book's cards

void RecipeBookManager::Describe(Fields<RecipeBookManager>& fields) {
    fields.Optional("scrollableView", &RecipeBookManager::m_ScrollableView);
    fields.Optional("recipeBoxes", &RecipeBookManager::m_RecipeBoxes);
    fields.Optional("topBox", &RecipeBookManager::m_TopBox);
    fields.Optional("emptyPlaces", &RecipeBookManager::m_EmptyPlaces);
}

// Rebuilds the list and the favourite count from storage. Empty slots are skipped, so a position
// in the list is not a slot number: cards in slots 0, 3 and 7 fill positions 0 to 2, and each
// entry remembers its slot in GetSelfIndex.
void RecipeBookManager::LoadEntries() {
    m_RecipeData.clear();
    m_NumFavoritedBoxes = 0;
    for (int slot = 0; slot < RecipeData::SLOT_COUNT; ++slot) {
        std::optional<RecipeData> entry = RecipeData::Load(slot);
        if (!entry) continue;
        if (entry->IsFavorited()) ++m_NumFavoritedBoxes;
        m_RecipeData.push_back(std::move(*entry));
    }
    Doughvale::CustomUserProperties::SetFavoriteCakes(m_NumFavoritedBoxes);
    // Favourites come first, latest favourited leading, then the rest by the time they were made.
    // Favourites from 10:00 and 12:00 and a plain card made at 13:00 end up as 12:00, 10:00,
    // 13:00.
    std::ranges::sort(m_RecipeData, RecipeData::CompareRecipeData);
    if (m_EmptyPlaces) m_EmptyPlaces->SetActive(m_RecipeData.empty());
}

bool RecipeBookManager::ShowsHeart(const RecipeData& entry) const {
    // With 18 favourites a plain card still has its heart; with 19 the test 19 < 19 fails and the
    // heart goes. A favourite keeps its heart so that it can be undone.
    return entry.IsFavorited() || m_NumFavoritedBoxes < MAX_FAVORITES_WITH_HEARTS;
}

// The boxes exist beforehand and are only filled here. With 3 entries and 8 boxes, boxes 0 to 2
// are shown and 3 to 7 are switched off.
void RecipeBookManager::Initialize() {
    LoadEntries();
    for (size_t i = 0; i < m_RecipeBoxes.size(); ++i) {
        const Ref<RecipeBox>& box = m_RecipeBoxes[i];
        if (!box) continue;
        const bool isShown = i < m_RecipeData.size();
        box->GetObject().SetActive(isShown);
        if (!isShown) continue;
        box->Initialize(this, m_RecipeData[i]);
        // Only shown boxes get this far, so hidden ones do not stretch the scrolling area.
        if (const Ref<BoxCollider> collider = box->GetObject().GetComponent<BoxCollider>())
            m_BoxColliders.push_back(collider);
        box->SetFavoriteButtonEnabled(ShowsHeart(m_RecipeData[i]));
    }

    const Ref<BoxCollider> area = m_ScrollableView && m_ScrollableView->ScrollingObject
                                      ? m_ScrollableView->ScrollingObject->GetComponent<BoxCollider>()
                                      : nullptr;
    if (area) {
        if (m_TopBox) m_BoxColliders.push_back(m_TopBox);
        // Starts from the area's present bounds, and Encapsulate can only enlarge them, so the
        // area never shrinks here.
        Bounds bounds = area->GetBounds();
        for (const Ref<BoxCollider>& collider : m_BoxColliders)
            bounds.Encapsulate(collider->GetBounds());
        // The centre is set relative to the object, so its position is taken off: a centre at y -6
        // with the object at y 2 becomes -8. Scale and rotation are not considered.
        area->SetCenter(bounds.Center - area->GetObject().GetPosition());
        area->SetSize(bounds.Size);
    }
    // Comes after the resizing, so that the view finds the area at its new size.
    if (m_ScrollableView) m_ScrollableView->Refresh();
    // The list serves only the measuring above. Left filled, it would bring colliders of boxes
    // hidden since then into the next measuring.
    m_BoxColliders.clear();
}

// Reads storage again and deals the entries out anew, without wiring buttons or measuring the
// scrolling area. It relies on Initialize having set the boxes up. Cards may change places, as a
// new favourite moves up.
void RecipeBookManager::RefreshBoxes() {
    LoadEntries();
    for (size_t i = 0; i < m_RecipeBoxes.size(); ++i) {
        const Ref<RecipeBox>& box = m_RecipeBoxes[i];
        if (!box) continue;
        const bool isShown = i < m_RecipeData.size();
        box->GetObject().SetActive(isShown);
        if (!isShown) continue;
        box->Refresh(m_RecipeData[i]);
        box->SetFavoriteButtonEnabled(ShowsHeart(m_RecipeData[i]));
    }
}

// Works on a copy, then brings storage, the list and the box into line with it. Nothing is sorted
// here, so the card stays where it was tapped until the entries are next loaded.
void RecipeBookManager::OnFavoritePressed(Ref<RecipeBox> pressedBox) {
    RecipeData entry = pressedBox->GetRecipeData();
    // Flipped first, so the branches below test the new state.
    entry.SetIsFavorited(!entry.IsFavorited());
    if (entry.IsFavorited()) {
        // Places the card among the favourites. Undoing a favourite leaves the old time in the
        // entry, where sorting ignores it.
        entry.SetRecipeFavoritedTime(Clock::LocalNow());
        ++m_NumFavoritedBoxes;
    } else {
        --m_NumFavoritedBoxes;
    }
    Doughvale::CustomUserProperties::SetFavoriteCakes(m_NumFavoritedBoxes);
    // Save needs the slot number, which the copy carries from Load; an entry with index -1 would
    // be refused.
    entry.Save();
    for (RecipeData& listed : m_RecipeData)
        if (listed.GetSelfIndex() == entry.GetSelfIndex()) listed = entry;
    // The other hearts keep their state until the book is set up again.
    pressedBox->Refresh(entry);
}

void RecipeBookManager::OnButtonPressed(Ref<RecipeBox> recipeBox) {
    const RecipeData& entry = recipeBox->GetRecipeData();
    // The entry holds only name, key, times and the favourite flag, so ingredients and
    // instructions are read from the card's file.
    const auto card = std::make_shared<CompletedRecipeData>(
        CompletedRecipeData(RecipeData::GetRecipeFile(entry.GetSelfIndex())).InCurrentLanguage());
    // The full photo is passed here, not the thumbnail. The flag is current even right after a tap
    // on the heart, since that tap refreshed the box's copy.
    const FlowParameters parameters{{"recipe", card},
                                    {"dessertPhoto", RecipeData::LoadPhoto(entry.GetSelfIndex())},
                                    {"IS_FAVORITED", entry.IsFavorited()}};
    FlowManager::Instance()->TriggerAction("GO_TO_FINAL_RECIPE_STEP", parameters, {}, eLoadMode::ADDITIVE);
}

void RecipeBookManager::CleanUp() {
    m_RecipeData.clear();
    m_BoxColliders.clear();
    for (const Ref<RecipeBox>& box : m_RecipeBoxes)
        if (box) box->CleanUp();
}

// The screen

void RecipeBook::Describe(Fields<RecipeBook>& fields) {
    fields.Optional("recipeBookManager", &RecipeBook::m_RecipeBookManager);
    fields.Optional("titleText", &RecipeBook::m_TitleText);
}

void RecipeBook::WhenCreated() {
    View::WhenCreated();
    m_Timer.OnDone.Remove(this, &RecipeBook::OnReminderDone);
    m_Timer.OnDone.Add(this, &RecipeBook::OnReminderDone);
    // OpenView starts the countdown over, so the reminder is timed from the opening of the screen.
    m_Timer.Start();
    TouchManager::Instance()->OnTouchBegan.Remove(this, &RecipeBook::OnTouchBegan);
    TouchManager::Instance()->OnTouchBegan.Add(this, &RecipeBook::OnTouchBegan);
}

void RecipeBook::EachFrame() {
    // Skipping the update during a pause holds the countdown where it stands.
    if (!PauseManager::Instance()->IsPaused()) m_Timer.Update();
}

void RecipeBook::OnViewLoaded(const FlowParameters& parameters) {
    // What the menu or the card before it drew and the book does not goes before the book's own pictures reach the
    // device, so that the two screens' pictures are never held side by side.
    HeapReturn::GiveBackUnshownPictures();
    View::OnViewLoaded(parameters);
    if (m_RecipeBookManager) m_RecipeBookManager->Initialize();
    if (m_TitleText) m_TitleText->RefreshText();
}

void RecipeBook::OnViewOpened() {
    View::OnViewOpened();
    // The book stays a while: the pictures of the menu or of the card that it follows go back to the system once it
    // has settled, and are read again when they come back on the screen.
    HeapReturn::GiveBackWithPicturesSoon();
}

// Static, so the voice controller's callback carries no pointer to a screen that may be gone when
// the first line ends.
void RecipeBook::PlaySecondIntro() { BakingVOController::Instance()->PlayVO(INTRO_2); }

void RecipeBook::OpenView(const FlowParameters& parameters) {
    View::OpenView(parameters);
    const Ref<SaveManager> save = SaveManager::Instance();
    save->AddCloudKey(PLAYED_INTRO_KEY, false);
    // A missing key reads as false and counts as a first visit.
    if (!save->Load(PLAYED_INTRO_KEY, false)) {
        BakingVOController::Instance()->PlayVO(INTRO_1, &RecipeBook::PlaySecondIntro);
        // Saved as soon as the line is started, so an introduction cut short is not played again
        // next time.
        save->Save(PLAYED_INTRO_KEY, true);
    }
    m_Timer.Start(REMINDER_SECONDS);
}

// Starts the timer again itself, so an untouched screen plays the line after 10, 20 and 30
// seconds, and so on.
void RecipeBook::OnReminderDone() {
    BakingVOController::Instance()->PlayVO(IDLE);
    m_Timer.Start(REMINDER_SECONDS);
}

// A touch need not hit a card to count. One at second 8 moves the reminder from second 10 to
// second 18.
void RecipeBook::OnTouchBegan(const TouchEvent& /*touch*/) { m_Timer.Start(REMINDER_SECONDS); }

void RecipeBook::WhenDestroyed() {
    View::WhenDestroyed();
    if (m_RecipeBookManager) m_RecipeBookManager->CleanUp();
    m_Timer.OnDone.Remove(this, &RecipeBook::OnReminderDone);
    // The handler must come off, or the touch manager would call a destroyed screen. At shutdown
    // that manager may already be gone, hence the test before Instance().
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->OnTouchBegan.Remove(this, &RecipeBook::OnTouchBegan);
}

}
