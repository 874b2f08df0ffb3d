#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Raises two events a frame, from among the components. New code uses `PlayerLoopHooks`.
class UpdateRunner final : public Component {
public:
    static inline Event<> UpdateCallback;
    static inline Event<> LateUpdateCallback;

    static Ref<UpdateRunner> Instance();
    static void CreateInstance();

protected:
    void EachFrame() override { UpdateCallback(); }
    void AfterFrame() override { LateUpdateCallback(); }

private:
    static inline Ref<UpdateRunner> s_instance;
};

}
