#pragma once

#include "framework/data/userdata/UserDataManager.h"

namespace Kelto::Saving {

/// The private id, made at the first launch. It is the account server's only proof of the user, so it is never logged.
class KeltoUserData : public LoadUserData<KeltoUserData> {
public:
    static constexpr const char* PrivateIdKey = "KELTO_UNIQUE_USER_ID";

    /// An id as the log may show it.
    static std::string Mask(const std::string& id);
    static std::string HidePrivateIdIn(const std::string& text);

    void Load() { LoadData(); }
    const std::string& GetPrivateId() const { return m_PrivateId; }
    /// Whether the id was made in this run.
    bool IsNewPrivateId() const { return m_IsNewPrivateId; }

protected:
    void LoadData() override;

private:
    std::string m_PrivateId;
    bool m_IsNewPrivateId = false;
};

}
