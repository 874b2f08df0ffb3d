/*
 * Holds two prompts that are shown as views. The dialog picks its texts out of the flow
 * parameters, localizes them on request and writes them into whichever meshes are assigned. The
 * guide arranges itself around the system's permission popup when it is created, asks for the
 * camera permission once it is loaded, and closes through the flow manager when the answer
 * arrives.
 */
#include "framework/flow/views/Prompts.h"

#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/FlowHooks.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/permissions/Permissions.h"

namespace Kelto::Flow {

REGISTER_TYPE(DialogView, View);
REGISTER_TYPE(PermissionsGuide, View);

void DialogView::Describe(Fields<DialogView>& fields) {
    fields.Optional("title", &DialogView::m_Title);
    fields.Optional("message", &DialogView::m_Message);
    fields.Optional("singleMessage", &DialogView::m_SingleMessage);
    fields.Optional("yesButton", &DialogView::m_YesButton);
    fields.Optional("noButton", &DialogView::m_NoButton);
}

void DialogView::WhenCreated() {
    View::WhenCreated();
    // `SetText` skips empty texts, so without this a mesh that gets no text would keep showing
    // what it held before.
    for (const Ref<TextMesh>& mesh : {m_Title, m_Message, m_SingleMessage, m_YesButton, m_NoButton})
        ClearText(mesh);
}

void DialogView::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    const auto found = parameters.find("IS_LOCALIZED");
    // The type is checked before the cast, because `any_cast` throws on a mismatch. A flag given
    // as the text "true" therefore counts as not localized.
    const bool isLocalized =
        found != parameters.end() && found->second.type() == typeid(bool) && std::any_cast<bool>(found->second);
    const auto read = [&](const char* key) {
        const std::string text = GetText(parameters, key);
        // The text serves as both key and default, so without a localization service the key
        // itself is shown.
        return isLocalized && !text.empty() ? GetLocalizedText(text, text) : text;
    };

    const std::string title = read("TITLE"), message = read("MESSAGE");
    // True when exactly one of the two is given. With both, each goes to its own mesh; with
    // neither, the calls below change nothing.
    if (title.empty() != message.empty()) {
        SetText(m_SingleMessage, title.empty() ? message : title);
    } else {
        SetText(m_Title, title);
        SetText(m_Message, message);
    }
    SetText(m_YesButton, read("YES_BUTTON"));
    SetText(m_NoButton, read("NO_BUTTON"));
}

std::string DialogView::GetText(const FlowParameters& parameters, const std::string& key) const {
    const auto found = parameters.find(key);
    // Only a `std::string` counts as text: a literal stored in the parameters as `const char*`
    // reads as empty.
    if (found == parameters.end() || found->second.type() != typeid(std::string)) return {};
    return Strings::Replace(std::any_cast<const std::string&>(found->second), "\\n", "\n");
}

void DialogView::SetText(const Ref<TextMesh>& textMesh, const std::string& text) const {
    if (textMesh && !text.empty()) textMesh->SetText(text);
}

std::string DialogView::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    return localization ? localization->GetText(key, defaultValue) : defaultValue;
}

void DialogView::ClearText(const Ref<TextMesh>& textMesh) {
    if (textMesh) textMesh->SetText({});
}

void PermissionsGuide::Describe(Fields<PermissionsGuide>& fields) {
    fields.Optional("arrow", &PermissionsGuide::m_Arrow);
    fields.Optional("topText", &PermissionsGuide::m_TopText);
    fields.Optional("leftText", &PermissionsGuide::m_LeftText);
    fields.Optional("rightText", &PermissionsGuide::m_RightText);
    fields.Optional("bottomText", &PermissionsGuide::m_BottomText);
    // The permission requests name this method by text, so the name here and the one they pass
    // must stay the same.
    fields.Method("OnPermissionsComplete", &PermissionsGuide::OnPermissionsComplete);
}

void PermissionsGuide::WhenCreated() {
    View::WhenCreated();
    Layout();
    // The flow normally calls this hook. Without a manager the guide calls it itself, so that the
    // permission is still asked for.
    if (FlowManager::IsInstanceNull()) OnViewLoaded({});
}

void PermissionsGuide::Layout() {
    const Ref<Camera> camera = FlowHooks::GetGuiCamera ? FlowHooks::GetGuiCamera() : nullptr;
    // Without a camera the areas and the arrow stay where the scene put them.
    if (!camera) return;
    const Bounds popup = Permissions::GetNativePopupBounds(), button = Permissions::GetNativeOkButtonBounds();
    const Vector3 low = camera->ViewportToWorldPoint({0, 0, 0}), high = camera->ViewportToWorldPoint({1, 1, 1});
    const Vector3 min = popup.GetMin(), max = popup.GetMax();

    const auto place = [](const Ref<BoxCollider>& box, Vector2 position, Vector2 size) {
        if (!box) return;
        SceneObject& object = box->GetObject();
        // Only x and y move; the object keeps the depth it had.
        object.SetPosition({position.x, position.y, object.GetPosition().z});
        box->SetSize({size.x, size.y, 1});
    };
    // Each area fills the gap between an edge of the popup and that of the screen: with high.y at
    // 100 and max.y at 40, the top one is centred on 70 and 60 tall. The zeros fit a view and a
    // popup that are centred on the origin.
    place(m_TopText, {0, (high.y + max.y) / 2}, {high.x - low.x, std::abs(high.y - max.y)});
    place(m_LeftText, {(low.x + min.x) / 2, 0}, {std::abs(min.x - low.x), popup.Size.y});
    place(m_RightText, {(high.x + max.x) / 2, 0}, {std::abs(high.x - max.x), popup.Size.y});
    place(m_BottomText, {0, (low.y + min.y) / 2}, {high.x - low.x, std::abs(min.y - low.y)});

    if (m_Arrow) {
        // The arrow starts 20 units left of the button's lower left corner and 40 below it, then
        // turns towards the button's centre.
        const Vector3 from{button.GetMin().x - 20, button.GetMin().y - 40, m_Arrow->GetPosition().z};
        m_Arrow->SetPosition(from);
        const Vector2 towards = Vector2(button.Center) - Vector2(from);
        // Zero degrees means up, so the arrow's picture has to point up when unrotated. A target
        // straight to the right gives -90, one up and to the right by equal amounts -45.
        m_Arrow->SetEulerAngles({0, 0, std::atan2(-towards.x, towards.y) * Math::RAD_TO_DEG});
    }
}

void PermissionsGuide::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    // Any status but Unknown means the question is already settled, so the guide closes without
    // asking.
    if (Permissions::GetDeviceStatus(PermissionMediaType::Camera) != PermissionStatusType::Unknown)
        OnPermissionsComplete();
    else
        Permissions::RequestPermission(PermissionMediaType::Camera, GetObject().GetName(), "OnPermissionsComplete");
}

// The answer goes to the same method as the camera's, so it closes the guide as well.
void PermissionsGuide::RequestMicPermission() {
    Permissions::RequestPermission(PermissionMediaType::Mic, GetObject().GetName(), "OnPermissionsComplete");
}

void PermissionsGuide::OnPermissionsComplete() {
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction("CLOSE", {}, {}, eLoadMode::ADDITIVE);
}

}
