#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {

/// Scales its object once, by how far the view's aspect ratio is from the reference.
class ScaleToAspectRatio : public Component {
public:
    static void Describe(Fields<ScaleToAspectRatio>& fields);

protected:
    void WhenCreated() override;

private:
    Vector2 _defaultResolution{1024, 768};
};

}
