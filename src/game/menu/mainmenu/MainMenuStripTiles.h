#pragma once

#include "framework/foundation/Kelto.h"

namespace Doughvale::MainMenu {

/// Lays copies of one tile of the strip's scenery (the awning, the counter top) side by side, from where the tile
/// stands to the strip's right end, so that a strip that gains a dessert needs no tile written out.
class MainMenuStripTiles : public Component {
public:
    static void Describe(Fields<MainMenuStripTiles>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<SceneObject> m_Tile;
    /// The strip's right end: nothing beyond it comes on screen.
    Ref<SceneObject> m_End;
    /// How far apart the tiles stand, which is also how wide each is.
    float m_Pitch = 512;
};

}
