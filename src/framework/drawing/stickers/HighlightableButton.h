#pragma once

#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::Gameplay::Stickers {

/// A button that can look pressed without being touched, as the bin does while a sticker hovers over it.
class HighlightableButton : public UIButton {
public:
    void SetHighlight(bool highlight) { SwitchSprite(highlight ? ButtonDownSpriteName : ButtonUpSpriteName); }
};

}
