/*
 * Runs a button that slides in, shows one app icon at a time and moves on to the next. ShowButton
 * settles the icon position and starts a pass of WaitAndFlipImage, which puts the icon on the
 * material, waits, advances the position and starts the effect; the status SWITCH_ICON then begins
 * another pass. The app list and the textures come from the manager, while the position is static
 * and so shared between hub buttons. Hiding ends in CleanUp, which stops the routines and stores
 * the position.
 */
#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"

#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/crosspromo/hub/button/HubButtonSupport.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIEffect.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIPanel.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/ui/components/buttons/UIButton.h"

#include <cmath>

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButton, Component);

using Cycle = KeltoNetworkHubCycle::eType;

namespace {

bool UsesUnscaledTime() {
    return !KeltoNetworkHubButtonManager::IsInstanceNull() &&
           KeltoNetworkHubButtonManager::Instance()->GetUseUnscaledTime();
}

}

// Each part is optional and may be null, which is why the methods below test a part before they
// use it. The renderer is not listed, as AssignRenderer looks it up.
void KeltoNetworkHubButton::Describe(Fields<KeltoNetworkHubButton>& fields) {
    fields.Optional("button", &KeltoNetworkHubButton::m_Button);
    fields.Optional("buttonCollider", &KeltoNetworkHubButton::m_ButtonCollider);
    fields.Optional("keltoNetworkHubButtonUIPanel", &KeltoNetworkHubButton::m_KeltoNetworkHubButtonUIPanel);
    fields.Optional("keltoNetworkHubButtonUIEffect", &KeltoNetworkHubButton::m_KeltoNetworkHubButtonUIEffect);
}

// Shared helpers

int KeltoNetworkHubButton::GetScreenScale() {
    const float dpi = Window::GetDpi();
    if (dpi <= 0) return 1;
    return static_cast<int>(std::floor(dpi / 132.0f));
}

Vector3 KeltoNetworkHubButton::GetButtonResolution() {
    int resolution = 128;
    if (!KeltoNetworkHubButtonManager::IsInstanceNull())
        if (const auto& configuration = KeltoNetworkHubButtonManager::Instance()->GetConfiguration())
            resolution = configuration->GetStandardImageResolution();
    // Whole-number division keeps the side a multiple of 128: a configured 300 counts as 2 icons,
    // and at a screen scale of 2 the side becomes 2 * 2 * 128 = 512.
    const int wholeIcons = resolution / 128;
    const auto side = static_cast<float>(wholeIcons * GetScreenScale() * 128);
    return {side, side, 1};
}

void KeltoNetworkHubButton::SetTextures(Material* material, std::shared_ptr<Texture> texture,
                                        std::shared_ptr<Texture> mask, std::shared_ptr<Texture> outline) {
    if (!material) throw ArgumentNullError("material");
    if (texture) material->SetTexture("_MainTex", std::move(texture));
    if (mask) material->SetTexture("_MaskTex", std::move(mask));
    if (outline) material->SetTexture("_OutlineTex", std::move(outline));
}

// The device reads numbers as the invariant culture does, so one reading covers both.
std::optional<float> KeltoNetworkHubButton::ParseFloat(const std::string& text) {
    return Strings::ParseFloat(Strings::Trim(text));
}

Routine KeltoNetworkHubButton::WaitForSeconds(float duration, bool isRealtime) {
    if (isRealtime)
        co_await WaitRealSeconds(duration);
    else
        co_await WaitSeconds(duration);
}

// Points into the configuration's own list, not at a copy, so callers ask anew each time instead
// of keeping the pointer across a wait or a change of configuration. Null means no manager or no
// configuration.
const std::vector<std::string>* KeltoNetworkHubButton::GetApps() {
    if (KeltoNetworkHubButtonManager::IsInstanceNull()) return nullptr;
    const auto& configuration = KeltoNetworkHubButtonManager::Instance()->GetConfiguration();
    return configuration ? &configuration->GetApps() : nullptr;
}

// Parts

void KeltoNetworkHubButton::SetIsVisible(bool isVisible) {
    m_IsVisible = isVisible;
    if (m_Button) m_Button->SetActive(isVisible);
}

float KeltoNetworkHubButton::GetButtonColliderWidth() const {
    return m_ButtonCollider ? m_ButtonCollider->GetBounds().Size.x : 0.0f;
}

std::shared_ptr<Material> KeltoNetworkHubButton::GetButtonRendererMaterial() const {
    return m_ButtonRenderer ? m_ButtonRenderer->GetMaterial() : nullptr;
}

void KeltoNetworkHubButton::AssignRenderer() {
    if (!m_ButtonRenderer && m_Button) m_ButtonRenderer = m_Button->GetObject().GetComponentInChildren<Renderer>();
}

void KeltoNetworkHubButton::WhenDestroyed() {
    SaveCycleSettings();
    StopAllRoutines();
    // The icon on show was made for this button alone.
    if (const auto material = GetButtonRendererMaterial(); material && material->GetMainTexture())
        material->SetTexture("_MainTex", nullptr);
}

// Placement

void KeltoNetworkHubButton::InitializeButton(const KeltoNetworkHubButtonConfig::LocationEntry& entry,
                                             const std::string& location) {
    m_LocationEntry = entry;
    m_LocationName = location;
    const std::vector<std::string> parts = Strings::Split(entry.ButtonOffsetPercentage, ',');
    // An offset that does not read as two numbers leaves the button where its template puts it.
    std::optional<float> px = parts.size() == 2 ? ParseFloat(parts[0]) : std::nullopt;
    std::optional<float> py = parts.size() == 2 ? ParseFloat(parts[1]) : std::nullopt;
    if (!px || !py) px = py = 0.0f;
    const Vector3 local = GetObject().GetLocalPosition();
    // The percentage is of the button's own local position, not of the screen: at x = 400 an
    // offset of 10 gives dx = 40, and the button ends at 360. A second call would start from 360,
    // so the shifts add up.
    const float dx = *px / 100.0f * local.x;
    const float dy = *py / 100.0f * local.y;
    if (m_KeltoNetworkHubButtonUIPanel) {
        // The hidden offset grows by what the position loses, so their sum along the slide axis
        // stays the same: x goes from 400 to 360 while the offset goes from -600 to -560. The
        // offset on the other axis becomes 0.
        Vector3& hidden = m_KeltoNetworkHubButtonUIPanel->HiddenPositionDiff;
        if (m_KeltoNetworkHubButtonUIPanel->m_CustomSlideAxis == KeltoNetworkHubButtonUIPanel::eSlideAxis::VERTICAL)
            hidden = Vector3(0, hidden.y + dy, hidden.z);
        else
            hidden = Vector3(hidden.x + dx, 0, hidden.z);
    }
    GetObject().SetLocalPosition(Vector3(local.x - dx, local.y - dy, local.z));
}

// Status

void KeltoNetworkHubButton::SetCurrentStatus(Status status) {
    // Worked out anew at each change, so the flag is true just for the two sliding states. A
    // status set straight on the service would leave the flag behind.
    m_IsAnimating = status == Status::SLIDING_OUT || status == Status::SLIDING_IN;
    m_KeltoNetworkHubButtonService.SetKeltoNetworkHubButtonStatus(status);
    if (status == Status::SWITCH_ICON && CanShowButton(m_CurrentImageIndex)) RestartCycle();
}

std::string KeltoNetworkHubButton::GetCurrentImage() const {
    const auto* apps = GetApps();
    if (!apps || m_CurrentImageIndex < 0 || m_CurrentImageIndex >= static_cast<int>(apps->size())) return "";
    return (*apps)[m_CurrentImageIndex];
}

bool KeltoNetworkHubButton::CanShowButton(int appIconIndex) const {
    const auto* apps = GetApps();
    if (!apps || apps->empty() || appIconIndex < 0 || appIconIndex >= static_cast<int>(apps->size())) return false;
    return KeltoNetworkHubButtonManager::Instance()->IsTextureAvailable((*apps)[appIconIndex]);
}

int KeltoNetworkHubButton::LoadedImageSetIndex() const {
    const auto* apps = GetApps();
    if (!apps) return -1;
    for (int index = 0; index < static_cast<int>(apps->size()); ++index)
        if (CanShowButton(index)) return index;
    return -1;
}

void KeltoNetworkHubButton::SetNextImageIndex() {
    const auto* apps = GetApps();
    if (!apps || apps->empty()) return;
    const int count = static_cast<int>(apps->size());
    const int start = m_CurrentImageIndex;
    // Goes through the whole list once and ends on the entry it started from. With 3 apps and
    // position 2 it tries 0, 1 and then 2, so a lone loaded icon stays selected.
    for (int step = 0; step < count; ++step) {
        m_CurrentImageIndex = (m_CurrentImageIndex + 1) % count;
        if (CanShowButton(m_CurrentImageIndex)) return;
    }
    m_CurrentImageIndex = start;
}

// Cycle position

void KeltoNetworkHubButton::LoadCycleSettings() {
    const auto* apps = GetApps();
    const int count = apps ? static_cast<int>(apps->size()) : 0;
    m_CycleType = KeltoNetworkHubButtonManager::Instance()->GetConfiguration()
                      ? KeltoNetworkHubButtonManager::Instance()->GetConfiguration()->GetCycleType()
                      : Cycle::NoCycle;
    switch (m_CycleType) {
    case Cycle::ResumeCycle:
        // The present position is the default when nothing was saved. A saved 6 against a list of
        // 4 apps falls back to 0.
        m_CurrentImageIndex = Saving::SaveManager::Instance()->Load(AppPositionSaveKey, m_CurrentImageIndex);
        if (m_CurrentImageIndex >= count) m_CurrentImageIndex = 0;
        break;
    case Cycle::NoCycle: m_CurrentImageIndex = 0; break;
    case Cycle::SessionCycle:
        // The list may have become shorter since the position was taken.
        if (m_CurrentImageIndex >= count) m_CurrentImageIndex = 0;
        break;
    }
}

void KeltoNetworkHubButton::SaveCycleSettings() {
    // Only ResumeCycle goes through the save manager. SessionCycle relies on the static position,
    // which lasts as long as the run, and NoCycle goes back to the first icon.
    switch (m_CycleType) {
    case Cycle::ResumeCycle:
        Saving::SaveManager::Instance()->Save(AppPositionSaveKey, m_CurrentImageIndex, true);
        break;
    case Cycle::NoCycle: m_CurrentImageIndex = 0; break;
    case Cycle::SessionCycle: break;
    }
}

// Showing and hiding

void KeltoNetworkHubButton::RestartCycle() {
    // Stopping first keeps a single pass alive on this button; two at once would both advance the
    // shared position.
    StopAllRoutines();
    StartRoutine(WaitAndFlipImage());
}

void KeltoNetworkHubButton::ShowButton() {
    LoadCycleSettings();
    if (m_CurrentImageIndex < 0 || !CanShowButton(m_CurrentImageIndex)) return;
    RestartCycle();
    if (m_Button && m_Button->IsEnabled && !m_IsAnimating) Show();
}

void KeltoNetworkHubButton::Show() {
    if (!IsInternetReachable() || m_IsAnimating) return;
    if (!(m_Button && m_Button->IsEnabled) && !CanShowButton(m_CurrentImageIndex)) return;
    StartAnimation();
    const Ref<KeltoNetworkHubButtonManager> manager = KeltoNetworkHubButtonManager::Instance();
    manager->LogShowButtonTelemetry();
    manager->LogTelemetryEventWithLocation("KeltoNetworkHubButton.ButtonServed");
}

void KeltoNetworkHubButton::StartAnimation() {
    if (LoadedImageSetIndex() == -1) {
        // This status is only passed through: HideImmediately sets HIDDEN straight after it.
        SetCurrentStatus(Status::NO_APP_ICONS_FOUND);
        HideImmediately();
        return;
    }
    if (GetCurrentStatus() == Status::DISPLAYED || m_IsAnimating) return;
    StopAllRoutines();
    // A pass begun by ShowButton has just been stopped, so it is started again here, but only when
    // there is another app to turn to.
    if (const auto* apps = GetApps(); apps && apps->size() > 1) StartRoutine(WaitAndFlipImage());
    SetCurrentStatus(Status::WILL_DISPLAY);
    if (m_KeltoNetworkHubButtonUIPanel) m_KeltoNetworkHubButtonUIPanel->Show(true, true, UsesUnscaledTime());
    if (m_KeltoNetworkHubButtonUIEffect) m_KeltoNetworkHubButtonUIEffect->PlaySlideEffect();
}

Routine KeltoNetworkHubButton::WaitAndFlipImage() {
    const Ref<KeltoNetworkHubButtonManager> manager = KeltoNetworkHubButtonManager::Instance();
    // Read once at the start, so the wait below fits the icon put up here even if another button
    // moves the shared position in the meantime.
    const std::string entry = GetCurrentImage();
    if (const std::shared_ptr<Texture> icon = manager->GetTexture(entry)) {
        AssignRenderer();
        if (const auto material = GetButtonRendererMaterial()) {
            SetTextures(material.get(), icon, manager->GetMaskTexture(), manager->GetOutlineTexture());
            RefreshRenderer();
        }
    }
    if (!m_IsVisible) co_await NextFrame();
    const bool unscaled = manager->GetUseUnscaledTime();
    // The start delay counts as done only once it has passed: a cycle restarted while it runs waits it out anew.
    if (!m_InitialWaitDone) {
        // With a start delay of 3 and a cycle time of 5, the first icon stays for 8 seconds and
        // later ones for 5.
        co_await WaitForSeconds(static_cast<float>(m_LocationEntry.CycleStartDelayInSecs), unscaled);
        m_InitialWaitDone = true;
    }
    // The maker's own logo passes straight on.
    if (Strings::Contains(Strings::ToLower(entry), "keltoicon"))
        co_await WaitForSeconds(0, unscaled);
    else
        co_await WaitForSeconds(static_cast<float>(m_LocationEntry.AppCycleTimeInSecs), unscaled);
    // The position moves on before the effect starts, so while it plays GetCurrentImage already
    // names the next app. With a cycle time of 0 no effect is started.
    SetNextImageIndex();
    if (m_LocationEntry.AppCycleTimeInSecs > 0 && m_KeltoNetworkHubButtonUIEffect)
        m_KeltoNetworkHubButtonUIEffect->StartEffect();
}

void KeltoNetworkHubButton::Hide() {
    // A button that is already hidden skips the animation but still goes through CleanUp. The
    // status is not set here, unlike in HideImmediately.
    if (GetCurrentStatus() != Status::HIDDEN) {
        if (m_KeltoNetworkHubButtonUIEffect) m_KeltoNetworkHubButtonUIEffect->StopEffect(false);
        if (m_KeltoNetworkHubButtonUIPanel) m_KeltoNetworkHubButtonUIPanel->Hide(true, true, UsesUnscaledTime());
    }
    CleanUp();
}

void KeltoNetworkHubButton::HideImmediately() {
    if (m_KeltoNetworkHubButtonUIEffect) m_KeltoNetworkHubButtonUIEffect->StopEffect(true);
    if (m_KeltoNetworkHubButtonUIPanel) m_KeltoNetworkHubButtonUIPanel->HideImmediate(true);
    SetCurrentStatus(Status::HIDDEN);
    m_IsVisible = false;
    CleanUp();
}

void KeltoNetworkHubButton::CleanUp() {
    StopAllRoutines();
    SaveCycleSettings();
    // Makes the next showing wait out the start delay again.
    m_InitialWaitDone = false;
}

}
