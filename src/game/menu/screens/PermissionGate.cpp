/*
 * Runs a button's action only after the device's permission status allows it, with an age gate in
 * front when that status is still unknown. `AgeGatePermissionsUIButton` passes both of its
 * moments, fire and release, through `RunGated`, which either runs the base behaviour at once or
 * hands it to a `PermissionsAgeGateBuilder`. The builder must be held by a `shared_ptr`, because
 * `TryGetPermissions` calls `shared_from_this` to stay alive until the gate answers.
 */
#include "game/menu/screens/PermissionGate.h"

#include "framework/flow/FlowManager.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/ui/dialogs/DialogBuilder.h"

namespace Doughvale::Screens {

REGISTER_TYPE(AgeGatePermissionsUIButton, UIButton);

PermissionsAgeGateBuilder::PermissionsAgeGateBuilder(Callback<> onAgeGateSuccess, Callback<> onAgeGateFailure,
                                                     PermissionMediaType permissionType)
    : m_Permissions(permissionType), m_OnAgeGateSuccess(std::move(onAgeGateSuccess)),
      m_OnAgeGateFailure(std::move(onAgeGateFailure)) {}

void PermissionsAgeGateBuilder::TryGetPermissions() {
    switch (Permissions::GetDeviceStatus(m_Permissions)) {
    case PermissionStatusType::Unknown: {
        AgeGates::AgeGateBuilder gate;
        gate.ShowLeavingAgeGate = true;
        gate.NoteMessage =
            m_Permissions == PermissionMediaType::Photo ? AgeGatePermissionsUIButton::PHOTOS_RESTRICTION_KEY : "";
        // The builder lives until the gate answers.
        const std::shared_ptr<PermissionsAgeGateBuilder> self = shared_from_this();
        gate.Succeeded.Add(Unowned([self] { self->OnSuccess(); }));
        gate.Failed.Add(Unowned([self] { self->OnFailure(); }));
        gate.ShowAgeGate();
        return;
    }
    // Neither callback runs on this path, so the button's action does not happen; confirming the
    // dialog only triggers the `CLOSE` action.
    case PermissionStatusType::Restricted: {
        UI::DialogBuilder dialog;
        dialog.IsLocalized = true;
        dialog.IsCloseButtonActive = true;
        dialog.MessageText = "PHOTOS_RESTRICTION_TEXT";
        dialog.ConfirmButtonText = "CONFIRM_BUTTON_MSG";
        dialog.Confirmed.Add([] {
            if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction("CLOSE");
        });
        dialog.ShowDialog();
        return;
    }
    default: m_OnAgeGateSuccess();
    }
}

void PermissionsAgeGateBuilder::OnSuccess() {
    // Both callbacks leave the members before the call, so the builder no longer holds what they
    // captured while the action runs.
    const Callback<> success = std::move(m_OnAgeGateSuccess);
    m_OnAgeGateSuccess = nullptr;
    m_OnAgeGateFailure = nullptr;
    success();
}

void PermissionsAgeGateBuilder::OnFailure() {
    const Callback<> failure = std::move(m_OnAgeGateFailure);
    m_OnAgeGateSuccess = nullptr;
    m_OnAgeGateFailure = nullptr;
    failure();
}

void AgeGatePermissionsUIButton::Describe(Fields<AgeGatePermissionsUIButton>& fields) {
    fields.Optional("permissionType", &AgeGatePermissionsUIButton::m_PermissionType);
    fields.Optional("methodToActivateAgeGate", &AgeGatePermissionsUIButton::m_MethodToActivateAgeGate);
    fields.Optional("activeForIOS", &AgeGatePermissionsUIButton::m_ActiveForIOS);
    fields.Optional("activeForGoogle", &AgeGatePermissionsUIButton::m_ActiveForGoogle);
    fields.Optional("activeForAmazon", &AgeGatePermissionsUIButton::m_ActiveForAmazon);
}

void AgeGatePermissionsUIButton::RunGated(eCallback moment, const Callback<>& action) {
    // Only the chosen moment is gated. With `ON_BUTTON_FIRE` selected, a release passes straight
    // through and the fire waits for the permission check.
    if (!IsActiveOnPlatform() || m_MethodToActivateAgeGate != moment) {
        action();
        return;
    }
    std::make_shared<PermissionsAgeGateBuilder>(action, nullptr, m_PermissionType)->TryGetPermissions();
}

void AgeGatePermissionsUIButton::OnButtonFire() {
    // The action names the base method explicitly; a plain virtual call would come back here and
    // start the gate again.
    RunGated(eCallback::ON_BUTTON_FIRE, {this, [this] { UIButton::OnButtonFire(); }});
}

void AgeGatePermissionsUIButton::OnButtonUp() {
    RunGated(eCallback::ON_BUTTON_UP, {this, [this] { UIButton::OnButtonUp(); }});
}

}
