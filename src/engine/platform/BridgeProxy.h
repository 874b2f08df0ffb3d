#pragma once

#include "engine/platform/BridgeObject.h"

namespace Engine {

/// The app's implementation of a plug-in's callback interface, as a member or base of the class that answers. The
/// plug-in may hold on to it for longer: calls that come after the proxy's end do nothing, so its methods may capture
/// `this`. The desktop plug-ins call back on the main thread, in a later frame.
///
///     m_Proxy.Define("OnButtonPressed", [this](int index) { OnButtonPressed(index); });
///     m_Dialog->Call("setProxy", m_Proxy.GetHandle());
class BridgeProxy {
public:
    explicit BridgeProxy(std::string interfaceName);
    BridgeProxy(const BridgeProxy&) = delete;
    BridgeProxy& operator=(const BridgeProxy&) = delete;
    ~BridgeProxy() { Release(); }

    template <class Function>
    void Define(std::string_view method, Function function) {
        m_Handle->Define(method, std::move(function));
    }

    const BridgeHandle& GetHandle() const { return m_Handle; }

    /// Ends the callbacks early.
    void Release();

private:
    BridgeHandle m_Handle;
};

}
