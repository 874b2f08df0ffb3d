#pragma once

#include "framework/flow/hardware/IHardwareDevice.h"

namespace Engine {
class Texture2D;
}

namespace Kelto {

/// The largest picture that the photo picker hands over.
enum class PhotoGalleryImageQuality { OneK, TwoK, ThreeK, FourK };
ENUM_NAMES(PhotoGalleryImageQuality, OneK, TwoK, ThreeK, FourK)

/// The device's photo picker.
class IPhotoLibrary : public IHardwareDevice {
public:
    Event<std::shared_ptr<Texture2D>> ImageSelected;

    virtual void OpenDeviceLibrary() = 0;
    virtual void SetPhotoGalleryImageMaxQuality(PhotoGalleryImageQuality quality) = 0;
    virtual std::shared_ptr<Texture2D> GetLastSelectedPhotoFromLibrary() const = 0;
};

}
