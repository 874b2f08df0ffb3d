#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Tracked.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {
class EatStepView;
}

namespace Testing {

/// A piece of a treat on the eating screen that is still drawn, as a child sees it: a patch of the screen's pixels.
struct DrawnPiece {
    int Pixels = 0;
    /// The piece's own pixel nearest the middle of its pixels, in world units: where a child puts its finger on it,
    /// on a crescent too.
    Engine::Vector2 Middle{0, 0};
    Engine::Vector2 Min{0, 0}, Max{0, 0};
};

/// The pieces of the treat being eaten that are still drawn, largest first: where the screen differs from the same
/// frame drawn without what is eaten, the photo on the bite canvas and all that the eatable part of the treat holds.
/// What stays when the treat is eaten, as its sticks and its plate, is in both; crumbs and confetti fly past and are
/// left out of both. Draws twice, without stepping the game.
std::vector<DrawnPiece> FindDrawnPiecesOfTreat(const Kelto::Baking::EatStepView& view);

/// Where the whole treat, as first drawn, meets what it stands on: the lowest row of the screen's pixels that shows it
/// in each column, or -1.
struct TreatFoot {
    int Width = 0;
    std::vector<int> Lowest;
    /// Where the whole treat shows, row by row from the bottom of the screen.
    std::vector<char> Drawn;
    /// For each pixel that shows it, the lowest row of the run of the same piece of it down that column under the
    /// pixel, or -1: a piece drawn apart, as a doughnut in the back row of its tray, stands on its own foot, and so
    /// does a crispy square of the back row that a cherry on the front one touches.
    std::vector<int> PieceLowest;
};
TreatFoot FindTreatFoot(const Kelto::Baking::EatStepView& view);

/// What a treat being eaten must not show, one line for each: a piece of it larger than a crumb and no larger than a
/// bite both ways that touches neither its foot, as first drawn, nor what holds it up, as a block of frosting left in
/// the air over a bitten paper cup. A flat treat lies on its plate, so a piece of it that rests on the plate's top is
/// held too, as the cream and fruit left in the middle of a tart whose crust is eaten. Without `largerStands`, a
/// larger piece must touch them too, as what lies in a glass. Draws twice, or four times over a plate, without
/// stepping the game.
std::vector<std::string> FindFloatingPiecesOfTreat(const Kelto::Baking::EatStepView& view, const TreatFoot& foot,
                                                   bool largerStands = true);

/// Whether a piece of a flat treat, given by its pixels on a screen `width` wide, rests on the top of the plate under
/// it: in half its columns or more, its lowest pixel lies where the plate is drawn with at least `rim` rows of the
/// plate under it, the thickness of its front rim. A piece above the plate's far edge, or beside it over the counter,
/// or down on the rim's front, does not.
bool RestsOnPlateTop(const std::vector<int>& members, int width, const std::vector<char>& plate, int rim);

/// What a treat on a plate being eaten must not show, one line for each: what is left of it over a bite that has
/// eaten down to the plate, less high than a bridge in all, over more columns than a crumb's width and than the thin
/// strip that a bite takes, as the icing of a small square left as a bridge over the hole bitten under it.
std::vector<std::string> FindBridgesOverBites(const Kelto::Baking::EatStepView& view, const TreatFoot& foot);

/// What a treat on a plate being eaten must not show, one line for each: a part of it standing up between bites as a
/// slab, narrower than a bite and a half and higher than half as high again as it is wide over what is left on both
/// sides of it, as a wall of a layer cake left from its plate to its top between two bites; or a line of its outline
/// left standing up as a spike where the bites lowered it.
std::vector<std::string> FindSlabsBesideBites(const Kelto::Baking::EatStepView& view, const TreatFoot& foot);

/// What a treat eaten up must not show, one line for each: a piece of it still drawn that is larger than a crumb, as
/// the thin rim of a cake pop left over its stick.
std::vector<std::string> FindPiecesLeftOfEatenTreat(const Kelto::Baking::EatStepView& view);

/// What the picture of an open tray must not show, one line for each: its coloured border drawn where its wooden
/// shelf is not, as round the shelf's rounded ends or in a band under its front. Draws three times, without stepping
/// the game.
std::vector<std::string> FindTrayBordersOffShelves();

/// How many pixels of the screen show the `front` pictures where, without them, the `back` ones are seen, within a
/// box of the world when one is given. Draws three times, without stepping the game.
int CountPixelsDrawnOver(const std::vector<Engine::Ref<Engine::Renderer>>& front,
                         const std::vector<Engine::Ref<Engine::Renderer>>& back,
                         const std::optional<Engine::Bounds>& within = std::nullopt);

/// A piece no larger than this, in pixels of the test screen, is a crumb.
constexpr int CRUMB_PIXELS = 24;

}
