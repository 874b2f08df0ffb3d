#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class ISpriteSheet;
class Sprite;

/// `SIMPLE` stretches the sprite over the rectangle; `SLICED` keeps its border at its own size and stretches the
/// middle; `FILLED` shows a part of it that `fillAmount` sets.
enum class eImageType { SIMPLE, SLICED, FILLED };
ENUM_NAMES(eImageType, SIMPLE, SLICED, FILLED)

enum class eFillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };
ENUM_NAMES(eFillMethod, HORIZONTAL, VERTICAL, RADIAL_360)

/// A sprite, or flat colour without one, in its rectangle. Its preferred size is the sprite's.
class Image : public Graphic, public ILayoutElement {
public:
    static void Describe(Fields<Image>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Shows the whole texture as a sprite with a centred pivot, one pixel to the unit; nothing for nothing.
    void SetTexture(std::shared_ptr<Texture> texture);

    eImageType GetType() const { return m_Type; }
    void SetType(eImageType type);
    eFillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(eFillMethod method);
    /// From 0 to 1.
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    /// A horizontal fill grows from the left, a vertical one from the bottom, a radial one from the top; unless
    /// reversed, in which case from the other side or anticlockwise.
    bool IsFillReversed() const { return m_FillReversed; }
    void SetFillReversed(bool isReversed);
    /// A simple or filled image keeps the sprite's shape inside its rectangle.
    bool IsPreservingAspect() const { return m_PreserveAspect; }
    void SetPreservingAspect(bool isPreserving);
    /// A sliced image draws its middle.
    bool IsFillingCenter() const { return m_FillCenter; }
    void SetFillingCenter(bool isFilling);
    /// Touches on pixels less opaque than this miss it; 0 takes the whole rectangle.
    float GetAlphaHitThreshold() const { return m_AlphaHitThreshold; }
    void SetAlphaHitThreshold(float threshold) { m_AlphaHitThreshold = threshold; }

    /// Gives the rectangle the sprite's size.
    void SetNativeSize();

    float GetMinWidth() const override { return 0; }
    float GetPreferredWidth() const override;
    float GetMinHeight() const override { return 0; }
    float GetPreferredHeight() const override;

    bool IsRaycastLocationValid(Vector2 localPoint) const override;

protected:
    void WhenCreated() override;
    void BuildMesh(Mesh& mesh) override;
    std::shared_ptr<Texture> GetMainTexture() const override;

private:
    /// The part of the rectangle that the sprite covers.
    Rect GetDrawnArea() const;
    void BuildSliced(Mesh& mesh, const Rect& area, const Rect& uv) const;
    void BuildFilled(Mesh& mesh, const Rect& area, const Rect& uv) const;

    std::shared_ptr<Sprite> m_Sprite;
    Ref<ISpriteSheet> m_Atlas;
    std::string m_SpriteName;
    eImageType m_Type = eImageType::SIMPLE;
    eFillMethod m_FillMethod = eFillMethod::HORIZONTAL;
    float m_FillAmount = 1;
    bool m_FillReversed = false;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    float m_AlphaHitThreshold = 0;
};

}
