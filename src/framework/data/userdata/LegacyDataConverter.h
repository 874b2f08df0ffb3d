#pragma once

#include <string>

/// Moves the private id from where earlier releases kept it. Each function returns the id it moved, or the empty text.
namespace Kelto::Saving::LegacyDataConverter {

/// All three conversions, in the order below; the last to find an id wins.
std::string ConvertOldUserIdToNewFormat();

std::string ConvertEncryptedKey();
std::string ConvertKeltoNetworkHashtable();
std::string ConvertSharedPreferences();

}
