#pragma once

#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::Baking {

/// Switches to the step's next tool, and shows which that is. It has one visual for each tool, named after it.
class ApplianceToolSelectionButton : public UIButton {
public:
    static void Describe(Fields<ApplianceToolSelectionButton>& fields);

    const std::string& GetApplianceName() const { return m_ApplianceName; }
    virtual void SetVisual(const std::string& gameObjectName);
    void HideAllVisuals();

protected:
    void WhenCreated() override;

private:
    std::string m_ApplianceName;
    std::vector<Ref<SceneObject>> m_ButtonVisuals;
};

}
