#pragma once

#include <string>

namespace Kelto::Saving {

/// A platform's way of keeping texts that must follow the user to a new install.
class IUserDataProvider {
public:
    virtual ~IUserDataProvider() = default;

    virtual void SaveString(const std::string& key, const std::string& value) = 0;
    virtual std::string LoadString(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
};

}
