#pragma once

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

    static ColorBlock ZeroColorBlock();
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
