/*
 * Sorts devices by memory, asking the hardware service first and the device itself without one;
 * exactly 512 megabytes does not count as low end.
 */
#include "game/steps/finishing/FinishingDevice.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Baking {

int GetSystemMemoryMegabytes() {
    if (const auto hardware = CoreServices::Get<IHardwareService>()) return hardware->GetSystemMemorySize();
    return DeviceFacts::GetSystemMemorySize();
}

bool IsLowEndDevice() { return GetSystemMemoryMegabytes() < LOW_END_MEMORY_MEGABYTES; }

}
