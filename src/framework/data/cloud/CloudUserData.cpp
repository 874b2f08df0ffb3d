/*
 * Keeps the public id in memory and in the user data store: loading fills the first from the
 * second, and saving overwrites both.
 */
#include "framework/data/cloud/CloudUserData.h"

#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving {

void CloudUserData::SavePublicId(std::string value) {
    m_PublicId = std::move(value);
    UserDataManager::SaveString(PublicSaveKey, m_PublicId);
}

void CloudUserData::RemovePublicId() {
    if (BuildInfo::IsDevelopmentBuild()) UserDataManager::Remove(PublicSaveKey);
}

void CloudUserData::LoadData() {
    // An id already in memory wins, so loading again does not replace it.
    if (m_PublicId.empty()) m_PublicId = LoadString(PublicSaveKey);
    Vevazez::Log("CloudUserData",
                 m_PublicId.empty() ? "No Public ID was located in User Data." : "Loaded Public ID: " + m_PublicId);
}

}
