#pragma once

#include "framework/flow/views/View.h"

namespace Kelto::Flow {

/// A part of a screen, anywhere under its `View`, which passes it every hook.
class ViewComponent : public SubjectObserver {
public:
    Ref<View> GetCurrentView() const { return m_View; }
    void SetCurrentView(Ref<View> view) { m_View = view; }

    virtual void OnViewLoading(const FlowParameters& /*parameters*/) {}
    virtual void OnViewLoaded(const FlowParameters& /*parameters*/) {}
    virtual void OpenView(const FlowParameters& /*parameters*/) {}
    virtual void LoseFocus(const FlowParameters& /*parameters*/) {}
    virtual void GainFocus(const FlowParameters& /*parameters*/) {}
    virtual void CloseView(const FlowParameters& /*parameters*/) {}
    virtual void HandleAction(const std::string& /*action*/, const FlowParameters& /*parameters*/) {}
    virtual bool OnTriggerAction(const std::string& /*action*/, FlowParameters& /*parameters*/) { return true; }

    virtual void StartOpeningSequence() {}
    virtual void OnViewOpened() {}
    virtual void StartFocusLosingSequence() {}
    virtual void OnFocusLost() {}
    virtual void StartFocusGainingSequence() {}
    virtual void OnFocusGain() {}
    virtual void StartClosingSequence() {}
    virtual void OnViewClosed() {}

protected:
    /// A subclass that overrides this calls it too.
    void WhenDestroyed() override;

private:
    Ref<View> m_View;
};

}
