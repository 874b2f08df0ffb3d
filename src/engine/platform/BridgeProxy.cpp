/*
 * Wraps a named object whose calls give a null value once the proxy is released, since a handle
 * held elsewhere can keep the object alive after its owner.
 */
#include "engine/platform/BridgeProxy.h"

namespace Engine {

namespace {

class ProxyObject : public BridgeObject {
public:
    using BridgeObject::BridgeObject;

    BridgeValue Invoke(std::string_view method, Arguments arguments) override {
        return IsReleased ? BridgeValue() : BridgeObject::Invoke(method, arguments);
    }

    bool IsReleased = false;
};

}

BridgeProxy::BridgeProxy(std::string interfaceName)
    : m_Handle(std::make_shared<ProxyObject>(std::move(interfaceName))) {}

void BridgeProxy::Release() { static_cast<ProxyObject&>(*m_Handle).IsReleased = true; }

}
