#pragma once

#include "framework/flow/FlowParameters.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto::Flow {

class ViewComponent;

enum class ViewStateId { Loaded, Opening, Opened, Closing, Closed, FocusLosing, FocusLost };
ENUM_NAMES(ViewStateId, Loaded, Opening, Opened, Closing, Closed, FocusLosing, FocusLost)

/// Base of every screen. It sits on an object that is named like its scene, passes each hook on to the `ViewComponent`s
/// under it, and notifies its observers, with its parameters, at every change of state.
///
/// To animate, override a `Start...Sequence` and call the hook that ends it exactly once: the flow is busy until then.
class View : public SubjectObserver {
public:
    const std::string& GetKey() const { return m_Key; }
    void SetKey(std::string key) { m_Key = std::move(key); }
    ViewStateId GetState() const { return m_State; }
    const std::string& GetFromViewKey() const { return m_FromViewKey; }
    const std::string& GetFromActionKey() const { return m_FromActionKey; }

    /// Those of the last hook that changed the state.
    const FlowParameters& GetParameters() const { return m_Parameters; }
    /// Empty when there is none.
    std::any GetParameter(const std::string& parameterKey) const;

    /// The flow waits for this to be false before `OnViewLoaded`.
    bool IsLoading() const { return m_IsLoading; }
    void StartLoading() { m_IsLoading = true; }
    void StopLoading() { m_IsLoading = false; }

    virtual bool HandlesQueuedActions() const { return true; }
    virtual bool GetInitialLoadingState() const { return false; }

    // Called by the flow

    virtual void OnViewLoading(const FlowParameters& parameters);
    virtual void OnViewLoaded(const FlowParameters& parameters);
    virtual void OpenView(const FlowParameters& parameters);
    virtual void LoseFocus(const FlowParameters& parameters);
    virtual void GainFocus(const FlowParameters& parameters);
    virtual void CloseView(const FlowParameters& parameters);
    /// For an action whose target is this view, while it is on top.
    virtual void HandleAction(const std::string& action, const FlowParameters& parameters);
    /// Asked before any action starts: false refuses it. What it adds to the parameters travels on.
    virtual bool OnTriggerAction(const std::string& action, FlowParameters& parameters);

    // The sequences, each with the hook that ends it

    virtual void StartOpeningSequence();
    virtual void OnViewOpened();
    virtual void StartFocusLosingSequence();
    virtual void OnFocusLost();
    virtual void StartFocusGainingSequence();
    virtual void OnFocusGain();
    virtual void StartClosingSequence();
    virtual void OnViewClosed();

protected:
    /// A subclass that overrides this calls it too.
    void WhenCreated() override;
    void InitViewComponents();

    /// What they hold when the view has closed or lost focus goes to the next view.
    FlowParameters m_Parameters;
    std::vector<Ref<ViewComponent>> m_ViewComponents;

private:
    void Enter(ViewStateId state);
    void Enter(ViewStateId state, const FlowParameters& parameters);
    template <class... Parameters, class... Args>
    void TellComponents(void (ViewComponent::*hook)(Parameters...), const Args&... args);

    std::string m_Key;
    ViewStateId m_State = ViewStateId::Closed;
    bool m_IsLoading = false;
    /// The name of the context that the last opening started, if it did.
    std::optional<std::string> m_TelemetryContext;
    std::string m_FromViewKey;
    std::string m_FromActionKey;
};

}
