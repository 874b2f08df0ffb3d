#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Marks an object that only helps whoever lays out the scene: it goes the moment it is created.
class EditorOnly : public Component {
protected:
    void WhenCreated() override;
};

}
