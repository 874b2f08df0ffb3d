#pragma once

#include "framework/data/userdata/UserDataManager.h"

namespace Kelto::Saving {

/// The public id that the account server has paired with this install's private id.
class CloudUserData : public LoadUserData<CloudUserData> {
public:
    static constexpr const char* PublicSaveKey = "CloudSaveId";

    /// Empty until the server has given one.
    const std::string& GetPublicId() const { return m_PublicId; }
    void SavePublicId(std::string value);
    /// Takes effect only in development builds.
    void RemovePublicId();

protected:
    void LoadData() override;

private:
    std::string m_PublicId;
};

}
