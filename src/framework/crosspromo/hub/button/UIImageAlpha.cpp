#include "framework/crosspromo/hub/button/UIImageAlpha.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(UIImageAlpha, Component);

void UIImageAlpha::Describe(Fields<UIImageAlpha>& fields) {
    fields.Optional("targetImage", &UIImageAlpha::_targetImage);
}

void UIImageAlpha::WhenCreated() {
    if (_targetImage) _color = _targetImage->GetColor();
}

void UIImageAlpha::WhenDisabled() {
    if (_targetImage) _targetImage->SetColor(_color);
}

void UIImageAlpha::StartFadeIn() {
    const Color current = _targetImage->GetColor();
    _color = Color{current.r, current.g, current.b, 0};
    _duration = 0;
    _isFading = true;
}

void UIImageAlpha::EachFrame() {
    if (!_isFading || !_targetImage) return;
    _duration += Time::Delta() / 3;
    _color.a += (1 - _color.a) * std::min(1.0f, std::max(0.0f, std::sin(_duration)));
    _targetImage->SetColor(_color);
    if (_color.a >= 1) _isFading = false;
}

}
