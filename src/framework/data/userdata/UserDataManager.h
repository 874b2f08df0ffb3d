#pragma once

#include "framework/data/userdata/AndroidUserDataProvider.h"
#include "framework/foundation/services/Singleton.h"

namespace Kelto::Saving {

/// A few small texts that outlast a reinstallation and move with the user to a new device.
class UserDataManager {
public:
    static void SaveString(const std::string& key, const std::string& value) { s_Provider.SaveString(key, value); }
    /// Empty when there is none.
    static std::string LoadString(const std::string& key) { return s_Provider.LoadString(key); }
    static void Remove(const std::string& key) { s_Provider.Remove(key); }

private:
    static inline AndroidUserDataProvider s_Provider;
};

/// Base of a singleton that reads its user data when it is first used.
template <class T>
class LoadUserData : public Singleton<T> {
protected:
    void Initialize() override { LoadData(); }
    virtual void LoadData() = 0;

    static std::string LoadString(const std::string& key) { return UserDataManager::LoadString(key); }
};

}
