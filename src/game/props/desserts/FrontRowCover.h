#pragma once

#include "framework/foundation/Kelto.h"

#include <utility>
#include <vector>

namespace Engine {
class Renderer;
class Shader;
class Texture;
}

namespace Kelto::Baking {

/// What the front row of a tin of cupcakes hides of the treats laid on the cupcakes behind it. The frostings of both
/// rows are one icing over the whole tin, drawn before every treat; so a treat whose middle lies over the back row is
/// drawn masked where the front row's frosting is, as it would lie behind it, and one on the front row as it is, in
/// front of all. It follows the treats wherever they are laid, on the stage of the decorating step or on the tin.
class FrontRowCover : public Component {
public:
    static constexpr const char* MASKED_SHADER = "Kelto Studios/Behind World Mask";

    static void Describe(Fields<FrontRowCover>& fields);

    /// Whether a treat lies on the back row, by where its middle is: then it is drawn behind the front row.
    bool IsBehind(const SceneObject& treat) const;

protected:
    void AfterFrame() override;
    void WhenDisabled() override;

private:
    /// Masks a treat's renderer, or gives it back its own shader.
    void Cover(const Ref<Renderer>& renderer, bool isBehind);

    /// Where the front row's frosting lies, as a box: its middle and its size.
    Ref<SceneObject> m_FrontRow;
    /// Where the back row begins, up the tin.
    Ref<SceneObject> m_BackRow;
    /// What holds the treats once they are laid on the tin.
    Ref<SceneObject> m_Treats;
    /// The frostings' shape, and the part of it that is the front row's.
    std::shared_ptr<Texture> m_Mask;
    Vector2 m_MaskScale{1, 1};
    Vector2 m_MaskOffset{0, 0};
    /// The treats' renderers that are masked, each with the shader it had.
    std::vector<std::pair<Ref<Renderer>, std::shared_ptr<Shader>>> m_Covered;
};

}
