/*
 * Reads the current Unix time from the device clock as a double and from the validated clock as a
 * float.
 */
#include "framework/ads/AdUtils.h"

#include "engine/core/Clock.h"
#include "framework/data/time/ValidatedTime.h"

namespace Kelto::Advertising {

double AdUtils::GetUnixTimestamp() { return static_cast<double>(Clock::UtcNow().ToUnixSeconds()); }

float AdUtils::GetValidatedUnixTimestamp() { return static_cast<float>(ValidatedTime::GetUtcTime().ToUnixSeconds()); }

}
