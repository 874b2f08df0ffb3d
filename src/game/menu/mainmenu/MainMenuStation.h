#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Doughvale::MainMenu {

/// Dresses a dessert's station in its counter's colours: the stand's picture in the middle and the bows at its corners.
class MainMenuStation : public Component {
public:
    static constexpr const char* VIP_ATLAS = "SpriteAtlas/MainMenu/MainMenuVIPStations/MainMenuVIPStationsData";
    static constexpr const char* LEFT_FORMAT = "{0}Left";
    static constexpr const char* RIGHT_FORMAT = "{0}Right";
    static constexpr const char* VIP_TEXTURE = "Textures/MainMenu/Stations/{0}VIP";

    static void Describe(Fields<MainMenuStation>& fields);

protected:
    void WhenCreated() override;

private:
    /// The counter's art name, which names the stand's picture and the bows.
    std::string m_Counter;
    Ref<Renderer> m_CenterPiece;
    Ref<Kelto::Sprites::KeltoSprite> m_LeftCorner;
    Ref<Kelto::Sprites::KeltoSprite> m_RightCorner;
};

}
