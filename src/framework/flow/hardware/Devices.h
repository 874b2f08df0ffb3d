#pragma once

#include "engine/platform/BridgeProxy.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/flow/hardware/IHardwareDevice.h"
#include "framework/flow/hardware/IPhotoLibrary.h"
#include "framework/flow/hardware/ISpeaker.h"
#include "framework/flow/hardware/IStorage.h"

namespace Kelto {

/// The pull of gravity, in g.
class IAccelerometer : public IHardwareDevice {
public:
    virtual Vector3 GetAcceleration() const = 0;
    /// The readings of this frame.
    virtual int GetEventCount() const = 0;
    virtual Vector3 GetEvent(int index) const = 0;
};

class IBattery : public IHardwareDevice {
public:
    /// From 0 to 1; negative where the device does not tell.
    virtual float GetLevel() const = 0;
    virtual BatteryStatus GetStatus() const = 0;
};

// No platform offers these to the game, so the registry never holds any.
class IMicrophone : public IHardwareDevice {};
class ICompass : public IHardwareDevice {};
class IGyroscope : public IHardwareDevice {};

class GenericAccelerometer : public IAccelerometer {
public:
    Vector3 GetAcceleration() const override;
    int GetEventCount() const override { return 1; }
    Vector3 GetEvent(int index) const override;
};

class GenericBattery : public IBattery {
public:
    float GetLevel() const override { return DeviceFacts::GetBatteryLevel(); }
    BatteryStatus GetStatus() const override { return DeviceFacts::GetBatteryStatus(); }
};

/// Knows only the engine's own volume.
class GenericSpeaker : public ISpeaker {
public:
    float GetVolume() const override { return 1; }
    float GetVolumeRatio() const override { return 0; }
    std::string GetAudioSource() const override { return {}; }
};

/// The drive that holds the app's data. Inside an authoring tool it never runs out.
class GenericStorage : public IStorage {
public:
    explicit GenericStorage(std::string driveInfo);

    std::int64_t GetAvailableFreeSpace() const override;
    std::int64_t GetTotalSize() const override;

private:
    std::string m_DriveInfo;
};

/// A picker that never picks.
class GenericPhotoLibrary : public IPhotoLibrary {
public:
    void OpenDeviceLibrary() override {}
    void SetPhotoGalleryImageMaxQuality(PhotoGalleryImageQuality) override {}
    std::shared_ptr<Texture2D> GetLastSelectedPhotoFromLibrary() const override;
};

class AndroidSpeaker : public ISpeaker {
public:
    static constexpr const char* JavaClassName = "com.kelto.hardware.AndroidSpeaker";

    float GetVolume() const override;
    float GetVolumeRatio() const override;
    std::string GetAudioSource() const override;
};

/// Asked afresh on every call.
class AndroidStorage : public IStorage {
public:
    static constexpr const char* JavaClassName = "com.kelto.hardware.AndroidStorage";

    std::int64_t GetAvailableFreeSpace() const override;
    std::int64_t GetTotalSize() const override;
};

/// The device's photo picker, which answers with the picture as Base64 text, maybe from another thread.
class AndroidPhotoLibrary : public IPhotoLibrary, public Tracked {
public:
    static constexpr const char* JavaClassName = "com.kelto.hardware.AndroidPhotoLibrary";
    static constexpr const char* ProxyName = "com.kelto.hardware.AndroidPhotoLibraryJavaProxy";

    AndroidPhotoLibrary();

    void OpenDeviceLibrary() override;
    void SetPhotoGalleryImageMaxQuality(PhotoGalleryImageQuality quality) override;
    std::shared_ptr<Texture2D> GetLastSelectedPhotoFromLibrary() const override { return m_CachedBuiltTexture; }

    void OnPhotoSelected(const std::string& data);

private:
    void InvokeOnMainThread();

    BridgeProxy m_Proxy{ProxyName};
    std::shared_ptr<Texture2D> m_CachedBuiltTexture;
    std::mutex m_Mutex;
    std::string m_TempData;
};

}
