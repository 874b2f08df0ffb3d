#pragma once

#include "engine/render/Material.h"
#include "engine/ui/Selectable.h"
#include "framework/foundation/Kelto.h"
#include "framework/foundation/services/ScriptableSingleton.h"

namespace Kelto::UI {

/// The three colours that tint a monochrome picture.
struct GrayscaleColorBlock {
    static void Describe(Fields<GrayscaleColorBlock>& fields);

    Color BaseColor = Color::White();
    Color HighlightColor = Color::White();
    Color OutlineColor = Color::White();
};

/// Every colour of the interface: base colours, and per-state colours for buttons, toggles and their labels.
class KUIStyleResource : public Asset {
public:
    static void Describe(Fields<KUIStyleResource>& fields);

    Color PrimaryColor = Color::FromBytes(0, 0, 0);
    Color NeutralColor = Color::FromBytes(255, 255, 255);
    Color DisabledColor = Color::FromBytes(128, 128, 128);
    Color TextColor = Color::FromBytes(0, 0, 0);
    float DarkeningFactor = 0.5f;
    Color BackgroundColor = Color::FromBytes(0, 0, 0);
    ColorBlock ButtonColors;
    ColorBlock ButtonTextColors = ZeroColorBlock();
    ColorBlock ToggleButtonColors;
    ColorBlock ToggleButtonTextColors = ZeroColorBlock();
    ColorBlock ToggleSwitchColors;
    Color ToggleSwitchActiveColor = Color::FromBytes(57, 185, 126);
    Color ToggleSwitchInactiveColor = Color::FromBytes(213, 217, 218);
    GrayscaleColorBlock GrayscaleColors;
    /// The shader that draws monochrome pictures in the grayscale colours; none leaves them as drawn.
    std::string GrayscaleShader;

    static ColorBlock ZeroColorBlock();
    /// Made from `GrayscaleShader` when the style is loaded, and let go when the style is; none without a shader.
    const std::shared_ptr<Material>& GetGrayscaleMaterial() const { return _grayscaleMaterial; }
    static void SetColor(const std::shared_ptr<Material>& material, std::string_view propertyName, Color color);

    /// Works every state colour out from the primary, neutral and disabled colours. For authoring a new style.
    void GenerateColorSchemeFromPrimaryColor();
    /// The same for a television's remote, where the highlight must show clearly.
    void InitializeAppleTvColors();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::shared_ptr<Material> _grayscaleMaterial;
};

/// Takes a style through `SetStyle`, and copies out what it needs.
class IKUIStylable {
public:
    virtual ~IKUIStylable() = default;

    virtual void SetStyle(const std::shared_ptr<KUIStyleResource>& style) = 0;
};

/// The project's own style, for screens that are given none.
class KUIStyle : public ScriptableSingleton<KUIStyle> {
public:
    static constexpr std::string_view ResourcePath = "UI/KUIStyle";
    static void Describe(Fields<KUIStyle>& fields);

    const std::shared_ptr<KUIStyleResource>& GetStyle() const { return _styleResource; }

private:
    std::shared_ptr<KUIStyleResource> _styleResource;
};

}
