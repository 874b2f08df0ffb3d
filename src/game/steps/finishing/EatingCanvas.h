#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

#include <optional>
#include <vector>

namespace Engine {
class AudioClip;
class Texture2D;
}

namespace Kelto::Gameplay::Drawing {
class CanvasEvaluation;
}

namespace Kelto::Baking {

class Crumbs;

/// The bite canvas over the photo of the dessert: each tap that lands on a part not yet eaten stamps a bite, throws
/// crumbs and crunches. A bite is the bite's shape; near the top it also takes the thin strip left over it, as far as
/// the photo's picture goes on unbroken, so that it opens to the top as a notch and no sliver hangs over it, and a thin
/// strip left beside it, as the edge of a fruit pop bitten in its middle, so that no sliver stands beside the hole.
/// Moving a finger bites nothing. Observers also get its coverage measure, once it is all eaten.
class EatingCanvas : public Gameplay::Drawing::TouchableCanvas {
public:
    static void Describe(Fields<EatingCanvas>& fields);

    /// A clamped colour texture without depth, as the painting canvases of the finishing steps use.
    static std::shared_ptr<RenderTexture> CreateCustomCanvasTexture(int width, int height);

    Ref<Gameplay::Drawing::CanvasEvaluation> GetEvaluation() const { return m_Evaluation; }
    Ref<Crumbs> GetCrumbs() const { return m_Crumbs; }
    Ref<SceneObject> GetEatable() const { return m_Eatable; }

    /// Starts a fresh measure and takes touches.
    void Enable(Ref<SceneObject> eatable);
    void Disable();
    void GenerateReadableTextureCheckpoints(Ref<Engine::Renderer> renderer, const std::string& textureName);
    /// Over the edible renderers of what is being eaten.
    void GenerateDynamicCheckpoints();

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& /*touch*/) override {}

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    virtual void PlayRandomSFX();
    void OnTouchBeganAt(Vector2 position) override;
    /// The highest point straight above a bitten one whose picture in the photo reaches down to it unbroken; the
    /// point itself over a blank photo.
    Vector2 FindTopAbove(Vector2 point) const;
    /// The dessert's photo that is bitten, if it has been taken.
    std::shared_ptr<Texture2D> GetPhoto() const;
    bool IsOpaqueAt(const Texture2D& photo, Vector2 point) const;
    /// Whether the dessert was drawn at a point, eaten since or not.
    bool IsOnPhoto(Vector2 point) const;
    /// How far up a bite at a point takes what is left over it: to the top when that is a thin strip, else nowhere.
    Vector2 ReachAbove(Vector2 point) const;
    /// How far to the left and to the right a bite at a point takes the thin strips of the picture left beside it:
    /// where such a strip ends, for each side that has one.
    std::vector<Vector2> ReachSides(Vector2 point) const;
    /// The bite's shape at its set size, made smaller where that would be more than a mouthful of the dessert.
    void FitBiteToPicture();
    /// How tall the dessert stands in the photo, from its lowest drawn point to its highest.
    float MeasurePictureHeight(const Texture2D& photo) const;

private:
    std::vector<std::shared_ptr<Texture2D>> m_EatingBrushes;
    Ref<Crumbs> m_Crumbs;
    Ref<Gameplay::Drawing::CanvasEvaluation> m_Evaluation;
    std::vector<std::shared_ptr<AudioClip>> m_EatingSFX;
    /// Heard for a tap on a spot already eaten.
    std::shared_ptr<AudioClip> m_EatenSpotSFX;
    Ref<SceneObject> m_Eatable;
    /// Where the bite that is being stamped reaches beyond the finger, above it and beside it, on the canvas.
    std::vector<Vector2> m_BiteReaches;
    /// The bite's size as set, before it is fitted to the dessert.
    std::optional<float> m_BrushScale;
    std::shared_ptr<Texture2D> m_MeasuredPhoto;
    float m_PictureHeight = 0;
};

}
