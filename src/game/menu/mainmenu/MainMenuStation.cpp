/*
 * When the station is created, its counter's name is set into fixed patterns for a texture path
 * and two sprite names, and the results go to the middle renderer's material and the corner
 * sprites.
 */
#include "game/menu/mainmenu/MainMenuStation.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Doughvale::MainMenu {

using Kelto::Sprites::KeltoSprite;
using Kelto::Sprites::KeltoSpriteAtlasData;

REGISTER_TYPE(MainMenuStation, Component);

void MainMenuStation::Describe(Fields<MainMenuStation>& fields) {
    fields.Required("counter", &MainMenuStation::m_Counter);
    fields.Optional("centerPiece", &MainMenuStation::m_CenterPiece);
    fields.Optional("leftCorner", &MainMenuStation::m_LeftCorner);
    fields.Optional("rightCorner", &MainMenuStation::m_RightCorner);
}

void MainMenuStation::WhenCreated() {
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>(VIP_ATLAS);
    const auto texture = Resources::Load<Texture>(fmt::format(fmt::runtime(VIP_TEXTURE), m_Counter));
    if (m_CenterPiece && m_CenterPiece->GetMaterial()) m_CenterPiece->GetMaterial()->SetTexture("_MainTex", texture);
    // The middle picture is a texture of its own, so it is set before this check; without the
    // atlas only the corners stay as they were. A counter "Pie" would take "PieLeft" and
    // "PieRight" from it.
    if (!atlas) return;
    if (m_LeftCorner)
        m_LeftCorner->SwitchCollectionAndSprite(atlas.Get(), fmt::format(fmt::runtime(LEFT_FORMAT), m_Counter));
    if (m_RightCorner)
        m_RightCorner->SwitchCollectionAndSprite(atlas.Get(), fmt::format(fmt::runtime(RIGHT_FORMAT), m_Counter));
}

}
