#include "framework/flow/hardware/GenericDisplay.h"

#include "engine/platform/Window.h"
#include "framework/foundation/time/PlayerLoopHooks.h"

namespace Kelto {

namespace {

constexpr std::array<ScreenOrientation, 4> TURNS = {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                                                    ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown};

float Diagonal(Vector2 size) { return std::sqrt(size.x * size.x + size.y * size.y); }

float PixelsToInches(float pixels, float dpi) { return dpi > 0 ? pixels / dpi : 0; }

bool GetIsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

bool GetIsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

/// Negative in size where the two do not overlap.
Rect GetIntersection(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::max(a.x, b.x), std::max(a.y, b.y)},
                            {std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)});
}

}

void ScreenAspectProfile::Describe(Fields<ScreenAspectProfile>& fields) {
    fields.Optional("name", &ScreenAspectProfile::m_Name);
    fields.Optional("autoRotateOrientations", &ScreenAspectProfile::m_AutoRotateOrientations);
    fields.Optional("minAspectRatio", &ScreenAspectProfile::m_MinAspectRatio);
    fields.Optional("maxAspectRatio", &ScreenAspectProfile::m_MaxAspectRatio);
}

ScreenAspectProfile::ScreenAspectProfile(std::string name, std::vector<ScreenOrientation> orientations, float min,
                                         float max)
    : m_Name(std::move(name)), m_AutoRotateOrientations(std::move(orientations)), m_MinAspectRatio(min),
      m_MaxAspectRatio(max) {}

void ScreenAspectProfile::Apply() const {
    if (m_AutoRotateOrientations) {
        for (const ScreenOrientation orientation : TURNS)
            Screen::SetAutoRotationAllowed(orientation, std::ranges::count(*m_AutoRotateOrientations, orientation) > 0);
        if (!m_AutoRotateOrientations->empty()) Screen::SetOrientation(m_AutoRotateOrientations->front());
    }
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void ScreenAspectProfile::OnBeforeSerialize() {
    if (m_Name.empty()) {
        m_AutoRotateOrientations = std::vector(TURNS.begin(), TURNS.end());
        m_MinAspectRatio = 0;
        m_MaxAspectRatio = 3;
        m_Name = "ScreenAspectProfile";
    }
    if (m_AutoRotateOrientations) std::erase(*m_AutoRotateOrientations, ScreenOrientation::AutoRotation);
}

GenericDisplay::GenericDisplay(int display) : m_Display(display) {
    const Vector2Int size = GetResolution();
    m_AspectRatio = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 0;
    m_Hook = FrameLoop::Append(ePhase::UPDATE, typeid(GenericDisplay), {this, &GenericDisplay::OnUpdate});
}

void GenericDisplay::Dispose() {
    if (m_Hook) FrameLoop::Remove(*std::exchange(m_Hook, std::nullopt));
}

Vector2Int GenericDisplay::GetResolution() const { return Window::GetSize(); }
void GenericDisplay::SetResolution(Vector2Int resolution) { Window::Resize(resolution); }
Vector2Int GenericDisplay::GetNativeResolution() const { return Screen::GetNativeSize(); }

float GenericDisplay::GetNativeAspectRatio() const {
    const Vector2Int size = GetNativeResolution();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 0;
}

float GenericDisplay::GetPhysicalSize() const {
    return PixelsToInches(Diagonal(Vector2(GetResolution())), GetDensityDpi());
}
Rect GenericDisplay::GetSafeArea() const { return Window::GetSafeArea(); }
float GenericDisplay::GetDensityDpi() const { return Window::GetDpi(); }

float GenericDisplay::GetDensityScale(float dpi) {
    if (dpi >= 400) return 3;
    if (dpi >= 326) return 2;
    return 1;
}

float GenericDisplay::GetContentAspectRatio() const {
    if (m_AspectRatio < m_MinAspectRatio) return m_MinAspectRatio;
    if (m_AspectRatio > m_MaxAspectRatio) return m_MaxAspectRatio;
    return m_AspectRatio;
}

Rect GenericDisplay::GetContentArea() const {
    return GetRectWithAspect(GetContentAspectRatio(), Vector2(GetResolution()));
}

Rect GenericDisplay::GetContentSafeArea() const { return GetIntersection(GetContentArea(), GetSafeArea()); }

float GenericDisplay::GetContentPhysicalSize() const {
    return PixelsToInches(Diagonal(GetContentArea().GetSize()), GetDensityDpi());
}

ScreenOrientation GenericDisplay::GetOrientation() const { return Screen::GetOrientation(); }
bool GenericDisplay::IsLandscape() const { return GetIsLandscape(GetOrientation()); }
bool GenericDisplay::IsPortrait() const { return GetIsPortrait(GetOrientation()) && m_AspectRatio < 1; }

void GenericDisplay::AddProfile(Profile profile) {
    if (!profile) throw ArgumentNullError("profile");
    if (std::ranges::count(m_AspectProfiles, profile) == 0) m_AspectProfiles.push_back(std::move(profile));
}

FullScreenMode GenericDisplay::GetFullScreenMode() const {
    return Window::IsFullscreen() ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed;
}
void GenericDisplay::SetFullScreenMode(FullScreenMode mode) {
    Window::SetFullscreen(mode == FullScreenMode::FullScreenWindow);
}
bool GenericDisplay::IsFullScreen() const { return Window::IsFullscreen(); }
void GenericDisplay::SetFullScreen(bool isFullScreen) { Window::SetFullscreen(isFullScreen); }

SleepTimeout GenericDisplay::GetSleepTimeout() const {
    return Window::IsScreenSleepAllowed() ? SleepTimeout::SystemSetting : SleepTimeout::NeverSleep;
}
void GenericDisplay::SetSleepTimeout(SleepTimeout timeout) {
    Window::SetScreenSleepAllowed(timeout == SleepTimeout::SystemSetting);
}

Rect GenericDisplay::GetRectWithAspect(float aspect, Vector2 maxSize) {
    const float width = maxSize.x, height = maxSize.y;
    Vector2 size = maxSize;
    if (height > 0 && aspect > width / height)
        size = {width, width / aspect};
    else if (height > 0 && aspect < width / height)
        size = {height * aspect, height};
    return {(width - size.x) / 2, (height - size.y) / 2, size.x, size.y};
}

GenericDisplay::Profile GenericDisplay::TryGetAspectProfile(const std::vector<Profile>& profiles, float aspect) {
    if (aspect < 0) throw ArgumentOutOfRangeError("aspect");
    for (const Profile& profile : profiles)
        if (profile && profile->IsApplicable(aspect)) return profile;
    return nullptr;
}

void GenericDisplay::OnUpdate() {
    const Vector2Int size = GetResolution();
    if (size.x <= 0 || size.y <= 0) return;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    if (size == m_RenderingSize) {
        if (Math::Approximately(aspect, m_AspectRatio)) return;
        m_AspectRatio = aspect;
        AspectRatioChanged(*this);
        return;
    }

    m_RenderingSize = size;
    const Vector2Int native = GetNativeResolution();
    if (native != m_SystemSize) {
        m_SystemSize = native;
        if (size == native)
            if (const Profile profile = TryGetAspectProfile(m_AspectProfiles, aspect)) profile->Apply();
        return;
    }
    if (size.x < native.x && size.y < native.y && m_SplitScreenAspectProfile) m_SplitScreenAspectProfile->Apply();
}

}
