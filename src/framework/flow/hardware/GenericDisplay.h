#pragma once

#include "framework/flow/hardware/IDisplay.h"

namespace Kelto {

/// The orientations that the screen may turn to while its aspect ratio lies in a range.
class ScreenAspectProfile : public IScreenAspectProfile {
public:
    static void Describe(Fields<ScreenAspectProfile>& fields);

    ScreenAspectProfile() = default;
    ScreenAspectProfile(std::string name, std::vector<ScreenOrientation> orientations, float min, float max);

    /// Allows exactly the listed orientations and turns to the first, then lets the screen rotate.
    void Apply() const override;
    bool IsApplicable(float aspect) const override { return m_MinAspectRatio <= aspect && aspect <= m_MaxAspectRatio; }
    /// Fills in the defaults of an unnamed profile, and drops auto-rotation from the list.
    void OnBeforeSerialize();

    const std::string& GetName() const { return m_Name; }
    const std::optional<std::vector<ScreenOrientation>>& GetAutoRotateOrientations() const {
        return m_AutoRotateOrientations;
    }

private:
    std::string m_Name;
    std::optional<std::vector<ScreenOrientation>> m_AutoRotateOrientations;
    float m_MinAspectRatio = 0;
    float m_MaxAspectRatio = 3;
};

/// The window as the device's screen. Each frame it watches the size: once a new size has held for a frame the aspect
/// ratio changes, and when the screen itself changes the first fitting profile is applied.
class GenericDisplay : public IDisplay, public Tracked {
public:
    /// The engine's display number.
    explicit GenericDisplay(int display = 0);
    ~GenericDisplay() override { Dispose(); }

    float GetAspectRatio() const override { return m_AspectRatio; }
    Vector2Int GetResolution() const override;
    void SetResolution(Vector2Int resolution) override;
    float GetNativeAspectRatio() const override;
    Vector2Int GetNativeResolution() const override;
    float GetPhysicalSize() const override;
    Rect GetSafeArea() const override;
    std::vector<Rect> GetCutouts() const override { return {}; }
    float GetDensityDpi() const override;
    float GetDensityScale() const override { return GetDensityScale(GetDensityDpi()); }

    float GetMinAspectRatio() const override { return m_MinAspectRatio; }
    void SetMinAspectRatio(float aspect) override { m_MinAspectRatio = aspect > 0 ? aspect : 0; }
    float GetMaxAspectRatio() const override { return m_MaxAspectRatio; }
    void SetMaxAspectRatio(float aspect) override { m_MaxAspectRatio = aspect > 0 ? aspect : 0; }
    float GetContentAspectRatio() const override;
    Rect GetContentArea() const override;
    Rect GetContentSafeArea() const override;
    float GetContentPhysicalSize() const override;

    ScreenOrientation GetOrientation() const override;
    bool IsLandscape() const override;
    bool IsPortrait() const override;
    void AddProfile(Profile profile) override;
    const std::vector<Profile>& GetProfiles() const { return m_AspectProfiles; }
    const Profile& GetSplitScreenAspectProfile() const override { return m_SplitScreenAspectProfile; }
    void SetSplitScreenAspectProfile(Profile profile) override { m_SplitScreenAspectProfile = std::move(profile); }

    bool IsActive() const override { return true; }
    bool IsMain() const override { return m_Display == 0; }
    float GetBrightness() const override { return 1; }
    RenderTexture* GetColorBuffer() const override { return nullptr; }
    RenderTexture* GetDepthBuffer() const override { return nullptr; }
    FullScreenMode GetFullScreenMode() const override;
    void SetFullScreenMode(FullScreenMode mode) override;
    bool IsFullScreen() const override;
    void SetFullScreen(bool isFullScreen) override;
    SleepTimeout GetSleepTimeout() const override;
    void SetSleepTimeout(SleepTimeout timeout) override;

    /// Stops watching the screen.
    void Dispose();

    /// Centred, as large as fits in `maxSize`.
    static Rect GetRectWithAspect(float aspect, Vector2 maxSize);
    static float GetDensityScale(float dpi);
    /// The first that applies, in list order.
    static Profile TryGetAspectProfile(const std::vector<Profile>& profiles, float aspect);

private:
    void OnUpdate();

    std::vector<Profile> m_AspectProfiles;
    int m_Display;
    float m_MaxAspectRatio = std::numeric_limits<float>::max();
    float m_MinAspectRatio = 0;
    Vector2Int m_RenderingSize{0, 0};
    Vector2Int m_SystemSize{0, 0};
    float m_AspectRatio = 0;
    Profile m_SplitScreenAspectProfile;
    std::optional<int> m_Hook;
};

}
