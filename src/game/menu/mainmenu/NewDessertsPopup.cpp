/*
 * Decides once per installation whether the new desserts are announced, shows the announcement
 * card, and then plays the reveal on the menu. The manager reads and writes the saved flag and
 * opens the card through the flow manager; the card's button closes it through another flow
 * action. The reveal is a chain of tweens: PopupSetup prepares the scene, ShowDesserts starts the
 * growing, and from there each stage is started by the end of the last one, through MoveDesserts
 * and RevealPayoff to EndSequence. PopupSetup has to run first, because EndSequence undoes the
 * pause, the touch blocker and the running flag that it sets.
 */
#include "game/menu/mainmenu/NewDessertsPopup.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuPayoffSequences.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/motion/MotionComponents.h"
#include "game/presentation/rendering/Outline.h"

#include <algorithm>
#include <array>

namespace Doughvale::MainMenu {

using Kelto::Baking::BakingAudioManager;

REGISTER_TYPE(NewDessertPopupView, View);
REGISTER_TYPE(DessertPopupRevealSequence, Component);

// Without a save manager the answer is false, the same as for a popup that was never shown.
bool DessertPopupManager::HasShownpopup() {
    return !SaveManager::IsInstanceNull() && SaveManager::Instance()->Load(NEW_DESSERTS_POPUP_SHOWN_SAVE_KEY, false);
}

bool DessertPopupManager::CanGenerateEventOrder() {
    // The legal notice's step, and the notice when it shows, stand between the title and the menu at every launch,
    // as the menu also knows.
    constexpr std::array LAUNCH_VIEWS = {
        "INTRO",   "SPLASH", "DIALOG_PROMPT", "LANDING_PAGE", "ADVERTISEMENT_INTRO_VIDEO", "NATIVE_MOVIE_PLAYER",
        "UPDATES", "LEGAL",  "LEGAL_PROMPT"};
    if (FlowManager::IsInstanceNull()) return false;
    const std::string& last = FlowManager::Instance()->GetLastActiveViewKey();
    // The search compares text because `last` is a std::string; two plain character pointers would
    // be compared by address.
    return std::ranges::find(LAUNCH_VIEWS, last) != LAUNCH_VIEWS.end();
}

bool DessertPopupManager::CanShowNewDesserts() {
    // The flag is read before it is written below. In the other order every call would find it
    // already set and the popup could never open.
    m_HasShownpopup = HasShownpopup();
    if (!SaveManager::IsInstanceNull()) SaveManager::Instance()->Save(NEW_DESSERTS_POPUP_SHOWN_SAVE_KEY, true);
    // CanGenerateEventOrder is also the null check for the flow manager, which the next line uses
    // without a test of its own.
    if (!CanGenerateEventOrder() || m_HasShownpopup) return false;
    return FlowManager::Instance()->TriggerAction(GO_TO_NEW_DESSERTS_POPUP_KEY);
}

// Only the button is required, so OnViewLoaded uses it unchecked, while the three texts may be
// absent and are tested before use.
void NewDessertPopupView::Describe(Fields<NewDessertPopupView>& fields) {
    fields.Required("uIButton", &NewDessertPopupView::m_UIButton);
    fields.Optional("title", &NewDessertPopupView::m_Title);
    fields.Optional("text_01", &NewDessertPopupView::m_Text_01);
    fields.Optional("text_02", &NewDessertPopupView::m_Text_02);
}

void NewDessertPopupView::OnViewLoaded(const FlowParameters& parameters) {
    // Removing the handler before adding it keeps a single registration when the view is loaded
    // more than once. Otherwise one press would play the sound and trigger the close action twice.
    m_UIButton->ButtonFiredResponse.Remove(this, &NewDessertPopupView::RevealNewDessert);
    m_UIButton->ButtonFiredResponse.Add(this, &NewDessertPopupView::RevealNewDessert);
    View::OnViewLoaded(parameters);
    for (const Ref<Kelto::Baking::TextOutline>& text : {m_Title, m_Text_01, m_Text_02})
        if (text) text->RefreshText();
}

// Only closes the card; the reveal itself belongs to DessertPopupRevealSequence on the menu.
void NewDessertPopupView::RevealNewDessert() {
    AudioManager::Instance()->PlaySFX(NEW_DESSERT_POPUP_CLOSE_SFX);
    FlowManager::Instance()->TriggerAction(CLOSE_ACTION);
}

// Takes the handler off so that the button cannot call into a view that is gone. The button is
// tested here because destruction may come without a successful load.
void NewDessertPopupView::WhenDestroyed() {
    if (m_UIButton) m_UIButton->ButtonFiredResponse.Remove(this, &NewDessertPopupView::RevealNewDessert);
    View::WhenDestroyed();
}

void DessertPopupRevealSequence::Describe(Fields<DessertPopupRevealSequence>& fields) {
    fields.Required("scroller", &DessertPopupRevealSequence::m_Scroller);
    fields.Required("mainMenuDesserts", &DessertPopupRevealSequence::m_MainMenuDesserts);
    fields.Optional("touchBlocker", &DessertPopupRevealSequence::m_TouchBlocker);
    fields.Optional("rewardGodRays", &DessertPopupRevealSequence::m_RewardGodRays);
    fields.Optional("whiteOverlay", &DessertPopupRevealSequence::m_WhiteOverlay);
    fields.Optional("flashAlpha", &DessertPopupRevealSequence::m_FlashAlpha);
    fields.Required("dessertsRevealAnchors", &DessertPopupRevealSequence::m_DessertsRevealAnchors);
    fields.Required("mainMenuDessertSequencePayoff", &DessertPopupRevealSequence::m_MainMenuDessertSequencePayoff);
    fields.Required("mainMenuDessertToReveal", &DessertPopupRevealSequence::m_MainMenuDessertToReveal);
    fields.Optional("mainMenuDessertToUpdateTag", &DessertPopupRevealSequence::m_MainMenuDessertToUpdateTag);
}

void DessertPopupRevealSequence::PopupSetup() {
    m_IsRunning = true;
    // The menu's own pictures stay hidden while the anchors' pictures stand in for them;
    // RevealPayoff turns them on again when the anchors go.
    for (const Ref<MainMenuDessert>& dessert : m_MainMenuDesserts)
        dessert->GetAssetAnchor()->GetObject().SetActive(false);
    m_ProgressionService = DoughvaleServices::Get<Progression::ProgressionService>();
    m_Scroller->SetPauseAutoScroll(true);
    // The strip moves opposite to the dessert's position: a dessert at x = 12 is brought into
    // place by snapping to -12. Auto-scroll is paused first so that it does not carry the strip
    // away again.
    m_Scroller->SnapTo(-m_MainMenuDessertToReveal->GetObject().GetPosition().x);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (m_RewardGodRays) {
        SceneObject& rays = m_RewardGodRays->GetObject();
        rays.SetActive(true);
        // The beams wait 0.75 seconds and then grow for 1.25, so they reach full size 2 seconds
        // after setup.
        Tween::Scale(&rays, Vector3(1), 1.25f).Delay(0.75f);
        m_RewardGodRays->StartRotation();
    }
}

// Starts all the tweens at once and leaves the staggering to their delays. At least one anchor is
// needed, since the last anchor's tween is what leads on to MoveDesserts.
void DessertPopupRevealSequence::ShowDesserts() {
    for (int index = 0; index < std::ssize(m_DessertsRevealAnchors); ++index)
        ScaleDessert(m_DessertsRevealAnchors[index], index);
}

void DessertPopupRevealSequence::ScaleDessert(Ref<SceneObject> dessertAnchor, int index) {
    dessertAnchor->SetActive(true);
    // Each dessert waits for those before it: with three anchors the delays are 0, 0.25 and 0.5
    // seconds, and the last is full size at 0.75. The sound hangs on the tween's beginning, after
    // the delay, so it is heard as its own dessert appears. Sounds count from 1, so index 0 plays
    // the name ending in "ShowNew_1".
    Tween grow = Tween::Scale(dessertAnchor, Vector3(1), SCALE_DURATION)
                     .Delay(static_cast<float>(index) * SCALE_DURATION)
                     .WhenBegun({this, [index] { PlayDessertSFX(index + 1); }});
    if (index == std::ssize(m_DessertsRevealAnchors) - 1) grow.Then({this, &DessertPopupRevealSequence::MoveDesserts});
}

void DessertPopupRevealSequence::PlayDessertSFX(int index) {
    AudioManager::Instance()->PlaySFX(fmt::format("{}{}", NEW_DESSERT_SHOW_SFX_PREFIX, index));
}

void DessertPopupRevealSequence::PlayMoveDessertSFX() { AudioManager::Instance()->PlaySFX(NEW_DESSERT_MOVE_SFX); }

void DessertPopupRevealSequence::MoveDesserts() {
    const int last = static_cast<int>(std::ssize(m_DessertsRevealAnchors)) - 1;
    // Anchors and menu desserts are paired by index, so both lists must be in the same order. The
    // last anchor needs a partner too, because its move carries the step to RevealPayoff.
    for (int index = 0; index <= last && index < std::ssize(m_MainMenuDesserts); ++index) {
        const Ref<SceneObject>& anchor = m_DessertsRevealAnchors[index];
        // The dessert's own place, under its picture's middle: shrunk, the picture lands standing on the stand that
        // its full-sized one stands on. It keeps its depth, in front of the beams and under the flash.
        const Vector3 place = m_MainMenuDesserts[index]->GetObject().GetPosition();
        const Vector3 station{place.x, place.y, anchor->GetPosition().z};
        Tween::Scale(anchor, SCALE_DOWN_DESSERT, MOVE_DESSERT_DURATION).Delay(MOVE_DESSERT_DELAY);
        Tween move = Tween::Move(anchor, station, MOVE_DESSERT_DURATION).Delay(MOVE_DESSERT_DELAY);
        // One tween is enough to continue the chain, since all the moves share the same delay and
        // duration. Hooking up each of them would start the payoff several times.
        if (index != last) continue;
        move.Then({this, &DessertPopupRevealSequence::RevealPayoff});
        if (!m_WhiteOverlay) continue;
        m_WhiteOverlay->GetObject().SetActive(true);
        // The flash starts with the move at 1.5 seconds and peaks at 2.0, while the move ends at
        // 2.25. The overlay is therefore at its strongest when RevealPayoff swaps the pictures
        // beneath it.
        Tween::Fade(m_WhiteOverlay->GetMaterial(), m_FlashAlpha, 0.5f)
            .Delay(MOVE_DESSERT_DELAY)
            .WhenBegun(&DessertPopupRevealSequence::PlayMoveDessertSFX);
    }
}

void DessertPopupRevealSequence::RevealPayoff() {
    for (const Ref<SceneObject>& anchor : m_DessertsRevealAnchors)
        anchor->SetActive(false);
    if (m_RewardGodRays) {
        const Ref<SceneObject> rays = &m_RewardGodRays->GetObject();
        Tween::Scale(rays, Vector3(0), 0.25f);
        m_RewardGodRays->StopRotation(false);
        rays->SetActive(false);
    }
    HideWhiteOverlay();
    for (const Ref<MainMenuDessert>& dessert : m_MainMenuDesserts)
        dessert->GetAssetAnchor()->GetObject().SetActive(true);
    // The payoff is told which dessert to reveal before it plays, and its end calls EndSequence,
    // which gives the menu back to the player.
    m_MainMenuDessertSequencePayoff->Initialize(m_MainMenuDessertToReveal, nullptr, false, true, {});
    m_MainMenuDessertSequencePayoff->Play({this, &DessertPopupRevealSequence::EndSequence});
    BakingAudioManager::Instance()->PlaySFXMuteMusic(std::string(NEW_DESSERT_JINGLE));
}

void DessertPopupRevealSequence::HideWhiteOverlay() {
    if (!m_WhiteOverlay) return;
    const Ref<SceneObject> overlay = &m_WhiteOverlay->GetObject();
    // The overlay holds for 0.25 seconds, fades for 0.5, and is switched off only then. The
    // callback captures the overlay rather than this component, and tests it again because it runs
    // later.
    Tween::Fade(m_WhiteOverlay->GetMaterial(), 0, 0.5f).Delay(0.25f).Then({this, [overlay] {
                                                                               if (overlay) overlay->SetActive(false);
                                                                           }});
}

// Undoes PopupSetup. The running flag falls last, so whoever polls IsRunning sees false only after
// touches and auto-scroll are back.
void DessertPopupRevealSequence::EndSequence() {
    if (m_MainMenuDessertToUpdateTag) m_MainMenuDessertToUpdateTag->GetTag()->DessertLevelAvailable(false);
    m_MainMenuDessertToReveal->StopHovering();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_Scroller->SetPauseAutoScroll(false);
    m_IsRunning = false;
}

}
