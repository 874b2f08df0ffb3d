/*
 * Fills a row by copying one tile at a fixed pitch towards positive x, up to an end marker.
 */
#include "game/menu/mainmenu/MainMenuStripTiles.h"

#include "engine/scene/Instantiate.h"

namespace Doughvale::MainMenu {

REGISTER_TYPE(MainMenuStripTiles, Component);

void MainMenuStripTiles::Describe(Fields<MainMenuStripTiles>& fields) {
    fields.Required("tile", &MainMenuStripTiles::m_Tile);
    fields.Required("end", &MainMenuStripTiles::m_End);
    fields.Optional("pitch", &MainMenuStripTiles::m_Pitch);
}

void MainMenuStripTiles::WhenCreated() {
    // With a pitch of 0 or less the loop's position would never advance to the end.
    if (m_Pitch <= 0) throw ArgumentError("The tiles' pitch must be more than 0");
    const Vector3 first = m_Tile->GetLocalPosition();
    const float end = m_Tile->GetParent()->InverseTransformPoint(m_End->GetPosition()).x;
    // Half a pitch before a copy's place must lie short of the end: from 0, with pitch 100 and end
    // 260, copies stand at 100, 200 and 300.
    for (int index = 1; first.x + (static_cast<float>(index) - 0.5f) * m_Pitch < end; ++index) {
        const Ref<SceneObject> tile = Instantiate(m_Tile, {.Parent = m_Tile->GetParent()});
        tile->SetName(fmt::format("{}{:02}", m_Tile->GetName(), index));
        tile->SetLocalPosition(first + Vector3(static_cast<float>(index) * m_Pitch, 0, 0));
    }
}

}
