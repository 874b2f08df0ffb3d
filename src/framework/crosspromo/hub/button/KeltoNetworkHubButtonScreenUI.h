#pragma once

#include "framework/crosspromo/hub/button/KeltoNetworkHubButton.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonUIEffect.h"

namespace Engine {
class Collider2D;
class Image;
}

namespace Kelto::KeltoNetwork::Hub::Button {

/// The hub button built from screen-space images instead of meshes in the world.
class KeltoNetworkHubButtonScreenUI : public KeltoNetworkHubButton {
public:
    static void Describe(Fields<KeltoNetworkHubButtonScreenUI>& fields);

    Ref<Collider2D> GetButtonCollider2D() const { return _buttonCollider2D; }

    float GetButtonColliderWidth() const override;
    std::shared_ptr<Material> GetButtonRendererMaterial() const override;
    void AssignRenderer() override;
    /// Switches the image off and on, so that it draws its new textures.
    void RefreshRenderer() override;

private:
    Ref<Collider2D> _buttonCollider2D;
    Ref<Image> _buttonImage;
};

/// The sparkle of a screen-space hub button: it flashes the image's material.
class KeltoNetworkHubButtonScreenUISparkle : public KeltoNetworkHubButtonUISparkle {
public:
    static void Describe(Fields<KeltoNetworkHubButtonScreenUISparkle>& fields);

    std::shared_ptr<Material> GetRendererMaterial() const override;
    void SetRendererMaterial(std::shared_ptr<Material> material) override;

private:
    Ref<Image> _imageRenderer;
};

}
