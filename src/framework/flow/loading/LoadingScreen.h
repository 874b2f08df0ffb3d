#pragma once

#include "framework/flow/FlowParameters.h"

namespace Kelto::Flow {

/// Covers a change of screen; the flow waits while it is busy. This one shows and hides at once.
class LoadingScreen : public Component {
public:
    static void Describe(Fields<LoadingScreen>& fields);

    bool DestroyOnHidden = false;
    bool DeactivateAfterLoading = true;

    /// From `Show` or `Hide` until its callback runs.
    bool IsBusy() const { return m_IsBusy; }
    /// Those of the last `Show`.
    const FlowParameters& GetFlowParameters() const { return m_FlowParameters; }

    virtual void Show(Callback<> show, const FlowParameters& flowParameters);
    virtual void Hide(Callback<> hide);

protected:
    void SetBusy(bool isBusy) { m_IsBusy = isBusy; }

    virtual void StartShowSequence() { OnShowSequenceStarted(); }
    virtual void OnShowSequenceStarted() { OnShown(); }
    virtual void OnShown();
    virtual void StartHideSequence() { OnHidingSequenceStarted(); }
    virtual void OnHidingSequenceStarted() { OnHidden(); }
    virtual void OnHidden();
    virtual void DestroyLoadingScreen() { GetObject().Destroy(); }

private:
    Event<> m_ShowDelegate;
    Event<> m_HideDelegate;
    bool m_IsBusy = false;
    FlowParameters m_FlowParameters;
};

}
