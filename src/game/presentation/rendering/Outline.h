#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"
#include "framework/ui/components/text/LocalizedText.h"

namespace Engine {
class BlurEffect;
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class RenderTexture;
class TextMesh;
}

namespace Kelto::Baking {

class RecipeItem;

/// A soft coloured outline behind some objects: they are drawn once into a texture through a hidden camera with a
/// blur, and the texture, tinted, shows on a quad behind them. Shadows are tinted copies of the quad.
class Outline : public Component {
public:
    static inline const Vector3 CAMERA_OFFSET{0, 0, -5};
    static constexpr float CAMERA_FAR_CLIPPING = 10;
    static constexpr const char* OUTLINE_LAYER_NAME = "TextOutline";
    static inline const Vector3 RENDERER_OFFSET{0, 0, 0.001f};

    /// Lets the owner tune the blur for one render, given the texture's width.
    using UpdateBlurValues = Callback<void(BlurEffect&, float)>;

    /// A tinted copy of the outline's quad, offset in world units.
    struct Shadow {
        static constexpr const char* NAME = "OutlineShadow_{0}";

        static void Describe(Fields<Shadow>& fields);

        Shadow() = default;
        Shadow(Color color, Vector3 offset, Vector3 scale)
            : m_ShadowColor(color), m_InitialAlpha(color.a), m_ShadowOffset(offset), m_ShadowScale(scale) {}

        Color m_ShadowColor{0, 0, 0, 1};
        float m_InitialAlpha = -1;
        Vector3 m_ShadowOffset{0, 0, 0.002f};
        Vector3 m_ShadowScale{1, 1, 1};
        Ref<MeshRenderer> m_ShadowRenderer;
        std::shared_ptr<Mesh> m_ShadowMesh;

        void CreateShadow(int index, const Ref<MeshRenderer>& rendererTemplate);
        void Clean();
        void UpdateShadowColor(Color color);
        void UpdateShadowColor();
        /// Of the alpha it was given, so that it can be called again and again.
        void UpdateShadowAlpha(float ratio);
        Ref<SceneObject> GetShadowObject() const;
        float GetAlpha() const { return m_InitialAlpha; }
    };

    static void Describe(Fields<Outline>& fields);

    Color GetOutlineColor() const { return m_OutlineColor; }
    /// Recolours at once.
    void SetOutlineColor(Color color);
    std::vector<Shadow>& GetShadows() { return m_Shadows; }

    void Initialize(std::vector<Ref<SceneObject>> targets, bool createOutline, UpdateBlurValues updateBlurValues = {});
    void Initialize(Ref<SceneObject> target, bool createOutline, UpdateBlurValues updateBlurValues = {});
    /// The outline, then its shadows.
    void Refresh();
    void CreateOutline();
    void UpdateOutlineColor();
    void Clean();
    /// Renders live while on.
    void ToggleTestMode();

    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return m_RenderTexture; }
    Ref<MeshRenderer> GetOutlineRenderer() const { return m_OutlineRenderer; }

    /// Each channel kept within 0..1, at 8 bits.
    static Color ToVertexColor(Color color);
    static std::shared_ptr<Mesh> CopyMesh(const std::shared_ptr<Mesh>& mesh);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override { Clean(); }

private:
    void MoveTargetsToOutlineLayer();
    void RestoreTargetLayers();

    Ref<Camera> m_OutlineCamera;
    Ref<BlurEffect> m_Blur;
    Ref<MeshRenderer> m_OutlineRenderer;
    Vector3 m_RendererOffset = RENDERER_OFFSET;
    Color m_OutlineColor{1, 1, 1, 1};
    bool m_PaddingPerAxis = false;
    float m_Padding = 0.1f;
    Vector2 m_AxisPadding{0.1f, 0.1f};
    std::vector<Shadow> m_Shadows;
    std::vector<Ref<SceneObject>> m_Targets;
    std::vector<Ref<Renderer>> m_TargetRenderers;
    std::vector<int> m_PreviousLayers;
    std::shared_ptr<RenderTexture> m_RenderTexture;
    std::shared_ptr<Mesh> m_OutlineMesh;
    std::shared_ptr<Material> m_OutlineMaterial;
    UpdateBlurValues m_UpdateBlurValues;
    int m_DefaultDownsample = 0;
    float m_DefaultSize = 0;
    int m_DefaultIterations = 0;
    bool m_IsTesting = false;
};

/// Outlines a sprite object, such as the highlighted item of a tray.
class SpriteOutline : public Component {
public:
    static void Describe(Fields<SpriteOutline>& fields);

    void CreateOutline();
    Ref<SceneObject> GetOutlineAnchor() const { return m_OutlineAnchor; }
    Color GetOutlineColor() const { return m_OutlineColor; }
    /// Takes effect at the next `CreateOutline`.
    void SetOutlineColor(Color color) { m_OutlineColor = color; }
    void UpdateBlurValues(BlurEffect& blur, float width);

protected:
    void WhenCreated() override;

private:
    Ref<SceneObject> m_OutlineAnchor;
    std::vector<Ref<Outline>> m_Outlines;
    std::vector<Ref<SceneObject>> m_Renderers;
    Color m_OutlineColor{1, 1, 1, 1};
    bool m_UseLocalBlurValues = false;
    int m_DownSample = 0;
    float m_Size = 1;
    int m_Iterations = 1;
};

/// A localized text whose outlines are rebuilt whenever its text changes.
class TextOutline : public UI::Components::LocalizedText {
public:
    static constexpr int BLUR_DOWNSAMPLE = 0;
    static constexpr float BLUR_SIZE = 2;
    static constexpr float DEFAULT_FONT_SIZE = 48;
    static constexpr float DEFAULT_CHAR_SIZE = 10;
    static constexpr int DEFAULT_RT_SIZE = 512;

    static void Describe(Fields<TextOutline>& fields);

    void RefreshText() override;
    /// Rebuilds the outlines even when the text is the same.
    void UpdateText(const std::string& text) override;
    /// Rebuilds the outlines before the frame is drawn, once however often it is asked for within the frame: a screen
    /// being set up changes its texts, and what they are drawn through, several times over.
    void CreateOutline();
    void UpdateBlurValues(BlurEffect& blur, float width);
    static void UpdateBlurValues(BlurEffect& blur, float characterSize, float fontSize, float width);
    Ref<TextMesh> GetText();

protected:
    void WhenCreated() override;
    void AfterFrame() override;

private:
    void DrawOutlines();

    std::vector<Ref<Outline>> m_Outlines;
    std::shared_ptr<Material> m_SpecificMaterial;
    bool m_IsMaterialUpdated = false;
    bool m_KeepLocalBlurValues = true;
    Ref<TextMesh> m_Text;
    bool m_AreOutlinesDue = false;
};

/// Keeps a shadow text in step with a main text.
class TextMeshShadow : public Component {
public:
    static void Describe(Fields<TextMeshShadow>& fields);

    void SetText(const std::string& text);

private:
    Ref<TextMesh> m_MainTextMesh;
    Ref<TextMesh> m_ShadowTextMesh;
};

/// A localized text with a shadow text behind it, offset in proportion to its character size.
class LocalizedTextShadow : public UI::Components::LocalizedText {
public:
    static void Describe(Fields<LocalizedTextShadow>& fields);

    void SetShadow();
    void SetMainColor(Color color);
    void SetShadowColor(Color color);
    Color GetShadowTextColor() const;
    void RefreshText() override;
    /// A text set before the first frame stays, instead of the key's.
    void UpdateText(const std::string& text) override;
    Ref<TextMesh> GetOriginalText();

protected:
    void WhenStarted() override;

private:
    Ref<TextMesh> m_ShadowText;
    Vector3 m_Offset{0};
    Ref<TextMesh> m_OriginalText;
    bool m_HasUpdatedText = false;
};

/// The shadow of a text that is fitted to its box: it takes the fitted text and size.
class BoundedTextShadow : public Component {
public:
    static void Describe(Fields<BoundedTextShadow>& fields);

    void SetText(const std::string& text);

protected:
    void WhenCreated() override;

private:
    Ref<UI::Components::BoundedText> m_BoundedText;
    Ref<TextMesh> m_ShadowTextMesh;
    Ref<TextMesh> m_MainTextMesh;
};

/// Shows an item's drop shadow when it snaps into its container, and hides it when it is dragged out.
class ShadowAnimation : public Component {
public:
    static constexpr float SCALE_ANIMATION_TIME = 0.3f;
    static constexpr float FADE_ANIMATION_TIME = 0.2f;

    static void Describe(Fields<ShadowAnimation>& fields);

    void ShowShadow();
    void HideShadow();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void FadeTo(float alpha);

    Ref<SceneObject> m_ShadowObject;
    Ref<RecipeItem> m_TouchableObject;
    Vector3 m_DefaultScale{1};
};

}
