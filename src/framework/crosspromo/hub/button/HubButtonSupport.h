#pragma once

#include "framework/foundation/network/KeltoInternetReachability.h"

#include <string>

namespace Kelto::KeltoNetwork::Hub::Button {

/// Whether the device is online now: offline, the button neither shows nor asks for anything.
inline bool IsInternetReachable() { return KeltoInternetReachability::Instance()->IsInternetReachable(); }

/// The app code of an entry such as "DVQ_ANDROID": the text before its first "_".
inline std::string AppCodeOf(const std::string& entry) { return entry.substr(0, entry.find('_')); }

}
