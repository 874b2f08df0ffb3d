#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Image;
}

namespace Kelto::KeltoNetwork::Hub {

/// Fades a screen-space image in, quickly at first and gently at the end.
class UIImageAlpha : public Component {
public:
    static void Describe(Fields<UIImageAlpha>& fields);
    void StartFadeIn();
    bool IsFading() const { return _isFading; }

protected:
    void WhenCreated() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    Ref<Image> _targetImage;
    Color _color;
    float _duration = 0;
    bool _isFading = false;
};

}
