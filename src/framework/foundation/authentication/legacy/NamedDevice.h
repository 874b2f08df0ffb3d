#pragma once

#include "framework/foundation/authentication/legacy/IDevice.h"

namespace Kelto::Authentication::Legacy {

/// What the platforms' devices share: one is internal when its name says so.
class NamedDevice : public IDevice {
public:
    std::string ToString() const override;
    bool IsInternal() const override;
    /// Throws: a real device cannot be told what it is.
    void SetInternal(bool isInternal) override;
    bool UseNetworkValidation() const override { return false; }
    std::string GetName() const override;
    void Log(std::string_view message) const override;

protected:
    std::string GetClassName() const;
    /// What `ToString` adds inside its parentheses.
    virtual std::string GetDetails() const { return {}; }
};

class AndroidDevice : public NamedDevice {
public:
    bool IsInternal() const override { return NamedDevice::IsInternal() || HasInternalFile(); }
    bool UseNetworkValidation() const override { return true; }
    std::string GetName() const override;

private:
    static bool HasInternalFile();
    std::string GetDetails() const override;
};

class iOSDevice : public NamedDevice {
public:
    void Log(std::string_view message) const override;
};

class EditorDevice : public NamedDevice {
public:
    bool IsInternal() const override;
    void SetInternal(bool isInternal) override;
};

}
