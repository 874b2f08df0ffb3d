#pragma once

#include "engine/render/IImageEffect.h"
#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture2D;
}

namespace Kelto::Baking::PostProcessing {

/// Runs a chain of passes over its camera's picture and tells listeners the final picture. It is enabled only
/// while somebody listens.
class PostProcessCamera : public Component, public IImageEffect {
public:
    static constexpr const char* RENDER_TEXTURE_NAME_FORMAT = "PostProcess_{0}x{1}_{2}_{3}";

    /// Takes the camera, the picture so far and a texture to draw into; answers the texture that holds the result.
    using RenderImage = Callback<std::shared_ptr<RenderTexture>(Camera&, const std::shared_ptr<RenderTexture>&,
                                                                const std::shared_ptr<RenderTexture>&)>;
    /// Takes the final picture; each is called once and then forgotten.
    using PostProcessCompleted = Callback<void(const std::shared_ptr<RenderTexture>&)>;

    static void Describe(Fields<PostProcessCamera>& fields);

    /// A callback is listed once: adding it again moves it to the end.
    void AddRenderImage(RenderImage callback);
    void RemoveRenderImage(const RenderImage& callback);
    void AddPostProcessCompleted(PostProcessCompleted callback);
    void RemovePostProcessCompleted(const PostProcessCompleted& callback);
    void CheckIfActive();

    Ref<Camera> GetCamera() const { return m_Camera; }
    size_t GetChainLength() const { return m_OnRenderImage.size(); }

    void WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Ref<Camera> m_Camera;
    std::vector<RenderImage> m_OnRenderImage;
    std::vector<PostProcessCompleted> m_OnRenderPostProcessCompleted;
};

/// The base of the passes that register with a post-process camera.
class PostProcessEffect : public Component {
public:
    static void Describe(Fields<PostProcessEffect>& fields);

    void ToggleEffect(bool isEnabled);
    Ref<PostProcessCamera> GetPostProcessCamera() const { return m_PostProcessCamera; }

protected:
    virtual void RegisterCallbacks(PostProcessCamera& /*camera*/) {}
    virtual void UnregisterCallbacks(PostProcessCamera& /*camera*/) {}

    Ref<PostProcessCamera> m_PostProcessCamera;
};

/// Shows the processed picture of the first frame after it is switched on, on a renderer that covers the camera's view.
class SimpleRendererUpdate : public PostProcessEffect {
public:
    static constexpr const char* SOURCE_TEXTURE = "_SrcTex";

    static void Describe(Fields<SimpleRendererUpdate>& fields);

    void UpdateMaterial(const std::shared_ptr<RenderTexture>& texture);
    static void UpdateMaterial(const std::shared_ptr<Material>& material,
                               const std::shared_ptr<RenderTexture>& texture);
    Ref<Renderer> GetRenderer() const { return m_Renderer; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override { m_Material = nullptr; }
    void RegisterCallbacks(PostProcessCamera& camera) override;
    void UnregisterCallbacks(PostProcessCamera& camera) override;

private:
    Ref<Renderer> m_Renderer;
    std::shared_ptr<Material> m_Material;
};

}

namespace Kelto::Baking {

/// Clips a renderer with a mask texture placed in the world, as the blender's glass does.
class WorldSpaceMask : public Component {
public:
    static constexpr const char* MASK_SHADER = "Kelto Studios/Blender Mask";

    static void Describe(Fields<WorldSpaceMask>& fields);

    void SetMask(Ref<SceneObject> anchor, std::shared_ptr<Texture2D> maskTexture);
    Ref<Renderer> GetRenderer() const { return m_Renderer; }
    const std::shared_ptr<Texture2D>& GetMaskTexture() const { return m_MaskTexture; }

protected:
    void WhenCreated() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

private:
    Ref<SceneObject> m_MaskAnchor;
    std::shared_ptr<Texture2D> m_MaskTexture;
    bool m_KeepShader = false;
    Ref<Renderer> m_Renderer;
};

/// Tints a grey drawing's material from one colour: the base, a lighter highlight and a darker outline.
class GrayScaleColorSetter : public Component {
public:
    static void Describe(Fields<GrayScaleColorSetter>& fields);

    Color GetMainColor() const { return m_MainColor; }
    void SetMainColor(Color color);
    virtual void UpdateRendererColors();
    virtual void SetColor(const Ref<Renderer>& renderer, Color color);

protected:
    void WhenStarted() override { UpdateRendererColors(); }

private:
    float m_Intensity = 0.3f;
    Color m_MainColor{1, 1, 1, 1};
    Ref<Renderer> m_Renderer;
};

/// Drives the fill of the princess cake's middle layer.
class PrincessMidShader : public Component {
public:
    static void Describe(Fields<PrincessMidShader>& fields);

    void UpdateVolumeRatio(float ratio);

private:
    Ref<Renderer> m_Renderer;
};

/// Marks an object whose shader is swapped while the scenes are authored; it does nothing in the game.
class EditorShader : public Component {
public:
    static void Describe(Fields<EditorShader>&) {}
};

}
