/*
 * Takes a screen through loading, opening, loss and gain of focus, and closing. A phase such as
 * `OpenView` stores the parameters, enters its state, tells the components and starts a sequence.
 * By default that sequence calls its ending hook at once, which enters the final state and reports
 * to the flow manager. The phases share the state, the parameters and the component list.
 */
#include "framework/flow/views/View.h"

#include "framework/flow/FlowHooks.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/ViewComponent.h"

namespace Kelto::Flow {

REGISTER_TYPE(View, SubjectObserver);

// Walks a copy of the list, so a hook that makes the view collect its components again does not
// break the loop. Empty references are skipped.
template <class... Parameters, class... Args>
void View::TellComponents(void (ViewComponent::*hook)(Parameters...), const Args&... args) {
    // One faulty part must not leave the flow waiting for this view.
    for (const Ref<ViewComponent>& component : std::vector(m_ViewComponents))
        if (component) Guarded(component->GetLogName(), [&] { (component.Get()->*hook)(args...); });
}

void View::WhenCreated() {
    m_State = ViewStateId::Closed;
    m_IsLoading = GetInitialLoadingState();
    InitViewComponents();
}

void View::InitViewComponents() {
    // Inactive children are included, so a part that is switched off when the view is created
    // still receives the hooks.
    m_ViewComponents = GetComponentsInChildren<ViewComponent>(eSearch::INCLUDE_INACTIVE);
    for (const Ref<ViewComponent>& component : m_ViewComponents)
        component->SetCurrentView(this);
}

std::any View::GetParameter(const std::string& parameterKey) const {
    return m_Parameters.contains(parameterKey) ? m_Parameters.at(parameterKey) : std::any();
}

void View::Enter(ViewStateId state) {
    // Set before the observers are told, so one that asks for `GetState` already sees the new
    // state.
    m_State = state;
    NotifyObservers(m_Parameters);
}

void View::Enter(ViewStateId state, const FlowParameters& parameters) {
    m_Parameters = FlowParameters(parameters);
    Enter(state);
}

void View::OnViewLoading(const FlowParameters& parameters) {
    TellComponents(&ViewComponent::OnViewLoading, parameters);
}

void View::OnViewLoaded(const FlowParameters& parameters) {
    Enter(ViewStateId::Loaded, parameters);
    TellComponents(&ViewComponent::OnViewLoaded, parameters);
    if (FlowManager::IsInstanceNull()) return;
    // Filled in after the components have run, so a component cannot rely on these two keys inside
    // its own `OnViewLoaded`.
    m_FromViewKey = FlowManager::Instance()->GetLastActiveViewKey();
    m_FromActionKey = FlowManager::Instance()->GetLastUsedActionKey();
}

void View::OpenView(const FlowParameters& parameters) {
    Enter(ViewStateId::Opening, parameters);
    TellComponents(&ViewComponent::OpenView, parameters);
    StartOpeningSequence();
}

void View::StartOpeningSequence() {
    TellComponents(&ViewComponent::StartOpeningSequence);
    OnViewOpened();
}

void View::OnViewOpened() {
    const Ref<FlowManager> flow = FlowManager::Instance();
    Enter(ViewStateId::Opened);
    // The flow hears of the end before the components do, so a component can already close the
    // view from its `OnViewOpened`.
    flow->OnViewOpenedOrFocusGained();
    TellComponents(&ViewComponent::OnViewOpened);

    // A view that was closed from one of those calls would never end its context.
    const std::shared_ptr<ViewNode> node = flow->GetCurrentViewNode();
    if (!node || !node->TrackTelemetry || m_State == ViewStateId::Closed) return;
    // The name is kept because the flow's current node may be a different one by the time this
    // view closes.
    m_TelemetryContext = node->ContextName;
    FlowHooks::TelemetryContextStarted(node->ContextName);
}

void View::LoseFocus(const FlowParameters& parameters) {
    Enter(ViewStateId::FocusLosing, parameters);
    TellComponents(&ViewComponent::LoseFocus, parameters);
    StartFocusLosingSequence();
}

void View::StartFocusLosingSequence() {
    TellComponents(&ViewComponent::StartFocusLosingSequence);
    OnFocusLost();
}

void View::OnFocusLost() {
    Enter(ViewStateId::FocusLost);
    // The parameters are handed over before the components hear of the lost focus, so whatever the
    // next view needs must be in them by the end of the sequence.
    FlowManager::Instance()->OnViewClosedOrFocusLost(m_Parameters);
    TellComponents(&ViewComponent::OnFocusLost);
}

void View::GainFocus(const FlowParameters& parameters) {
    // Gaining focus reuses Opening and Opened, so observers cannot tell it from a first opening by
    // the state alone. It starts no telemetry context: the one from the opening runs on until the
    // view closes.
    Enter(ViewStateId::Opening, parameters);
    TellComponents(&ViewComponent::GainFocus, parameters);
    StartFocusGainingSequence();
}

void View::StartFocusGainingSequence() {
    TellComponents(&ViewComponent::StartFocusGainingSequence);
    OnFocusGain();
}

void View::OnFocusGain() {
    Enter(ViewStateId::Opened);
    FlowManager::Instance()->OnViewOpenedOrFocusGained();
    TellComponents(&ViewComponent::OnFocusGain);
}

void View::CloseView(const FlowParameters& parameters) {
    Enter(ViewStateId::Closing, parameters);
    TellComponents(&ViewComponent::CloseView, parameters);
    StartClosingSequence();
}

void View::StartClosingSequence() {
    TellComponents(&ViewComponent::StartClosingSequence);
    OnViewClosed();
}

void View::OnViewClosed() {
    Enter(ViewStateId::Closed);
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->OnViewClosedOrFocusLost(m_Parameters);
    TellComponents(&ViewComponent::OnViewClosed);
    // The exchange empties the field, so a context ends once even if this hook runs again, and a
    // view that started none ends none.
    if (const auto context = std::exchange(m_TelemetryContext, std::nullopt))
        FlowHooks::TelemetryContextEnded(*context);
}

void View::HandleAction(const std::string& action, const FlowParameters& parameters) {
    TellComponents(&ViewComponent::HandleAction, action, parameters);
}

bool View::OnTriggerAction(const std::string& action, FlowParameters& parameters) {
    bool isAllowed = true;
    // `&=` does not stop at the first refusal: each component is asked and can add its parameters,
    // and a single false makes the result false. The calls are not wrapped in `Guarded`, so an
    // exception reaches the caller.
    for (const Ref<ViewComponent>& component : std::vector(m_ViewComponents))
        if (component) isAllowed &= component->OnTriggerAction(action, parameters);
    return isAllowed;
}

}
