/*
 * Shows the one visual whose object name matches the chosen tool and hides the others.
 */
#include "game/recipe/appliances/ApplianceToolSelectionButton.h"

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceToolSelectionButton, UIButton);

void ApplianceToolSelectionButton::Describe(Fields<ApplianceToolSelectionButton>& fields) {
    fields.Optional("buttonVisuals", &ApplianceToolSelectionButton::m_ButtonVisuals);
}

// Nothing is shown until SetVisual is called.
void ApplianceToolSelectionButton::WhenCreated() {
    UIButton::WhenCreated();
    HideAllVisuals();
}

void ApplianceToolSelectionButton::HideAllVisuals() {
    for (const Ref<SceneObject>& visual : m_ButtonVisuals)
        if (visual) visual->SetActive(false);
}

// A name that matches no visual hides them all, but is still what GetApplianceName returns.
void ApplianceToolSelectionButton::SetVisual(const std::string& gameObjectName) {
    m_ApplianceName = gameObjectName;
    for (const Ref<SceneObject>& visual : m_ButtonVisuals)
        if (visual) visual->SetActive(visual->GetName() == gameObjectName);
}

}
