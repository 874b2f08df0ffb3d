#include "play/TreatPieces.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "support/Drawn.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// How far a channel must change, in 0..255, for a pixel to show something else: the edges of a picture drawn over
/// the same background come out alike.
constexpr int CHANGED = 20;
/// The same for a silhouette drawn black over the pale kitchen: a soft edge that hardly shows changes less.
constexpr int CHANGED_TO_BLACK = 80;

std::shared_ptr<Engine::Texture2D> DrawNow() {
    Engine::Compositor::DrawFrame();
    return Engine::Compositor::ReadScreen();
}

/// Turns renderers off for one picture, and back on when it is taken.
class Hidden {
public:
    void Add(const Ref<Engine::Renderer>& renderer) {
        if (renderer && renderer->IsEnabled()) {
            renderer->SetEnabled(false);
            m_Renderers.push_back(renderer);
        }
    }
    ~Hidden() {
        for (const Ref<Engine::Renderer>& renderer : m_Renderers)
            if (renderer) renderer->SetEnabled(true);
    }

private:
    std::vector<Ref<Engine::Renderer>> m_Renderers;
};

Vector2 ToWorld(int x, int y, Engine::Vector2Int size) {
    const float perUnit = static_cast<float>(size.y) / (2 * SCREEN_HALF_HEIGHT);
    return (Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - Vector2(size) / 2.0f) / perUnit;
}

}

namespace {

/// The pieces of the treat as drawn, each with its pixels, on a screen of that size.
struct DrawnTreat {
    int Width = 0, Height = 0;
    std::vector<DrawnPiece> Pieces;
    std::vector<std::vector<int>> Members;
};

/// What goes as the treat is eaten, besides the photo on the bite canvas: a drink goes and its glass stays, so what is
/// drunk is the drink in it and what tops it; a treat goes and its sticks and plate stay.
std::vector<Ref<Engine::Renderer>> GetEatenPictures(const EatStepView& view) {
    std::vector<Ref<Engine::Renderer>> gone;
    if (const auto* drink = dynamic_cast<const DrinkStepView*>(&view)) {
        if (const Ref<DynamicMixture> mixture = drink->GetMixture())
            gone = mixture->GetComponentsInChildren<Engine::Renderer>();
        gone.insert(gone.end(), drink->GetIcingRenderers().begin(), drink->GetIcingRenderers().end());
        gone.insert(gone.end(), drink->GetTopRenderers().begin(), drink->GetTopRenderers().end());
    } else {
        Ref<Engine::SceneObject> eaten = view.GetEatableParent();
        if (!eaten && view.GetRecipeItem()) eaten = &view.GetRecipeItem()->GetObject();
        if (eaten) gone = eaten->GetComponentsInChildren<Engine::Renderer>();
    }
    return gone;
}

/// As a silhouette, the bite canvas is drawn black, so that a part of the treat of the colour of what is behind it, as
/// a tart's cream over its white plate, still shows.
DrawnTreat DrawTreat(const EatStepView& view, bool isSilhouette = false) {
    const Ref<EatingCanvas> canvas = view.GetCanvas();
    const std::vector<Ref<Engine::Renderer>> gone = GetEatenPictures(view);
    if (!canvas || gone.empty()) return {};

    Hidden flying;
    for (const Ref<Engine::ParticleSystem>& particles : Engine::FindComponents<Engine::ParticleSystem>())
        flying.Add(particles);
    std::shared_ptr<Engine::Texture2D> seen;
    const std::shared_ptr<Engine::Material> look = canvas->Renderer ? canvas->Renderer->GetMaterial() : nullptr;
    if (isSilhouette && look) {
        const Engine::Color colour = look->GetColor();
        look->SetColor(Engine::Color(0, 0, 0, colour.a));
        seen = DrawNow();
        look->SetColor(colour);
    } else {
        seen = DrawNow();
    }
    std::shared_ptr<Engine::Texture2D> without;
    {
        Hidden treat;
        treat.Add(canvas->Renderer);
        for (const Ref<Engine::Renderer>& renderer : gone)
            treat.Add(renderer);
        without = DrawNow();
    }
    if (!seen || !without) return {};

    const int width = seen->GetWidth(), height = seen->GetHeight();
    const std::vector<Engine::Color32>& a = seen->GetPixels32();
    const std::vector<Engine::Color32>& b = without->GetPixels32();
    const int least = isSilhouette ? CHANGED_TO_BLACK : CHANGED;
    std::vector<char> changed(a.size());
    for (size_t index = 0; index < a.size(); ++index)
        changed[index] = std::abs(a[index].r - b[index].r) > least || std::abs(a[index].g - b[index].g) > least ||
                         std::abs(a[index].b - b[index].b) > least;

    // The changed pixels, gathered into pieces that touch side by side.
    DrawnTreat treat{seen->GetWidth(), seen->GetHeight()};
    std::vector<int> stack;
    std::vector<int> members;
    for (int start = 0; start < width * height; ++start) {
        if (!changed[start]) continue;
        changed[start] = 0;
        stack.assign(1, start);
        members.clear();
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            const int x = at % width, y = at / width;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || !changed[ny * width + nx]) continue;
                changed[ny * width + nx] = 0;
                stack.push_back(ny * width + nx);
            }
        }
        Vector2 sum{0, 0};
        for (const int at : members)
            sum += Vector2(static_cast<float>(at % width), static_cast<float>(at / width));
        const Vector2 centre = sum / static_cast<float>(members.size());
        const int nearest = *std::ranges::min_element(members, {}, [&](int at) {
            return glm::distance(Vector2(static_cast<float>(at % width), static_cast<float>(at / width)), centre);
        });
        DrawnPiece piece;
        piece.Pixels = static_cast<int>(members.size());
        piece.Middle = ToWorld(nearest % width, nearest / width, {width, height});
        piece.Min = piece.Max = piece.Middle;
        for (const int at : members) {
            const Vector2 point = ToWorld(at % width, at / width, {width, height});
            piece.Min = glm::min(piece.Min, point);
            piece.Max = glm::max(piece.Max, point);
        }
        treat.Pieces.push_back(piece);
        treat.Members.push_back(members);
    }
    return treat;
}

}

std::vector<DrawnPiece> FindDrawnPiecesOfTreat(const EatStepView& view) {
    std::vector<DrawnPiece> pieces = DrawTreat(view).Pieces;
    std::ranges::sort(pieces, std::greater{}, &DrawnPiece::Pixels);
    return pieces;
}

TreatFoot FindTreatFoot(const EatStepView& view) {
    const DrawnTreat treat = DrawTreat(view, true);
    TreatFoot foot{treat.Width, std::vector<int>(treat.Width, -1),
                   std::vector<char>(static_cast<size_t>(treat.Width) * treat.Height, 0),
                   std::vector<int>(static_cast<size_t>(treat.Width) * treat.Height, -1)};
    std::vector<int> pieceOf(foot.Drawn.size(), -1);
    for (size_t piece = 0; piece < treat.Members.size(); ++piece)
        for (const int at : treat.Members[piece]) {
            int& column = foot.Lowest[at % treat.Width];
            column = column < 0 ? at / treat.Width : std::min(column, at / treat.Width);
            foot.Drawn[at] = 1;
            pieceOf[at] = static_cast<int>(piece);
        }
    // Up each column, a pixel stands on the lowest of the piece's pixels in an unbroken run under it.
    for (int y = 0; y < treat.Height; ++y)
        for (int x = 0; x < treat.Width; ++x) {
            const int at = y * treat.Width + x, below = at - treat.Width;
            if (pieceOf[at] < 0) continue;
            foot.PieceLowest[at] = y > 0 && pieceOf[below] == pieceOf[at] ? foot.PieceLowest[below] : y;
        }
    return foot;
}

namespace {

/// The silhouette of a treat on a plate being eaten, as its foot was found; none for a treat on sticks or of another
/// size.
std::optional<DrawnTreat> DrawTreatOnPlate(const EatStepView& view, const TreatFoot& foot) {
    const Ref<EatingCanvas> canvas = view.GetCanvas();
    const Ref<Dessert> dessert = view.GetRecipeItem().As<Dessert>();
    if (!canvas || !dessert || !dessert->GetPlate() || !dessert->GetHolders().empty()) return std::nullopt;
    DrawnTreat treat = DrawTreat(view, true);
    if (treat.Width == 0 || treat.Width != foot.Width ||
        foot.Drawn.size() != static_cast<size_t>(treat.Width) * treat.Height)
        return std::nullopt;
    return treat;
}

}

std::vector<std::string> FindBridgesOverBites(const EatStepView& view, const TreatFoot& foot) {
    // Short of a bridge by more than the canvas's smoothing and its texels, which the screen does not share.
    constexpr float SHORT_OF_A_BRIDGE = 0.9f;
    // How many columns side by side a bridge spans at least, and how high it stands, in pixels.
    constexpr int WIDEST_CRUMB = 6;
    constexpr int LOWEST = 3;
    constexpr int FRINGE = 4;
    std::vector<std::string> faults;
    const std::optional<DrawnTreat> drawn = DrawTreatOnPlate(view, foot);
    if (!drawn) return faults;
    const DrawnTreat& treat = *drawn;
    const int width = treat.Width, height = treat.Height;
    const Ref<EatingCanvas> canvas = view.GetCanvas();
    std::vector<char> shown(foot.Drawn.size(), 0);
    for (const std::vector<int>& members : treat.Members)
        for (const int at : members)
            shown[at] = 1;
    const float perUnit = static_cast<float>(height) / (2 * SCREEN_HALF_HEIGHT);
    const int bridge = static_cast<int>(BiteLeftovers::BRIDGE * perUnit * SHORT_OF_A_BRIDGE);
    const auto at = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    // Each column's rest of what is still drawn, when all under it, down to the foot, was drawn and is eaten; the soft
    // edge of the foot may still show under a bite.
    std::vector<char> bridged(width, 0);
    for (int x = 0; x < width; ++x) {
        if (foot.Lowest[x] < 0) continue;
        int y = foot.Lowest[x];
        while (y < height && y - foot.Lowest[x] < FRINGE && shown[at(x, y)])
            ++y;
        const int bitten = y;
        while (y < height && !shown[at(x, y)] && foot.Drawn[at(x, y)])
            ++y;
        if (y - bitten < FRINGE || y >= height || !shown[at(x, y)]) continue;
        int high = 0;
        for (int row = y; row < height; ++row)
            high += shown[at(x, row)];
        bridged[x] = high >= LOWEST && high < bridge;
    }
    // A bite is eaten down to the plate across a thin strip or more: over a crack under it, narrower than that, the
    // treat stands on both sides of the bite.
    const float thin = std::min(BiteLeftovers::THIN, BiteLeftovers::HELD_WIDTH * canvas->GetBrushWorldWidth());
    const int crack = std::max(WIDEST_CRUMB, static_cast<int>(thin * perUnit));
    const std::string name = view.GetRecipeItem()->GetObject().GetName();
    for (int x = 0; x < width;) {
        int end = x;
        while (end < width && bridged[end])
            ++end;
        if (end - x > crack)
            faults.push_back(
                fmt::format("{} keeps what is over a bite eaten down to its plate, less high than a bridge, "
                            "across {} columns from x = {:.0f}",
                            name, end - x, ToWorld(x, 0, {width, height}).x));
        x = std::max(end, x + 1);
    }
    return faults;
}

std::vector<std::string> FindSlabsBesideBites(const EatStepView& view, const TreatFoot& foot) {
    // How wide a slab is at most, in bites, and how many times as high as it is wide it stands.
    constexpr float WIDEST = 1.5f;
    constexpr float TALLER = 1.5f;
    // How far under its top as first drawn a column must be left, in pixels, to have been bitten: a bite's soft rim.
    constexpr int BITTEN = 6;
    // How wide a spike is at most, in pixels.
    constexpr int SPIKE = 4;
    const std::optional<DrawnTreat> drawn = DrawTreatOnPlate(view, foot);
    if (!drawn) return {};
    const Ref<EatingCanvas> canvas = view.GetCanvas();
    const int width = drawn->Width, height = drawn->Height;
    const DrawnTreat& treat = *drawn;
    std::vector<std::string> faults;
    // Each column's highest and lowest pixel still shown, and its highest as first drawn; -1 where there is none.
    std::vector<int> top(width, -1), bottom(width, -1), wasTop(width, -1);
    for (size_t piece = 0; piece < treat.Members.size(); ++piece) {
        if (treat.Pieces[piece].Pixels <= CRUMB_PIXELS) continue;
        for (const int at : treat.Members[piece]) {
            const int x = at % width, y = at / width;
            top[x] = std::max(top[x], y);
            bottom[x] = bottom[x] < 0 ? y : std::min(bottom[x], y);
        }
    }
    for (size_t at = 0; at < foot.Drawn.size(); ++at)
        if (foot.Drawn[at]) wasTop[at % width] = std::max(wasTop[at % width], static_cast<int>(at / width));
    const float perUnit = static_cast<float>(height) / (2 * SCREEN_HALF_HEIGHT);
    const int widest = static_cast<int>(WIDEST * canvas->GetBrushWorldWidth() * perUnit);
    const std::string name = view.GetRecipeItem()->GetObject().GetName();
    // Row by row from the top, each run of columns that still shows the treat up to that row: beside it, what is left
    // of each column, bitten or not, or the plate where it is all eaten, or the run's own foot at the treat's side.
    std::vector<char> isFound(width, 0);
    for (int level = height - 1; level >= 0; --level)
        for (int from = 0; from < width;) {
            if (top[from] < level) {
                ++from;
                continue;
            }
            int to = from, runFoot = bottom[from], runTop = top[from];
            while (to + 1 < width && top[to + 1] >= level) {
                runFoot = std::max(runFoot, bottom[++to]);
                runTop = std::max(runTop, top[to]);
            }
            bool isBitten = true;
            int deeper = height, higher = -1;
            for (const int beside : {from - 1, to + 1}) {
                const bool isSide = beside < 0 || beside >= width || wasTop[beside] < 0;
                const int left = isSide ? runFoot : top[beside] >= 0 ? top[beside] : foot.Lowest[beside];
                isBitten = isBitten && !isSide && wasTop[beside] - left > BITTEN;
                deeper = std::min(deeper, left);
                higher = std::max(higher, left);
            }
            // A slab stands up over what is beside it on both sides, as a wall, not as the top of a slope; a line of
            // its outline, a few pixels wide, that the bites lowered, stands up over both sides as a spike.
            const int wide = to - from + 1;
            bool isLowered = false;
            for (int column = from; column <= to; ++column)
                isLowered = isLowered || wasTop[column] - top[column] > BITTEN;
            const bool isSpike = wide <= SPIKE && isLowered && level - higher >= 2 * BITTEN;
            const bool isSlab = wide <= widest && wide > BITTEN && isBitten && level - higher > BITTEN &&
                                static_cast<float>(runTop - deeper) > TALLER * static_cast<float>(wide);
            if ((isSlab || isSpike) && !isFound[from]) {
                std::fill(isFound.begin() + from, isFound.begin() + to + 1, 1);
                faults.push_back(fmt::format("{} stands up beside a bite as a {} {} pixels wide and {} high from x = "
                                             "{:.0f}",
                                             name, isSpike ? "spike" : "slab", wide, runTop - deeper,
                                             ToWorld(from, 0, {width, height}).x));
            }
            from = to + 1;
        }
    return faults;
}

namespace {

/// Whether the whole treat, as first drawn, is at least twice as wide as it is high, as a tart seen lying on its plate.
bool IsFlat(const TreatFoot& foot) {
    constexpr int FLAT_SHARE = 2;
    if (foot.Width <= 0) return false;
    int left = foot.Width, right = -1, bottom = -1, top = -1;
    for (size_t index = 0; index < foot.Drawn.size(); ++index)
        if (foot.Drawn[index]) {
            const int x = static_cast<int>(index) % foot.Width, y = static_cast<int>(index) / foot.Width;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = bottom < 0 ? y : std::min(bottom, y);
            top = std::max(top, y);
        }
    return right >= left && right - left + 1 >= FLAT_SHARE * (top - bottom + 1);
}

/// The plate under the treat, which stays when the treat is eaten: the one that the dessert names, or else its own
/// part named so, as the tart's, whose bites do not stop at the plate, or the tin that a treat with nothing to hold
/// it lies in, as the doughnuts' mould, whose hollows carry what is left of a ring bitten in front.
Ref<Engine::SceneObject> FindPlate(const EatStepView& view) {
    const Ref<Dessert> dessert = view.GetRecipeItem().As<Dessert>();
    if (!dessert) return nullptr;
    if (const Ref<Engine::SceneObject> plate = dessert->GetPlate()) return plate;
    if (const Ref<Engine::SceneObject> plate = dessert->GetObject().FindChild("Plate")) return plate;
    return dessert->GetHolders().empty() ? dessert->GetObject().FindChild("Tin") : nullptr;
}

/// Where the plate is drawn, pixel by pixel, with the treat and its photo out of the way: where the screen differs
/// from the same frame drawn without the plate too.
std::vector<char> DrawPlate(const EatStepView& view, const Engine::SceneObject& plate) {
    Hidden treat;
    if (const Ref<EatingCanvas> canvas = view.GetCanvas()) treat.Add(canvas->Renderer);
    for (const Ref<Engine::Renderer>& renderer : GetEatenPictures(view))
        treat.Add(renderer);
    Hidden flying;
    for (const Ref<Engine::ParticleSystem>& particles : Engine::FindComponents<Engine::ParticleSystem>())
        flying.Add(particles);
    const std::shared_ptr<Engine::Texture2D> with = DrawNow();
    std::shared_ptr<Engine::Texture2D> without;
    {
        Hidden hidden;
        for (const Ref<Engine::Renderer>& renderer : plate.GetComponentsInChildren<Engine::Renderer>())
            hidden.Add(renderer);
        without = DrawNow();
    }
    if (!with || !without) return {};
    const std::vector<Engine::Color32>& a = with->GetPixels32();
    const std::vector<Engine::Color32>& b = without->GetPixels32();
    std::vector<char> drawn(a.size());
    for (size_t index = 0; index < a.size(); ++index)
        drawn[index] = std::abs(a[index].r - b[index].r) > CHANGED || std::abs(a[index].g - b[index].g) > CHANGED ||
                       std::abs(a[index].b - b[index].b) > CHANGED;
    return drawn;
}

}

bool RestsOnPlateTop(const std::vector<int>& members, int width, const std::vector<char>& plate, int rim) {
    if (width <= 0 || members.empty() || plate.size() % width != 0) return false;
    std::vector<int> lowest(width, -1);
    for (const int at : members) {
        int& row = lowest[at % width];
        row = row < 0 ? at / width : std::min(row, at / width);
    }
    const int height = static_cast<int>(plate.size()) / width;
    int columns = 0, resting = 0;
    for (int x = 0; x < width; ++x) {
        if (lowest[x] < 0) continue;
        ++columns;
        bool onTop = lowest[x] >= rim && lowest[x] < height;
        for (int y = lowest[x]; onTop && y >= lowest[x] - rim; --y)
            onTop = plate[static_cast<size_t>(y) * width + x];
        resting += onTop;
    }
    return columns > 0 && 2 * resting >= columns;
}

std::vector<std::string> FindFloatingPiecesOfTreat(const EatStepView& view, const TreatFoot& foot, bool largerStands) {
    // How near the foot, in pixels, a piece that stands on it comes: its soft edge and the canvas's smoothing.
    constexpr int NEAR_FOOT = 6;
    // How thick a plate's front rim is drawn, in world units: what lies on it is off the plate's top.
    constexpr float PLATE_RIM = 10;
    std::vector<std::string> faults;
    const Ref<EatingCanvas> canvas = view.GetCanvas();
    const DrawnTreat treat = DrawTreat(view, true);
    if (!canvas || treat.Width != foot.Width || treat.Width == 0) return faults;
    // A flat treat lies on its plate, whose top carries what is left of it wherever the crust under it was eaten.
    std::vector<char> plate;
    if (const Ref<Engine::SceneObject> dish = FindPlate(view); dish && IsFlat(foot)) plate = DrawPlate(view, *dish);
    const int rim =
        static_cast<int>(std::ceil(PLATE_RIM * static_cast<float>(treat.Height) / (2 * SCREEN_HALF_HEIGHT)));
    std::vector<Engine::Bounds> holders;
    if (const Ref<Dessert> dessert = view.GetRecipeItem().As<Dessert>())
        for (const Ref<Engine::Renderer>& holder : dessert->GetHolders())
            if (holder) holders.push_back(holder->GetBounds());
    // What holds it up inside the photo, as paper cups, where the photo shows it: the photo lies over the canvas.
    const std::shared_ptr<Engine::Texture2D> cups = view.GetHolderPicture();
    const Engine::Bounds area = canvas->Renderer ? canvas->Renderer->GetBounds() : Engine::Bounds{};
    const auto isOnCup = [&](int at) {
        if (!cups || area.Size.x <= 0 || area.Size.y <= 0) return false;
        const Vector2 point = ToWorld(at % treat.Width, at / treat.Width, {treat.Width, treat.Height});
        const Vector2 share = (point - Vector2(area.GetMin())) / Vector2(area.Size);
        const int x = static_cast<int>(share.x * static_cast<float>(cups->GetWidth()));
        const int y = static_cast<int>(share.y * static_cast<float>(cups->GetHeight()));
        return x >= 0 && y >= 0 && x < cups->GetWidth() && y < cups->GetHeight() && cups->GetPixel(x, y).a > 0.5f;
    };
    const float wide = canvas->GetBrushWorldWidth(), high = canvas->GetBrushWorldHeight();
    const std::string name = view.GetRecipeItem() ? view.GetRecipeItem()->GetObject().GetName() : "the treat";
    for (size_t index = 0; index < treat.Pieces.size(); ++index) {
        const DrawnPiece& piece = treat.Pieces[index];
        if (piece.Pixels <= CRUMB_PIXELS) continue;
        // A rest larger than a bite both ways stands as it is, as the cupcake behind one eaten in front of it.
        const Vector2 size = piece.Max - piece.Min;
        if (largerStands && size.x > wide && size.y > high) continue;
        const bool standsOnFoot = std::ranges::any_of(treat.Members[index], [&](int at) {
            const int lowest = static_cast<size_t>(at) < foot.PieceLowest.size() ? foot.PieceLowest[at] : -1;
            return lowest >= 0 && at / treat.Width - lowest <= NEAR_FOOT;
        });
        const bool isHeld =
            std::ranges::any_of(holders,
                                [&](const Engine::Bounds& holder) {
                                    return piece.Max.x >= holder.GetMin().x && piece.Min.x <= holder.GetMax().x &&
                                           piece.Max.y >= holder.GetMin().y && piece.Min.y <= holder.GetMax().y;
                                }) ||
            std::ranges::any_of(treat.Members[index], [&](int at) { return isOnCup(at); }) ||
            (!plate.empty() && RestsOnPlateTop(treat.Members[index], treat.Width, plate, rim));
        if (!standsOnFoot && !isHeld)
            faults.push_back(
                fmt::format("a piece of {} of {} pixels hangs in the air from ({:.0f}, {:.0f}) to ({:.0f}, "
                            "{:.0f}), touching neither its foot nor what holds it",
                            name, piece.Pixels, piece.Min.x, piece.Min.y, piece.Max.x, piece.Max.y));
    }
    return faults;
}

std::vector<std::string> FindPiecesLeftOfEatenTreat(const EatStepView& view) {
    std::vector<std::string> faults;
    const std::string name = view.GetRecipeItem() ? view.GetRecipeItem()->GetObject().GetName() : "the treat";
    for (const DrawnPiece& piece : FindDrawnPiecesOfTreat(view))
        if (piece.Pixels > CRUMB_PIXELS)
            faults.push_back(fmt::format("{} leaves {} pixels drawn from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) once it "
                                         "is all eaten",
                                         name, piece.Pixels, piece.Min.x, piece.Min.y, piece.Max.x, piece.Max.y));
    return faults;
}

int CountPixelsDrawnOver(const std::vector<Ref<Engine::Renderer>>& front,
                         const std::vector<Ref<Engine::Renderer>>& back, const std::optional<Engine::Bounds>& within) {
    const std::shared_ptr<Engine::Texture2D> seen = DrawNow();
    std::shared_ptr<Engine::Texture2D> withoutFront, withoutBoth;
    {
        Hidden hidden;
        for (const Ref<Engine::Renderer>& renderer : front)
            hidden.Add(renderer);
        withoutFront = DrawNow();
        for (const Ref<Engine::Renderer>& renderer : back)
            hidden.Add(renderer);
        withoutBoth = DrawNow();
    }
    if (!seen || !withoutFront || !withoutBoth) return 0;
    const auto differ = [](const Engine::Color32& a, const Engine::Color32& b) {
        return std::abs(a.r - b.r) > CHANGED || std::abs(a.g - b.g) > CHANGED || std::abs(a.b - b.b) > CHANGED;
    };
    const std::vector<Engine::Color32>& all = seen->GetPixels32();
    const std::vector<Engine::Color32>& noFront = withoutFront->GetPixels32();
    const std::vector<Engine::Color32>& nothing = withoutBoth->GetPixels32();
    // The front shows there, and without it the back does.
    const Engine::Vector2Int size(seen->GetWidth(), seen->GetHeight());
    const auto isWithin = [&](size_t index) {
        if (!within) return true;
        const Vector2 point = ToWorld(static_cast<int>(index) % size.x, static_cast<int>(index) / size.x, size);
        return point.x >= within->GetMin().x && point.x <= within->GetMax().x && point.y >= within->GetMin().y &&
               point.y <= within->GetMax().y;
    };
    int covered = 0;
    for (size_t index = 0; index < all.size(); ++index)
        covered += differ(all[index], noFront[index]) && differ(noFront[index], nothing[index]) && isWithin(index);
    return covered;
}

std::vector<std::string> FindTrayBordersOffShelves() {
    // What a few pixels of anti-aliased edge may differ by.
    constexpr int EDGE_PIXELS = 40;
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        Engine::SceneObject& object = tray->GetObject();
        const Ref<Engine::SceneObject> shelf = object.FindChild("Body/Shelf");
        const Ref<Engine::SceneObject> border = object.FindChild("Body/Border");
        if (!object.IsActiveInHierarchy() || tray->GetTrayState() != BakingTrayController::eState::OPENED || !shelf ||
            !border)
            continue;
        const Ref<Engine::Renderer> wood = shelf->GetComponent<Engine::Renderer>();
        const Ref<Engine::Renderer> rim = border->GetComponent<Engine::Renderer>();
        if (!wood || !rim || !IsDrawn(*wood) || !IsDrawn(*rim)) continue;
        // Where the shelf is drawn shows in a picture with it darkened: its wood is much the colour of the counter.
        const Ref<Kelto::Sprites::KeltoSprite> woodSprite = shelf->GetComponent<Kelto::Sprites::KeltoSprite>();
        if (!woodSprite) continue;
        const std::shared_ptr<Engine::Texture2D> seen = DrawNow();
        std::shared_ptr<Engine::Texture2D> withoutRim, darkened;
        {
            Hidden hidden;
            hidden.Add(rim);
            withoutRim = DrawNow();
            const Engine::Color colour = woodSprite->GetColor();
            woodSprite->SetColor(Engine::Color(0, 0, 0, colour.a));
            darkened = DrawNow();
            woodSprite->SetColor(colour);
        }
        if (!seen || !withoutRim || !darkened) continue;
        const auto differ = [](const Engine::Color32& a, const Engine::Color32& b) {
            return std::abs(a.r - b.r) > CHANGED || std::abs(a.g - b.g) > CHANGED || std::abs(a.b - b.b) > CHANGED;
        };
        const std::vector<Engine::Color32>& all = seen->GetPixels32();
        const std::vector<Engine::Color32>& noRim = withoutRim->GetPixels32();
        const std::vector<Engine::Color32>& nothing = darkened->GetPixels32();
        int outside = 0;
        for (size_t index = 0; index < all.size(); ++index)
            outside += differ(all[index], noRim[index]) && !differ(noRim[index], nothing[index]);
        if (outside > EDGE_PIXELS)
            faults.push_back(fmt::format("the border of the tray {} shows {} pixels where its shelf is not drawn",
                                         object.GetName(), outside));
    }
    return faults;
}

}
