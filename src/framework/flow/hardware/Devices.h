#pragma once

#include "engine/input/Sensors.h"
#include "engine/net/Network.h"
#include "engine/platform/BridgeProxy.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/render/GraphicsDevice.h"
#include "framework/flow/hardware/IHardwareDevice.h"
#include "framework/flow/hardware/IPhotoLibrary.h"
#include "framework/flow/hardware/ISpeaker.h"
#include "framework/flow/hardware/IStorage.h"

namespace Engine {
class AudioClip;
}

namespace Kelto {

/// The pull of gravity, in g.
class IAccelerometer : public IHardwareDevice {
public:
    virtual Vector3 GetAcceleration() const = 0;
    /// The readings of this frame.
    virtual int GetEventCount() const = 0;
    virtual std::vector<AccelerationEvent> GetEvents() const = 0;
    virtual AccelerationEvent GetEvent(int index) const = 0;
};

class IBattery : public IHardwareDevice {
public:
    /// From 0 to 1; negative where the device does not tell.
    virtual float GetLevel() const = 0;
    virtual BatteryStatus GetStatus() const = 0;
};

/// Headings are in degrees from north.
class ICompass : public IHardwareDevice {
public:
    virtual float GetHeadingAccuracy() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool isEnabled) = 0;
    virtual float GetMagneticHeading() const = 0;
    /// In microtesla.
    virtual Vector3 GetRawVector() const = 0;
    /// Seconds.
    virtual double GetTimestamp() const = 0;
    virtual float GetTrueHeading() const = 0;
};

class ICpu : public IHardwareDevice {
public:
    virtual int GetCount() const = 0;
    /// Megahertz.
    virtual int GetFrequency() const = 0;
    virtual std::string GetName() const = 0;
};

class IGpu : public IHardwareDevice {
public:
    virtual int GetID() const = 0;
    virtual bool IsMultiThreaded() const = 0;
    /// Megabytes.
    virtual int GetMemorySize() const = 0;
    virtual std::string GetName() const = 0;
    virtual int GetShaderLevel() const = 0;
    virtual GraphicsDeviceType GetType() const = 0;
    virtual bool UvStartsAtTop() const = 0;
    virtual std::string GetVendor() const = 0;
    virtual int GetVendorID() const = 0;
    virtual std::string GetVersion() const = 0;
};

class IGyroscope : public IHardwareDevice {
public:
    virtual Quaternion GetAttitude() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool isEnabled) = 0;
    virtual Vector3 GetGravity() const = 0;
    virtual Vector3 GetRotationRate() const = 0;
    virtual Vector3 GetRotationRateUnbiased() const = 0;
    /// Seconds.
    virtual float GetUpdateInterval() const = 0;
    virtual Vector3 GetUserAcceleration() const = 0;
};

class IMicrophone : public IHardwareDevice {
public:
    virtual std::shared_ptr<AudioClip> GetAudio() const = 0;
    virtual bool IsRecording() const = 0;
    /// In samples.
    virtual int GetRecordingPosition() const = 0;
    /// In hertz.
    virtual void GetFrequencyRange(int& min, int& max) const = 0;
    /// `length` in seconds.
    virtual void StartRecording(bool isLooping, int length, int sampleRate) = 0;
    virtual void StopRecording(bool discardAudio) = 0;
};

class INetworkAdapter : public IHardwareDevice {
public:
    virtual bool IsInternetAvailable() const = 0;
    virtual NetworkStatus GetReachability() const = 0;
};

class GenericAccelerometer : public IAccelerometer {
public:
    Vector3 GetAcceleration() const override;
    int GetEventCount() const override;
    std::vector<AccelerationEvent> GetEvents() const override;
    AccelerationEvent GetEvent(int index) const override;
};

class GenericCompass : public ICompass {
public:
    explicit GenericCompass(std::shared_ptr<Compass> compass);

    float GetHeadingAccuracy() const override { return m_Compass->GetHeadingAccuracy(); }
    bool IsEnabled() const override { return m_Compass->IsEnabled(); }
    void SetEnabled(bool isEnabled) override { m_Compass->SetEnabled(isEnabled); }
    float GetMagneticHeading() const override { return m_Compass->GetMagneticHeading(); }
    Vector3 GetRawVector() const override { return m_Compass->GetRawVector(); }
    double GetTimestamp() const override { return m_Compass->GetTimestamp(); }
    float GetTrueHeading() const override { return m_Compass->GetTrueHeading(); }

private:
    std::shared_ptr<Compass> m_Compass;
};

class GenericCpu : public ICpu {
public:
    int GetCount() const override { return DeviceFacts::GetProcessorCount(); }
    int GetFrequency() const override { return DeviceFacts::GetProcessorFrequency(); }
    std::string GetName() const override { return DeviceFacts::GetProcessorType(); }
};

class GenericGpu : public IGpu {
public:
    int GetID() const override { return GraphicsDevice::GetID(); }
    bool IsMultiThreaded() const override { return GraphicsDevice::IsMultiThreaded(); }
    int GetMemorySize() const override { return GraphicsDevice::GetMemorySize(); }
    std::string GetName() const override { return GraphicsDevice::GetName(); }
    int GetShaderLevel() const override { return GraphicsDevice::GetShaderLevel(); }
    GraphicsDeviceType GetType() const override { return GraphicsDevice::GetType(); }
    bool UvStartsAtTop() const override { return GraphicsDevice::UvStartsAtTop(); }
    std::string GetVendor() const override { return GraphicsDevice::GetVendor(); }
    int GetVendorID() const override { return GraphicsDevice::GetVendorID(); }
    std::string GetVersion() const override { return GraphicsDevice::GetVersion(); }
};

class GenericGyroscope : public IGyroscope {
public:
    explicit GenericGyroscope(std::shared_ptr<Gyroscope> gyroscope);

    Quaternion GetAttitude() const override { return m_Gyroscope->GetAttitude(); }
    bool IsEnabled() const override { return m_Gyroscope->IsEnabled(); }
    void SetEnabled(bool isEnabled) override { m_Gyroscope->SetEnabled(isEnabled); }
    Vector3 GetGravity() const override { return m_Gyroscope->GetGravity(); }
    Vector3 GetRotationRate() const override { return m_Gyroscope->GetRotationRate(); }
    Vector3 GetRotationRateUnbiased() const override { return m_Gyroscope->GetRotationRateUnbiased(); }
    float GetUpdateInterval() const override { return m_Gyroscope->GetUpdateInterval(); }
    Vector3 GetUserAcceleration() const override { return m_Gyroscope->GetUserAcceleration(); }

private:
    std::shared_ptr<Gyroscope> m_Gyroscope;
};

/// A microphone that never records: it keeps whatever clip it is given until it is told to drop it.
class GenericMicrophone : public IMicrophone {
public:
    explicit GenericMicrophone(std::string id);

    std::shared_ptr<AudioClip> GetAudio() const override { return m_AudioClip; }
    bool IsRecording() const override { return false; }
    int GetRecordingPosition() const override { return 0; }
    void GetFrequencyRange(int& min, int& max) const override;
    void StartRecording(bool, int, int) override {}
    void StopRecording(bool discardAudio) override;

private:
    std::string m_Id;
    std::shared_ptr<AudioClip> m_AudioClip;
};

/// Takes the internet to be there, whatever the network says.
class GenericNetworkAdapter : public INetworkAdapter {
public:
    bool IsInternetAvailable() const override { return true; }
    NetworkStatus GetReachability() const override { return Network::GetStatus(); }
};

class GenericBattery : public IBattery {
public:
    float GetLevel() const override { return DeviceFacts::GetBatteryLevel(); }
    BatteryStatus GetStatus() const override { return DeviceFacts::GetBatteryStatus(); }
};

/// Knows only the engine's own volume.
class GenericSpeaker : public ISpeaker {
public:
    float GetVolume() const override;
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
