#pragma once

#include "engine/platform/Screen.h"
#include "framework/flow/hardware/IHardwareDevice.h"

namespace Engine {
class RenderTexture;
}

namespace Kelto {

/// What to do with the screen while its aspect ratio lies in some range.
class IScreenAspectProfile {
public:
    virtual ~IScreenAspectProfile() = default;

    virtual void Apply() const = 0;
    virtual bool IsApplicable(float aspect) const = 0;
};

/// The screen. Aspect ratios are width over height, areas are in pixels, physical sizes are diagonals in inches.
class IDisplay : public IHardwareDevice {
public:
    using Profile = std::shared_ptr<const IScreenAspectProfile>;

    /// Once a new size has held for a frame.
    Event<IDisplay&> AspectRatioChanged;

    virtual float GetAspectRatio() const = 0;
    virtual Vector2Int GetResolution() const = 0;
    virtual void SetResolution(Vector2Int resolution) = 0;
    virtual float GetNativeAspectRatio() const = 0;
    virtual Vector2Int GetNativeResolution() const = 0;
    virtual float GetPhysicalSize() const = 0;
    virtual Rect GetSafeArea() const = 0;
    virtual std::vector<Rect> GetCutouts() const = 0;
    virtual float GetDensityDpi() const = 0;
    /// 1, 2 or 3.
    virtual float GetDensityScale() const = 0;

    // The content is the largest centred area whose aspect ratio lies within the limits.

    virtual float GetMinAspectRatio() const = 0;
    virtual void SetMinAspectRatio(float aspect) = 0;
    virtual float GetMaxAspectRatio() const = 0;
    virtual void SetMaxAspectRatio(float aspect) = 0;
    virtual float GetContentAspectRatio() const = 0;
    virtual Rect GetContentArea() const = 0;
    virtual Rect GetContentSafeArea() const = 0;
    virtual float GetContentPhysicalSize() const = 0;

    virtual ScreenOrientation GetOrientation() const = 0;
    virtual bool IsLandscape() const = 0;
    virtual bool IsPortrait() const = 0;
    /// The first that fits is applied whenever the screen changes its size.
    virtual void AddProfile(Profile profile) = 0;
    virtual const Profile& GetSplitScreenAspectProfile() const = 0;
    virtual void SetSplitScreenAspectProfile(Profile profile) = 0;

    virtual bool IsActive() const = 0;
    virtual bool IsMain() const = 0;
    virtual float GetBrightness() const = 0;
    virtual RenderTexture* GetColorBuffer() const = 0;
    virtual RenderTexture* GetDepthBuffer() const = 0;
    virtual FullScreenMode GetFullScreenMode() const = 0;
    virtual void SetFullScreenMode(FullScreenMode mode) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetFullScreen(bool isFullScreen) = 0;
    virtual SleepTimeout GetSleepTimeout() const = 0;
    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
};

}
