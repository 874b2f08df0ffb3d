#pragma once

#include "framework/flow/permissions/Permissions.h"
#include "framework/foundation/Kelto.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Doughvale::Screens {

/// Makes sure that a grown-up agrees before the device asks the child for a permission. A permission the device has
/// already answered for needs no gate.
class PermissionsAgeGateBuilder : public std::enable_shared_from_this<PermissionsAgeGateBuilder> {
public:
    PermissionsAgeGateBuilder(Callback<> onAgeGateSuccess, Callback<> onAgeGateFailure,
                              PermissionMediaType permissionType);

    void TryGetPermissions();
    void OnSuccess();
    void OnFailure();

private:
    PermissionMediaType m_Permissions;
    Callback<> m_OnAgeGateSuccess;
    Callback<> m_OnAgeGateFailure;
};

/// A button whose action needs a permission: on the store's devices where it is on, a parental gate comes first.
class AgeGatePermissionsUIButton : public UIButton {
public:
    static constexpr const char* PHOTOS_RESTRICTION_KEY = "PHOTOS_RESTRICTION_TEXT_ANDROID";
    enum class eCallback { ON_BUTTON_FIRE = 0, ON_BUTTON_UP = 1 };

    static void Describe(Fields<AgeGatePermissionsUIButton>& fields);

    bool IsActiveOnPlatform() const { return m_ActiveForGoogle; }
    void OnButtonUp() override;
    void OnButtonFire() override;

private:
    void RunGated(eCallback moment, const Callback<>& action);

    PermissionMediaType m_PermissionType = PermissionMediaType::Photo;
    eCallback m_MethodToActivateAgeGate = eCallback::ON_BUTTON_FIRE;
    bool m_ActiveForIOS = true;
    bool m_ActiveForGoogle = false;
    bool m_ActiveForAmazon = false;
};

ENUM_NAMES(AgeGatePermissionsUIButton::eCallback, ON_BUTTON_FIRE, ON_BUTTON_UP)

}
