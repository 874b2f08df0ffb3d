/*
 * Drives showing and hiding as a chain of overridable steps that ends in the caller's callback.
 */
#include "framework/flow/loading/LoadingScreen.h"

namespace Kelto::Flow {

REGISTER_TYPE(LoadingScreen, Component);

void LoadingScreen::Describe(Fields<LoadingScreen>& fields) {
    fields.Optional("destroyOnHidden", &LoadingScreen::DestroyOnHidden);
    fields.Optional("deactivateAfterLoading", &LoadingScreen::DeactivateAfterLoading);
}

void LoadingScreen::Show(Callback<> show, const FlowParameters& flowParameters) {
    m_FlowParameters = flowParameters;
    m_ShowDelegate.Add(std::move(show));
    GetObject().SetActive(true);
    m_IsBusy = true;
    StartShowSequence();
}

void LoadingScreen::OnShown() {
    m_IsBusy = false;
    // The delegate is emptied before it runs, so each callback runs once and a Show made from
    // inside one starts with a fresh list.
    Guarded(GetLogName(), std::exchange(m_ShowDelegate, {}));
}

void LoadingScreen::Hide(Callback<> hide) {
    m_HideDelegate.Add(std::move(hide));
    m_IsBusy = true;
    StartHideSequence();
}

void LoadingScreen::OnHidden() {
    Guarded(GetLogName(), std::exchange(m_HideDelegate, {}));
    // Cleared only after the callbacks, so they still see the screen as busy, unlike those of
    // OnShown.
    m_IsBusy = false;
    if (DeactivateAfterLoading) GetObject().SetActive(false);
    if (DestroyOnHidden) DestroyLoadingScreen();
}

}
