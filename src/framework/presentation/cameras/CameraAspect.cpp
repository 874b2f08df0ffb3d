/*
 * Reads the settings for fitting cameras and turns two screen sizes into a range of aspect ratios.
 */
#include "framework/presentation/cameras/CameraAspect.h"

namespace Kelto {

REGISTER_TYPE(CameraAspect, Asset);

void CameraAspect::Describe(Fields<CameraAspect>& fields) {
    fields.Optional("changeOrthographicSize", &CameraAspect::_changeOrthographicSize);
    fields.Optional("screenSizeTallest", &CameraAspect::_screenSizeTallest);
    fields.Optional("screenSizeWidest", &CameraAspect::_screenSizeWidest);
    fields.Optional("fitTo", &CameraAspect::_fitTo);
    fields.Optional("fixedCameraWidth", &CameraAspect::_fixedCameraWidth);
}

void CameraAspect::Get(float& min, float& max) const {
    const float tallest = _screenSizeTallest.x / _screenSizeTallest.y;
    const float widest = _screenSizeWidest.x / _screenSizeWidest.y;
    // Sorted, so that the limits stay in order even if the two sizes are entered the wrong way
    // round; the clamp in `CameraSizeCalculator` needs that. Sizes of 3 by 4 and 3 by 2 give 0.75
    // and 1.5.
    min = std::min(tallest, widest);
    max = std::max(tallest, widest);
}

}
