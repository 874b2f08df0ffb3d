#pragma once

#include "engine/ui/Image.h"
#include "framework/foundation/Kelto.h"
#include "framework/ui/styles/KUIStyleResource.h"

namespace Kelto::UI {

/// The interface's picture. `SetTexture` shows a whole texture, one pixel to the unit.
class KUIImage : public Image {
public:
    static void Describe(Fields<KUIImage>& fields);
};

/// A backdrop in the style's background colour; hiding it hides its picture.
class KUIBackground : public Component, public IKUIStylable {
public:
    static void Describe(Fields<KUIBackground>& fields);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
    void LoadColorFromStyle(const std::shared_ptr<KUIStyleResource>& style);
    void SetImageEnabled(bool isEnabled);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::shared_ptr<KUIStyleResource> _style;
    Ref<KUIImage> _image;
};

}
