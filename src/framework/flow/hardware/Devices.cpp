#include "framework/flow/hardware/Devices.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/MainThread.h"
#include "engine/crypto/Encoding.h"
#include "engine/input/Input.h"
#include "engine/platform/Bridge.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"

namespace Kelto {

Vector3 GenericAccelerometer::GetAcceleration() const { return Input::GetAcceleration(); }
int GenericAccelerometer::GetEventCount() const { return static_cast<int>(Sensors::GetAccelerationEvents().size()); }
std::vector<AccelerationEvent> GenericAccelerometer::GetEvents() const { return Sensors::GetAccelerationEvents(); }

AccelerationEvent GenericAccelerometer::GetEvent(int index) const {
    const std::vector<AccelerationEvent>& events = Sensors::GetAccelerationEvents();
    if (index < 0 || index >= std::ssize(events)) throw ArgumentOutOfRangeError("index");
    return events[static_cast<size_t>(index)];
}

GenericCompass::GenericCompass(std::shared_ptr<Compass> compass) : m_Compass(std::move(compass)) {
    if (!m_Compass) throw ArgumentNullError("compass");
}

GenericGyroscope::GenericGyroscope(std::shared_ptr<Gyroscope> gyroscope) : m_Gyroscope(std::move(gyroscope)) {
    if (!m_Gyroscope) throw ArgumentNullError("gyroscope");
}

GenericMicrophone::GenericMicrophone(std::string id) : m_Id(std::move(id)) {
    if (m_Id.empty()) throw ArgumentNullError("id");
}

void GenericMicrophone::GetFrequencyRange(int& min, int& max) const {
    min = 0;
    max = 1;
}

void GenericMicrophone::StopRecording(bool discardAudio) {
    if (discardAudio) m_AudioClip.reset();
}

float GenericSpeaker::GetVolume() const { return AudioMixer::GetMasterVolume(); }

GenericStorage::GenericStorage(std::string driveInfo) : m_DriveInfo(std::move(driveInfo)) {
    if (m_DriveInfo.empty()) throw ArgumentNullError("driveInfo");
}

std::int64_t GenericStorage::GetAvailableFreeSpace() const {
    if (DeviceFacts::IsEditor()) return std::numeric_limits<std::int64_t>::max();
    return FileSystem::GetAvailableSpace(m_DriveInfo);
}

std::int64_t GenericStorage::GetTotalSize() const { return FileSystem::GetTotalSpace(m_DriveInfo); }

std::shared_ptr<Texture2D> GenericPhotoLibrary::GetLastSelectedPhotoFromLibrary() const {
    return std::make_shared<Texture2D>(1, 1);
}

float AndroidSpeaker::GetVolume() const { return Bridge::GetClass(JavaClassName)->Call<float>("getMusicStreamVolume"); }

float AndroidSpeaker::GetVolumeRatio() const {
    return Bridge::GetClass(JavaClassName)->Call<float>("getMusicStreamVolumeRatio");
}

std::string AndroidSpeaker::GetAudioSource() const {
    return Bridge::GetClass(JavaClassName)->Call<std::string>("getDeviceAudioSource");
}

std::int64_t AndroidStorage::GetAvailableFreeSpace() const {
    return Bridge::GetClass(JavaClassName)->Call<std::int64_t>("getAvailableFreeSpace");
}

std::int64_t AndroidStorage::GetTotalSize() const {
    return Bridge::GetClass(JavaClassName)->Call<std::int64_t>("getTotalDeviceSpace");
}

AndroidPhotoLibrary::AndroidPhotoLibrary() {
    m_Proxy.Define("OnPhotoSelected", [this](const std::string& data) { OnPhotoSelected(data); });
    Bridge::GetClass(JavaClassName)->Call("initializeCallbacks", m_Proxy.GetHandle());
}

void AndroidPhotoLibrary::OpenDeviceLibrary() { Bridge::GetClass(JavaClassName)->Call("openDeviceLibrary"); }

void AndroidPhotoLibrary::SetPhotoGalleryImageMaxQuality(PhotoGalleryImageQuality quality) {
    Bridge::GetClass(JavaClassName)->Call("setMaxImageQuality", EnumName(quality));
}

void AndroidPhotoLibrary::OnPhotoSelected(const std::string& data) {
    {
        const std::lock_guard lock(m_Mutex);
        m_TempData = data;
    }
    MainThread::Post(Callback<>(this, &AndroidPhotoLibrary::InvokeOnMainThread));
}

void AndroidPhotoLibrary::InvokeOnMainThread() {
    std::string data;
    {
        const std::lock_guard lock(m_Mutex);
        data = std::exchange(m_TempData, {});
    }
    if (!data.empty()) {
        auto texture = std::make_shared<Texture2D>(1, 1);
        texture->Decode(Encoding::FromBase64(data));
        m_CachedBuiltTexture = std::move(texture);
    }
    if (m_CachedBuiltTexture) ImageSelected(m_CachedBuiltTexture);
}

}
