/*
 * Runs two things that slide in from above the view: the special orders' popup and the hint that
 * shows a single order's card. Both measure their visible drawings to find where they are just out
 * of sight, then move there or back with a tween whose end triggers the next step. The popup
 * builds its list, waits above the view, slides down on opening and reports itself closed once it
 * is back up. The hint goes from DisplayHint to the slide down, a countdown or a tap, the slide up
 * and finally the caller's delegate. Each keeps its running tween in m_Slide and stops it before
 * starting another.
 */
#include "game/menu/orders/views/SpecialOrderPopup.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/menu/orders/SpecialOrder.h"
#include "game/menu/orders/views/SpecialOrderItem.h"
#include "game/recipe/RecipeAssetsLoader.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpecialOrderScrollData, UI::Scrollers::ScrollData);
REGISTER_TYPE(SpecialOrderPopup, View);
REGISTER_TYPE(SpecialOrderHint, Observer);

namespace {

/// The top of the view, in world units: the main camera looks at the origin.
float ViewTop() {
    // Without a camera manager the main camera is looked up directly. The orthographic size is
    // half the view's height, so a size of 5 puts the top at y = 5. With no camera at all the top
    // counts as 0.
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    return camera ? camera->GetOrthographicSize() : 0.0f;
}

/// The lowest and highest y of the drawings shown under an object; its own y without any.
std::pair<float, float> VerticalExtent(const SceneObject& object) {
    const float y = object.GetPosition().y;
    std::optional<std::pair<float, float>> extent;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        // Disabled renderers draw nothing, so counting them would push the object further than
        // what can be seen of it.
        if (!renderer->IsEnabled()) continue;
        const Bounds bounds = renderer->GetBounds();
        // The first drawing sets the range and later ones widen it: -1 to 2 followed by 1 to 4
        // gives -1 to 4. Starting from an empty optional keeps 0 from slipping in as a false
        // limit.
        if (!extent)
            extent = {bounds.GetMin().y, bounds.GetMax().y};
        else
            extent = {std::min(extent->first, bounds.GetMin().y), std::max(extent->second, bounds.GetMax().y)};
    }
    return extent.value_or(std::pair{y, y});
}

/// Where the object's y must be for its lowest point to sit on the top of the view.
float AboveTheView(const SceneObject& object) {
    // The bracket is the distance from the lowest point up to the object's origin. With the top at
    // 5, the origin at 1 and the lowest point at -2, the result is 5 + 3 = 8, and the lowest point
    // lands on 5. The result doesn't depend on where the object is now, because origin and
    // drawings move together.
    return ViewTop() + (object.GetPosition().y - VerticalExtent(object).first);
}

Tween SlideY(const Ref<SceneObject>& object, float y, float seconds) {
    const Vector3 at = object->GetPosition();
    return Tween::Move(object, Vector3(at.x, y, at.z), seconds).Ease(eEase::IN_OUT_QUAD);
}

}

void SpecialOrderScrollData::FeedComponentList() {
    // Cleared first so that feeding the list again doesn't enter the same items twice.
    ComponentList.clear();
    for (const Ref<UI::Scrollers::ScrollDataItem>& item :
         GetObject().GetComponentsInChildren<UI::Scrollers::ScrollDataItem>())
        ComponentList.push_back(item);
}

// The popup

void SpecialOrderPopup::Describe(Fields<SpecialOrderPopup>& fields) {
    fields.Optional("touchBlockerAll", &SpecialOrderPopup::m_TouchBlockerAll);
    fields.Required("specialOrdersContainer", &SpecialOrderPopup::m_SpecialOrdersContainer);
    fields.Optional("scrollItemController", &SpecialOrderPopup::m_ScrollItemController);
    fields.Optional("scrollData", &SpecialOrderPopup::m_ScrollData);
    fields.Optional("header", &SpecialOrderPopup::m_Header);
    fields.Optional("openSFX", &SpecialOrderPopup::m_OpenSFX);
    fields.Optional("closeSFX", &SpecialOrderPopup::m_CloseSFX);
}

void SpecialOrderPopup::WhenCreated() {
    m_SpecialOrdersService = CoreServices::Get<IBakingOrdersService>();
    View::WhenCreated();
}

void SpecialOrderPopup::WhenStarted() {
    View::WhenStarted();
    AudioManager::Instance()->StopVOSFX();
    // The blocker stays on until OnViewOpened and comes back on when closing starts, so it covers
    // both slides.
    if (m_TouchBlockerAll) m_TouchBlockerAll->SetActive(true);
    // The list has to be built before the container is placed, since its drawings decide how far
    // up the container must go.
    BuildList();
    if (!FlowManager::IsInstanceNull()) {
        const Vector3 at = m_SpecialOrdersContainer->GetPosition();
        m_SpecialOrdersContainer->SetPosition(Vector3(at.x, AboveTheView(*m_SpecialOrdersContainer), at.z));
    }
}

void SpecialOrderPopup::WhenDestroyed() {
    // The slide's callback uses this popup, so the slide must not outlive it.
    m_Slide.Stop();
    m_SpecialOrdersService = nullptr;
    View::WhenDestroyed();
}

void SpecialOrderPopup::BuildList() {
    if (!m_ScrollData) return;
    // The header is moved under the scroll data first, so that FeedComponentList finds it among
    // the children and lists it with the items.
    if (m_Header) {
        m_Header->GetObject().SetParent(&m_ScrollData->GetObject());
        m_Header->GetObject().SetActive(true);
    }
    // The items go at once, because the next step searches the children again and must not pick up
    // old ones. The header is spared, and entries that are already null are skipped.
    for (const Ref<UI::Scrollers::ScrollDataItem>& item : m_ScrollData->ComponentList)
        if (item && item != m_Header) item->GetObject().DestroyNow();
    m_ScrollData->FeedComponentList();
    if (m_ScrollItemController) m_ScrollItemController->ResetScrollController();
}

void SpecialOrderPopup::SlideTo(float y, Callback<> onArrived) {
    // A close can come while the popup is still opening. Stopping the old slide keeps two tweens
    // from pulling the container to different heights.
    m_Slide.Stop();
    m_Slide = SlideY(m_SpecialOrdersContainer, y, TRANSITION_DURATION).Then(std::move(onArrived));
}

void SpecialOrderPopup::StartOpeningSequence() {
    // Measured now and not in WhenStarted, so the target fits what the container shows at this
    // moment.
    const auto [bottom, top] = VerticalExtent(*m_SpecialOrdersContainer);
    (void)bottom;
    // Lines the highest drawing up with the top of the view. With the top at 5, the container at 8
    // and its highest point at 12, y is 5 - 4 = 1.
    const float y = ViewTop() - (top - m_SpecialOrdersContainer->GetPosition().y);
    if (m_OpenSFX) AudioManager::Instance()->PlaySFX(m_OpenSFX, 0, 1);
    SlideTo(y, {this, [this] {
                    OnViewOpened();
                    AudioManager::Instance()->PlayVOSFX(INTRO_VO_PATH);
                }});
}

void SpecialOrderPopup::OnViewOpened() {
    View::OnViewOpened();
    if (m_TouchBlockerAll) m_TouchBlockerAll->SetActive(false);
}

void SpecialOrderPopup::StartClosingSequence() {
    const auto audio = AudioManager::Instance();
    audio->StopVOSFX();
    if (m_CloseSFX) audio->PlaySFX(m_CloseSFX, 0, 1);
    if (m_ScrollItemController) m_ScrollItemController->StopAllRoutines();
    if (m_TouchBlockerAll) m_TouchBlockerAll->SetActive(true);
    // The view counts as closed when the container has arrived above the view, not when the slide
    // begins.
    SlideTo(AboveTheView(*m_SpecialOrdersContainer), {this, [this] { OnViewClosed(); }});
}

void SpecialOrderPopup::OnSpecialOrderChosen(const SpecialOrder& order) {
    RecipeManager::Instance()->LoadRecipe(order.GetRecipe());
}

// The hint

void SpecialOrderHint::Describe(Fields<SpecialOrderHint>& fields) {
    fields.Required("touchBlocker", &SpecialOrderHint::m_TouchBlocker);
    fields.Required("displayedAnchor", &SpecialOrderHint::m_DisplayedAnchor);
}

void SpecialOrderHint::WhenStarted() {
    Observer::WhenStarted();
    m_TouchBlocker->GetObject().SetActive(false);
    // Presses on the blocker arrive through OnNotify. WhenDestroyed undoes this registration.
    m_TouchBlocker->RegisterObserver(this);
}

void SpecialOrderHint::WhenDestroyed() {
    m_Slide.Stop();
    if (m_TouchBlocker) m_TouchBlocker->UnregisterObserver(this);
    Observer::WhenDestroyed();
}

void SpecialOrderHint::DisplayHint(const std::shared_ptr<IBakingOrder>& specialOrder,
                                   const IBakingOrder::Requests& requests,
                                   RecipeManager::eBakingOrderHintLocation /*location*/,
                                   HiddenCallback onHiddenDelegate) {
    m_TouchBlocker->GetObject().SetActive(true);
    m_Requests = requests;
    m_OnHiddenDelegate = std::move(onHiddenDelegate);
    // The card is loaded for the first hint and reused for later ones, where UpdateItem fills it
    // with the new order.
    if (!m_SpecialOrderItem) {
        m_SpecialOrderItem = RecipeAssetsLoader::LoadAssetItem<SpecialOrderItem>("SpecialOrderItem");
        if (!m_SpecialOrderItem) {
            Log::Error("The special order hint has no card to show.");
            m_TouchBlocker->GetObject().SetActive(false);
            return;
        }
    }
    m_SpecialOrderItem->UpdateItem(specialOrder, false);
    m_SpecialOrderItem->GetObject().SetParent(&GetObject());
    // Set after the parenting, so the card has a scale of 1 under its new parent whatever the move
    // did to it.
    m_SpecialOrderItem->GetObject().SetLocalScale(Vector3(1));
    StartShowAnimation();
}

void SpecialOrderHint::StartShowAnimation() {
    const Ref<SceneObject> card = &m_SpecialOrderItem->GetObject();
    const Vector3 at = card->GetPosition();
    // Takes the anchor's depth from the start, so the card doesn't change depth on the way down.
    card->SetPosition(Vector3(at.x, AboveTheView(*card), m_DisplayedAnchor->GetPosition().z));
    m_Slide.Stop();
    m_Slide = Tween::Move(card, m_DisplayedAnchor->GetPosition(), SPECIAL_ORDER_DISPLAY_DURATION)
                  .Ease(eEase::IN_OUT_QUAD)
                  .Then({this, &SpecialOrderHint::OnHintDisplayed});
}

void SpecialOrderHint::OnHintDisplayed() {
    // Pulsing waits until the card has arrived. Null requests are skipped.
    for (const auto& request : m_Requests)
        if (request) m_SpecialOrderItem->StartPulsingRequest(*request);
    // The countdown starts on arrival, so the 3 seconds don't include the half second of the slide
    // down.
    m_CurrentDisplayedDuration = MIN_DISPLAYED_DURATION;
    m_IsHintDisplayed = true;
}

void SpecialOrderHint::EachFrame() {
    // The countdown stands still while the game is paused. Without a pause manager the game counts
    // as running.
    if (!m_IsHintDisplayed || (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused())) return;
    m_CurrentDisplayedDuration -= Time::Delta();
    if (m_CurrentDisplayedDuration <= 0) HideHint();
}

void SpecialOrderHint::HideHint() {
    // Cleared before the slide up, because EachFrame and OnNotify both test it and would otherwise
    // start the hiding again.
    m_IsHintDisplayed = false;
    m_CurrentDisplayedDuration = 0;
    if (m_SpecialOrderItem) m_SpecialOrderItem->StopPulsingRequest();
    StartHideAnimation();
}

void SpecialOrderHint::StartHideAnimation() {
    // With no card there is nothing to slide, but the blocker is still switched off and the
    // delegate still runs.
    if (!m_SpecialOrderItem) return OnHintHidden();
    const Ref<SceneObject> card = &m_SpecialOrderItem->GetObject();
    const Vector3 at = card->GetPosition();
    m_Slide.Stop();
    m_Slide = Tween::Move(card, Vector3(at.x, AboveTheView(*card), m_DisplayedAnchor->GetPosition().z),
                          SPECIAL_ORDER_DISPLAY_DURATION)
                  .Ease(eEase::IN_OUT_QUAD)
                  .Then({this, &SpecialOrderHint::OnHintHidden});
}

void SpecialOrderHint::OnHintHidden() {
    m_TouchBlocker->GetObject().SetActive(false);
    // The delegate receives the card's object, or null when there is no card.
    if (m_OnHiddenDelegate)
        m_OnHiddenDelegate(m_SpecialOrderItem ? Ref<SceneObject>(&m_SpecialOrderItem->GetObject()) : nullptr);
}

void SpecialOrderHint::OnNotify(Ref<ISubject> subject, const std::any& args) {
    Observer::OnNotify(subject, args);
    // A tap during either slide is ignored, because the flag is set just between arrival and the
    // start of hiding.
    if (m_IsHintDisplayed && m_TouchBlocker && m_TouchBlocker->IsFired(subject, args)) HideHint();
}

void SpecialOrderHint::DestroyHint() { GetObject().Destroy(); }

}
