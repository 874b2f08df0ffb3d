#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// Whatever the child can coat by dipping it in a bowl: a dessert, or a tool that carries one.
class IDippable {
public:
    virtual ~IDippable() = default;

    /// Shows the coat, in that colour where the coat takes one.
    virtual void RevealDippingLayer(Color color) = 0;
    virtual void HideDippingLayer() = 0;
    virtual bool IsDipped() = 0;
};

/// A bowl that answers a dip, with a splash of its own.
class IDippingContainer {
public:
    virtual ~IDippingContainer() = default;

    virtual void OnObjectDipped() = 0;
};

}
