#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

class IInvocable {
public:
    virtual ~IInvocable() = default;

    virtual void Invoke() = 0;
};

/// Something to do once start-up has ended.
class ScriptableAction : public Asset, public IInvocable {};

}
