#include "game/steps/finishing/BiteLeftovers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace Kelto::Baking {

namespace {

/// A point of the grid of texels, in texels, from the bottom left.
struct Vector2Texel {
    float X, Y;
};

/// The box, in texels, of a part of a picture.
struct TexelBox {
    int MinX, MaxX, MinY, MaxY;
};

/// Gathers into `members` the part joined to `start` through its eight neighbours by the texels that `take` takes (it
/// marks each that it takes, so that none is taken twice); `look` sees every texel looked at round each member, taken
/// or not. Gives the part's box.
template <class Take, class Look>
TexelBox GatherPart(size_t start, int width, int height, std::vector<size_t>& members, const Take& take,
                    const Look& look) {
    members.assign(1, start);
    TexelBox box{width, -1, height, -1};
    for (size_t next = 0; next < members.size(); ++next) {
        const int x = static_cast<int>(members[next] % width), y = static_cast<int>(members[next] / width);
        box.MinX = std::min(box.MinX, x);
        box.MaxX = std::max(box.MaxX, x);
        box.MinY = std::min(box.MinY, y);
        box.MaxY = std::max(box.MaxY, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t index = static_cast<size_t>(ny) * width + nx;
                look(index);
                if (take(index)) members.push_back(index);
            }
    }
    return box;
}

/// Goes through each part of touching texels that `isMember` says, each texel in one part only: `onPart` hears each
/// part's box, with `members` holding the part, once `look` has seen every texel round it.
template <class IsMember, class Look, class OnPart>
void ForEachPart(size_t count, int width, int height, std::vector<size_t>& members, const IsMember& isMember,
                 const Look& look, const OnPart& onPart) {
    std::vector<uint8_t> seen(count, 0);
    for (size_t start = 0; start < count; ++start) {
        if (!isMember(start) || seen[start]) continue;
        seen[start] = 1;
        const TexelBox box = GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!isMember(index) || seen[index]) return false;
                seen[index] = 1;
                return true;
            },
            look);
        onPart(box);
    }
}

/// Goes through each hole that the bites made in the picture with the picture all round it, touching no blank beside it
/// nor the edge of the grid: `onHole` hears its box, with `members` holding its texels.
template <class OnHole>
void ForEachHoleAllRound(const std::vector<uint8_t>& drawn, const std::vector<uint8_t>& eaten, int width, int height,
                         std::vector<size_t>& members, const OnHole& onHole) {
    bool isAllRound = true;
    ForEachPart(
        drawn.size(), width, height, members, [&](size_t index) { return drawn[index] && eaten[index]; },
        [&](size_t index) { isAllRound = isAllRound && drawn[index]; },
        [&](const TexelBox& box) {
            if (std::exchange(isAllRound, true) && box.MinX > 0 && box.MinY > 0 && box.MaxX + 1 < width &&
                box.MaxY + 1 < height)
                onHole(box);
        });
}

/// How far each texel lies from the nearest one that `isFrom` says, in world units, measured in steps to the eight
/// neighbours: near enough to a circle that what is cut along it comes out round.
std::vector<float> Distances(const std::vector<uint8_t>& isFrom, int width, int height, float texelWidth,
                             float texelHeight) {
    constexpr float FAR = 1e9f;
    const float diagonal = std::hypot(texelWidth, texelHeight);
    std::vector<float> distance(isFrom.size());
    for (size_t index = 0; index < isFrom.size(); ++index)
        distance[index] = isFrom[index] ? 0 : FAR;
    const auto at = [&](int x, int y) -> float& { return distance[static_cast<size_t>(y) * width + x]; };
    const auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < width && ny < height) at(x, y) = std::min(at(x, y), at(nx, ny) + step);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0, texelWidth);
            relax(x, y, 0, -1, texelHeight);
            relax(x, y, -1, -1, diagonal);
            relax(x, y, 1, -1, diagonal);
        }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, texelWidth);
            relax(x, y, 0, 1, texelHeight);
            relax(x, y, 1, 1, diagonal);
            relax(x, y, -1, 1, diagonal);
        }
    return distance;
}

/// Spreads `reach` from the texels where it is 0, in world units, to the eight neighbours that `mayStep` lets each
/// step to from where it is; a step that `isFree` says is free costs nothing, else its length. What cannot be reached
/// keeps what `reach` held.
template <class MayStep, class IsFree>
void SpreadReach(std::vector<float>& reach, int width, int height, float texelWidth, float texelHeight,
                 const MayStep& mayStep, const IsFree& isFree) {
    using Step = std::pair<float, size_t>;
    std::vector<Step> open;
    for (size_t index = 0; index < reach.size(); ++index)
        if (reach[index] == 0) open.emplace_back(0.0f, index);
    const auto later = [](const Step& one, const Step& other) { return one.first > other.first; };
    std::ranges::make_heap(open, later);
    const float diagonal = std::hypot(texelWidth, texelHeight);
    while (!open.empty()) {
        std::ranges::pop_heap(open, later);
        const auto [cost, index] = open.back();
        open.pop_back();
        if (cost > reach[index]) continue;
        const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t next = static_cast<size_t>(ny) * width + nx;
                if (!mayStep(index, next)) continue;
                const float step = dx != 0 && dy != 0 ? diagonal : dx != 0 ? texelWidth : texelHeight;
                const float through = cost + (isFree(index, next) ? 0 : step);
                if (through >= reach[next]) continue;
                reach[next] = through;
                open.emplace_back(through, next);
                std::ranges::push_heap(open, later);
            }
    }
}

/// Each column's highest texel drawn and highest kept, and its foot, the lowest drawn; -1 where there is none.
struct Columns {
    std::vector<int> DrawnTop, KeptTop, Foot;
};

template <class IsKept>
Columns MeasureColumns(const std::vector<uint8_t>& drawn, int width, int height, const IsKept& isKept) {
    Columns columns{std::vector<int>(width, -1), std::vector<int>(width, -1), std::vector<int>(width, -1)};
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (!drawn[static_cast<size_t>(y) * width + x]) continue;
            if (columns.Foot[x] < 0) columns.Foot[x] = y;
            columns.DrawnTop[x] = y;
            if (isKept(x, y)) columns.KeptTop[x] = y;
        }
    return columns;
}

}

BiteLeftovers::BiteLeftovers(Shape shape) : m_Shape(std::move(shape)) {
    const int width = m_Shape.Width;
    std::vector<int> lowest(width, -1);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < m_Shape.Height; ++y)
            if (m_Shape.Drawn[static_cast<size_t>(y) * width + x]) {
                lowest[x] = y;
                break;
            }
    int lowestRow = m_Shape.Height, highestRow = -1;
    for (int y = 0; y < m_Shape.Height; ++y)
        for (int x = 0; x < width; ++x)
            if (m_Shape.Drawn[static_cast<size_t>(y) * width + x]) {
                lowestRow = std::min(lowestRow, y);
                highestRow = y;
                break;
            }
    m_Height = std::max(highestRow - lowestRow + 1, 0);
    // The foot of the treat is the lowest of its picture, where that is not much higher than the picture beside it:
    // the side of a round cake rises slowly, the rim of a cupcake's frosting stands out high over its paper.
    const int beside = static_cast<int>(SLIVER / m_Shape.TexelWidth);
    const int seam = static_cast<int>(SEAM / m_Shape.TexelHeight);
    m_Bottom.assign(width, -1);
    for (int x = 0; x < width; ++x) {
        if (lowest[x] < 0) continue;
        int floor = lowest[x];
        for (int other = std::max(x - beside, 0); other <= std::min(x + beside, width - 1); ++other)
            if (lowest[other] >= 0) floor = std::min(floor, lowest[other]);
        if (lowest[x] - floor <= seam) m_Bottom[x] = lowest[x];
    }
    if (m_Shape.Drawn.size() != static_cast<size_t>(width) * m_Shape.Height) return;
    FindPieces();
    if (m_Shape.Support == eSupport::HOLDERS && m_Shape.Held.size() == m_Shape.Drawn.size()) {
        FindNearestHolders();
        RunHiddenTipsIntoTheirParts();
        FindSticksOutOfTheTop();
    }
    if (m_Shape.Support == eSupport::CUPS && m_Shape.Held.size() == m_Shape.Drawn.size()) {
        FindCupOutlines();
        FindCupsOfTexels();
    }
    if (m_Shape.Support == eSupport::PLATE && m_Shape.HeldBy.size() == m_Shape.Drawn.size()) {
        m_PartOf.assign(m_Shape.Drawn.size(), 0);
        SpreadPartsOverTheirEdges(m_PartOf);
        FindPartsOnTheGlass(lowest);
        LayDecorationsOnTheHeap();
    }
    m_IsDrawnThin = FindDrawnThin(m_Shape.Drawn);
    if (m_Shape.Support == eSupport::OWN_FEET && !m_Shape.IsFlat && m_Shape.HasRings) FindRings();
}

void BiteLeftovers::FindPartsOnTheGlass(const std::vector<int>& lowest) {
    const int width = m_Shape.Width;
    std::vector<int> columns(256, 0), lowestIn(256, 0);
    for (int x = 0; x < width; ++x) {
        std::vector<uint8_t> isIn(256, 0);
        for (int y = 0; y < m_Shape.Height; ++y)
            if (const size_t index = static_cast<size_t>(y) * width + x; m_Shape.Drawn[index])
                isIn[m_PartOf[index]] = 1;
        for (size_t part = 0; part < isIn.size(); ++part)
            columns[part] += isIn[part];
        if (lowest[x] >= 0) ++lowestIn[m_PartOf[static_cast<size_t>(lowest[x]) * width + x]];
    }
    m_IsPartOnTheGlass.assign(256, 0);
    for (size_t part = 0; part < columns.size(); ++part)
        m_IsPartOnTheGlass[part] = columns[part] > 0 && 4 * lowestIn[part] >= columns[part];
}

void BiteLeftovers::LayDecorationsOnTheHeap() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    if (m_Shape.OnTop.size() != count || m_PartOf.size() != count) return;
    // What a decoration hides of the heap shows no part; the spread over the edges gives the texels of a fruit low on
    // the scoop to the brownies under it, which a bite into those parts then cuts from the fruit along its column.
    const auto isHidden = [&](size_t index) {
        return m_Shape.Drawn[index] && m_Shape.OnTop[index] && !m_Shape.HeldBy[index];
    };
    std::vector<uint8_t> seen(count, 0);
    std::vector<size_t> members;
    std::vector<int> touches(256, 0);
    for (size_t start = 0; start < count; ++start) {
        if (!isHidden(start) || seen[start]) continue;
        seen[start] = 1;
        touches.assign(256, 0);
        GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!isHidden(index) || seen[index]) return false;
                seen[index] = 1;
                return true;
            },
            [&](size_t index) {
                if (m_Shape.Drawn[index] && !isHidden(index)) ++touches[m_PartOf[index]];
            });
        // A fruit pressed onto the heaped part, as the scoop, is of it, however low on it it lies.
        int heaped = -1, all = 0;
        for (int part = 0; part < 256; ++part) {
            all += touches[static_cast<size_t>(part)];
            if (!m_IsPartOnTheGlass[static_cast<size_t>(part)] && touches[static_cast<size_t>(part)] > 0 &&
                (heaped < 0 || touches[static_cast<size_t>(part)] > touches[static_cast<size_t>(heaped)]))
                heaped = part;
        }
        if (heaped < 0 || 4 * touches[static_cast<size_t>(heaped)] < all) continue;
        for (const size_t index : members)
            m_PartOf[index] = static_cast<uint8_t>(heaped);
    }
}

void BiteLeftovers::FindRings() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    // A hole is blank that touches no edge of the grid, the picture all round it; the piece round it is a ring. The
    // treat is looked at behind its decorations, where they are known: a macaron laid over a doughnut's hole hides
    // the hole, not the ring round it.
    const std::vector<uint8_t>& bare = m_Shape.Behind.size() == count ? m_Shape.Behind : m_Shape.Drawn;
    std::vector<uint8_t> isRing(m_PieceHeights.size(), 0);
    std::vector<int> beside;
    std::vector<size_t> members;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return !bare[index]; },
        [&](size_t index) {
            if (bare[index] && m_PieceOf[index] >= 0) beside.push_back(m_PieceOf[index]);
        },
        [&](const TexelBox& box) {
            if (box.MinX > 0 && box.MinY > 0 && box.MaxX + 1 < width && box.MaxY + 1 < height)
                for (const int piece : beside)
                    isRing[piece] = 1;
            beside.clear();
        });
    if (std::ranges::none_of(isRing, [](uint8_t ring) { return ring != 0; })) return;
    m_IsRing = std::move(isRing);
    // How thick the bands are: the thickest round that, lying wholly on a ring, covers nearly all of each. The rings of
    // a tray are alike.
    constexpr float STEP = 2, COVERED = 0.9f;
    std::vector<uint8_t> rings(count, 0);
    std::vector<int> texels(m_IsRing.size(), 0);
    for (size_t index = 0; index < count; ++index)
        if (bare[index] && m_PieceOf[index] >= 0 && m_IsRing[m_PieceOf[index]]) {
            rings[index] = 1;
            ++texels[m_PieceOf[index]];
        }
    m_RingBand = 0;
    for (float band = STEP; band <= THIN; band += STEP) {
        const std::vector<uint8_t> wide = FindWide(rings, band);
        std::vector<int> covered(m_IsRing.size(), 0);
        for (size_t index = 0; index < count; ++index)
            if (wide[index]) ++covered[m_PieceOf[index]];
        for (size_t piece = 0; piece < m_IsRing.size(); ++piece)
            if (m_IsRing[piece] && static_cast<float>(covered[piece]) < COVERED * static_cast<float>(texels[piece]))
                return;
        m_RingBand = band;
    }
}

std::vector<uint8_t> BiteLeftovers::OpenBitesIntoFrosting(const std::vector<uint8_t>& eaten) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = eaten.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    // A cup that fruit laid over it hides is there behind the fruit.
    const bool hasHiddenCups = m_Shape.BareHeld.size() == count && m_Shape.OnTop.size() == count;
    const auto isCup = [&](size_t index) {
        return m_Shape.Held[index] || (m_IsCupOutline.size() == count && m_IsCupOutline[index]) ||
               (hasHiddenCups && m_Shape.BareHeld[index] && m_Shape.OnTop[index]);
    };
    const auto isLeft = [&](size_t index) { return m_Shape.Drawn[index] && !eaten[index]; };
    std::vector<uint8_t> opened(count, 0);
    std::vector<size_t> members;
    // A bite with the cupcake all round it, its frosting or its cup: one into the foot of the frosting and the top of
    // the cup under it opens the frosting as well.
    ForEachHoleAllRound(m_Shape.Drawn, eaten, width, height, members, [&](const TexelBox& box) {
        // What is left over the bite in each of its columns, up to the blank or the cup behind: where it is
        // anywhere less high than the bite, the bite opens the frosting from its top across the whole width that it
        // bit of that cupcake, as a notch. A decoration lying on the frosting's face, as a strawberry, has the
        // frosting behind it.
        std::vector<int> tops(static_cast<size_t>(box.MaxX - box.MinX + 1), -1);
        for (const size_t index : members) {
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            tops[static_cast<size_t>(x - box.MinX)] = std::max(tops[static_cast<size_t>(x - box.MinX)], y);
        }
        // A column where the bite's top meets its own cup, as at the side of a bite into the cup of a cupcake at the
        // back, has nothing of the frosting over the bite. A bite into two cupcakes, as into the foot of the frosting
        // of one at the back and the top of the frosting in front of it, opens each by its own.
        const bool hasCupsOfTexels = m_CupOf.size() == count;
        const auto cupOf = [&](size_t index) { return hasCupsOfTexels ? m_CupOf[index] : 0; };
        // The frosting over the bite is measured over the middle of what it bit of each cupcake: at its sides the
        // rounded frosting is always low, and a bite into the band of a cup at the back, as wide as the cupcake, would
        // open all of it from its top, fruit and all.
        struct Over {
            int Distance = INT_MAX, Height = 0;
        };
        std::vector<Over> middleOver;
        // A bite into the paper, under the cup's rim across most of its width, is no bite into the frosting: where
        // the frosting's soft foot dips to the bite between two stretches of the rim, it opens nothing over it.
        int underTheRim = 0;
        for (int x = box.MinX; x <= box.MaxX; ++x) {
            const int top = tops[static_cast<size_t>(x - box.MinX)];
            int over = 0, y = top + 1;
            for (; y < height && m_Shape.Drawn[indexOf(x, y)] && !isCup(indexOf(x, y)); ++y)
                over += isLeft(indexOf(x, y));
            const int cup = cupOf(indexOf(x, top));
            if (over == 0 && y < height && m_Shape.Drawn[indexOf(x, y)] && cupOf(indexOf(x, y)) == cup) {
                ++underTheRim;
                continue;
            }
            if (middleOver.size() <= static_cast<size_t>(cup)) middleOver.resize(static_cast<size_t>(cup) + 1);
            const int distance = std::abs(2 * x - box.MinX - box.MaxX);
            if (distance < middleOver[cup].Distance) middleOver[cup] = {distance, over};
        }
        if (2 * underTheRim > box.MaxX - box.MinX + 1) return;
        // How high the bite is in each cupcake: one into the band of a cup at the back, where an earlier bite opened
        // the frosting in front under it, is no higher for the cupcake at the back than what it bit of that one.
        std::vector<std::pair<int, int>> rowsOfCup(middleOver.size(), {INT_MAX, -1});
        for (const size_t index : members)
            if (const auto cup = static_cast<size_t>(cupOf(index)); cup < rowsOfCup.size()) {
                const int y = static_cast<int>(index / width);
                rowsOfCup[cup] = {std::min(rowsOfCup[cup].first, y), std::max(rowsOfCup[cup].second, y)};
            }
        const auto biteRows = [&](size_t cup) {
            return hasCupsOfTexels && rowsOfCup[cup].second >= 0 ? rowsOfCup[cup].second - rowsOfCup[cup].first + 1
                                                                 : box.MaxY - box.MinY + 1;
        };
        // The notch opens through the frosting only: fruit lying on it, in the notch's columns, stays whole, to stay or
        // go as a whole with what holds it up, never cut straight down the side of the notch.
        const bool hasOnTop = m_Shape.OnTop.size() == count;
        for (int x = box.MinX; x <= box.MaxX; ++x) {
            const int top = tops[static_cast<size_t>(x - box.MinX)];
            const auto cup = static_cast<size_t>(cupOf(indexOf(x, top)));
            if (cup >= middleOver.size() || middleOver[cup].Distance == INT_MAX ||
                middleOver[cup].Height >= biteRows(cup))
                continue;
            for (int y = top + 1; y < height && m_Shape.Drawn[indexOf(x, y)] && !isCup(indexOf(x, y)); ++y)
                if (isLeft(indexOf(x, y)) && (!hasOnTop || !m_Shape.OnTop[indexOf(x, y)])) opened[indexOf(x, y)] = 1;
        }
    });
    return opened;
}

std::vector<uint8_t> BiteLeftovers::OpenBitesIntoTheApple(const std::vector<uint8_t>& eaten, float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = eaten.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    std::vector<uint8_t> opened(count, 0);
    std::vector<size_t> members;
    // Each bite with the apple all round it.
    ForEachHoleAllRound(m_Shape.Drawn, eaten, width, height, members, [&](const TexelBox& box) {
        // Along the bite's middle row, how far what is left of the apple reaches on each side of it, to the blank
        // beside it or to another bite; it opens towards the nearer.
        const int middle = (box.MinY + box.MaxY) / 2;
        const auto isLeft = [&](int x) { return m_Shape.Drawn[indexOf(x, middle)] && !eaten[indexOf(x, middle)]; };
        int left = box.MinX, right = box.MaxX;
        while (left > 0 && isLeft(left - 1))
            --left;
        while (right + 1 < width && isLeft(right + 1))
            ++right;
        const bool isLeftNearer = box.MinX - left < right - box.MaxX ||
                                  (box.MinX - left == right - box.MaxX && box.MinX + box.MaxX < left + right);
        const int edge = isLeftNearer ? left - 1 : right + 1, way = isLeftNearer ? -1 : 1;
        // Up the bite's middle column, how far what is left reaches over it, to the apple's top: a bite just under the
        // top, less than half a bite, opens up through the strip over it, not out along a straight floor to the side.
        const int centre = (box.MinX + box.MaxX) / 2;
        int top = box.MaxY;
        while (top + 1 < height && m_Shape.Drawn[indexOf(centre, top + 1)] && !eaten[indexOf(centre, top + 1)])
            ++top;
        const float sideReach =
            static_cast<float>(isLeftNearer ? box.MinX - left : right - box.MaxX) * m_Shape.TexelWidth;
        const float upReach = static_cast<float>(top - box.MaxY) * m_Shape.TexelHeight;
        const bool isUp = upReach < sideReach && upReach < biteWidth / 2;
        // Bites side by side from the bite out to the edge, each as high as it, so that the apple's new side is
        // a row of round bites, not a cut.
        const float radius = std::min(static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight, biteWidth) / 2;
        const float spacing = SIDE_BITES * 2 * radius;
        const float middleX = static_cast<float>(box.MinX + box.MaxX) / 2;
        const float middleY = static_cast<float>(middle) + 0.5f;
        const float reach = isUp ? (static_cast<float>(top + 1) - middleY) * m_Shape.TexelHeight
                                 : std::abs(static_cast<float>(edge) - middleX) * m_Shape.TexelWidth;
        const int rows = static_cast<int>(std::ceil(radius / m_Shape.TexelHeight));
        const int columns = static_cast<int>(std::ceil(radius / m_Shape.TexelWidth));
        for (float along = spacing; along - spacing < reach; along += spacing) {
            const float centreX = isUp ? middleX : middleX + static_cast<float>(way) * along / m_Shape.TexelWidth;
            const float centreY = isUp ? middleY + along / m_Shape.TexelHeight : middleY;
            const int row = static_cast<int>(centreY);
            for (int y = std::max(row - rows, 0); y <= std::min(row + rows, height - 1); ++y)
                for (int x = std::max(static_cast<int>(centreX) - columns, 0);
                     x <= std::min(static_cast<int>(centreX) + columns, width - 1); ++x) {
                    const float dx = (static_cast<float>(x) + 0.5f - centreX) * m_Shape.TexelWidth;
                    const float dy = (static_cast<float>(y) + 0.5f - centreY) * m_Shape.TexelHeight;
                    const size_t index = indexOf(x, y);
                    if (dx * dx + dy * dy <= radius * radius && m_Shape.Drawn[index] && !eaten[index])
                        opened[index] = 1;
                }
        }
    });
    return opened;
}

void BiteLeftovers::FindCupsOfTexels() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    m_CupOf.assign(count, 0);
    const auto isOnTop = [&](size_t at) { return m_Shape.OnTop.size() == count && m_Shape.OnTop[at]; };
    // Each cup, of its texels touching, and of a decoration that lies over it: blueberries low on a cupcake at the
    // back, hiding the middle of its cup, leave one cup seen on both sides of them, and are of that cupcake. Where the
    // cups are known without the decorations, each is of the texels where it shows there: fruit tapped on over the
    // gap between two cups, or over the frosting in front and the cup behind, joins neither to the other.
    const bool hasBare = m_Shape.BareHeld.size() == count;
    const auto isOfCup = [&](size_t at) {
        return m_Shape.Held[at] || (hasBare ? m_Shape.BareHeld[at] != 0 : isOnTop(at));
    };
    std::vector<size_t> members;
    int cups = 0;
    for (size_t start = 0; start < count; ++start) {
        if (!m_Shape.Held[start] || m_CupOf[start]) continue;
        m_CupOf[start] = ++cups;
        GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!isOfCup(index) || m_CupOf[index]) return false;
                m_CupOf[index] = cups;
                return true;
            },
            [](size_t) {});
    }
    // Where the photo shows which cupcake each cup and each decoration is of, a decoration is of the cupcake that it
    // was laid on, however a heap of fruit reaches over the cupcake beside it: each cup's number there is the one that
    // most of its texels show.
    const bool hasPieces = m_Shape.HeldBy.size() == count && m_Shape.OnTop.size() == count;
    if (hasPieces) {
        std::vector<std::vector<int>> votes(256, std::vector<int>(static_cast<size_t>(cups) + 1, 0));
        for (size_t index = 0; index < count; ++index)
            if (m_Shape.Held[index] && m_CupOf[index] && m_Shape.HeldBy[index])
                ++votes[m_Shape.HeldBy[index]][static_cast<size_t>(m_CupOf[index])];
        std::vector<int> cupOfPiece(256, 0);
        for (size_t piece = 1; piece < votes.size(); ++piece) {
            const auto most = std::ranges::max_element(votes[piece]);
            if (*most > 0) cupOfPiece[piece] = static_cast<int>(most - votes[piece].begin());
        }
        for (size_t index = 0; index < count; ++index)
            if (isOnTop(index) && !m_Shape.Held[index]) m_CupOf[index] = cupOfPiece[m_Shape.HeldBy[index]];
    }
    // Else a decoration is of the cupcake that it rests on, the first cup in its column under its foot, in the photo
    // without the decorations: a strawberry on the top of a cupcake in front, reaching up over the cup behind it, is
    // of the cupcake in front, and blueberries low on one at the back, their foot hidden behind the frosting in front,
    // of the one at the back.
    if (hasBare && m_Shape.OnTop.size() == count && !hasPieces)
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height;) {
                if (!isOnTop(indexOf(x, y))) {
                    ++y;
                    continue;
                }
                int top = y;
                while (top + 1 < height && isOnTop(indexOf(x, top + 1)))
                    ++top;
                int cup = 0;
                for (int under = y; under >= 0 && m_Shape.Drawn[indexOf(x, under)] && !cup; --under)
                    if (m_Shape.Held[indexOf(x, under)] || m_Shape.BareHeld[indexOf(x, under)])
                        cup = m_CupOf[indexOf(x, under)];
                for (; y <= top; ++y)
                    m_CupOf[indexOf(x, y)] = cup;
            }
    // What stands over a cup in its column, through the picture, is of that cup: the frosting drawn over the foot of
    // the cup behind is of the cup under it, and the frosting over the band of a cup at the back that fruit hid, of
    // that cup, once the fruit is eaten and the band shows. The rest is of the part beside it, the soft outline along a
    // cup's side of that cup.
    std::vector<size_t> spread;
    for (size_t index = 0; index < count; ++index)
        if (m_CupOf[index]) spread.push_back(index);
    // Down the soft outline beside a cup is not over it, and down a decoration neither: one lying low on a cupcake at
    // the back, over the frosting of the one in front, hides the cup under what stands over it.
    const auto isOutline = [&](size_t at) { return m_IsCupOutline.size() == count && m_IsCupOutline[at]; };
    const auto isOver = [&](size_t at) { return m_Shape.Drawn[at] && !isOutline(at) && !isOnTop(at); };
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const size_t index = indexOf(x, y);
            if (!m_Shape.Drawn[index] || m_CupOf[index]) continue;
            for (int below = y - 1; below >= 0 && isOver(index) && isOver(indexOf(x, below)); --below)
                if (m_Shape.Held[indexOf(x, below)] ||
                    (hasBare && m_Shape.BareHeld[indexOf(x, below)] && m_CupOf[indexOf(x, below)])) {
                    m_CupOf[index] = m_CupOf[indexOf(x, below)];
                    break;
                }
            if (m_CupOf[index]) spread.push_back(index);
        }
    for (size_t next = 0; next < spread.size(); ++next) {
        const int x = static_cast<int>(spread[next] % width), y = static_cast<int>(spread[next] / width);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t index = indexOf(nx, ny);
            if (!m_Shape.Drawn[index] || m_CupOf[index]) continue;
            m_CupOf[index] = m_CupOf[spread[next]];
            spread.push_back(index);
        }
    }
    // How tall each cupcake stands, from the foot of its cup to the top of what stands on it.
    std::vector<int> lowest(static_cast<size_t>(cups) + 1, height), highest(static_cast<size_t>(cups) + 1, -1);
    for (size_t index = 0; index < count; ++index)
        if (const int cup = m_CupOf[index]) {
            lowest[cup] = std::min(lowest[cup], static_cast<int>(index / width));
            highest[cup] = std::max(highest[cup], static_cast<int>(index / width));
        }
    m_CupHeights.assign(static_cast<size_t>(cups) + 1, 0);
    for (int cup = 1; cup <= cups; ++cup)
        m_CupHeights[cup] = static_cast<float>(std::max(highest[cup] - lowest[cup] + 1, 0)) * m_Shape.TexelHeight;
}

void BiteLeftovers::FindCupOutlines() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const int widest = std::max(1, static_cast<int>(CUP_OUTLINE / m_Shape.TexelWidth));
    m_IsCupOutline.assign(m_Shape.Drawn.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!m_Shape.Drawn[indexOf(x, y)] || m_Shape.Held[indexOf(x, y)]) {
                ++x;
                continue;
            }
            // A run of the picture beside a cup, not of it: the cup's outline where blank lies on its other side.
            int end = x;
            while (end < width && m_Shape.Drawn[indexOf(end, y)] && !m_Shape.Held[indexOf(end, y)])
                ++end;
            const bool hasCupBefore = x > 0 && m_Shape.Held[indexOf(x - 1, y)];
            const bool hasCupAfter = end < width && m_Shape.Held[indexOf(end, y)];
            if (hasCupBefore != hasCupAfter && end - x <= widest)
                for (int column = x; column < end; ++column)
                    m_IsCupOutline[indexOf(column, y)] = 1;
            x = end;
        }
}

std::vector<uint8_t> BiteLeftovers::FindDrawnThin(const std::vector<uint8_t>& drawn) const {
    // What is drawn thin all round, as a ring, larger than a strip both ways; not a stalk or the tip of a frosting.
    const int width = m_Shape.Width;
    const std::vector<uint8_t> wide = FindWide(drawn, THIN);
    const size_t count = wide.size();
    std::vector<uint8_t> thin(count, 0);
    std::vector<size_t> members;
    ForEachPart(
        count, width, m_Shape.Height, members, [&](size_t index) { return drawn[index] && !wide[index]; },
        [](size_t) {},
        [&](const TexelBox& box) {
            if (static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth > 2 * THIN &&
                static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight > THIN)
                for (const size_t index : members)
                    thin[index] = 1;
        });
    return thin;
}

void BiteLeftovers::FindPieces() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    m_PieceOf.assign(m_Shape.Drawn.size(), -1);
    m_PieceHeights.clear();
    m_PieceWidths.clear();
    std::vector<size_t> members;
    for (size_t start = 0; start < m_Shape.Drawn.size(); ++start) {
        if (!m_Shape.Drawn[start] || m_PieceOf[start] >= 0) continue;
        const int number = static_cast<int>(m_PieceHeights.size());
        m_PieceOf[start] = number;
        const TexelBox box = GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!m_Shape.Drawn[index] || m_PieceOf[index] >= 0) return false;
                m_PieceOf[index] = number;
                return true;
            },
            [](size_t) {});
        m_PieceHeights.push_back(static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight);
        m_PieceWidths.push_back(static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth);
    }
    // On a plate, the pieces of the treat itself, without the decorations lying on it, for the size of a bite.
    m_BarePieceOf.clear();
    m_BarePieceHeights.clear();
    m_BarePieceWidths.clear();
    if (m_Shape.Support == eSupport::PLATE && m_Shape.OnTop.size() == m_Shape.Drawn.size() &&
        std::ranges::any_of(m_Shape.OnTop, [](uint8_t texel) { return texel != 0; })) {
        m_BarePieceOf.assign(m_Shape.Drawn.size(), -1);
        ForEachPart(
            m_Shape.Drawn.size(), width, height, members,
            [&](size_t index) { return m_Shape.Drawn[index] && !m_Shape.OnTop[index]; }, [](size_t) {},
            [&](const TexelBox& box) {
                for (const size_t index : members)
                    m_BarePieceOf[index] = static_cast<int>(m_BarePieceHeights.size());
                m_BarePieceHeights.push_back(static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight);
                m_BarePieceWidths.push_back(static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth);
            });
    }
    // A piece drawn apart over another, more than a seam above it, as a square of the back row over one of the front
    // row on a plate, stands on its own foot there: the lowest of it in each column.
    const int seam = std::max(1, static_cast<int>(SEAM / m_Shape.TexelHeight));
    m_ApartFoot.assign(m_Shape.Drawn.size(), -1);
    const auto findApartFeet = [&](const std::vector<int>& pieceOf) {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                const size_t index = static_cast<size_t>(y) * width + x;
                if (pieceOf[index] < 0 || (y > 0 && pieceOf[index - width] == pieceOf[index])) continue;
                int blank = 0;
                while (y - 1 - blank >= 0 && pieceOf[static_cast<size_t>(y - 1 - blank) * width + x] < 0)
                    ++blank;
                if (blank <= seam || y - 1 - blank < 0) continue;
                for (int up = y; up < height && pieceOf[static_cast<size_t>(up) * width + x] == pieceOf[index]; ++up)
                    m_ApartFoot[static_cast<size_t>(up) * width + x] = y;
            }
    };
    findApartFeet(m_PieceOf);
}

void BiteLeftovers::FindNearestHolders() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    // Each stick holds up what lies round the middle of what sits on its tip, as the pop on it: each texel is on the
    // stick whose pop's middle it lies nearest. A long stick of a pop behind the others holds none of theirs.
    const std::vector<uint8_t>& tips = m_Shape.Tips.size() == m_Shape.Held.size() ? m_Shape.Tips : m_Shape.Held;
    struct Tip {
        double SumX = 0;
        int Count = 0, Top = -1;
    };
    std::vector<Tip> found(256);
    for (size_t index = 0; index < tips.size(); ++index)
        if (tips[index]) {
            Tip& tip = found[tips[index]];
            tip.SumX += static_cast<double>(index % width);
            ++tip.Count;
            tip.Top = std::max(tip.Top, static_cast<int>(index / width));
        }
    m_NearestHolder.assign(tips.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float nearest = 0;
            for (size_t number = 1; number < found.size(); ++number) {
                const Tip& tip = found[number];
                if (tip.Count == 0) continue;
                const float across =
                    (static_cast<float>(x) - static_cast<float>(tip.SumX / tip.Count)) * m_Shape.TexelWidth;
                const float up = static_cast<float>(y - tip.Top) * m_Shape.TexelHeight - HELD_REACH;
                const float distance = std::hypot(across, up);
                uint8_t& holder = m_NearestHolder[static_cast<size_t>(y) * width + x];
                if (holder == 0 || distance < nearest) {
                    holder = static_cast<uint8_t>(number);
                    nearest = distance;
                }
            }
        }
    // Where the photo shows each stick's own part, as each pop of a bunch, that part is of it, however near the tip
    // of another it lies: the top of a front pop's coat, under the middle of the pop behind it, goes with the front
    // pop. The soft edges between the parts, which no part's own picture shows, are of the part drawn nearest them.
    if (m_Shape.HeldBy.size() != tips.size()) return;
    SpreadPartsOverTheirEdges(m_NearestHolder);
}

std::vector<uint8_t> BiteLeftovers::FindPartsOfTexels() const {
    if (m_Shape.Support != eSupport::HOLDERS || m_Shape.HeldBy.size() != m_Shape.Drawn.size() ||
        m_NearestHolder.size() != m_Shape.Drawn.size())
        return {};
    std::vector<uint8_t> parts(m_Shape.Drawn.size(), 0);
    for (size_t index = 0; index < parts.size(); ++index)
        if (m_Shape.Drawn[index]) parts[index] = m_NearestHolder[index];
    return parts;
}

void BiteLeftovers::SpreadPartsOverTheirEdges(std::vector<uint8_t>& partOf) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    std::vector<size_t> spread;
    std::vector<uint8_t> isOwned(partOf.size(), 0);
    for (size_t index = 0; index < partOf.size(); ++index)
        if (m_Shape.Drawn[index] && m_Shape.HeldBy[index]) {
            partOf[index] = m_Shape.HeldBy[index];
            isOwned[index] = 1;
            spread.push_back(index);
        }
    for (size_t next = 0; next < spread.size(); ++next) {
        const int x = static_cast<int>(spread[next] % width), y = static_cast<int>(spread[next] / width);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t index = static_cast<size_t>(ny) * width + nx;
            if (!m_Shape.Drawn[index] || isOwned[index]) continue;
            isOwned[index] = 1;
            partOf[index] = partOf[spread[next]];
            spread.push_back(index);
        }
    }
}

void BiteLeftovers::RunHiddenTipsIntoTheirParts() {
    const int width = m_Shape.Width, height = m_Shape.Height;
    if (m_Shape.HeldBy.size() != m_Shape.Held.size() || m_NearestHolder.size() != m_Shape.Held.size()) return;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const int depth = std::max(1, static_cast<int>(std::lround(HIDDEN_TIP_DEPTH / m_Shape.TexelHeight)));
    for (int x = 0; x < width; ++x) {
        // The top of each stick in this column, and whether the photo shows another's part there.
        for (int y = height - 1; y >= 0; --y) {
            const uint8_t stick = m_Shape.Held[indexOf(x, y)];
            if (!stick || (y + 1 < height && m_Shape.Held[indexOf(x, y + 1)] == stick)) continue;
            if (!m_Shape.Drawn[indexOf(x, y)] || m_NearestHolder[indexOf(x, y)] == stick) continue;
            int own = y + 1;
            while (own < height && m_Shape.Drawn[indexOf(x, own)] && m_NearestHolder[indexOf(x, own)] != stick)
                ++own;
            Bridge bridge;
            for (int row = y + 1; row < own; ++row)
                bridge.Through.push_back(indexOf(x, row));
            for (int row = own; row < std::min(own + depth, height); ++row) {
                const size_t index = indexOf(x, row);
                if (!m_Shape.Drawn[index] || m_NearestHolder[index] != stick) break;
                m_Shape.Held[index] = stick;
                bridge.Holds.push_back(index);
            }
            if (!bridge.Holds.empty()) m_Bridges.push_back(std::move(bridge));
        }
    }
}

int BiteLeftovers::FindCupOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Shape.Width || y >= m_Shape.Height) return 0;
    const size_t index = static_cast<size_t>(y) * m_Shape.Width + x;
    return index < m_CupOf.size() ? m_CupOf[index] : 0;
}

float BiteLeftovers::FindPieceHeight(int x, int y, float* pieceWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    if (m_PieceOf.size() != static_cast<size_t>(width) * height) return 0;
    // The texel of `pieceOf` nearest the point, ring by ring round it, up to `reach` away in world units; with
    // `heights` given, of the tallest piece in the nearest ring that has any at least `lowest` tall.
    const auto findNearest = [&](const std::vector<int>& pieceOf, float reach, const std::vector<float>* heights,
                                 float lowest = 0) -> std::optional<size_t> {
        const int rings = std::max(1, static_cast<int>(reach / std::min(m_Shape.TexelWidth, m_Shape.TexelHeight)));
        std::optional<size_t> found;
        for (int ring = 0; ring <= rings && !found; ++ring)
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t index = static_cast<size_t>(ny) * width + nx;
                    if (pieceOf[index] >= 0 && (!heights || (*heights)[pieceOf[index]] >= lowest) &&
                        (!found || (heights && (*heights)[pieceOf[index]] > (*heights)[pieceOf[*found]])))
                        found = index;
                }
        return found;
    };
    // A finger on the soft edge of a piece, or just beside it, bites that piece.
    const std::optional<size_t> nearest = findNearest(m_PieceOf, SEAM, nullptr);
    if (!nearest) return 0;
    // In a tin of cupcakes standing side by side, the piece bitten is the cupcake.
    if (m_CupOf.size() == m_PieceOf.size() && m_CupOf[*nearest] > 0) return m_CupHeights[m_CupOf[*nearest]];
    // A decoration lying over the piece, as a fruit on a square, is no part of its height; nor does one reaching
    // over to the square behind make the two squares one piece. A finger on the decoration bites the piece under it,
    // not a sliver of the soft edge round the decoration, however near the finger that lies.
    if (m_BarePieceOf.size() == m_PieceOf.size()) {
        std::optional<size_t> bare = findNearest(m_BarePieceOf, SEAM, &m_BarePieceHeights);
        if (!bare || m_BarePieceHeights[m_BarePieceOf[*bare]] < BRIDGE) {
            const std::optional<size_t> tall = findNearest(m_BarePieceOf, BRIDGE, &m_BarePieceHeights, BRIDGE);
            bare = tall ? tall : findNearest(m_BarePieceOf, BRIDGE, &m_BarePieceHeights);
        }
        if (bare) {
            if (pieceWidth) *pieceWidth = m_BarePieceWidths[m_BarePieceOf[*bare]];
            return m_BarePieceHeights[m_BarePieceOf[*bare]];
        }
    }
    if (pieceWidth) *pieceWidth = m_PieceWidths[m_PieceOf[*nearest]];
    return m_PieceHeights[m_PieceOf[*nearest]];
}

bool BiteLeftovers::IsTallCake(size_t index) const {
    if (m_Shape.Support != eSupport::PLATE || !m_PartOf.empty() || index >= m_PieceOf.size() || m_PieceOf[index] < 0)
        return false;
    const bool isBare = m_BarePieceOf.size() == m_PieceOf.size() && m_BarePieceOf[index] >= 0;
    return (isBare ? m_BarePieceHeights[m_BarePieceOf[index]] : m_PieceHeights[m_PieceOf[index]]) >= ARCH;
}

std::pair<float, int> BiteLeftovers::FindSmallSquare(const std::vector<size_t>& members) const {
    if (m_Shape.Support != eSupport::PLATE) return {0.f, -1};
    // The piece as first drawn that the first of the members lies on, without the decorations on it where known.
    const bool isBare = m_BarePieceOf.size() == m_Shape.Drawn.size();
    for (const size_t index : members) {
        const int piece = isBare ? m_BarePieceOf[index] : m_PieceOf[index];
        if (piece < 0) continue;
        const float tall = isBare ? m_BarePieceHeights[piece] : m_PieceHeights[piece];
        if (tall >= ARCH) return {0.f, -1};
        return {isBare ? m_BarePieceWidths[piece] : m_PieceWidths[piece], piece};
    }
    return {0.f, -1};
}

std::optional<std::pair<int, int>> BiteLeftovers::FindFootOfHeapToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                                       float biteWidth, float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    if (eaten.size() != count || m_PartOf.size() != count || x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    const auto indexOf = [width](int cx, int cy) { return static_cast<size_t>(cy) * width + cx; };
    if (!m_Shape.Drawn[indexOf(x, y)] || eaten[indexOf(x, y)]) return std::nullopt;
    const auto isLeft = [&](size_t index) { return m_Shape.Drawn[index] && !eaten[index]; };
    const auto isHeaped = [&](size_t index) { return !m_IsPartOnTheGlass[m_PartOf[index]]; };
    const float radiusX = biteWidth / 2 / m_Shape.TexelWidth, radiusY = biteHeight / 2 / m_Shape.TexelHeight;
    // The texels of what is left that a round bite at a texel covers.
    const auto forEachBitten = [&](int cy, const auto& visit) {
        for (int by = std::max(0, static_cast<int>(std::floor(static_cast<float>(cy) - radiusY)));
             by <= std::min(height - 1, static_cast<int>(std::ceil(static_cast<float>(cy) + radiusY))); ++by)
            for (int bx = std::max(0, static_cast<int>(std::floor(static_cast<float>(x) - radiusX)));
                 bx <= std::min(width - 1, static_cast<int>(std::ceil(static_cast<float>(x) + radiusX))); ++bx) {
                const float dx = static_cast<float>(bx - x) / radiusX, dy = static_cast<float>(by - cy) / radiusY;
                if (dx * dx + dy * dy <= 1 && isLeft(indexOf(bx, by))) visit(indexOf(bx, by));
            }
    };
    // How wide the widest run of columns is, in world units, where a heaped part still lies on a part under it once a
    // bite at a texel is taken.
    const auto findWidestRest = [&](int cy) {
        std::vector<uint8_t> bitten(count, 0);
        forEachBitten(cy, [&](size_t index) { bitten[index] = 1; });
        const auto isKept = [&](size_t index) { return isLeft(index) && !bitten[index]; };
        int widest = 0;
        for (int bx = 0, run = 0; bx < width; ++bx) {
            bool rests = false;
            for (int by = 1; by < height && !rests; ++by)
                rests = isKept(indexOf(bx, by)) && isHeaped(indexOf(bx, by)) && isKept(indexOf(bx, by - 1)) &&
                        !isHeaped(indexOf(bx, by - 1));
            run = rests ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        return static_cast<float>(widest) * m_Shape.TexelWidth;
    };
    // Whether a bite at a texel takes what is left of a part lying on the glass under a heaped one, as the top of the
    // brownie that the scoop sits on.
    const auto isUnderTheHeapBitten = [&](int cy) {
        bool isBitten = false;
        forEachBitten(cy, [&](size_t index) {
            if (isBitten || isHeaped(index)) return;
            const int bx = static_cast<int>(index % width);
            for (int above = static_cast<int>(index / width) + 1; above < height; ++above) {
                const size_t over = indexOf(bx, above);
                if (!isLeft(over)) break;
                if (isHeaped(over)) {
                    isBitten = true;
                    break;
                }
            }
        });
        return isBitten;
    };
    // A bite where the scoop sits on the brownie, once the brownies beside it are eaten, would take the top of a
    // brownie hardly wider than a bite and leave the scoop over it on two slivers, that go: the scoop with them. It
    // is nudged up into the scoop by less than half a bite instead, as far as it takes nothing of the brownie under
    // the scoop: the scoop stands over the bite on its two sides, on the whole brownie.
    const float thin = std::min(THIN, HELD_WIDTH * biteWidth);
    if (!isUnderTheHeapBitten(y) || findWidestRest(y) >= thin) return std::nullopt;
    for (int up = 1; static_cast<float>(up) < radiusY && y + up < height; ++up)
        if (!isUnderTheHeapBitten(y + up)) {
            if (findWidestRest(y + up) < thin) return std::nullopt;
            return std::pair{x, y + up};
        }
    return std::nullopt;
}

std::optional<std::pair<int, int>> BiteLeftovers::FindSpotOfCupcakeToBite(const std::vector<uint8_t>& eaten, int x,
                                                                          int y, float biteWidth,
                                                                          float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    if (eaten.size() != count || m_CupOf.size() != count || m_Shape.Held.size() != count || x < 0 || y < 0 ||
        x >= width || y >= height)
        return std::nullopt;
    const auto indexOf = [width](int cx, int cy) { return static_cast<size_t>(cy) * width + cx; };
    const bool hasHiddenCups = m_Shape.BareHeld.size() == count && m_Shape.OnTop.size() == count;
    const auto isCup = [&](size_t index) {
        return m_Shape.Held[index] || (m_IsCupOutline.size() == count && m_IsCupOutline[index]) ||
               (hasHiddenCups && m_Shape.BareHeld[index] && m_Shape.OnTop[index]);
    };
    const size_t finger = indexOf(x, y);
    const int cup = m_CupOf[finger];
    if (!m_Shape.Drawn[finger] || eaten[finger] || cup == 0) return std::nullopt;
    // A finger on a cup, or on fruit laid low over it, bites the cup.
    if (isCup(finger)) return FindSideOfCupToBite(eaten, x, y, cup, biteWidth, biteHeight);
    // The frosting's top over the finger, up to the blank, what the bites took or the cupcake behind; a decoration
    // standing out over the top, as a strawberry on it, is no frosting, and the bite there takes it with the top.
    const bool hasBehind = m_Shape.Behind.size() == count && m_Shape.OnTop.size() == count;
    int top = y;
    for (int cy = y + 1; cy < height; ++cy) {
        const size_t index = indexOf(x, cy);
        if (!m_Shape.Drawn[index] || eaten[index] || m_CupOf[index] != cup || isCup(index)) break;
        if (!hasBehind || !m_Shape.OnTop[index] || m_Shape.Behind[index]) top = cy;
    }
    const int rows = std::max(1, static_cast<int>(biteHeight / m_Shape.TexelHeight));
    if (static_cast<float>(top - y + 1) >= FROSTING_DEPTH * static_cast<float>(rows)) return std::nullopt;
    // Up toward the top, three quarters of the mouthful in the frosting and the rest over its top, but by less than
    // half of itself: the bite stays under the finger, and what it leaves over it goes with it or stands.
    const int most = static_cast<int>(std::ceil(biteHeight / 2 / m_Shape.TexelHeight)) - 1;
    const int bite = std::min(top - rows / 4, y + most);
    if (bite <= y) return std::nullopt;
    return std::pair{x, bite};
}

std::optional<std::pair<int, int>> BiteLeftovers::FindSideOfCupToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                                      int cup, float biteWidth,
                                                                      float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    const auto indexOf = [width](int cx, int cy) { return static_cast<size_t>(cy) * width + cx; };
    const bool hasHiddenCups = m_Shape.BareHeld.size() == count && m_Shape.OnTop.size() == count;
    // What is left of the paper of the cup under the finger, also where fruit laid low over it hides it.
    const auto isLeftOfCup = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) return false;
        const size_t index = indexOf(cx, cy);
        return m_Shape.Drawn[index] && !eaten[index] && m_CupOf[index] == cup &&
               (m_Shape.Held[index] || (hasHiddenCups && m_Shape.BareHeld[index] && m_Shape.OnTop[index]));
    };
    if (!isLeftOfCup(x, y)) return std::nullopt;
    // The cup across the rows that a bite at the finger reaches, as wide as it is there, the cup's sides slanting out
    // to its rim; and what a bite at a column leaves of it on each side, in texels: a wall thinner than a thin strip
    // would stand beside the bite as a leg of the cupcake, or as a strip of paper once the frosting goes.
    const int rise = std::max(1, static_cast<int>(std::lround(biteHeight / 2 / m_Shape.TexelHeight)));
    int first = x, last = x;
    for (int cy = y - rise; cy <= y + rise; ++cy) {
        if (!isLeftOfCup(x, cy)) continue;
        int from = x, to = x;
        while (isLeftOfCup(from - 1, cy))
            --from;
        while (isLeftOfCup(to + 1, cy))
            ++to;
        first = std::min(first, from);
        last = std::max(last, to);
    }
    const int half = std::max(1, static_cast<int>(std::lround(biteWidth / 2 / m_Shape.TexelWidth)));
    const int over = std::max(1, half / 2);
    const int thin = static_cast<int>(std::ceil(THIN / m_Shape.TexelWidth));
    // The bite is nudged, by less than half of itself, toward the side where it would leave the thinner wall, so as to
    // go out over that side by a quarter of itself: what it still leaves there is a sliver that goes with it.
    const int before = x - half - first, after = last - (x + half);
    const bool isThinBefore = before > 0 && before<thin, isThinAfter = after> 0 && after < thin;
    // A nudge that puts the bite's middle on what an earlier bite took, as where the cup's rim over that bite still
    // shows beside the finger, would bite nothing new: it goes the other way, or the bite stays at the finger.
    const int toBefore = x - std::min(before + over, half - 1), toAfter = x + std::min(after + over, half - 1);
    // Nor does a nudge go where it would leave a thin stem of paper standing between the bite and an earlier one on
    // its other side, across the middle rows of the bite: away from a thin wall, the bite would leave the stem in its
    // stead, and the cupcake standing on it.
    const auto leavesStem = [&](int column) {
        const int away = column < x ? 1 : -1;
        for (int dy = -rise / 2; dy <= rise / 2; ++dy) {
            const int cy = y + dy;
            const float share = static_cast<float>(dy) / static_cast<float>(rise);
            const int reach = static_cast<int>(std::lround(static_cast<float>(half) * std::sqrt(1 - share * share)));
            int cx = column + away * (reach + 1), run = 0;
            while (isLeftOfCup(cx, cy)) {
                ++run;
                cx += away;
            }
            if (run == 0 || run >= thin || cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
            const size_t index = indexOf(cx, cy);
            if (m_Shape.Drawn[index] && eaten[index] && m_CupOf[index] == cup) return true;
        }
        return false;
    };
    const bool takesBefore = isThinBefore && isLeftOfCup(toBefore, y) && !leavesStem(toBefore);
    const bool takesAfter = isThinAfter && isLeftOfCup(toAfter, y) && !leavesStem(toAfter);
    int column = x;
    if (takesBefore && (!takesAfter || before <= after))
        column = toBefore;
    else if (takesAfter)
        column = toAfter;
    // Likewise down, where it would leave a thin strip of paper under it along the cup's foot on the tin.
    int row = y;
    const int strip = static_cast<int>(std::ceil(THIN / m_Shape.TexelHeight));
    if (isLeftOfCup(column, row)) {
        int foot = row;
        while (isLeftOfCup(column, foot - 1))
            --foot;
        const bool isOnTheTin = foot == 0 || !m_Shape.Drawn[indexOf(column, foot - 1)];
        const int under = row - rise - foot;
        if (isOnTheTin && under > 0 && under < strip) row -= std::min(under + std::max(1, rise / 2), rise - 1);
    }
    if (column == x && row == y) return std::nullopt;
    return std::pair{column, row};
}

std::optional<std::pair<int, int>> BiteLeftovers::FindEdgeToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                                 float biteWidth, float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    if (eaten.size() != m_Shape.Drawn.size() || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    const auto isInside = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < width && cy < height; };
    const auto isLeft = [&](int cx, int cy) {
        const size_t index = static_cast<size_t>(cy) * width + cx;
        return isInside(cx, cy) && m_Shape.Drawn[index] && !eaten[index];
    };
    if (!isLeft(x, y)) return std::nullopt;
    const float thin = std::min(THIN, HELD_WIDTH * biteWidth);
    // Out from the bite's round edge each way, what is left up to the edge of the treat or an earlier bite: the
    // narrowest that is thinner than a thin strip is where the bite goes out over, by as much.
    std::optional<std::pair<int, int>> bite;
    float narrowest = thin;
    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
        const float texel = dx != 0 ? m_Shape.TexelWidth : m_Shape.TexelHeight;
        const int reach = static_cast<int>(std::lround((dx != 0 ? biteWidth : biteHeight) / 2 / texel));
        int strip = 0;
        while (isLeft(x + dx * (reach + strip), y + dy * (reach + strip)))
            ++strip;
        const float across = static_cast<float>(strip) * texel;
        // The bite's edge already out of the treat there, or the treat beyond as wide as a thin strip or more.
        if (strip == 0 || across >= narrowest) continue;
        // Out over the edge by a quarter of itself too, as of a ring, so that its round edge crosses the treat's edge
        // steeply and leaves no long sliver where they meet; the bite moves by less than half of itself, and stays
        // on the treat, its middle on what is left.
        const int quarter = static_cast<int>(std::lround((dx != 0 ? biteWidth : biteHeight) / 4 / texel));
        const int most = static_cast<int>(std::ceil((dx != 0 ? biteWidth : biteHeight) / 2 / texel)) - 1;
        int by = std::min(strip + quarter, most);
        while (by > strip && !isLeft(x + dx * by, y + dy * by))
            --by;
        if (!isLeft(x + dx * by, y + dy * by)) continue;
        narrowest = across;
        bite = std::pair{x + dx * by, y + dy * by};
    }
    return bite;
}

std::optional<std::pair<int, int>> BiteLeftovers::FindSideToBite(const std::vector<uint8_t>& eaten, int x, int y,
                                                                 float biteWidth, float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    if (m_Shape.Support == eSupport::CUPS) return FindSpotOfCupcakeToBite(eaten, x, y, biteWidth, biteHeight);
    if (m_Shape.Support == eSupport::OWN_FEET && m_Shape.IsFlat)
        return FindEdgeToBite(eaten, x, y, biteWidth, biteHeight);
    if (m_Shape.Support == eSupport::PLATE && m_PartOf.size() == count)
        return FindFootOfHeapToBite(eaten, x, y, biteWidth, biteHeight);
    if (eaten.size() != count || m_PieceOf.size() != count || x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    const auto indexOf = [width](int cx, int cy) { return static_cast<size_t>(cy) * width + cx; };
    if (!m_Shape.Drawn[indexOf(x, y)] || eaten[indexOf(x, y)]) return std::nullopt;
    // A sweet drawn over the square's face lies on the square behind it: the square is the one that shows in that
    // column under the sweet, or over it.
    size_t onSquare = indexOf(x, y);
    if (m_Shape.OnTop.size() == count && m_Shape.OnTop[onSquare] && m_Shape.Behind.size() == count &&
        m_Shape.Behind[onSquare] && m_BarePieceOf.size() == count && m_BarePieceOf[onSquare] < 0)
        for (const int way : {-1, 1}) {
            int cy = y;
            while (cy >= 0 && cy < height && m_Shape.Drawn[indexOf(x, cy)] && m_BarePieceOf[indexOf(x, cy)] < 0)
                cy += way;
            if (cy >= 0 && cy < height && m_BarePieceOf[indexOf(x, cy)] >= 0) {
                onSquare = indexOf(x, cy);
                break;
            }
        }
    const auto [square, number] = FindSmallSquare({onSquare});
    if (square <= 0) return std::nullopt;
    // The square as first drawn, without the decorations on it where they are known, and what is left of it.
    const std::vector<int>& pieceOf = m_BarePieceOf.size() == count ? m_BarePieceOf : m_PieceOf;
    std::vector<uint8_t> isOfSquare(count, 0);
    for (size_t index = 0; index < count; ++index)
        isOfSquare[index] = m_Shape.Drawn[index] && pieceOf[index] == number;
    // Its top goes on up a decoration lying on it, as a cherry over its top: there it is as high as the cherry.
    std::vector<uint8_t> isOfColumn = isOfSquare;
    if (m_Shape.OnTop.size() == count)
        for (int cx = 0; cx < width; ++cx) {
            int top = height - 1;
            while (top >= 0 && !isOfSquare[indexOf(cx, top)])
                --top;
            for (int cy = top + 1;
                 top >= 0 && cy < height && m_Shape.Drawn[indexOf(cx, cy)] && m_Shape.OnTop[indexOf(cx, cy)]; ++cy)
                isOfColumn[indexOf(cx, cy)] = 1;
        }
    const Columns columns = MeasureColumns(isOfColumn, width, height, [&](int cx, int cy) {
        return isOfColumn[indexOf(cx, cy)] && !eaten[indexOf(cx, cy)];
    });
    const std::vector<int>&drawnTop = columns.DrawnTop, &keptTop = columns.KeptTop, &foot = columns.Foot;
    // What is left of the square under the finger about a mouthful large, as a stump beside a bite down to the plate,
    // is bitten in its middle, all of it, wherever the finger is on it: a bite at its edge would leave a thin upright
    // of it.
    std::vector<size_t> members;
    std::vector<uint8_t> isTaken(count, 0);
    isTaken[onSquare] = 1;
    const TexelBox box = GatherPart(
        onSquare, width, height, members,
        [&](size_t index) {
            if (isTaken[index] || !isOfSquare[index] || eaten[index]) return false;
            isTaken[index] = 1;
            return true;
        },
        [](size_t) {});
    if (static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth <= SLAB_WIDTH * biteWidth &&
        static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight <= biteHeight + THIN) {
        const int middleX = (box.MinX + box.MaxX) / 2, middleY = (box.MinY + box.MaxY) / 2;
        if (isTaken[indexOf(middleX, middleY)]) return std::pair{middleX, middleY};
        return std::nullopt;
    }
    const int rise = std::max(1, static_cast<int>(biteHeight / 2 / m_Shape.TexelHeight));
    const int floor = keptTop[x];
    if (floor < 0) return std::nullopt;
    // Under what still stands at the finger, deeper than half a bite, the bite is taken from its top there: a mouthful
    // of a square a bite or two high is bitten from the top down, not through its middle, which would leave a thin
    // strip of its foot under the bite and all that stands over it going with it.
    const bool isOnTop = m_Shape.OnTop.size() == count && m_Shape.OnTop[indexOf(x, y)];
    // A bite that would leave of the square beside it, out to its end, less than half a bite across takes that end
    // instead, moved out over it: the crumb it left there would go with it, and the tap eat much more than a bite.
    const int reach = std::max(1, static_cast<int>(biteWidth / 2 / m_Shape.TexelWidth));
    const auto toTheEnd = [&](std::pair<int, int> at) -> std::optional<std::pair<int, int>> {
        const auto outTo = [&](int from, int way) {
            int columns = 0;
            for (int column = from; column >= 0 && column < width && keptTop[column] >= 0; column += way)
                ++columns;
            return columns;
        };
        const int low = outTo(at.first - reach - 1, -1), high = outTo(at.first + reach + 1, 1);
        if (low > 0 && low < reach && (low <= high || high >= reach))
            at.first -= low;
        else if (high > 0 && high < reach)
            at.first += high;
        if (at == std::pair{x, y}) return std::nullopt;
        return at;
    };
    // A finger on a sweet drawn over the square's face, with the square behind it, rather than over its top as a
    // cherry, eats the sweet and a bite of the square there, nudged up toward the top by less than half a bite: a bite
    // low in the face would leave a thin strip of the foot under it, and part the square down to the plate.
    const bool isOverFace = isOnTop && onSquare != indexOf(x, y);
    const auto fromTheTop = [&]() -> std::optional<std::pair<int, int>> {
        if (isOnTop && !isOverFace) return std::nullopt;
        if (isOverFace) {
            const int up = std::clamp(floor - rise - y, 0, rise - 1);
            if (up == 0) return std::nullopt;
            return std::pair{x, y + up};
        }
        return toTheEnd(floor - y <= rise ? std::pair{x, y} : std::pair{x, floor - rise});
    };
    // A finger on the floor of an opening from the top, deeper than half a bite, where a bite would leave no more than
    // a thin strip of the floor: that bite would part the square down to the plate between its sides.
    const bool isOpening = drawnTop[x] - floor >= rise;
    const bool parts = static_cast<float>(floor - foot[x] + 1) * m_Shape.TexelHeight < biteHeight + THIN;
    if (!isOpening || !parts) return fromTheTop();
    // Each side: the columns out to the square's edge where it stands over the floor higher than half a thin strip,
    // the nearest of them, and how many.
    struct Side {
        int Nearest = -1, Farthest = -1, Columns = 0, Top = -1;
    };
    std::array<Side, 2> sides;
    const int over = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelHeight));
    for (const int way : {-1, 1}) {
        Side& side = sides[way < 0 ? 0 : 1];
        for (int column = x + way; column >= 0 && column < width && drawnTop[column] >= 0; column += way)
            if (keptTop[column] - floor > over) {
                if (side.Nearest < 0) side.Nearest = column;
                side.Farthest = column;
                ++side.Columns;
                side.Top = std::max(side.Top, keptTop[column]);
            }
    }
    const auto has = [](const Side& side) { return side.Columns > 0; };
    // With nothing standing up beside it, the bite parts the square as low as the plate, as wide as itself: from
    // higher up, its round side would leave a slit over the plate between the two sides.
    if (!has(sides[0]) && !has(sides[1])) return toTheEnd({x, std::min(foot[x] + rise, floor)});
    // The side that still stands up higher than half a bite, as the side beside a notch whose other side is bitten
    // down already; else the narrower of the two, the nearer where they are as wide.
    const auto standsUp = [&](const Side& side) { return side.Top - floor > rise; };
    const bool isLeft =
        has(sides[0]) && (!has(sides[1]) || (standsUp(sides[0]) && !standsUp(sides[1])) ||
                          (standsUp(sides[0]) == standsUp(sides[1]) &&
                           (sides[0].Columns < sides[1].Columns ||
                            (sides[0].Columns == sides[1].Columns && x - sides[0].Nearest <= sides[1].Nearest - x))));
    const Side& side = sides[isLeft ? 0 : 1];
    // A bite from the side's inner edge out, no farther than the side's middle, with its top at the side's top there.
    const int half = std::max(1, static_cast<int>(biteWidth / 2 / m_Shape.TexelWidth));
    const int middle = (side.Nearest + side.Farthest) / 2;
    const int column = isLeft ? std::max(side.Nearest - half, middle) : std::min(side.Nearest + half, middle);
    return std::pair{column, std::max(keptTop[column] - rise, foot[column])};
}

std::optional<std::pair<int, int>> BiteLeftovers::FindMouthfulOfRing(const std::vector<uint8_t>& eaten, int x, int y,
                                                                     float biteWidth, float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = m_Shape.Drawn.size();
    if (m_IsRing.empty() || eaten.size() != count || m_PieceOf.size() != count || x < 0 || y < 0 || x >= width ||
        y >= height)
        return std::nullopt;
    const auto indexOf = [width](int cx, int cy) { return static_cast<size_t>(cy) * width + cx; };
    if (!m_Shape.Drawn[indexOf(x, y)] || eaten[indexOf(x, y)] || m_PieceOf[indexOf(x, y)] < 0 ||
        !m_IsRing[m_PieceOf[indexOf(x, y)]])
        return std::nullopt;
    // The band is what is left of the ring behind the decorations lying on it: a fruit bitten goes whole, and what the
    // bite leaves of the band under it is what stays.
    const std::vector<uint8_t>& band = m_Shape.Behind.size() == count ? m_Shape.Behind : m_Shape.Drawn;
    const auto isLeft = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < width && cy < height && band[indexOf(cx, cy)] && !eaten[indexOf(cx, cy)];
    };
    const float sliver = RING_SLIVER * m_RingBand;
    // Each way, left and right and down and up, how much the bite leaves of the band on either side of it.
    struct Sides {
        float Low = 0, High = 0, Texel = 1, Half = 0;
    };
    int bx = x, by = y;
    // The bite is stamped where the finger is: it may be nudged from there, each way, by less than half of itself in
    // all. A mend that needs more is not made; what the bite leaves then goes with it or stays.
    const auto nudge = [&](bool isAcross, int steps) {
        const float texel = isAcross ? m_Shape.TexelWidth : m_Shape.TexelHeight;
        const float half = (isAcross ? biteWidth : biteHeight) / 2;
        const int from = isAcross ? x : y, at = isAcross ? bx : by;
        return static_cast<float>(std::abs(at + steps - from)) * texel < half ? steps : 0;
    };
    const auto measure = [&](bool isAcross) {
        Sides sides{0, 0, isAcross ? m_Shape.TexelWidth : m_Shape.TexelHeight, (isAcross ? biteWidth : biteHeight) / 2};
        const int reach = static_cast<int>(std::ceil((2 * sides.Half + sliver) / sides.Texel));
        // How far what is left runs that way from a point on the bite's middle line, up to a bite and a sliver, in
        // world units, less how far the bite's round edge reaches there: what the bite leaves there. Along its middle
        // and half way out to each side, where the band beside a bite round a doughnut's hole is thinnest.
        const int aside =
            std::max(1, static_cast<int>(std::lround((isAcross ? biteHeight : biteWidth) / 4 /
                                                     (isAcross ? m_Shape.TexelHeight : m_Shape.TexelWidth))));
        const auto leaves = [&](int way) {
            float least = std::numeric_limits<float>::max();
            for (const int offset : {0, -aside, aside}) {
                const int fromX = isAcross ? bx : bx + offset, fromY = isAcross ? by + offset : by;
                if (!isLeft(fromX, fromY)) continue;
                int steps = 1;
                while (steps <= reach &&
                       isLeft(isAcross ? fromX + way * steps : fromX, isAcross ? fromY : fromY + way * steps))
                    ++steps;
                // Half way out, the round edge reaches the square root of three quarters as far.
                const float edge = offset == 0 ? sides.Half : sides.Half * std::numbers::sqrt3_v<float> / 2;
                least = std::min(least, (static_cast<float>(steps) - 0.5f) * sides.Texel - edge);
            }
            return least;
        };
        sides.Low = leaves(-1);
        sides.High = leaves(1);
        return sides;
    };
    // First across the band, the way it is thinner; where the bite goes through it there, that is all: along it, the
    // band running on round the hole ends nowhere that a bite must reach. Where the band is thicker than the bite, as
    // at an end of a doughnut, the bite goes out over its nearer edge, and then the other way too.
    const bool isAcrossFirst = [&] {
        const Sides across = measure(true), up = measure(false);
        return across.Low + across.High < up.Low + up.High;
    }();
    for (const bool isAcross : {isAcrossFirst, !isAcrossFirst}) {
        const auto [low, high, texel, half] = measure(isAcross);
        // What it leaves on a side is fine when the bite goes out over the edge there by a quarter of itself, or when
        // it is sure to stay.
        const float over = half / 2, thick = RING_REACH * m_RingBand;
        const auto isFine = [&](float rim) { return rim <= -over || rim >= thick; };
        if (isFine(low) && isFine(high)) break;
        // Where the band is thinner than the bite, the bite goes through it across its middle, both of its sides
        // ending in the bite's round edge; else out over the nearer edge, leaving the band beyond it thick enough to
        // stay.
        const float spare = low + high;
        const float beyond = std::min(-over, spare - thick);
        const float move = spare <= 0 ? (high - low) / 2 : high <= low ? high - beyond : beyond - low;
        const int wanted = static_cast<int>(std::lround(move / texel)), steps = nudge(isAcross, wanted);
        if (steps != wanted) break;
        const int nx = isAcross ? bx + steps : bx, ny = isAcross ? by : by + steps;
        if (!isLeft(nx, ny)) break;
        bx = nx;
        by = ny;
        if (spare <= 0) break;
    }
    // Along the band, a stub between the bite and an earlier one too small to lie alone in the tray would go with the
    // bite as a crumb: a bite into a short arc of the band takes it and both its ends, a mouthful and a half. The bite
    // goes over the smaller stub instead, by less than half of itself, its round edge ending the band there, and
    // leaves the other with more of the band, so that it stays to be bitten itself.
    {
        const bool isAlong = !isAcrossFirst;
        const float texel = isAlong ? m_Shape.TexelWidth : m_Shape.TexelHeight;
        const float half = (isAlong ? biteWidth : biteHeight) / 2;
        const float crumb = m_RingBand > 0 ? CRUMB * biteWidth * biteHeight / m_RingBand : 0;
        const float most = std::min(crumb, half - texel);
        const int reach = static_cast<int>(std::ceil((half + most) / texel)) + 1;
        // How much of the band the bite leaves that way before an earlier bite; none where the band runs on farther
        // than a crumb, or ends where it was drawn.
        const auto stub = [&](int way) {
            int steps = 1;
            const auto at = [&](int step) {
                return std::pair{isAlong ? bx + way * step : bx, isAlong ? by : by + way * step};
            };
            while (steps <= reach && isLeft(at(steps).first, at(steps).second))
                ++steps;
            const auto [ex, ey] = at(steps);
            const bool isBeforeBite = steps <= reach && ex >= 0 && ey >= 0 && ex < width && ey < height &&
                                      band[indexOf(ex, ey)] && eaten[indexOf(ex, ey)];
            const float left = (static_cast<float>(steps) - 0.5f) * texel - half;
            return isBeforeBite && left > 0 && left <= most ? left : 0.0f;
        };
        const float low = stub(-1), high = stub(1);
        const int way = low > 0 && (high <= 0 || low <= high) ? -1 : high > 0 ? 1 : 0;
        if (way != 0) {
            const int steps = nudge(isAlong, way * static_cast<int>(std::ceil((way < 0 ? low : high) / texel)));
            const int nx = isAlong ? bx + steps : bx, ny = isAlong ? by : by + steps;
            if (isLeft(nx, ny)) {
                bx = nx;
                by = ny;
            }
        }
    }
    // An arc of the band left between two bites may curve away from the line through the bite, as at an end of a
    // doughnut between a bite in its back and one in its front: a bite in its middle leaves a crumb on each side,
    // and the three go together, near two mouthfuls. Along the band, the bite goes toward one of the crumbs, by less
    // than half of itself, where what it leaves on the other side then stays.
    {
        const float mouthful = std::numbers::pi_v<float> / 4 * biteWidth * biteHeight;
        const float texelArea = m_Shape.TexelWidth * m_Shape.TexelHeight;
        std::vector<size_t> arc;
        std::vector<uint8_t> isOfArc(count, 0);
        isOfArc[indexOf(bx, by)] = 1;
        const TexelBox box = GatherPart(
            indexOf(bx, by), width, height, arc,
            [&](size_t index) {
                if (isOfArc[index] || !isLeft(static_cast<int>(index % width), static_cast<int>(index / width)))
                    return false;
                isOfArc[index] = 1;
                return true;
            },
            [](size_t) {});
        // The arc runs the way it reaches farther: across at the back and the front, up and down at an end.
        const bool isAlong = static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth >=
                             static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight;
        const float texel = isAlong ? m_Shape.TexelWidth : m_Shape.TexelHeight;
        const float half = (isAlong ? biteWidth : biteHeight) / 2;
        // How much of the arc a bite at a texel takes, with what goes beside it, in world units; and, when asked,
        // which way from the bite, across (x) or up (y), what goes beside it lies most: -1, 0 or 1.
        const auto taken = [&](int cx, int cy, int* besideWay = nullptr, bool isBesideX = true) {
            std::vector<uint8_t> bitten = eaten;
            const float rx = biteWidth / 2, ry = biteHeight / 2;
            for (const size_t index : arc) {
                const float dx = static_cast<float>(static_cast<int>(index % width) - cx) * m_Shape.TexelWidth;
                const float dy = static_cast<float>(static_cast<int>(index / width) - cy) * m_Shape.TexelHeight;
                if ((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1) bitten[index] = 1;
            }
            const std::vector<uint8_t> goes = FindWhatGoesOnce(bitten, biteWidth, biteHeight);
            int gone = 0;
            long offsets = 0;
            for (const size_t index : arc) {
                const bool isBeside = !bitten[index] && goes.size() == count && goes[index];
                gone += bitten[index] || isBeside;
                if (isBeside)
                    offsets += isBesideX ? static_cast<int>(index % width) - cx : static_cast<int>(index / width) - cy;
            }
            if (besideWay) *besideWay = offsets > 0 ? 1 : offsets < 0 ? -1 : 0;
            return static_cast<float>(gone) * texelArea;
        };
        const float arcArea = static_cast<float>(arc.size()) * texelArea;
        // Only a short arc, of a mouthful and a little more up to about two, is looked at; it goes whole where the bite
        // leaves nothing of it.
        if (arcArea > 1.2f * mouthful && arcArea < 2.5f * mouthful && taken(bx, by) >= arcArea) {
            const int most = static_cast<int>(std::ceil(half / texel)) - 1;
            float least = arcArea;
            std::pair<int, int> best{bx, by};
            for (const int way : {-1, 1}) {
                const int steps = nudge(isAlong, way * most);
                const int nx = isAlong ? bx + steps : bx, ny = isAlong ? by : by + steps;
                if (steps == 0 || !isLeft(nx, ny)) continue;
                if (const float took = taken(nx, ny); took < least - mouthful / 4) {
                    least = took;
                    best = {nx, ny};
                }
            }
            bx = best.first;
            by = best.second;
        } else if (arcArea >= 2.5f * mouthful) {
            // On a longer arc, what a bite leaves between it and an earlier one may be longer than the bite can go
            // over, yet thinner than the band and too small to lie alone, as the front of a doughnut whose end and
            // back were bitten: it goes with the bite, half a mouthful more. The bite goes toward it along the band,
            // by less than half of itself, its round edge taking most of it.
            const bool isAlongX = !isAcrossFirst;
            int way = 0;
            const float here = taken(bx, by, &way, isAlongX);
            if (way != 0 && here > 1.3f * mouthful) {
                const float stepTexel = isAlongX ? m_Shape.TexelWidth : m_Shape.TexelHeight;
                const float stepHalf = (isAlongX ? biteWidth : biteHeight) / 2;
                const int steps = nudge(isAlongX, way * (static_cast<int>(std::ceil(stepHalf / stepTexel)) - 1));
                const int nx = isAlongX ? bx + steps : bx, ny = isAlongX ? by : by + steps;
                if (steps != 0 && isLeft(nx, ny) && taken(nx, ny) < here - mouthful / 4) {
                    bx = nx;
                    by = ny;
                }
            }
        }
    }
    if (bx == x && by == y) return std::nullopt;
    return std::pair{bx, by};
}

std::vector<uint8_t> BiteLeftovers::FindWide(const std::vector<uint8_t>& left, float thin, bool isOffGridLeft) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = left.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    // Wide is what a round of the strip's width, lying wholly on what is left, covers. Off the grid is blank, unless
    // said otherwise.
    std::vector<uint8_t> outside(count);
    for (size_t index = 0; index < count; ++index)
        outside[index] = !left[index];
    std::vector<float> inward = Distances(outside, width, height, m_Shape.TexelWidth, m_Shape.TexelHeight);
    for (int y = 0; y < height && !isOffGridLeft; ++y)
        for (int x = 0; x < width; ++x) {
            const float edge = std::min({static_cast<float>(x + 1) * m_Shape.TexelWidth,
                                         static_cast<float>(width - x) * m_Shape.TexelWidth,
                                         static_cast<float>(y + 1) * m_Shape.TexelHeight,
                                         static_cast<float>(height - y) * m_Shape.TexelHeight});
            float& distance = inward[indexOf(x, y)];
            distance = std::min(distance, edge);
        }
    std::vector<uint8_t> middles(count);
    for (size_t index = 0; index < count; ++index)
        middles[index] = inward[index] > thin / 2;
    const std::vector<float> outward = Distances(middles, width, height, m_Shape.TexelWidth, m_Shape.TexelHeight);
    std::vector<uint8_t> wide(count);
    for (size_t index = 0; index < count; ++index)
        wide[index] = left[index] && outward[index] <= thin / 2;
    return wide;
}

std::vector<uint8_t> BiteLeftovers::FindWideOfEachPart(const std::vector<uint8_t>& left, float thin,
                                                       const std::vector<uint8_t>& partOf) const {
    if (partOf.size() != left.size()) return FindWide(left, thin);
    std::vector<uint8_t> wide(left.size(), 0), parts(256, 0);
    for (size_t index = 0; index < left.size(); ++index)
        if (left[index]) parts[partOf[index]] = 1;
    for (size_t part = 0; part < parts.size(); ++part) {
        if (!parts[part]) continue;
        std::vector<uint8_t> own(left.size());
        for (size_t index = 0; index < left.size(); ++index)
            own[index] = left[index] && partOf[index] == part;
        const std::vector<uint8_t> ownWide = FindWide(own, thin);
        for (size_t index = 0; index < left.size(); ++index)
            wide[index] = wide[index] || ownWide[index];
    }
    return wide;
}

std::vector<uint8_t> BiteLeftovers::FindWhatGoes(const std::vector<uint8_t>& eaten, float biteWidth,
                                                 float biteHeight) const {
    std::vector<uint8_t> goes = FindWhatGoesOnce(eaten, biteWidth, biteHeight);
    if (goes.size() != eaten.size()) return goes;
    // What goes round a core as wide as an apple's may part what it leaves, as the ring of the apple round it parted
    // into the crescents at its sides once its foot goes; and what goes of a heap in a glass may leave what was heaped
    // on it with nothing under it, as the scoop on the sliver of a brownie that goes: they are looked at again as
    // they are left, not a bite later.
    const bool isRoundTheCore =
        m_Shape.Support == eSupport::HOLDERS &&
        std::ranges::any_of(FindStickWidths(m_Shape.Held), [](float stick) { return stick > STICK_WIDTH; });
    if (!isRoundTheCore && m_PartOf.size() != eaten.size()) return goes;
    for (int pass = 0; pass < MORE_LOOKS; ++pass) {
        std::vector<uint8_t> gone(eaten.size());
        for (size_t index = 0; index < gone.size(); ++index)
            gone[index] = eaten[index] || goes[index];
        const std::vector<uint8_t> more = FindWhatGoesOnce(gone, biteWidth, biteHeight);
        bool isMore = false;
        for (size_t index = 0; index < goes.size() && index < more.size(); ++index)
            if (more[index] && !gone[index]) {
                goes[index] = 1;
                isMore = true;
            }
        if (!isMore) break;
    }
    if (!isRoundTheCore) return goes;
    // Once nothing more goes, the corners where a bite's edge meets the apple's side round off.
    std::vector<uint8_t> left(eaten.size());
    for (size_t index = 0; index < left.size(); ++index)
        left[index] = m_Shape.Drawn[index] && !eaten[index];
    RoundTheCornersOfTheBites(goes, left, m_Shape.Held, biteWidth);
    return goes;
}

std::vector<uint8_t> BiteLeftovers::FindWhatGoesOnce(const std::vector<uint8_t>& eaten, float biteWidth,
                                                     float biteHeight) const {
    // In cups, a bite into the face of the frosting opens it from its top first, and round a core as wide as an
    // apple's, a bite into the apple's face opens it from its nearer side; the rest goes as it then stands.
    const bool isInCups = m_Shape.Support == eSupport::CUPS;
    const bool isRoundTheCore =
        m_Shape.Support == eSupport::HOLDERS &&
        std::ranges::any_of(FindStickWidths(m_Shape.Held), [](float stick) { return stick > STICK_WIDTH; });
    if ((isInCups || isRoundTheCore) && eaten.size() == m_Shape.Held.size()) {
        const std::vector<uint8_t> opened =
            isInCups ? OpenBitesIntoFrosting(eaten) : OpenBitesIntoTheApple(eaten, biteWidth);
        if (std::ranges::none_of(opened, [](uint8_t texel) { return texel != 0; }))
            return FindWhatGoes(eaten, biteWidth, biteHeight, m_Shape.Held);
        std::vector<uint8_t> gone(eaten.size());
        for (size_t index = 0; index < gone.size(); ++index)
            gone[index] = eaten[index] || opened[index];
        std::vector<uint8_t> goes = FindWhatGoes(gone, biteWidth, biteHeight, m_Shape.Held);
        for (size_t index = 0; index < goes.size(); ++index)
            goes[index] = goes[index] || opened[index];
        return goes;
    }
    if (m_Bridges.empty() || eaten.size() != m_Shape.Held.size())
        return FindWhatGoes(eaten, biteWidth, biteHeight, m_Shape.Held);
    // A stick run up into its own part through another's holds it only while all of that other part between them
    // stands: once the front pops are eaten, the back pop's top hangs over its stick from nothing.
    std::vector<uint8_t> held = m_Shape.Held;
    const auto cut = [&](const std::vector<uint8_t>& gone) {
        bool isCut = false;
        for (const Bridge& bridge : m_Bridges)
            if (std::ranges::any_of(bridge.Through, [&](size_t index) { return gone[index] != 0; }))
                for (const size_t index : bridge.Holds)
                    if (held[index]) {
                        held[index] = 0;
                        isCut = true;
                    }
        return isCut;
    };
    cut(eaten);
    std::vector<uint8_t> goes = FindWhatGoes(eaten, biteWidth, biteHeight, held);
    std::vector<uint8_t> gone(eaten.size());
    for (size_t index = 0; index < gone.size(); ++index)
        gone[index] = eaten[index] || goes[index];
    if (cut(gone)) goes = FindWhatGoes(eaten, biteWidth, biteHeight, held);
    return goes;
}

std::vector<float> BiteLeftovers::FindStickWidths(const std::vector<uint8_t>& held) const {
    std::vector<float> widths(256, 0);
    const int width = m_Shape.Width, height = m_Shape.Height;
    if (held.size() != static_cast<size_t>(width) * height) return widths;
    for (int y = 0; y < height; ++y) {
        std::vector<int> inRow(256, 0);
        for (int x = 0; x < width; ++x)
            if (const uint8_t stick = held[static_cast<size_t>(y) * width + x]) {
                ++inRow[stick];
                widths[stick] = std::max(widths[stick], static_cast<float>(inRow[stick]) * m_Shape.TexelWidth);
            }
    }
    return widths;
}

std::vector<uint8_t> BiteLeftovers::FindWhatGoes(const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight,
                                                 const std::vector<uint8_t>& held) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> goes(count, 0);
    if (width <= 0 || height <= 0 || m_Shape.Drawn.size() != count || eaten.size() != count) return goes;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    std::vector<uint8_t> left(count);
    for (size_t index = 0; index < count; ++index)
        left[index] = m_Shape.Drawn[index] && !eaten[index];
    const auto isHole = [&](size_t index) { return m_Shape.Drawn[index] && !left[index]; };
    const auto isOnOwnFoot = [&](size_t index) {
        if (m_Shape.Support != eSupport::PLATE || m_ApartFoot.size() != count || m_ApartFoot[index] < 0) return false;
        const int piece = m_PieceOf[index];
        return m_PieceHeights[piece] > biteHeight && m_PieceWidths[piece] > biteWidth;
    };

    // What a box a strip wide cannot lie on is thin: where it lies beside a hole and reaches along it, a bite left it,
    // and it goes with the hole. A thin part of the picture that no bite has reached, as the corner of a square, stays,
    // and so does a short one that juts from the rest into a hole, as the point between two teeth of a bite. What is
    // drawn thin, as the ring of a doughnut, a bite did not leave so: what it leaves of it stays as long as it stands.
    const int reachX = std::max(1, static_cast<int>(std::lround(THIN / 2 / m_Shape.TexelWidth)));
    const int reachY = std::max(1, static_cast<int>(std::lround(THIN / 2 / m_Shape.TexelHeight)));
    // A strip is thin up to half a bite: a mouthful of a small treat, as of a crispy square, leaves the treat round
    // it standing, where a thin strip's width over and under it would open it from top to bottom.
    const float thin = std::min(THIN, HELD_WIDTH * biteWidth);
    std::vector<uint8_t> wide = FindWide(left, thin);
    // But on a plate, a wall left between two bites side by side is as thin as ever, as in a crispy square bitten
    // along: only the edge of the treat, where the blank photo beyond it leaves room for a round a thin strip across,
    // keeps the narrower strip beside a hole. A ring drawn round a hole, as a doughnut's, keeps what is left of it
    // between two bites.
    if (m_Shape.Support == eSupport::PLATE && thin < THIN) {
        std::vector<uint8_t> roomy(count);
        for (size_t index = 0; index < count; ++index)
            roomy[index] = left[index] || !m_Shape.Drawn[index];
        roomy = FindWide(roomy, THIN, true);
        for (size_t index = 0; index < count; ++index)
            wide[index] = wide[index] && roomy[index];
    }
    // What is left on a stick, however thin, is held by it, not left hanging by a bite: the coat of a pop bitten round
    // its stick stands on the stick above and under the bite, and so does what is left on both sides of it. A core as
    // wide as an apple's is no stick: a strip of the apple left over it beside a bite goes, as anywhere. Nor does a
    // pop of a bunch, that sits on the tip of its own stick, hang on it by a strip: what the bites leave of its foot
    // along the stick goes, as a tail beside the stick would hang; nor a pop standing on its foot, which the stick
    // holds up nowhere.
    const bool isStandingOnItsFoot = m_Shape.Support == eSupport::HOLDERS && IsStandingOnItsFoot();
    const bool isOnItsStick = m_Shape.Support == eSupport::HOLDERS && held.size() == count &&
                              m_Shape.HeldBy.size() != count && !isStandingOnItsFoot;
    // How wide each stick is, in world units, across its widest row.
    const std::vector<float> stickWidths = FindStickWidths(held);
    // Of a ring on its own feet, only a sliver thinner than most of its band goes as a thin strip: what is left as
    // thick as the band stays, drawn thin or not, as does all of a ring that the bites have not reached.
    const bool hasRings = !m_IsRing.empty() && m_PieceOf.size() == count;
    const auto isOfRing = [&](size_t index) { return hasRings && m_PieceOf[index] >= 0 && m_IsRing[m_PieceOf[index]]; };
    if (hasRings) {
        const std::vector<uint8_t> ringWide = FindWide(left, std::min(thin, RING_SLIVER * m_RingBand));
        for (size_t index = 0; index < count; ++index)
            if (isOfRing(index)) wide[index] = ringWide[index];
    }
    for (size_t index = 0; index < count; ++index)
        wide[index] = wide[index] || (left[index] && m_IsDrawnThin[index] && !isOfRing(index)) ||
                      (left[index] && isOnItsStick && held[index] && stickWidths[held[index]] <= STICK_WIDTH &&
                       (m_NearestHolder.size() != count || held[index] == m_NearestHolder[index]));
    if (m_Shape.Support == eSupport::PLATE && m_PartOf.size() == count) KeepTheFeetOfTheHeap(wide, left, biteHeight);
    const auto isCupTexel = [&](size_t index) {
        return m_Shape.Support == eSupport::CUPS && held.size() == count &&
               (held[index] || (m_IsCupOutline.size() == count && m_IsCupOutline[index]));
    };
    // In cups, the texels of what is left of each cup that are of a part of it running down its middle, under the
    // frosting, as the middle of a cup left between two bites into its paper: the cup's body, which holds up its rim
    // over the bites, not a leg of paper left at its side.
    std::vector<uint8_t> isOfCupsMiddle;
    if (m_Shape.Support == eSupport::CUPS && held.size() == count && m_CupOf.size() == count) {
        std::vector<int> lowX, highX;
        for (size_t index = 0; index < count; ++index)
            if (const int cup = m_CupOf[index]; cup > 0 && held[index]) {
                if (static_cast<size_t>(cup) >= lowX.size()) {
                    lowX.resize(static_cast<size_t>(cup) + 1, width);
                    highX.resize(static_cast<size_t>(cup) + 1, -1);
                }
                lowX[cup] = std::min(lowX[cup], static_cast<int>(index % width));
                highX[cup] = std::max(highX[cup], static_cast<int>(index % width));
            }
        isOfCupsMiddle.assign(count, 0);
        std::vector<uint8_t> seenCup(count, 0);
        std::vector<size_t> cupPart;
        for (size_t start = 0; start < count; ++start) {
            const int cup = m_CupOf[start];
            if (!left[start] || !isCupTexel(start) || seenCup[start] || cup <= 0 ||
                static_cast<size_t>(cup) >= lowX.size())
                continue;
            seenCup[start] = 1;
            GatherPart(
                start, width, height, cupPart,
                [&](size_t index) {
                    if (!left[index] || !isCupTexel(index) || seenCup[index] || m_CupOf[index] != cup) return false;
                    seenCup[index] = 1;
                    return true;
                },
                [](size_t) {});
            const int twiceMiddle = lowX[cup] + highX[cup];
            const bool isMiddle = std::ranges::any_of(cupPart, [&](size_t index) {
                return std::abs(2 * static_cast<int>(index % width) - twiceMiddle) <= 1;
            });
            // With the frosting of its cupcake resting on it: once that goes, what is left of the cup is a scrap.
            const bool isRestedOn = std::ranges::any_of(cupPart, [&](size_t index) {
                const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
                return y + 1 < height && left[indexOf(x, y + 1)] && !isCupTexel(indexOf(x, y + 1)) &&
                       m_CupOf[indexOf(x, y + 1)] == cup;
            });
            for (const size_t index : cupPart)
                isOfCupsMiddle[index] = isMiddle && isRestedOn;
        }
    }
    std::vector<int> stack;
    std::vector<size_t> members;
    std::vector<uint8_t> seen(count, 0);
    // Lying flat, each strip that goes between a hole and the treat's edge, to be bitten off round.
    const bool isFlat = m_Shape.Support == eSupport::OWN_FEET && m_Shape.IsFlat;
    std::vector<std::vector<size_t>> strips;
    for (size_t start = 0; start < count; ++start) {
        if (!left[start] || wide[start] || seen[start]) continue;
        seen[start] = 1;
        bool isBesideHole = false, isBesideWide = false, isBesideBlank = false;
        const TexelBox box = GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!left[index] || wide[index] || seen[index]) return false;
                seen[index] = 1;
                return true;
            },
            [&](size_t index) {
                isBesideHole = isBesideHole || isHole(index);
                isBesideWide = isBesideWide || wide[index];
                isBesideBlank = isBesideBlank || !m_Shape.Drawn[index];
            });
        const float longest = std::max(static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth,
                                       static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight);
        // Of a ring, where the texels are small enough to draw the band's edge, all that a bite shaved thinner than
        // most of the band goes, however short: the corners where the bite's round edge meets the edges of the band
        // round off, where a pointed tip of the band, or a wisp of the crust beside the hole, would stand as a spike.
        const float ringReach = RING_REACH * m_RingBand;
        const bool isFineRing = isOfRing(start) && ringReach >= 4 * std::max(m_Shape.TexelWidth, m_Shape.TexelHeight);
        // Of a small square on a plate, what a hole touches only at its end, as the floor under the tip of a round
        // bite, too low under it for a strip's round, down to the plate between what stands on both sides, reaches
        // along no hole: the bite did not leave it thin, and taking it would crack the square in two.
        const auto isOnlyTippedByHole = [&] {
            if (m_Shape.Support != eSupport::PLATE || !isBesideWide || FindSmallSquare(members).first <= 0)
                return false;
            int touching = 0;
            for (const size_t index : members) {
                const int column = static_cast<int>(index % width), row = static_cast<int>(index / width);
                bool isTouching = false;
                for (int dy = -1; dy <= 1 && !isTouching; ++dy)
                    for (int dx = -1; dx <= 1 && !isTouching; ++dx)
                        isTouching = column + dx >= 0 && row + dy >= 0 && column + dx < width && row + dy < height &&
                                     isHole(indexOf(column + dx, row + dy));
                touching += isTouching;
            }
            return 3 * static_cast<float>(touching) * std::min(m_Shape.TexelWidth, m_Shape.TexelHeight) < longest;
        };
        if (isBesideHole && (isFineRing || longest > thin || !isBesideWide) && !isOnlyTippedByHole()) {
            // In cups, a strip of the body of a cup, as its rim over two bites into its paper, stays with that body
            // until it is bitten itself; a leg of paper left at its side goes.
            for (const size_t index : members)
                if (!isCupTexel(index) || isOfCupsMiddle.empty() || !isOfCupsMiddle[index]) goes[index] = 1;
            const bool isAtTheGridsEdge =
                box.MinX == 0 || box.MinY == 0 || box.MaxX + 1 == width || box.MaxY + 1 == height;
            if (isFlat && (isBesideBlank || isAtTheGridsEdge)) strips.push_back(members);
        }
    }
    if (isFlat) BiteStripsOffRound(goes, left, strips, thin, biteWidth, biteHeight);

    // On a plate, what is left over a bite that has eaten down to the plate goes with it while it is less high than a
    // bridge, as the icing and the fruit of a small square bitten at its foot, whether it is held on both sides or
    // on one: a cake stands round a bite at its foot, as high over it as a bridge or higher.
    if (m_Shape.Support == eSupport::PLATE && m_Height > 0) {
        // A sliver of the foot left under a bite, as the soft edge of the picture, holds up nothing over it.
        const int sliver = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelHeight));
        // The foot of what stands, as the soft corner of a square beside a bite down to the plate, stays under it,
        // thin or not; a strip as high as it is thin, up from the foot, is no corner.
        const int corner = std::max(1, static_cast<int>(THIN / m_Shape.TexelHeight));
        // So does the foot of a piece drawn apart over another, as of a square of the back row over one in front.
        const bool hasApartFeet = m_ApartFoot.size() == count;
        for (int x = 0; x < width; ++x) {
            int foot = 0;
            while (foot < height && !m_Shape.Drawn[indexOf(x, foot)])
                ++foot;
            for (; foot < height; ++foot) {
                if (foot > 0 && m_Shape.Drawn[indexOf(x, foot - 1)] &&
                    (!hasApartFeet || m_ApartFoot[indexOf(x, foot)] != foot))
                    continue;
                int above = foot;
                while (above < height && left[indexOf(x, above)] && goes[indexOf(x, above)])
                    ++above;
                if (above > foot && above - foot <= corner && above < height && !goes[indexOf(x, above)] &&
                    left[indexOf(x, above)])
                    for (int row = foot; row < above; ++row)
                        goes[indexOf(x, row)] = 0;
            }
        }
        // Where a bite has eaten down to the plate in a column, the row of its hole over no more than a sliver of
        // the foot; -1 where none has.
        const auto findHoleOverFoot = [&](int x) {
            for (int y = 0; y < height;) {
                if (isHole(indexOf(x, y))) return y;
                if (!left[indexOf(x, y)] || goes[indexOf(x, y)]) {
                    ++y;
                    continue;
                }
                int top = y;
                while (top + 1 < height && left[indexOf(x, top + 1)] && !goes[indexOf(x, top + 1)])
                    ++top;
                if (top - y + 1 <= sliver) {
                    y = top + 1;
                    continue;
                }
                // Over what stands there, a piece drawn apart on its own foot opens onto the plate from that foot.
                int next = top + 1;
                while (next < height && !(isOnOwnFoot(indexOf(x, next)) && m_ApartFoot[indexOf(x, next)] > top))
                    ++next;
                if (next >= height) return -1;
                y = m_ApartFoot[indexOf(x, next)];
            }
            return -1;
        };
        // Each hole, of bitten texels touching.
        std::vector<int> holeOf(count, -1);
        int holes = 0;
        for (size_t start = 0; start < count; ++start) {
            if (!isHole(start) || holeOf[start] >= 0) continue;
            holeOf[start] = holes;
            GatherPart(
                start, width, height, members,
                [&](size_t index) {
                    if (!isHole(index) || holeOf[index] >= 0) return false;
                    holeOf[index] = holes;
                    return true;
                },
                [](size_t) {});
            ++holes;
        }
        // A hole that does not reach the side of the picture leaves the treat on both sides of it; the crumbs of a
        // square's foot, with the blank photo between them, are no side.
        std::vector<int> holeBottom(static_cast<size_t>(holes), height);
        for (size_t index = 0; index < count; ++index)
            if (holeOf[index] >= 0)
                holeBottom[holeOf[index]] = std::min(holeBottom[holeOf[index]], static_cast<int>(index / width));
        std::vector<uint8_t> isBetweenSides(static_cast<size_t>(holes), 1);
        for (size_t index = 0; index < count; ++index) {
            if (holeOf[index] < 0 || static_cast<int>(index / width) <= holeBottom[holeOf[index]] + sliver) continue;
            const int x = static_cast<int>(index % width);
            if (x == 0 || x + 1 >= width || !m_Shape.Drawn[index - 1] || !m_Shape.Drawn[index + 1])
                isBetweenSides[holeOf[index]] = 0;
        }
        // A hole opens onto the plate where it has eaten down to it across a thin strip or more: a crack under a
        // bite, as the foot that it left too thin, holds up nothing over it. Over a hole that opens onto the plate,
        // what is left goes across the whole hole, as wide as the bite, not only over the crack: no slit is cut
        // through the treat from its top to the plate.
        std::vector<uint8_t> isOpen(static_cast<size_t>(holes), 0);
        std::vector<int> holeRows(width);
        for (int x = 0; x < width; ++x)
            holeRows[x] = findHoleOverFoot(x);
        for (int x = 0; x < width;) {
            int end = x;
            while (end < width && holeRows[end] >= 0)
                ++end;
            if (static_cast<float>(end - x) * m_Shape.TexelWidth >= thin)
                for (int column = x; column < end; ++column)
                    isOpen[holeOf[indexOf(column, holeRows[column])]] = 1;
            x = std::max(end, x + 1);
        }
        const bool hasOnTop = m_Shape.OnTop.size() == count;
        // Over the bite that reached the plate, what is left over the hole goes while all that is left in the column
        // over the bite is less high than a bridge, or than an arch where the treat stands on both sides of the bite; a
        // decoration lying on it, as a cherry on a square, adds nothing to its height, the square under it being as
        // thin as beside it. A column as high as a bridge or higher keeps all of it: what a bite left thin in it, as a
        // point between two of them, goes as a thin strip does, and the rest stands round the holes with their round
        // edges. The side of the treat reaching into the hole between two bites stays with the side.
        for (int x = 0; x < width; ++x) {
            const int bottom = holeRows[x];
            if (bottom < 0 || !isOpen[holeOf[indexOf(x, bottom)]]) continue;
            // In a glass heaped of parts, only what is left of the part bitten goes with it: the scoop heaped over a
            // brownie bitten down to the glass stays where the bite did not reach it, held by the rest of the heap.
            const auto isKeptAt = [&](int y) {
                return left[indexOf(x, y)] && !goes[indexOf(x, y)] && IsOfOnePart(indexOf(x, y), indexOf(x, bottom));
            };
            // What lies over the bite is of this piece, up to a piece drawn apart over it on its own foot.
            int own = 0, openTop = bottom, end = bottom + 1;
            while (end < height && !(isOnOwnFoot(indexOf(x, end)) && m_ApartFoot[indexOf(x, end)] > bottom))
                ++end;
            // A tall cake is as high behind a decoration lying on its face as beside it: no slit is cut up through the
            // decoration over a bite at its foot, narrower than the bite.
            const bool isTall = IsTallCake(indexOf(x, bottom));
            const bool hasBehind = m_Shape.Behind.size() == count && isTall;
            // Of a tall cake, only what lies between the bite and an earlier bite over it rests on this one: the cake
            // over that one stands round it as before, and is not taken with a bite at the foot under it.
            if (isTall)
                for (int y = bottom + 1; y < end; ++y)
                    if (isHole(indexOf(x, y)) && holeOf[indexOf(x, y)] != holeOf[indexOf(x, bottom)]) {
                        end = y;
                        break;
                    }
            for (int y = bottom + 1; y < end; ++y) {
                own += isKeptAt(y) &&
                       (!hasOnTop || !m_Shape.OnTop[indexOf(x, y)] || (hasBehind && m_Shape.Behind[indexOf(x, y)]));
                if (isHole(indexOf(x, y)) && holeOf[indexOf(x, y)] == holeOf[indexOf(x, bottom)]) openTop = y;
            }
            const float bridge = isBetweenSides[holeOf[indexOf(x, bottom)]] ? ARCH : BRIDGE;
            if (static_cast<float>(own) * m_Shape.TexelHeight >= bridge) continue;
            for (int y = openTop + 1; y < end; ++y)
                if (isKeptAt(y)) goes[indexOf(x, y)] = 1;
        }
        // A bite inside the face of the treat, with the treat all round it and not down to the plate, is a mouthful
        // taken from its top: what is left over it goes across the whole bite, up to the top, where it is less high
        // than the bite's hole, and the bite shows as a notch in the top, not as a round hole punched through the
        // treat. The treat over it is only its own piece, up to the blank above it or a piece drawn apart over it, as
        // the square behind that a cherry on this one reaches over to; a decoration lying on it adds
        // nothing to its height, as over a bite to the plate. A bite deep in a tall cake leaves its top over it.
        std::vector<uint8_t> isEnclosed(static_cast<size_t>(holes), 1);
        std::vector<int> holeLow(static_cast<size_t>(holes), height), holeHigh(static_cast<size_t>(holes), -1);
        for (size_t index = 0; index < count; ++index) {
            if (holeOf[index] < 0) continue;
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            holeLow[holeOf[index]] = std::min(holeLow[holeOf[index]], y);
            holeHigh[holeOf[index]] = std::max(holeHigh[holeOf[index]], y);
            if (!isEnclosed[holeOf[index]]) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || !m_Shape.Drawn[indexOf(nx, ny)])
                        isEnclosed[holeOf[index]] = 0;
                }
        }
        // The piece of the treat itself that a texel shows, without the decorations on it, or -1; and whether a texel
        // over a bite in `square` is still of it, walking up: a decoration reaching from it over to the square behind
        // does not take the bite up into that one.
        const bool hasBare = m_BarePieceOf.size() == count;
        const auto bareOf = [&](size_t index) { return hasBare ? m_BarePieceOf[index] : -1; };
        // The square that a bite took most of, or -1 where it bit only a decoration: a bite into the stem of a cherry
        // that reaches over to the square behind bites nothing of that one, over it.
        std::vector<int> squareOf(static_cast<size_t>(holes), -1);
        if (hasBare) {
            // How many texels of each square each hole took.
            std::vector<std::vector<int>> taken(static_cast<size_t>(holes));
            for (size_t index = 0; index < count; ++index)
                if (const int hole = holeOf[index]; hole >= 0 && m_BarePieceOf[index] >= 0) {
                    std::vector<int>& ofSquares = taken[hole];
                    if (ofSquares.size() <= static_cast<size_t>(m_BarePieceOf[index]))
                        ofSquares.resize(static_cast<size_t>(m_BarePieceOf[index]) + 1, 0);
                    ++ofSquares[m_BarePieceOf[index]];
                }
            for (int hole = 0; hole < holes; ++hole)
                if (!taken[hole].empty())
                    squareOf[hole] = static_cast<int>(std::ranges::max_element(taken[hole]) - taken[hole].begin());
        }
        // Nor does the top over a bite reach on up a decoration where it stands out over the treat, as the stem of
        // that cherry.
        const bool hasBehind = m_Shape.Behind.size() == count && hasOnTop;
        const auto isOfSquare = [&](int hole, size_t index) {
            if (hasBehind && m_Shape.OnTop[index] && !m_Shape.Behind[index]) return false;
            return bareOf(index) < 0 || bareOf(index) == squareOf[hole];
        };
        // The bite opens across its whole width, or not at all: where the treat over it is lowest decides, so that
        // no slit narrower than the bite is cut from its top.
        const auto forEachTopOfHole = [&](const auto& visit) {
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) {
                    const int hole = holeOf[indexOf(x, y)];
                    if (hole < 0 || !isEnclosed[hole] || isOpen[hole] ||
                        (y + 1 < height && holeOf[indexOf(x, y + 1)] == hole))
                        continue;
                    // A tall cake is as high behind a decoration lying on its face as beside it: a bite under
                    // the flower on its face leaves the cake over the flower, as it does beside the flower.
                    const bool isBehindCounted = hasBehind && IsTallCake(indexOf(x, y));
                    int own = 0, top = y + 1;
                    for (; top < height && m_Shape.Drawn[indexOf(x, top)] && isOfSquare(hole, indexOf(x, top)); ++top)
                        own += left[indexOf(x, top)] && !goes[indexOf(x, top)] &&
                               (!hasOnTop || !m_Shape.OnTop[indexOf(x, top)] ||
                                (isBehindCounted && m_Shape.Behind[indexOf(x, top)]));
                    visit(hole, x, y, top, own);
                }
        };
        std::vector<int> lowestOver(static_cast<size_t>(holes), height);
        forEachTopOfHole([&](int hole, int, int, int, int own) { lowestOver[hole] = std::min(lowestOver[hole], own); });
        // How little of the treat over a bite opens it from the top: less than the bite's hole is high, or in a small
        // square less than a bite is high, so that a bite in the middle of a square a mouthful or two high makes a
        // notch in its top, not a round hole through it that the plate shows through.
        std::vector<int> opensUnder(static_cast<size_t>(holes), 0);
        for (int hole = 0; hole < holes; ++hole)
            opensUnder[hole] = holeHigh[hole] - holeLow[hole] + 1;
        std::vector<uint8_t> isWeighed(static_cast<size_t>(holes), 0);
        for (size_t index = 0; index < count; ++index) {
            const int hole = holeOf[index];
            if (hole < 0 || isWeighed[hole] || FindSmallSquare({index}).first <= 0) continue;
            isWeighed[hole] = 1;
            opensUnder[hole] = std::max(opensUnder[hole], static_cast<int>(biteHeight / m_Shape.TexelHeight));
        }
        // In a glass heaped of parts, a bite into the foot of a heaped part, where it lies on a part under it, leaves
        // the heaped part standing over the bite on both its sides, as the scoop over a bite where it sits on the
        // brownie: no notch opens from the scoop's top, parting it into two halves that would fall.
        if (m_PartOf.size() == count) {
            const int soft = std::max(1, static_cast<int>(THIN / 4 / m_Shape.TexelHeight));
            for (size_t index = 0; index < count; ++index) {
                const int hole = holeOf[index];
                if (hole < 0 || !opensUnder[hole] || m_IsPartOnTheGlass[m_PartOf[index]]) continue;
                const int x = static_cast<int>(index % width);
                for (int y = static_cast<int>(index / width) - 1, depth = 0;
                     y >= 0 && depth <= soft && holeOf[indexOf(x, y)] != hole && left[indexOf(x, y)]; --y, ++depth)
                    if (m_IsPartOnTheGlass[m_PartOf[indexOf(x, y)]]) {
                        opensUnder[hole] = 0;
                        break;
                    }
            }
        }
        std::vector<std::pair<int, std::pair<int, int>>> cuts;
        forEachTopOfHole([&](int hole, int x, int y, int top, int) {
            if (lowestOver[hole] < opensUnder[hole]) cuts.push_back({x, {y + 1, top}});
        });
        // A bite low in the face, with no more than a thin strip of the treat under it down to the plate, and no more
        // than a seam, is a bite at the foot: the strip goes, and what is over the bite goes with it while it is less
        // high than an arch, as over a bite that ate down to the plate. A square bitten so opens from its top to the
        // plate, where it kept a round hole punched through it; a tall cake keeps its top over the bite.
        const int strip = static_cast<int>(std::min(thin, SEAM) / m_Shape.TexelHeight);
        const int arch = static_cast<int>(ARCH / m_Shape.TexelHeight);
        std::vector<int> lowestUnder(static_cast<size_t>(holes), height);
        std::vector<std::pair<int, std::pair<int, int>>> unders;
        for (int x = 0; x < width; ++x)
            for (int y = 1; y < height; ++y) {
                const int hole = holeOf[indexOf(x, y)];
                if (hole < 0 || !isEnclosed[hole] || isOpen[hole] || lowestOver[hole] < opensUnder[hole] ||
                    holeOf[indexOf(x, y - 1)] == hole)
                    continue;
                int foot = y - 1;
                while (foot > 0 && m_Shape.Drawn[indexOf(x, foot - 1)])
                    --foot;
                if (m_Bottom[x] < 0 || foot > m_Bottom[x]) continue;
                lowestUnder[hole] = std::min(lowestUnder[hole], y - foot);
                unders.push_back({x, {foot, y}});
            }
        for (const auto& [x, rows] : unders) {
            const int hole = holeOf[indexOf(x, rows.second)];
            if (lowestUnder[hole] > strip) continue;
            for (int row = rows.first; row < rows.second; ++row)
                if (left[indexOf(x, row)]) goes[indexOf(x, row)] = 1;
        }
        // In a glass heaped of parts, only the part that a bite took most of opens over it: the scoop heaped over a
        // brownie bitten at its foot stays where the bite did not reach it, held by the rest of the heap, and is not
        // cut straight down along the bite's side.
        std::vector<int> partOfHole(static_cast<size_t>(holes), -1);
        if (m_PartOf.size() == count) {
            std::vector<std::array<int, 256>> taken(static_cast<size_t>(holes));
            for (auto& parts : taken)
                parts.fill(0);
            for (size_t index = 0; index < count; ++index)
                if (holeOf[index] >= 0) ++taken[holeOf[index]][m_PartOf[index]];
            for (int hole = 0; hole < holes; ++hole)
                partOfHole[hole] = static_cast<int>(std::ranges::max_element(taken[hole]) - taken[hole].begin());
        }
        const auto opensWith = [&](size_t index, int hole) {
            return left[index] && (partOfHole[hole] < 0 || m_PartOf[index] == partOfHole[hole]);
        };
        forEachTopOfHole([&](int hole, int x, int y, int top, int) {
            if (lowestUnder[hole] <= strip && lowestOver[hole] < arch)
                for (int row = y + 1; row < top; ++row)
                    if (opensWith(indexOf(x, row), hole)) goes[indexOf(x, row)] = 1;
        });
        for (const auto& [x, rows] : cuts)
            for (int row = rows.first; row < rows.second; ++row)
                if (opensWith(indexOf(x, row), holeOf[indexOf(x, rows.first - 1)])) goes[indexOf(x, row)] = 1;
    }

    if (isStandingOnItsFoot) DropWhatStandsBesideTheBaredStick(goes, left, held, stickWidths, biteWidth, biteHeight);

    // The pieces left, each of texels touching side by side.
    std::vector<int> pieceOf(count, -1);
    struct Piece {
        int Texels = 0;
        int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
        bool IsHeld = false, IsOverAir = false, IsOverHole = false, IsBesideHole = false, Stands = false;
        /// Whether it lies beside what the bites took, not only beside a cup.
        bool IsBesideBite = false;
        /// Whether a round a thin strip across lies on it anywhere.
        bool IsWide = false;
        /// Whether it hangs from its stick's corner, as a crescent of an apple round its core.
        bool IsCrescent = false;
        /// Whether it is of a ring on its own feet, as a doughnut lying in its tray.
        bool IsOfRing = false;
        /// How many of its texels show the treat itself, or lie on it behind a decoration where that is known; not
        /// a decoration reaching out past it.
        int Bare = 0;
        /// The stick whose hold it reaches into, or 0.
        uint8_t Stick = 0;
        /// Its first texel.
        size_t First = 0;
        int GroundColumns = 0;
        /// In cups, the columns where it rests on what is left of its cup.
        std::vector<int> CupColumns;
        std::vector<int> RestsOn;
        /// In a glass heaped of parts, each piece it rests on with a column where it does.
        std::vector<std::pair<int, int>> RestsAt;
    };
    std::vector<Piece> pieces;
    const int seam = std::max(1, static_cast<int>(SEAM / m_Shape.TexelHeight));
    // How much of a piece's stick each row of it holds, counted afresh for each piece.
    std::vector<int> heldInRow(static_cast<size_t>(height), 0);
    // What is left of a cup stands in the tin until it is bitten itself; the pieces are those of the rest.
    const bool hasCups = m_Shape.Support == eSupport::CUPS && held.size() == count;
    const auto isCupLeft = [&](size_t index) {
        return hasCups && (held[index] || (m_IsCupOutline.size() == count && m_IsCupOutline[index])) && left[index] &&
               !goes[index];
    };
    const auto isKept = [&](size_t index) { return left[index] && !goes[index] && !isCupLeft(index); };
    const bool hasHiddenCups = hasCups && m_Shape.BareHeld.size() == count && m_Shape.OnTop.size() == count;
    const auto isOnHiddenCup = [&](size_t index) {
        return hasHiddenCups && m_Shape.BareHeld[index] && m_Shape.OnTop[index] && !m_Shape.Held[index];
    };
    // On sticks, each texel is of the pop whose stick it lies nearest, and a piece is of one pop: the coat of a pop
    // whose ball is eaten does not hang on the pop beside it that it touches, nor on that pop's stick behind it.
    const bool hasNearest = m_NearestHolder.size() == count;
    // In cups, a piece is of one cupcake: the frosting of one whose cup is eaten does not hang on the frosting of the
    // cupcake beside it that it touches.
    const bool hasCupsOfTexels = hasCups && m_CupOf.size() == count;
    // In a glass heaped of parts, a piece is of one part: the scoop left over a bitten brownie is no piece of it.
    const auto isOfOnePop = [&](size_t one, size_t other) {
        return (!hasNearest || m_NearestHolder[one] == m_NearestHolder[other]) &&
               (!hasCupsOfTexels || m_CupOf[one] == m_CupOf[other]) && IsOfOnePart(one, other);
    };
    // On a plate, where what is left is as wide as a thin strip; in cups, as a strand of frosting; of rings, as most of
    // the band, however large the bite, as an end of a doughnut is and a crescent that a bite shaved off it is not.
    std::vector<uint8_t> wideKept;
    if (m_Shape.Support == eSupport::PLATE || hasCups || hasRings) {
        std::vector<uint8_t> kept(count);
        for (size_t index = 0; index < count; ++index)
            kept[index] = isKept(index);
        wideKept = FindWide(kept, hasCups ? STRAND : hasRings ? RING_SLIVER * m_RingBand : thin, true);
    }
    for (size_t start = 0; start < count; ++start) {
        if (!isKept(start) || pieceOf[start] >= 0) continue;
        const int number = static_cast<int>(pieces.size());
        Piece& piece = pieces.emplace_back();
        piece.MinX = piece.MaxX = static_cast<int>(start % width);
        piece.MinY = piece.MaxY = static_cast<int>(start / width);
        piece.First = start;
        pieceOf[start] = number;
        members.assign(1, start);
        for (size_t next = 0; next < members.size(); ++next) {
            const int x = static_cast<int>(members[next] % width), y = static_cast<int>(members[next] / width);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t index = indexOf(nx, ny);
                if (isKept(index) && pieceOf[index] < 0 && isOfOnePop(members[next], index)) {
                    pieceOf[index] = number;
                    members.push_back(index);
                }
            }
        }
        piece.Texels = static_cast<int>(members.size());
        TexelBox heldBox{width, -1, height, -1};
        uint8_t heldStick = 0;
        int heldTexels = 0, heldAcross = 0;
        // Whether it reaches down to the foot of the picture, within a seam, where the treat stands on its plate.
        bool isOnTheFoot = false;
        for (const size_t index : members) {
            piece.IsWide = piece.IsWide || (!wideKept.empty() && wideKept[index]);
            piece.IsOfRing = piece.IsOfRing || isOfRing(index);
            piece.Bare += m_Shape.Behind.size() == count ? m_Shape.Behind[index] != 0
                                                         : m_Shape.OnTop.size() != count || !m_Shape.OnTop[index];
        }
        for (const size_t index : members) {
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            piece.MinX = std::min(piece.MinX, x);
            piece.MaxX = std::max(piece.MaxX, x);
            piece.MinY = std::min(piece.MinY, y);
            piece.MaxY = std::max(piece.MaxY, y);
            isOnTheFoot = isOnTheFoot || (m_Bottom[x] >= 0 && y - m_Bottom[x] <= seam);
            if (m_Shape.Support == eSupport::HOLDERS && held.size() == count && held[index] &&
                (!hasNearest || held[index] == m_NearestHolder[index])) {
                heldBox.MinX = std::min(heldBox.MinX, x);
                heldBox.MaxX = std::max(heldBox.MaxX, x);
                heldBox.MinY = std::min(heldBox.MinY, y);
                heldBox.MaxY = std::max(heldBox.MaxY, y);
                heldStick = held[index];
                ++heldTexels;
                heldAcross = std::max(heldAcross, ++heldInRow[y]);
            }
            for (int dy = -1; dy <= 1 && !piece.IsBesideBite; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height && m_Shape.Drawn[indexOf(nx, ny)] &&
                        !isKept(indexOf(nx, ny))) {
                        piece.IsBesideHole = true;
                        piece.IsBesideBite = piece.IsBesideBite || !isCupLeft(indexOf(nx, ny));
                    }
                }
        }
        for (const size_t index : members)
            heldInRow[index / width] = 0;
        // A piece no larger than a bite both ways reaches into its stick across the stick's width or a thin strip,
        // whichever is less: the top of an apple beside its core, touching the core's hold at a corner, does not hang
        // on it. A stick as thin as a pop's holds only what keeps half its width or more in a row: the side of a pop
        // left beside a bite down its middle, touching no more than the stick's edge all the way down, is a strip
        // that the bite parted from it, however tall.
        if (heldStick) {
            const float needed = std::min(THIN, stickWidths[heldStick]);
            const float reach = std::max(static_cast<float>(heldBox.MaxX - heldBox.MinX + 1) * m_Shape.TexelWidth,
                                         static_cast<float>(heldBox.MaxY - heldBox.MinY + 1) * m_Shape.TexelHeight);
            const bool reachesIn = stickWidths[heldStick] <= STICK_WIDTH
                                       ? static_cast<float>(heldAcross) * m_Shape.TexelWidth * 2 >= needed
                                       : reach >= needed;
            const bool isLarge = static_cast<float>(piece.MaxX - piece.MinX + 1) * m_Shape.TexelWidth > biteWidth &&
                                 static_cast<float>(piece.MaxY - piece.MinY + 1) * m_Shape.TexelHeight > biteHeight;
            piece.IsHeld = isLarge || reachesIn;
            piece.Stick = heldStick;
            // A core as wide as an apple's holds up what rests on it, and the side of the apple that it runs through:
            // a piece no wider than two bites that lies mostly off it and meets it along less than half its own height,
            // all over its middle, as a crescent of the apple parted from the rest round the core, hangs from its top
            // corner and goes, unless it reaches down to the apple's foot, as the side of the apple beside the core's
            // foot, which it meets higher up; so does one no wider than a bite that meets it so all under its middle, a
            // flap standing out from the core's flank where it widens to its foot.
            const float pieceHeight = static_cast<float>(piece.MaxY - piece.MinY + 1) * m_Shape.TexelHeight;
            const float pieceWidth = static_cast<float>(piece.MaxX - piece.MinX + 1) * m_Shape.TexelWidth;
            const float meets = static_cast<float>(heldBox.MaxY - heldBox.MinY + 1) * m_Shape.TexelHeight;
            const bool isOverItsMiddle = 2 * heldBox.MinY > piece.MinY + piece.MaxY && !isOnTheFoot;
            const bool isFlap = 2 * heldBox.MaxY < piece.MinY + piece.MaxY && pieceWidth <= biteWidth;
            if (stickWidths[heldStick] > STICK_WIDTH && pieceWidth <= 2 * biteWidth && (isOverItsMiddle || isFlap) &&
                heldTexels * 2 < piece.Texels && meets * 2 < pieceHeight) {
                piece.IsCrescent = piece.IsHeld;
                piece.IsHeld = false;
            }
        }
    }

    // Where nothing else of the apple stands on its core, the largest of the crescents hanging from it stays while it
    // is larger than a bite's box: a bite that parts the last ring round the core takes one side of it, not both.
    const auto standsOnItsStick = [&](const Piece& piece) {
        return piece.IsHeld &&
               static_cast<float>(piece.MaxX - piece.MinX + 1) * m_Shape.TexelWidth >= HELD_WIDTH * biteWidth;
    };
    for (size_t number = 0; number < pieces.size(); ++number) {
        Piece& crescent = pieces[number];
        if (!crescent.IsCrescent) continue;
        bool isLargest =
            static_cast<float>(crescent.Texels) * m_Shape.TexelWidth * m_Shape.TexelHeight > biteWidth * biteHeight;
        for (size_t other = 0; other < pieces.size() && isLargest; ++other) {
            const Piece& piece = pieces[other];
            if (other == number || piece.Stick != crescent.Stick) continue;
            const bool isLarger = piece.IsCrescent && (piece.Texels > crescent.Texels ||
                                                       (piece.Texels == crescent.Texels && other < number));
            isLargest = !isLarger && !standsOnItsStick(piece);
        }
        crescent.IsHeld = isLargest;
    }

    // In cups, the parts of what is left of each cup that stand on the tin, as high as half a thin strip somewhere, as
    // the middle of a cup left between two bites under its rim: the rim of such a part holds up the frosting all along
    // it, where the rim of a cup eaten from under it holds up nothing.
    std::vector<uint8_t> isOfStandingCup;
    if (hasCups) {
        isOfStandingCup.assign(count, 0);
        const int standing = std::max(1, static_cast<int>(std::ceil(THIN / 2 / m_Shape.TexelHeight)));
        std::vector<uint8_t> seenCup(count, 0), inPart(count, 0);
        std::vector<size_t> cupPart;
        for (size_t start = 0; start < count; ++start) {
            if (!isCupLeft(start) || seenCup[start]) continue;
            seenCup[start] = 1;
            const int cup = hasCupsOfTexels ? m_CupOf[start] : 0;
            GatherPart(
                start, width, height, cupPart,
                [&](size_t index) {
                    if (!isCupLeft(index) || seenCup[index] || (hasCupsOfTexels && m_CupOf[index] != cup)) return false;
                    seenCup[index] = 1;
                    return true;
                },
                [](size_t) {});
            for (const size_t index : cupPart)
                inPart[index] = 1;
            bool isStanding = false;
            for (const size_t index : cupPart) {
                const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
                if (isStanding || (y > 0 && inPart[indexOf(x, y - 1)])) continue;
                int top = y;
                while (top + 1 < height && inPart[indexOf(x, top + 1)])
                    ++top;
                // It stands on the tin: down to the foot of the picture, or on down behind the cupcake in front.
                const bool isOnTheTin =
                    (m_Bottom[x] >= 0 && y - m_Bottom[x] <= seam) ||
                    (y > 0 && hasCupsOfTexels && m_CupOf[indexOf(x, y - 1)] != cup && isKept(indexOf(x, y - 1)));
                isStanding = top - y + 1 >= standing && isOnTheTin;
            }
            for (const size_t index : cupPart) {
                inPart[index] = 0;
                isOfStandingCup[index] = isStanding;
            }
        }
    }

    // What each piece stands on, under each of its feet: the ground under the picture's foot, another piece across a
    // seam, air under a part drawn apart, or a hole.
    std::vector<int> groundColumnOf(width, -1);
    const int notchInFront = static_cast<int>(std::ceil(THIN / 2 / m_Shape.TexelHeight));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int number = pieceOf[indexOf(x, y)];
            if (number < 0) continue;
            Piece& piece = pieces[number];
            // The piece rests on its cup in this column.
            const auto standOnCup = [&] {
                if (groundColumnOf[x] == number) return;
                groundColumnOf[x] = number;
                ++piece.GroundColumns;
                piece.CupColumns.push_back(x);
            };
            // In cups, fruit laid over a cup rests on it, the cup being there behind the fruit where no bite has
            // taken it, wherever the fruit's own foot lies: blueberries over the front of a cupcake hold up its
            // frosting over them, and a strawberry over the band of a cup at the back, its foot on the frosting in
            // front, holds up that cupcake.
            if (isOnHiddenCup(indexOf(x, y))) {
                standOnCup();
                continue;
            }
            // In a glass heaped of parts, a part heaped on another rests on it where it touches it.
            if (y > 0 && isKept(indexOf(x, y - 1))) {
                if (const int under = pieceOf[indexOf(x, y - 1)]; !m_PartOf.empty() && under >= 0 && under != number) {
                    if (std::ranges::find(piece.RestsOn, under) == piece.RestsOn.end()) piece.RestsOn.push_back(under);
                    piece.RestsAt.emplace_back(under, x);
                }
                continue;
            }
            // On a plate, a piece drawn apart over another, larger than a bite both ways as it was drawn, stands on
            // its own foot, as a square of the back row does.
            const int foot = isOnOwnFoot(indexOf(x, y)) ? m_ApartFoot[indexOf(x, y)] : -1;
            // In cups, whether the cupcake in front hides the cup of the piece's own cupcake on down from a texel, as
            // the band of a cup at the back goes on down behind the frosting in front, where a bite into the band
            // opened a hole in it or fruit laid over it hides all but its edge: the cup holds there while the cupcake
            // in front hides it. A bite into the band that reaches on into the top of the frosting in front, by no
            // more than half a thin strip, leaves the cup hidden behind what is left of that frosting under the bite;
            // a deeper notch in it bares the tin where the cup stood.
            const int ownCup = hasCupsOfTexels ? m_CupOf[indexOf(x, y)] : 0;
            const auto isHiddenOnDownFrom = [&](int from) {
                if (!ownCup) return false;
                int under = from;
                while (under >= 0 && m_Shape.Drawn[indexOf(x, under)] && m_CupOf[indexOf(x, under)] == ownCup &&
                       !isKept(indexOf(x, under)))
                    --under;
                for (const int lowest = under - notchInFront;
                     under >= 0 && under > lowest && m_Shape.Drawn[indexOf(x, under)] &&
                     m_CupOf[indexOf(x, under)] != ownCup && !left[indexOf(x, under)];)
                    --under;
                return under >= 0 && m_CupOf[indexOf(x, under)] != ownCup && isKept(indexOf(x, under));
            };
            for (int below = y - 1, blank = 0;; --below) {
                // Past the foot of the treat, through nothing drawn.
                if (below < 0 && m_Bottom[x] < 0) {
                    piece.IsOverAir = true;
                    break;
                }
                if (below < 0 || below < m_Bottom[x] || below < foot) {
                    if (groundColumnOf[x] != number) {
                        groundColumnOf[x] = number;
                        ++piece.GroundColumns;
                    }
                    break;
                }
                const size_t index = indexOf(x, below);
                if (isCupLeft(index)) {
                    // A sliver of the cup left under the frosting's edge, as the rim of a cup eaten from under it,
                    // holds nothing up: the frosting stands on what is left of the cup only where that is as high as
                    // half a thin strip.
                    int cupLeft = 0, under = below;
                    for (; under >= 0 && isCupLeft(indexOf(x, under)); --under)
                        ++cupLeft;
                    if (static_cast<float>(cupLeft) * m_Shape.TexelHeight < THIN / 2 && !isHiddenOnDownFrom(under) &&
                        !isOfStandingCup[index]) {
                        piece.IsOverHole = true;
                        break;
                    }
                    standOnCup();
                    break;
                }
                if (isKept(index)) {
                    if (pieceOf[index] != number) {
                        piece.RestsOn.push_back(pieceOf[index]);
                        if (!m_PartOf.empty()) piece.RestsAt.emplace_back(pieceOf[index], x);
                    }
                    break;
                }
                // In a glass heaped of parts, what a part rests on lies under the edges of another eaten from
                // between them, as under soft edges: the scoop sits down on the brownie under it once the corners of
                // the brownies beside it, that showed between them, are eaten.
                const bool isOfOtherPart = !m_PartOf.empty() && !IsOfOnePart(index, indexOf(x, y));
                if (m_Shape.Drawn[index] && !isOfOtherPart) {
                    if (isHiddenOnDownFrom(below)) {
                        standOnCup();
                        break;
                    }
                    piece.IsOverHole = true;
                    break;
                }
                if (++blank > seam) {
                    piece.IsOverAir = true;
                    break;
                }
            }
        }

    const float texelArea = m_Shape.TexelWidth * m_Shape.TexelHeight;
    const auto isNearHole = [&](const Piece& piece) {
        for (int y = std::max(piece.MinY - 2 * reachY, 0); y <= std::min(piece.MaxY + 2 * reachY, height - 1); ++y)
            for (int x = std::max(piece.MinX - 2 * reachX, 0); x <= std::min(piece.MaxX + 2 * reachX, width - 1); ++x)
                if (isHole(indexOf(x, y)) || goes[indexOf(x, y)]) return true;
        return false;
    };
    const auto isSpeck = [&](const Piece& piece) { return static_cast<float>(piece.Texels) * texelArea <= SPECK; };
    const auto isOnTheGlass = [&](const Piece& piece) {
        return m_PartOf.size() == count && m_IsPartOnTheGlass[m_PartOf[piece.First]];
    };
    for (Piece& piece : pieces) {
        // What no bite has reached, beside it or under it across a seam, stands as it was drawn, unless it stands on
        // another piece: then it stands with that one. A speck goes once a bite comes near it.
        if (isSpeck(piece)) {
            piece.Stands = !isNearHole(piece);
            continue;
        }
        const float wideness = static_cast<float>(piece.MaxX - piece.MinX + 1) * m_Shape.TexelWidth;
        const float feet = static_cast<float>(piece.GroundColumns) * m_Shape.TexelWidth;
        const bool isOnItsFeet = feet > SLIVER || (feet > 0 && 2 * feet >= wideness);
        // On a plate, a piece on its own feet stands however little of it lies over another within a seam, as a square
        // of the back row whose fruit hangs low on its side over the front square that a bite took.
        if (!piece.IsBesideHole && !piece.IsOverHole) {
            piece.Stands =
                piece.RestsOn.empty() || (m_Shape.Support == eSupport::PLATE && isOnItsFeet) || isOnTheGlass(piece);
            continue;
        }
        const float tallness = static_cast<float>(piece.MaxY - piece.MinY + 1) * m_Shape.TexelHeight;
        switch (m_Shape.Support) {
        case eSupport::HOLDERS:
            // A pop standing on its foot stands on what is left of its foot, as a cake on its plate, and the coat over
            // a band bitten through under it goes, however the stick runs through it.
            piece.Stands =
                isStandingOnItsFoot ? piece.GroundColumns > 0 : piece.IsHeld && wideness >= HELD_WIDTH * biteWidth;
            break;
        case eSupport::PLATE:
        case eSupport::CUPS: {
            // Feet under half of it or more hold up a narrow piece too, as the side of a square left by a bite
            // through its middle; a wide one on a leg of sponge goes. In a cup, a narrow piece stands on its paper
            // only while it is no taller than twice its feet: a tall strip of frosting on the rim of a cup whose
            // cake is eaten goes.
            const bool isSteady = m_Shape.Support != eSupport::CUPS || tallness <= 2 * feet;
            // Frosting resting on what is left of its cup on both sides of its middle, as on the walls of a cup bitten
            // through between them or whose middle a decoration hides, stands on them as on two legs.
            const bool isOnBothSides =
                m_Shape.Support == eSupport::CUPS && IsOnTwoLegs(piece.CupColumns, piece.MinX + piece.MaxX);
            // On a plate, a piece thinner than a thin strip all along, as a sliver that a bite left at a square's edge
            // or a zigzag between bites on a cake, is too thin to bite on its own: it goes with the bite beside it.
            // In a cup, what the bites left of the frosting nowhere as wide as a strand, as a horn or an arch over
            // the bitten cup, goes however it rests on the cup.
            const bool isSliver = m_Shape.Support == eSupport::PLATE
                                      ? wideness < THIN || !piece.IsWide
                                      : !piece.IsWide && (piece.IsBesideBite || piece.IsOverHole);
            // A glass holds up each part of the heap that lies on it, whatever the bites took under it: a brownie
            // leaning on the glass stays until it is bitten itself. The scoop heaped on the brownies stands only on
            // what is left of them under it.
            const bool isInTheGlass = isOnTheGlass(piece);
            // What the bites along a tall cake's foot leave of it, larger than a bite both ways, stands on what is left
            // of its feet, however narrow: a bite takes a mouthful, not the cake over the bites beside it.
            const bool isLargeOfTallCake = m_Shape.Support == eSupport::PLATE && feet > 0 && tallness > biteHeight &&
                                           wideness > biteWidth && IsTallCake(piece.First);
            // So does a cupcake's frosting, wider than a bite and higher than half of one, on what is left of its cup
            // under it across a thin strip or more: a bite low on a cup bitten before takes a mouthful of it, not the
            // frosting over the bites.
            const bool isLargeOnItsCup =
                m_Shape.Support == eSupport::CUPS && feet >= THIN && 2 * tallness > biteHeight && wideness > biteWidth;
            piece.Stands = !isSliver && (feet > SLIVER || (isOnItsFeet && isSteady) || isOnBothSides || isInTheGlass ||
                                         isLargeOfTallCake || isLargeOnItsCup);
            break;
        }
        case eSupport::OWN_FEET: {
            // Lying flat, a piece rests where it lies, however the bites have parted it from the rest and from the
            // foot of the picture: what is too small or too thin to be bitten on its own goes with the crumbs, below.
            if (m_Shape.IsFlat) {
                piece.Stands = true;
                break;
            }
            // What is drawn apart over air stands as drawn, as a doughnut of a tray's back row; a crumb of it that the
            // bites left, no larger than a bite both ways, does not lie alone in the mould.
            const bool isLarge = tallness > biteHeight && wideness > biteWidth;
            const bool isCrumb = tallness <= biteHeight && wideness <= biteWidth;
            // What is left of a ring lies in its tray where it lay, whatever was bitten under it in the picture, as
            // long as it is about half a mouthful or more: a crumb of it goes, and so does a sliver of its band,
            // nowhere as thick as most of the band. A crescent of the band as thick as it stays to be bitten itself.
            // Only the band counts, behind the decorations where that is known: a fruit left on a bit of the ring
            // smaller than that would lie alone in the tray, and the band that sweets hide most of stays under them.
            if (piece.IsOfRing) {
                piece.Stands =
                    static_cast<float>(piece.Bare) * texelArea > CRUMB * biteWidth * biteHeight && piece.IsWide;
                break;
            }
            piece.Stands = piece.GroundColumns > 0 || (piece.IsOverAir && !piece.IsOverHole && !isCrumb) || isLarge;
            break;
        }
        }
    }
    // A piece on one that stands stands too. On sticks, only what a stick holds up holds up what rests on it: the foot
    // of a glaze, parted from what the stick holds, does not stand on the pool of syrup lying under it on the plate.
    const auto holdsUp = [&](const Piece& under) {
        return under.Stands && (m_Shape.Support != eSupport::HOLDERS || under.IsHeld || isStandingOnItsFoot);
    };
    // A bitten sliver on a plate, or strand in a cup, stands on nothing, not even on the rest of the treat under it.
    const auto isBittenSliver = [&](const Piece& piece) {
        return (m_Shape.Support == eSupport::PLATE || hasCups) && !piece.IsWide &&
               ((hasCups ? piece.IsBesideBite : piece.IsBesideHole) || piece.IsOverHole);
    };
    // In a glass, a part heaped on the others, as the scoop, stands on what is left under it only where that lies
    // across a quarter of its width or more, under the middle half of it: a scoop on a stub of brownie at its side, or
    // on a knob of one under its middle, topples off it.
    const auto isSteady = [&](const Piece& piece) {
        if (m_PartOf.size() != count || isOnTheGlass(piece)) return true;
        int low = width, high = -1;
        for (const auto& [under, x] : piece.RestsAt)
            if (holdsUp(pieces[under])) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
        const int across = piece.MaxX - piece.MinX + 1;
        return 4 * (low - piece.MinX) <= 3 * across && 4 * (high - piece.MinX) >= across &&
               4 * (high - low + 1) >= across;
    };
    for (bool isChanged = true; isChanged;) {
        isChanged = false;
        for (Piece& piece : pieces)
            if (!piece.Stands && !isSpeck(piece) && !isBittenSliver(piece) &&
                std::ranges::any_of(piece.RestsOn, [&](int under) { return holdsUp(pieces[under]); }) &&
                isSteady(piece)) {
                piece.Stands = true;
                piece.IsHeld = piece.IsHeld || m_Shape.Support == eSupport::HOLDERS;
                isChanged = true;
            }
    }
    for (size_t index = 0; index < count; ++index)
        if (pieceOf[index] >= 0 && !pieces[pieceOf[index]].Stands) goes[index] = 1;
    // In cups, what the bites left of a cup nowhere as wide as half a thin strip, with nothing of the cupcake resting
    // on it, as a scrap of its rim left alone in the tin or a thin wall of paper beside a bite, is too thin to stand or
    // to bite: it goes once a bite comes near it. Each cup by itself: the cup beside it makes it no wider.
    if (hasCups) {
        std::vector<uint8_t> cupKept(count, 0);
        for (size_t index = 0; index < count; ++index)
            cupKept[index] = isCupLeft(index);
        std::vector<uint8_t> cupParts;
        if (hasCupsOfTexels)
            for (const int cup : m_CupOf)
                cupParts.push_back(static_cast<uint8_t>(std::clamp(cup, 0, 255)));
        const std::vector<uint8_t> wideCup = FindWideOfEachPart(cupKept, THIN / 2, cupParts);
        const auto isRestedOn = [&](size_t index) {
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            for (int above = y + 1; above <= std::min(y + seam, height - 1); ++above)
                if (isKept(indexOf(x, above)) && isOfOnePop(index, indexOf(x, above))) return true;
            return false;
        };
        std::vector<size_t> scrap;
        ForEachPart(
            count, width, height, scrap, [&](size_t index) { return cupKept[index] != 0; }, [](size_t) {},
            [&](const TexelBox& box) {
                if (std::ranges::any_of(scrap, [&](size_t index) { return wideCup[index] || isRestedOn(index); }))
                    return;
                for (int y = std::max(box.MinY - 2 * reachY, 0); y <= std::min(box.MaxY + 2 * reachY, height - 1); ++y)
                    for (int x = std::max(box.MinX - 2 * reachX, 0); x <= std::min(box.MaxX + 2 * reachX, width - 1);
                         ++x)
                        if (isHole(indexOf(x, y)) || goes[indexOf(x, y)]) {
                            for (const size_t index : scrap)
                                goes[index] = 1;
                            return;
                        }
            });
    }
    // On a plate, what is left over a hole, held on one side only, as a ledge, or too thin to stand as a bridge, goes
    // but for what juts a little from what stands under it; the corners beside every opening from the top round off as
    // a bite's edge; and what that leaves too thin or too small to stand alone goes with it.
    if (m_Shape.Support == eSupport::PLATE) {
        DropSliversOfParts(goes, left, biteWidth);
        DropWhatHangsOverHoles(goes, left, biteWidth);
        DropLipsOverNotches(goes, left);
        RoundTheOpenings(goes, left, biteWidth);
        DropPosts(goes, left, biteWidth);
        DropCrumbs(goes, left, biteWidth, biteHeight);
        DropPoints(goes, left, biteWidth);
        // A slab bitten down may leave what hung from its top hanging from nothing, crumbs, or the soft outline beside
        // it standing as a post.
        if (CutSlabsDown(goes, left, biteWidth)) {
            DropPosts(goes, left, biteWidth);
            DropWhatHangsOverHoles(goes, left, biteWidth);
            DropCrumbs(goes, left, biteWidth, biteHeight);
            DropPoints(goes, left, biteWidth);
        }
    }
    // Lying flat, nothing of the treat hangs over a bite: what its picture shows behind the bite lies beside it.
    if (m_Shape.Support == eSupport::OWN_FEET && m_Shape.IsFlat) {
        DropPosts(goes, left, biteWidth);
        DropCrumbs(goes, left, biteWidth, biteHeight);
        DropPoints(goes, left, biteWidth);
        DropPeaks(goes, left, biteWidth);
        RoundTheCutEnds(goes, left, eaten, biteWidth, biteHeight);
        TakeTheLastOfTheFront(goes, left);
    }
    if (m_Shape.Support == eSupport::HOLDERS && held.size() == count) {
        std::vector<uint8_t> isBitten(pieces.size());
        for (size_t number = 0; number < pieces.size(); ++number)
            isBitten[number] = pieces[number].IsBesideHole || pieces[number].IsOverHole;
        if (!isStandingOnItsFoot) DropWhatHangsFromTheStick(goes, pieceOf, isBitten, biteWidth, held);
        // Of a bunch, each pop on a stick of its own, what the bites leave of a pop's coat standing up beside a hole as
        // a point goes, as on a plate, though it leans on the coat of the pop beside it: no horn stands between them.
        if (m_NearestHolder.size() == count && m_Shape.HeldBy.size() == count)
            DropPoints(goes, left, biteWidth, m_NearestHolder);
        // A pop standing on its foot keeps no point of its rounded top's shoulder beside a bite.
        if (isStandingOnItsFoot) DropPoints(goes, left, biteWidth);
    }
    return goes;
}

void BiteLeftovers::KeepTheFeetOfTheHeap(std::vector<uint8_t>& wide, const std::vector<uint8_t>& left,
                                         float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isHeaped = [&](size_t index) { return !m_IsPartOnTheGlass[m_PartOf[index]]; };
    const int soft = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelHeight));
    const int rows = static_cast<int>(biteHeight / m_Shape.TexelHeight);
    // Up each column, a run of what is left thinner than a thin strip from the body of a part on the glass under it up
    // into the body of a heaped part over it, of no more than half a thin strip of the one and no higher than a bite of
    // the other: a foot of the scoop beside a bite into its foot, on what is left of the brownie under it. A sliver of
    // a brownie standing up to the scoop is no foot.
    for (int x = 0; x < width; ++x)
        for (int y = 1; y < height; ++y) {
            const size_t under = indexOf(x, y - 1);
            if (!left[indexOf(x, y)] || wide[indexOf(x, y)] || !left[under] || !wide[under] || isHeaped(under))
                continue;
            int top = y, onTheGlass = 0, heaped = 0;
            for (; top < height && left[indexOf(x, top)] && !wide[indexOf(x, top)]; ++top)
                ++(isHeaped(indexOf(x, top)) ? heaped : onTheGlass);
            if (top >= height || !left[indexOf(x, top)] || !isHeaped(indexOf(x, top)) || !heaped || onTheGlass > soft ||
                heaped > rows)
                continue;
            for (int row = y; row < top; ++row)
                wide[indexOf(x, row)] = 1;
        }
}

void BiteLeftovers::RoundTheCornersOfTheBites(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                              const std::vector<uint8_t>& held, float biteWidth) const {
    // What a round as wide as a corner, lying wholly on what is left, cannot reach, where one lying on the picture as
    // drawn could, is a point that the bites cut: the rim of the glaze at the apple's foot beside a bite into its side
    // stands there as a thin horn.
    std::vector<uint8_t> kept(goes.size());
    for (size_t index = 0; index < goes.size(); ++index)
        kept[index] = left[index] && !goes[index];
    // Only by the apple's side: a neck of the apple left between bites over the core's waist is no corner.
    const float round = CORNER * biteWidth;
    const std::vector<uint8_t> wide = FindWide(kept, round);
    const std::vector<uint8_t> drawnWide = FindWide(m_Shape.Drawn, round);
    std::vector<uint8_t> blank(goes.size());
    for (size_t index = 0; index < goes.size(); ++index)
        blank[index] = !m_Shape.Drawn[index];
    const std::vector<float> fromSide =
        Distances(blank, m_Shape.Width, m_Shape.Height, m_Shape.TexelWidth, m_Shape.TexelHeight);
    for (size_t index = 0; index < goes.size(); ++index)
        if (kept[index] && !held[index] && !wide[index] && drawnWide[index] && fromSide[index] <= round) {
            goes[index] = 1;
            kept[index] = 0;
        }
    // What that parts from all that the core holds, no larger than a bite, goes with it.
    std::vector<size_t> members;
    ForEachPart(
        goes.size(), m_Shape.Width, m_Shape.Height, members, [&](size_t index) { return kept[index] != 0; },
        [](size_t) {},
        [&](const TexelBox&) {
            const float area = static_cast<float>(members.size()) * m_Shape.TexelWidth * m_Shape.TexelHeight;
            if (area <= biteWidth * biteWidth &&
                std::ranges::none_of(members, [&](size_t index) { return held[index] != 0; }))
                for (const size_t index : members)
                    goes[index] = 1;
        });
}

bool BiteLeftovers::IsOnTwoLegs(std::vector<int> columns, int twiceMiddle) const {
    // Runs of columns side by side, each as wide as half a thin strip or wider: one left of the middle, another
    // right of it.
    std::ranges::sort(columns);
    bool isLeft = false, isRight = false;
    for (size_t from = 0; from < columns.size();) {
        size_t to = from + 1;
        while (to < columns.size() && columns[to] == columns[to - 1] + 1)
            ++to;
        if (static_cast<float>(to - from) * m_Shape.TexelWidth >= THIN / 2) {
            isLeft = isLeft || columns[from] + columns[to - 1] < twiceMiddle;
            isRight = isRight || columns[from] + columns[to - 1] > twiceMiddle;
        }
        from = to;
    }
    return isLeft && isRight;
}

int BiteLeftovers::FindHighestHoldingRow(const std::vector<uint8_t>& kept, const std::vector<uint8_t>& held,
                                         uint8_t stick, float stickWidth) const {
    const int width = m_Shape.Width;
    const bool hasNearest = m_NearestHolder.size() == kept.size();
    // A row holds on to the stick where it keeps half the stick's width or more of it, as the piece rule has it, and
    // wraps it in a run of the pop wider than the stick by a thin strip: a sleeve of the coat that bites on both sides
    // left round the stick holds nothing. The pop holds on from the top of a run of such rows a few deep: the sliver
    // of the pop's rounded top that a bite beside the stick leaves over it holds nothing either.
    const float needed = std::min(THIN, stickWidth);
    const float wrapping = stickWidth + THIN;
    const int run = std::max(2, static_cast<int>(std::lround(HOLDING_RUN / m_Shape.TexelHeight)));
    int highest = -1;
    for (int y = m_Shape.Height - 1, holding = 0; y >= 0; --y) {
        int across = 0, widest = 0;
        for (int x = 0, length = 0, isOnStick = 0; x <= width; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            const bool isOwn = x < width && kept[index] && (!hasNearest || m_NearestHolder[index] == stick);
            if (!isOwn) {
                if (isOnStick) widest = std::max(widest, length);
                length = isOnStick = 0;
                continue;
            }
            ++length;
            if (held[index] == stick) {
                ++across;
                isOnStick = 1;
            }
        }
        holding = static_cast<float>(across) * m_Shape.TexelWidth * 2 >= needed &&
                          static_cast<float>(widest) * m_Shape.TexelWidth >= wrapping
                      ? holding + 1
                      : 0;
        if (holding == 1 && highest < 0) highest = y;
        if (holding == run) return y + run - 1;
    }
    // Too little is left for a run: the highest row that holds on at all.
    return highest;
}

void BiteLeftovers::FindSticksOutOfTheTop() {
    const int width = m_Shape.Width;
    const std::vector<float> widths = FindStickWidths(m_Shape.Held);
    m_StickTops.assign(widths.size(), -1);
    m_StickMiddles.assign(widths.size(), 0);
    const bool hasNearest = m_NearestHolder.size() == m_Shape.Held.size();
    const int margin = static_cast<int>(THIN / 2 / m_Shape.TexelHeight);
    for (size_t stick = 1; stick < widths.size(); ++stick) {
        if (widths[stick] <= 0 || widths[stick] > STICK_WIDTH) continue;
        // The stick's highest row, drawn or not, and the highest of its own pop over its columns.
        int minX = width, maxX = -1, highest = -1, popTop = -1;
        for (size_t index = 0; index < m_Shape.Held.size(); ++index)
            if (m_Shape.Held[index] == stick) {
                minX = std::min(minX, static_cast<int>(index % width));
                maxX = std::max(maxX, static_cast<int>(index % width));
                highest = std::max(highest, static_cast<int>(index / width));
            }
        for (size_t index = 0; index < m_Shape.Drawn.size(); ++index) {
            const int x = static_cast<int>(index % width);
            if (m_Shape.Drawn[index] && x >= minX && x <= maxX && (!hasNearest || m_NearestHolder[index] == stick))
                popTop = std::max(popTop, static_cast<int>(index / width));
        }
        if (highest < 0 || popTop < 0 || highest + margin < popTop) continue;
        m_StickMiddles[stick] = static_cast<float>(minX + maxX) / 2;
        m_StickTops[stick] =
            FindHighestHoldingRow(m_Shape.Drawn, m_Shape.Held, static_cast<uint8_t>(stick), widths[stick]);
    }
}

void BiteLeftovers::DropWhatStandsBesideTheBaredStick(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                                      const std::vector<uint8_t>& held,
                                                      const std::vector<float>& stickWidths, float biteWidth,
                                                      float biteHeight) const {
    const size_t count = goes.size();
    const int width = m_Shape.Width;
    if (held.size() != count || m_StickTops.empty()) return;
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index)
        kept[index] = left[index] && !goes[index];
    const bool hasNearest = m_NearestHolder.size() == count;
    // The pop is bitten off down to that row as by bites side by side along it, a little closer than a bite's width,
    // the first over the stick: its new top is a row of shallow round bites, not a cut.
    const float radius = biteWidth / 2, spacing = SIDE_BITES * biteWidth;
    for (size_t stick = 1; stick < m_StickTops.size() && stick < stickWidths.size(); ++stick) {
        if (m_StickTops[stick] < 0) continue;
        const int holding = FindHighestHoldingRow(kept, held, static_cast<uint8_t>(stick), stickWidths[stick]);
        // A bite into the top round the stick, baring it less deep than that, leaves the pop's shoulders on both sides
        // of it, which the pop under them holds: its round edge shows in the top.
        if (static_cast<float>(m_StickTops[stick] - holding) * m_Shape.TexelHeight < BARED_DEPTH * biteHeight) continue;
        for (int x = 0; x < width; ++x) {
            const float across = std::abs(static_cast<float>(x) - m_StickMiddles[stick]) * m_Shape.TexelWidth;
            const float along = std::fmod(across + spacing / 2, spacing) - spacing / 2;
            const float depth = radius - std::sqrt(std::max(radius * radius - along * along, 0.0f));
            const int from = holding + 1 + static_cast<int>(depth / m_Shape.TexelHeight);
            for (int y = std::max(from, 0); y < m_Shape.Height; ++y) {
                const size_t index = static_cast<size_t>(y) * width + x;
                if (kept[index] && (!hasNearest || m_NearestHolder[index] == stick)) goes[index] = 1;
            }
        }
    }
}

void BiteLeftovers::DropWhatHangsFromTheStick(std::vector<uint8_t>& goes, const std::vector<int>& pieceOf,
                                              const std::vector<uint8_t>& isBitten, float biteWidth,
                                              const std::vector<uint8_t>& held) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const bool hasNearest = m_NearestHolder.size() == count;
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index)
        kept[index] = pieceOf[index] >= 0 && !goes[index] && isBitten[pieceOf[index]];
    // What is at least half a bite across, all round, is of the body of the treat; what is narrower, a neck or a
    // horn. Going from the stick, the way through the body costs nothing, and through what is narrower as far as it
    // goes: what lies farther than a thin strip from the stick that way hangs by a neck, or reaches out as a horn,
    // and goes, as the wing of a pop's coat over its bitten ball, or a crescent of an apple's coat round its core.
    // Each pop's body is of its own coat: the coat of the pop beside it widens none.
    const std::vector<uint8_t> body = FindWideOfEachPart(kept, HELD_WIDTH * biteWidth, m_NearestHolder);
    constexpr float FAR = 1e9f;
    std::vector<float> reach(count, FAR);
    std::vector<uint8_t> isPieceHeld(isBitten.size(), 0);
    // A core as wide as an apple's holds only what is left over it wider than a thin strip: a side of the apple joined
    // to it by a neck thinner than that hangs from nothing, however short the neck, as it does beside the core's waist.
    const std::vector<float> stickWidths = FindStickWidths(held);
    const std::vector<uint8_t> wideOverCore =
        std::ranges::any_of(stickWidths, [](float stick) { return stick > STICK_WIDTH; }) ? FindWide(kept, THIN)
                                                                                          : std::vector<uint8_t>{};
    for (size_t index = 0; index < count; ++index)
        if (kept[index] && held[index] && (!hasNearest || held[index] == m_NearestHolder[index])) {
            isPieceHeld[pieceOf[index]] = 1;
            if (stickWidths[held[index]] <= STICK_WIDTH || body[index] || wideOverCore[index]) reach[index] = 0;
        }
    SpreadReach(
        reach, width, height, m_Shape.TexelWidth, m_Shape.TexelHeight,
        [&](size_t index, size_t next) { return kept[next] && pieceOf[next] == pieceOf[index]; },
        [&](size_t index, size_t next) { return body[next] && (body[index] || reach[index] == 0); });
    // A piece with no body at all, as a scrap of an apple's coat left on the shoulder of its core, is all neck: it
    // goes whole, however near the stick it lies.
    std::vector<uint8_t> hasBody(isBitten.size(), 0);
    for (size_t index = 0; index < count; ++index)
        if (body[index]) hasBody[pieceOf[index]] = 1;
    // A piece that stands only on another, with nothing of a stick in it, is held by that one as it is; one that no
    // bite reached stands as it was drawn.
    for (size_t index = 0; index < count; ++index)
        if (kept[index] && isPieceHeld[pieceOf[index]] && (reach[index] > THIN || !hasBody[pieceOf[index]]))
            goes[index] = 1;
}

}

namespace Kelto::Baking {

void BiteLeftovers::DropSliversOfParts(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                       float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    if (m_PartOf.size() != count) return;
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index)
        kept[index] = left[index] && !goes[index];
    // What the bites left of a part narrower than a thin strip, where the part was drawn wider, is a sliver of it that
    // stands beside the hole in front of the part behind, as the side of a brownie bitten through on the one under it:
    // it goes, though the whole of what is left is wide there. What a part shows thin as drawn, as the strip of a
    // brownie seen between the two in front of it, stays.
    // The feet that a heaped part stands on are of its body, however thin.
    const float thin = std::min(THIN, HELD_WIDTH * biteWidth);
    std::vector<uint8_t> wide = FindWideOfEachPart(kept, thin, m_PartOf);
    KeepTheFeetOfTheHeap(wide, kept, biteWidth);
    const std::vector<uint8_t> drawnWide = FindWideOfEachPart(m_Shape.Drawn, thin, m_PartOf);
    std::vector<uint8_t> drops(count, 0);
    std::vector<size_t> members;
    bool isBesideHole = false;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return kept[index] && !wide[index] && drawnWide[index]; },
        [&](size_t index) { isBesideHole = isBesideHole || (m_Shape.Drawn[index] && !kept[index]); },
        [&](const TexelBox& box) {
            const float longest = std::max(static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth,
                                           static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight);
            if (std::exchange(isBesideHole, false) && longest > thin)
                for (const size_t index : members)
                    drops[index] = 1;
        });
    // What the bites left of a part that is nowhere as wide as a thin strip by itself, as the edge of a brownie that
    // showed beside the one in front of it once the rest of it is eaten, stands on nothing of its own: it goes.
    std::vector<uint8_t> seen(count, 0);
    for (size_t start = 0; start < count; ++start) {
        if (!kept[start] || seen[start]) continue;
        seen[start] = 1;
        bool isBesideBite = false;
        GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!kept[index] || seen[index] || m_PartOf[index] != m_PartOf[start]) return false;
                seen[index] = 1;
                return true;
            },
            [&](size_t index) { isBesideBite = isBesideBite || (m_Shape.Drawn[index] && !kept[index]); });
        if (isBesideBite && std::ranges::none_of(members, [&](size_t index) { return wide[index] != 0; }))
            for (const size_t index : members)
                drops[index] = 1;
    }
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

void BiteLeftovers::DropWhatHangsOverHoles(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                           float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isKept = [&](size_t index) { return left[index] && !goes[index]; };
    // What stands on what is left under it in its column, down to the plate or to the blank under a part drawn apart;
    // what has a hole under it hangs.
    const int seam = std::max(1, static_cast<int>(SEAM / m_Shape.TexelHeight));
    // A hole that has eaten the foot of its part, up to a sliver of it, reaches the plate.
    const int sliver = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelHeight));
    std::vector<uint8_t> stands(count, 0), isOverPlate(count, 0), isOnFoot(count, 0);
    // In a glass heaped of parts, each hole is of the part that the bite took most of: a bite into a brownie that
    // grazes the foot of the scoop over it leaves no hole that the scoop hangs over.
    std::vector<uint8_t> isHoleOfItsPart(count, 1);
    if (m_PartOf.size() == count) {
        std::vector<size_t> members;
        ForEachPart(
            count, width, height, members, [&](size_t index) { return m_Shape.Drawn[index] && !isKept(index); },
            [](size_t) {},
            [&](const TexelBox&) {
                std::vector<int> taken(256, 0);
                for (const size_t index : members)
                    ++taken[m_PartOf[index]];
                const auto most = static_cast<uint8_t>(std::ranges::max_element(taken) - taken.begin());
                for (const size_t index : members)
                    isHoleOfItsPart[index] = m_PartOf[index] == most;
            });
    }
    for (int x = 0; x < width; ++x) {
        bool isOverHole = false, isFootEaten = false;
        for (int y = 0, blank = seam + 1, foot = 0; y < height; ++y) {
            const size_t index = indexOf(x, y);
            if (!m_Shape.Drawn[index]) {
                if (++blank > seam) isOverHole = isFootEaten = false;
                continue;
            }
            if (blank > seam) foot = y;
            // In a glass heaped of parts, a part lying on one that a bite took under it hangs from nothing of its own:
            // the heap round it holds it, and only the part bitten hangs over its own hole.
            if (blank == 0 && y > 0 && !IsOfOnePart(index, indexOf(x, y - 1))) isOverHole = isFootEaten = false;
            blank = 0;
            if (!isKept(index)) {
                isOverHole = isOverHole || isHoleOfItsPart[index];
                isFootEaten = isFootEaten || y - foot <= sliver;
                continue;
            }
            // A part heaped on the others, as the scoop, is one round lump that stands or topples as a whole on what
            // is left under it: no side of it over a bite is cut off upright as a ledge.
            stands[index] = !isOverHole || (m_PartOf.size() == count && !m_IsPartOnTheGlass[m_PartOf[index]]);
            isOverPlate[index] = isOverHole && isFootEaten;
            // Standing from the foot of the treat there, or from the own foot of a piece drawn apart over another.
            const int apartFoot = m_ApartFoot.size() == count ? m_ApartFoot[index] : -1;
            isOnFoot[index] = stands[index] && ((m_Bottom[x] >= 0 && foot <= m_Bottom[x] + seam) ||
                                                (apartFoot >= 0 && foot <= apartFoot + seam));
        }
    }
    // What stands over the blank photo beside the foot, as the rim of a cake's icing drawn out over its side, stands by
    // the rest of the treat, not on the plate: where all that it touches of the rest hangs over a bite, it hangs with
    // it, and holds up nothing as the side of a bridge.
    std::vector<size_t> members;
    bool isBesideHanging = false, isBesideFoot = false;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return isKept(index) && stands[index] && !isOnFoot[index]; },
        [&](size_t index) {
            isBesideHanging = isBesideHanging || (isKept(index) && !stands[index]);
            isBesideFoot = isBesideFoot || isOnFoot[index];
        },
        [&](const TexelBox&) {
            if (std::exchange(isBesideHanging, false) && !std::exchange(isBesideFoot, false))
                for (const size_t index : members)
                    stands[index] = 0;
            isBesideFoot = false;
        });
    // How far each texel lies along its row from one that stands, through what is left, in columns.
    constexpr int FAR = 1 << 20;
    std::vector<int> along(count, FAR);
    for (int y = 0; y < height; ++y) {
        for (int x = 0, last = -FAR; x < width; ++x) {
            const size_t index = indexOf(x, y);
            if (!isKept(index))
                last = -FAR;
            else if (stands[index])
                last = x;
            if (isKept(index) && last > -FAR) along[index] = x - last;
        }
        for (int x = width - 1, last = FAR; x >= 0; --x) {
            const size_t index = indexOf(x, y);
            if (!isKept(index))
                last = FAR;
            else if (stands[index])
                last = x;
            if (isKept(index) && last < FAR) along[index] = std::min(along[index], last - x);
        }
    }
    // Each part that hangs: held on both sides and as high as a bridge, it stands as a bridge over the hole, as the top
    // of a cake over a bite at its foot; else it is a ledge, and what juts farther than a little goes.
    std::vector<uint8_t> seen(count, 0), drops(count, 0);
    for (size_t start = 0; start < count; ++start) {
        if (!isKept(start) || stands[start] || seen[start]) continue;
        seen[start] = 1;
        members.assign(1, start);
        bool isHeldLeft = false, isHeldRight = false;
        TexelBox box{width, -1, height, -1};
        for (size_t next = 0; next < members.size(); ++next) {
            const int x = static_cast<int>(members[next] % width), y = static_cast<int>(members[next] / width);
            box = {std::min(box.MinX, x), std::max(box.MaxX, x), std::min(box.MinY, y), std::max(box.MaxY, y)};
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t index = indexOf(nx, ny);
                if (!isKept(index)) continue;
                if (stands[index]) {
                    isHeldLeft = isHeldLeft || dx < 0;
                    isHeldRight = isHeldRight || dx > 0;
                } else if (!seen[index]) {
                    seen[index] = 1;
                    members.push_back(index);
                }
            }
        }
        std::vector<int> thickness(static_cast<size_t>(box.MaxX - box.MinX + 1), 0);
        for (const size_t index : members)
            ++thickness[static_cast<size_t>(static_cast<int>(index % width) - box.MinX)];
        const float thinnest = static_cast<float>(std::ranges::min(thickness)) * m_Shape.TexelHeight;
        const float span = static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth;
        // A tall cake stands over the bites along its foot as over one, as high as a bridge where it is thickest,
        // however its outline rounds off: a bite takes a mouthful, not the cake over it.
        const bool isTall = IsTallCake(start);
        const float thickest = static_cast<float>(std::ranges::max(thickness)) * m_Shape.TexelHeight;
        if (isHeldLeft && isHeldRight && (isTall ? thickest >= BRIDGE : thinnest >= BRIDGE && span <= 2 * biteWidth))
            continue;
        // A thick ledge juts as far as half its thickness, up to half a bite, as the side of a cake over a bite at its
        // side; a thin one, as a hook of the top left by two bites, no farther than an overhang. Over a notch no wider
        // than a bite that has eaten the foot down to the plate, every one juts no farther than an overhang: the treat
        // would stand on a foot narrower than its top. Over a wider opening the rest beside it holds a thick ledge, as
        // a large figure on the top of a cake whose side is eaten from under it.
        const bool isOverBittenFoot =
            span <= biteWidth && std::ranges::any_of(members, [&](size_t index) { return isOverPlate[index] != 0; });
        const float jut = isOverBittenFoot ? OVERHANG : std::max(OVERHANG, std::min(thinnest, biteWidth) / 2);
        const int reach = static_cast<int>(jut / m_Shape.TexelWidth);
        // Over the bites along a tall cake's foot, what is as high as a bridge there juts as far as a bite.
        const bool isOverFoot =
            isTall && std::ranges::any_of(members, [&](size_t index) { return isOverPlate[index] != 0; });
        const int biteReach = static_cast<int>(biteWidth / m_Shape.TexelWidth);
        const int bridgeRows = static_cast<int>(std::ceil(BRIDGE / m_Shape.TexelHeight));
        for (const size_t index : members) {
            const int column = static_cast<int>(index % width) - box.MinX;
            const bool isThick = isOverFoot && thickness[static_cast<size_t>(column)] >= bridgeRows;
            if (along[index] > (isThick ? biteReach : reach)) drops[index] = 1;
        }
    }
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

void BiteLeftovers::DropLipsOverNotches(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isKept = [&](int x, int y) { return left[indexOf(x, y)] && !goes[indexOf(x, y)]; };
    // The square as first drawn that each texel is of, without the decorations on it where they are known: those are
    // of no square, and lie on the one under them.
    const std::vector<int>& pieceOf = m_BarePieceOf.size() == count ? m_BarePieceOf : m_PieceOf;
    // Up a column from a row, what is left of the square there, up to its top or to a decoration lying on it, which
    // falls or stays with what holds it up.
    const auto forEachOver = [&](int x, int y, int square, const auto& visit) {
        for (int cy = y + 1; cy < height; ++cy) {
            const size_t index = indexOf(x, cy);
            if (!m_Shape.Drawn[index] || pieceOf[index] != square) return;
            if (isKept(x, cy) && !visit(index)) return;
        }
    };
    const int widest = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelWidth));
    std::vector<uint8_t> drops(count, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!isKept(x, y) || x + 1 >= width || isKept(x + 1, y) || !m_Shape.Drawn[indexOf(x + 1, y)]) {
                ++x;
                continue;
            }
            // A run of the picture that the bites took along the row, with what is left of one small square on both
            // sides of it, and open to the top somewhere along it: a notch, or the gap down to the plate that parts
            // the square. What is left over it in its columns juts out over the round of the bite as a lip.
            int end = x + 1;
            while (end < width && m_Shape.Drawn[indexOf(end, y)] && !isKept(end, y))
                ++end;
            const int from = x + 1;
            x = end;
            if (end >= width || !m_Shape.Drawn[indexOf(end, y)] || end - from < widest) continue;
            const auto [square, number] = FindSmallSquare({indexOf(from - 1, y)});
            if (square <= 0 || FindSmallSquare({indexOf(end, y)}).second != number) continue;
            bool isOpen = false;
            for (int column = from; column < end && !isOpen; ++column) {
                isOpen = true;
                forEachOver(column, y, number, [&](size_t) { return isOpen = false; });
            }
            if (!isOpen) continue;
            for (int column = from; column < end; ++column) {
                // Over a blank as high as half a thin strip or more: a sliver that went from under the foot of a
                // wall, beside a bite down to the plate, leaves no lip over it.
                int gap = 0;
                for (int cy = y + 1; cy < height && m_Shape.Drawn[indexOf(column, cy)] && !isKept(column, cy); ++cy)
                    ++gap;
                for (int cy = y; cy >= 0 && m_Shape.Drawn[indexOf(column, cy)] && !isKept(column, cy); --cy)
                    ++gap;
                if (static_cast<float>(gap) * m_Shape.TexelHeight < THIN / 2) continue;
                forEachOver(column, y, number, [&](size_t index) { return drops[index] = 1; });
            }
        }
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

void BiteLeftovers::RoundTheOpenings(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                     float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isKept = [&](int x, int y) { return left[indexOf(x, y)] && !goes[indexOf(x, y)]; };
    // Each column's highest texel drawn and highest left, and its foot; a column is open where the bites, or what fell
    // with them, took its top.
    const Columns columns = MeasureColumns(m_Shape.Drawn, width, height, isKept);
    const std::vector<int>&drawnTop = columns.DrawnTop, &keptTop = columns.KeptTop, &foot = columns.Foot;
    std::vector<uint8_t> isOpen(width, 0);
    std::vector<int> floor(width, 0);
    for (int x = 0; x < width; ++x) {
        if (drawnTop[x] < 0) continue;
        isOpen[x] = static_cast<float>(drawnTop[x] - keptTop[x]) * m_Shape.TexelHeight >= THIN / 2;
        floor[x] = keptTop[x] >= 0 ? keptTop[x] : foot[x] - 1;
    }
    const float radius = biteWidth / 2;
    std::vector<std::pair<int, int>> cuts;
    for (int from = 0; from < width;) {
        if (isOpen[from] || keptTop[from] < 0) {
            ++from;
            continue;
        }
        // A wall between openings, or between an opening and the side of the treat.
        int to = from;
        while (to + 1 < width && !isOpen[to + 1] && keptTop[to + 1] >= 0)
            ++to;
        const bool isOpenLeft = from > 0 && isOpen[from - 1], isOpenRight = to + 1 < width && isOpen[to + 1];
        const float wall = static_cast<float>(to - from + 1) * m_Shape.TexelWidth;
        const float widest = isOpenLeft && isOpenRight ? wall / 2 : wall;
        // Each corner rounds along a round as wide as the bite, no higher than the wall over the opening's floor: a
        // wall narrower than a bite keeps a round top.
        const auto cornerRadius = [&](int edge, int opening) {
            const float over = static_cast<float>(keptTop[edge] - floor[opening]) * m_Shape.TexelHeight;
            return std::max(0.f, std::min({radius, widest, over}));
        };
        const float leftRadius = isOpenLeft ? cornerRadius(from, from - 1) : 0;
        const float rightRadius = isOpenRight ? cornerRadius(to, to + 1) : 0;
        const auto depthAt = [](float round, float aside) {
            if (aside >= round) return 0.f;
            const float off = round - aside;
            return round - std::sqrt(std::max(round * round - off * off, 0.f));
        };
        for (int column = from; column <= to; ++column) {
            const float fromLeft = (static_cast<float>(column - from) + 0.5f) * m_Shape.TexelWidth;
            const float fromRight = (static_cast<float>(to - column) + 0.5f) * m_Shape.TexelWidth;
            const float depth = std::max(depthAt(leftRadius, fromLeft), depthAt(rightRadius, fromRight));
            if (depth <= 0) continue;
            const float cut = (static_cast<float>(keptTop[column]) + 1) * m_Shape.TexelHeight - depth;
            for (int y = keptTop[column]; y > foot[column] && isKept(column, y); --y)
                if ((static_cast<float>(y) + 0.5f) * m_Shape.TexelHeight > cut) cuts.emplace_back(column, y);
        }
        from = to + 1;
    }
    for (const auto& [x, y] : cuts)
        goes[indexOf(x, y)] = 1;
}

}

namespace Kelto::Baking {

void BiteLeftovers::BiteStripsOffRound(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                       const std::vector<std::vector<size_t>>& strips, float thin, float biteWidth,
                                       float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    // Where a strip that goes meets what stays, it was cut across from the hole out to the treat's edge: each such cut
    // is bitten out round, as the edge of a mouthful that reaches as far as the cut is long, so that what stays ends
    // there in a bite's round edge, not in a straight cut across the crust.
    std::vector<uint8_t> isCut(count, 0);
    for (const std::vector<size_t>& strip : strips)
        for (const size_t index : strip) {
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            for (int dy = -1; dy <= 1 && !isCut[index]; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    if (const size_t other = indexOf(nx, ny); left[other] && !goes[other]) isCut[index] = 1;
                }
        }
    const float mouthful = std::min(biteWidth, biteHeight) / 2;
    std::vector<size_t> members;
    std::vector<std::pair<Vector2Texel, float>> bites;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return isCut[index] != 0; }, [](size_t) {},
        [&](const TexelBox&) {
            float meanX = 0, meanY = 0;
            for (const size_t index : members) {
                meanX += static_cast<float>(index % width);
                meanY += static_cast<float>(index / width);
            }
            meanX /= static_cast<float>(members.size());
            meanY /= static_cast<float>(members.size());
            float reach = 0;
            for (const size_t index : members)
                reach = std::max(reach, std::hypot((static_cast<float>(index % width) - meanX) * m_Shape.TexelWidth,
                                                   (static_cast<float>(index / width) - meanY) * m_Shape.TexelHeight));
            bites.push_back(
                {{meanX, meanY},
                 std::clamp(reach + std::min(m_Shape.TexelWidth, m_Shape.TexelHeight), thin / 2, mouthful)});
        });
    for (const auto& [middle, radius] : bites) {
        const int reachX = static_cast<int>(std::ceil(radius / m_Shape.TexelWidth));
        const int reachY = static_cast<int>(std::ceil(radius / m_Shape.TexelHeight));
        const int middleX = static_cast<int>(std::lround(middle.X)), middleY = static_cast<int>(std::lround(middle.Y));
        for (int y = std::max(0, middleY - reachY); y <= std::min(height - 1, middleY + reachY); ++y)
            for (int x = std::max(0, middleX - reachX); x <= std::min(width - 1, middleX + reachX); ++x) {
                const float dx = (static_cast<float>(x) - middle.X) * m_Shape.TexelWidth;
                const float dy = (static_cast<float>(y) - middle.Y) * m_Shape.TexelHeight;
                if (dx * dx + dy * dy <= radius * radius && left[indexOf(x, y)]) goes[indexOf(x, y)] = 1;
            }
    }
}

void BiteLeftovers::RoundTheCutEnds(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left,
                                    const std::vector<uint8_t>& eaten, float biteWidth, float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const float texelWidth = m_Shape.TexelWidth, texelHeight = m_Shape.TexelHeight;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isWent = [&](size_t index) { return left[index] && goes[index] && !eaten[index]; };
    std::vector<uint8_t> kept(count), isCut(count, 0), isCorner(count, 0);
    for (size_t index = 0; index < count; ++index)
        kept[index] = left[index] && !goes[index];
    // A cut is where what went with a bite, not the bite itself, meets what stays: a line across the crust from the
    // bite's round edge out to the tart's edge. Its corner is where it meets that edge.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!kept[indexOf(x, y)]) continue;
            bool isByWent = false, isByEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                        isByEdge = true;
                        continue;
                    }
                    isByWent = isByWent || isWent(indexOf(nx, ny));
                    isByEdge = isByEdge || !m_Shape.Drawn[indexOf(nx, ny)];
                }
            isCut[indexOf(x, y)] = isByWent;
            isCorner[indexOf(x, y)] = isByWent && isByEdge;
        }
    const float radius = std::min(biteWidth, biteHeight) / 2;
    const auto worldOf = [&](size_t index) {
        return std::pair{(static_cast<float>(index % width) + 0.5f) * texelWidth,
                         (static_cast<float>(index / width) + 0.5f) * texelHeight};
    };
    const int reachX = static_cast<int>(std::ceil(2 * radius / texelWidth)) + 1;
    const int reachY = static_cast<int>(std::ceil(2 * radius / texelHeight)) + 1;
    std::vector<size_t> members, cut;
    std::vector<uint8_t> drops(count, 0);
    ForEachPart(
        count, width, height, members, [&](size_t index) { return isCorner[index] != 0; }, [](size_t) {},
        [&](const TexelBox&) {
            const auto [cornerX, cornerY] = worldOf(members.front());
            const int fromX = static_cast<int>(members.front() % width),
                      fromY = static_cast<int>(members.front() / width);
            // The cut running in from the corner, as far as a bite reaches: its far end is where it meets the bite.
            float longest = 0, farX = cornerX, farY = cornerY, wentX = 0, wentY = 0;
            for (int y = std::max(0, fromY - reachY); y <= std::min(height - 1, fromY + reachY); ++y)
                for (int x = std::max(0, fromX - reachX); x <= std::min(width - 1, fromX + reachX); ++x) {
                    const size_t index = indexOf(x, y);
                    const auto [px, py] = worldOf(index);
                    const float apart = std::hypot(px - cornerX, py - cornerY);
                    if (apart > radius) continue;
                    if (isCut[index] && apart > longest) {
                        longest = apart;
                        farX = px;
                        farY = py;
                    }
                    if (isWent(index)) {
                        wentX += px - cornerX;
                        wentY += py - cornerY;
                    }
                }
            // A cut no longer than half a thin strip is the corner of a notch, and one nearly as long as half a bite
            // runs along the bite, not across the crust.
            if (longest <= THIN / 2 || longest > 0.85f * radius) return;
            const float upX = (farX - cornerX) / longest, upY = (farY - cornerY) / longest;
            // Into what stays: away from what went beside the cut.
            float inX = -upY, inY = upX;
            if (inX * wentX + inY * wentY > 0) {
                inX = -inX;
                inY = -inY;
            }
            // A round as large as a bite, through the cut's far end, its middle level with the corner over what went:
            // its edge takes the corner off in a bite's round, from the cut's far end out along the tart's edge.
            const float offset = std::sqrt(radius * radius - longest * longest);
            const float middleX = cornerX - offset * inX, middleY = cornerY - offset * inY;
            // Only of what stays beside the cut, joined to its corner inside the round.
            const auto isInside = [&](size_t index) {
                const auto [px, py] = worldOf(index);
                return kept[index] && std::hypot(px - middleX, py - middleY) <= radius;
            };
            if (!isInside(members.front())) return;
            std::vector<uint8_t> isTaken(count, 0);
            isTaken[members.front()] = 1;
            GatherPart(
                members.front(), width, height, cut,
                [&](size_t index) {
                    if (isTaken[index] || !isInside(index)) return false;
                    isTaken[index] = 1;
                    return true;
                },
                [](size_t) {});
            for (const size_t index : cut)
                drops[index] = 1;
        });
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

void BiteLeftovers::TakeTheLastOfTheFront(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    // The treat's front edge in each column, the lowest of its picture there.
    std::vector<int> front(width, -1);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height && front[x] < 0; ++y)
            if (m_Shape.Drawn[static_cast<size_t>(y) * width + x]) front[x] = y;
    const float depth = static_cast<float>(m_Height) * m_Shape.TexelHeight;
    const auto isKept = [&](size_t index) { return left[index] && !goes[index]; };
    std::vector<size_t> members, last;
    bool isAllFront = true;
    std::vector<int> top(width), foot(width);
    ForEachPart(
        count, width, height, members, isKept, [](size_t) {},
        [&](const TexelBox& box) {
            if (!isAllFront) return;
            for (int x = box.MinX; x <= box.MaxX; ++x) {
                top[x] = -1;
                foot[x] = height;
            }
            for (const size_t index : members) {
                const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
                top[x] = std::max(top[x], y);
                foot[x] = std::min(foot[x], y);
            }
            // How high it stands over the front edge on the whole, and along how many of its columns it lies on it.
            float rise = 0;
            int columns = 0, onTheEdge = 0;
            for (int x = box.MinX; x <= box.MaxX; ++x) {
                if (top[x] < 0) continue;
                rise += static_cast<float>(top[x] - front[x] + 1) * m_Shape.TexelHeight;
                ++columns;
                onTheEdge += foot[x] - front[x] <= 1;
            }
            rise /= static_cast<float>(std::max(columns, 1));
            const float wide = static_cast<float>(columns) * m_Shape.TexelWidth;
            isAllFront = 2 * onTheEdge >= columns && rise <= FRONT_STRIP * depth && wide >= 2 * rise;
            last.insert(last.end(), members.begin(), members.end());
        });
    // The tart's front wall with a sliver of the cream over it, all that the bites left of it, stands on the plate as a
    // strip of crust with nothing behind it: it goes with the bite that ate what stood behind it.
    if (!isAllFront) return;
    for (const size_t index : last)
        goes[index] = 1;
}

void BiteLeftovers::DropCrumbs(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth,
                               float biteHeight) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const auto isKept = [&](size_t index) { return left[index] && !goes[index]; };
    const auto drawn = static_cast<size_t>(std::ranges::count(m_Shape.Drawn, uint8_t{1}));
    const float texelArea = m_Shape.TexelWidth * m_Shape.TexelHeight;
    std::vector<uint8_t> drops(count, 0);
    std::vector<size_t> members;
    bool isNearHole = false;
    // Of each small square, the sides that the bites parted it into and how wide each is on the whole.
    struct Side {
        std::vector<size_t> Members;
        float Wide = 0;
    };
    std::vector<std::vector<Side>> sides;
    ForEachPart(
        count, width, height, members, isKept,
        [&](size_t index) { isNearHole = isNearHole || (m_Shape.Drawn[index] && !isKept(index)); },
        [&](const TexelBox& box) {
            if (!std::exchange(isNearHole, false)) return;
            // A piece narrower than a thin strip, or no larger than half a mouthful and than a tenth of the whole
            // treat, as what bites leave of a cake between them, not of a small square.
            const float wide = static_cast<float>(box.MaxX - box.MinX + 1) * m_Shape.TexelWidth;
            const float tall = static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight;
            const float area = static_cast<float>(members.size()) * texelArea;
            // A slab standing alone, narrower than a bite and taller than one, twice as tall as it is wide on the whole
            // and no more than a fifth of the treat, as what bites on both sides leave of a layer cake from its plate
            // to its top, is too slender to stand. Lying flat, nothing stands: a crescent of a tart's rim as deep
            // rests where it lies.
            const bool isSlab = !m_Shape.IsFlat && wide < biteWidth && tall > biteHeight && tall >= 2 * area / tall &&
                                5 * members.size() <= drawn;
            if (wide < THIN || (area <= CRUMB * biteWidth * biteHeight && 10 * members.size() <= drawn) || isSlab) {
                for (const size_t index : members)
                    drops[index] = 1;
                return;
            }
            // Of a small square, a side that a bite down through it parted from the rest, below.
            const auto [square, number] = FindSmallSquare(members);
            if (square <= 0) return;
            if (sides.size() <= static_cast<size_t>(number)) sides.resize(static_cast<size_t>(number) + 1);
            const bool isUpright = 2 * area / tall < square && tall >= 2 * area / tall;
            sides[number].push_back({isUpright ? members : std::vector<size_t>{}, isUpright ? area / tall : square});
        });
    // A square bitten down through to the plate stands as two sides apart: the narrower of them, if it is narrower on
    // the whole than half the square and twice as tall as it is wide or more, goes with the bite while it is no larger
    // than a parted side, so that no slit through the square stands between two thin sides, nor a thin side beside a
    // low rest; the other stays, to be bitten next, and so does a side as wide as a bite, which the next tap takes. A
    // square that only one bite has reached keeps both, so that a tap low on a whole square takes no more than a bite.
    // What is eaten of a decoration lying on a square counts for the square, as first drawn with it.
    const bool isBare = m_BarePieceOf.size() == count;
    std::vector<int> drawnWith(sides.size(), -1);
    for (size_t index = 0; index < count && isBare; ++index)
        if (const int bare = m_BarePieceOf[index]; bare >= 0 && static_cast<size_t>(bare) < sides.size())
            drawnWith[bare] = m_PieceOf[index];
    std::vector<float> eatenOf(sides.size(), 0);
    for (size_t index = 0; index < count; ++index) {
        if (!m_Shape.Drawn[index] || left[index]) continue;
        const int piece = isBare ? m_BarePieceOf[index] : m_PieceOf[index];
        for (size_t number = 0; number < sides.size(); ++number)
            if (static_cast<int>(number) == piece || (piece < 0 && drawnWith[number] == m_PieceOf[index]))
                eatenOf[number] += texelArea;
    }
    for (size_t number = 0; number < sides.size(); ++number) {
        const std::vector<Side>& parted = sides[number];
        if (parted.size() < 2 || eatenOf[number] <= biteWidth * biteHeight) continue;
        const Side& narrowest = *std::ranges::min_element(parted, {}, &Side::Wide);
        if (static_cast<float>(narrowest.Members.size()) * texelArea > PARTED_SIDE * biteWidth * biteHeight) continue;
        for (const size_t index : narrowest.Members)
            drops[index] = 1;
    }
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

}

namespace Kelto::Baking {

void BiteLeftovers::DropPosts(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    std::vector<uint8_t> kept(count), isHole(count);
    for (size_t index = 0; index < count; ++index) {
        kept[index] = left[index] && !goes[index];
        isHole[index] = m_Shape.Drawn[index] && !kept[index];
    }
    // The body of what is left is as wide as a post all round, or half a bite. Going from it, the way through what is
    // narrower costs as far as it goes: what lies farther than a thin strip that way, near a hole, is a post or a
    // flag that the bites left standing, as a strip of the side of a cake with a lump of its top on it, and goes. A
    // piece with no body is left to the rest.
    std::vector<uint8_t> body = FindWide(kept, std::min(biteWidth / 2, POST));
    // A lump of it no larger than a crumb, as the top on a post, is no body.
    std::vector<size_t> members;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return body[index] != 0; }, [](size_t) {},
        [&](const TexelBox&) {
            if (static_cast<float>(members.size()) * m_Shape.TexelWidth * m_Shape.TexelHeight <=
                CRUMB * biteWidth * biteWidth)
                for (const size_t index : members)
                    body[index] = 0;
        });
    const std::vector<float> fromHole = Distances(isHole, width, height, m_Shape.TexelWidth, m_Shape.TexelHeight);
    constexpr float FAR = 1e9f;
    std::vector<float> reach(count, FAR);
    for (size_t index = 0; index < count; ++index)
        if (kept[index] && body[index]) reach[index] = 0;
    SpreadReach(
        reach, width, height, m_Shape.TexelWidth, m_Shape.TexelHeight,
        [&](size_t, size_t next) { return kept[next] != 0; }, [&](size_t, size_t next) { return body[next] != 0; });
    for (size_t index = 0; index < count; ++index)
        if (kept[index] && reach[index] > THIN && reach[index] < FAR && fromHole[index] <= biteWidth) goes[index] = 1;
}

}

namespace Kelto::Baking {

void BiteLeftovers::DropPoints(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth,
                               const std::vector<uint8_t>& partOf) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index)
        kept[index] = left[index] && !goes[index];
    // What a round half a bite across, or a post's width, cannot lie on, no higher than that, with nothing of the treat
    // over it, stands up from what is left beside a hole as a point, as a peak of cream between two bites into a tart's
    // top, or juts from its top as a flag: it goes. A point that hangs down into a hole under the treat over it, as
    // between two teeth of a bite, stays, and so does what is drawn thin, as a ring.
    const float round = std::min(HELD_WIDTH * biteWidth, POST);
    // With the picture parted, as into the pops of a bunch, each part is as wide as its own texels make it: a sliver of
    // one pop's coat is no wider for the coat of the pop beside it that it leans on.
    const bool isParted = partOf.size() == count;
    const auto isOfPart = [&](size_t index, size_t other) { return !isParted || partOf[index] == partOf[other]; };
    const std::vector<uint8_t> wide = FindWideOfEachPart(kept, round, partOf);
    std::vector<uint8_t> seen(count, 0), drops(count, 0), isMember(count, 0);
    std::vector<size_t> members;
    for (size_t start = 0; start < count; ++start) {
        if (!kept[start] || wide[start] || m_IsDrawnThin[start] || seen[start]) continue;
        seen[start] = 1;
        bool isBesideHole = false;
        const TexelBox box = GatherPart(
            start, width, height, members,
            [&](size_t index) {
                if (!kept[index] || wide[index] || m_IsDrawnThin[index] || seen[index] || !isOfPart(index, start))
                    return false;
                seen[index] = 1;
                return true;
            },
            [&](size_t index) { isBesideHole = isBesideHole || (m_Shape.Drawn[index] && !kept[index]); });
        // A point rises over what is wide beside it; a corner that the round cannot reach into, as the top corner of a
        // square beside a bite, does not.
        const int beside = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelWidth));
        int wideTop = -1;
        for (int y = 0; y < height; ++y)
            for (int x = std::max(box.MinX - beside, 0); x <= std::min(box.MaxX + beside, width - 1); ++x)
                if ((x < box.MinX || x > box.MaxX) && wide[static_cast<size_t>(y) * width + x] &&
                    isOfPart(static_cast<size_t>(y) * width + x, start))
                    wideTop = y;
        const bool rises = static_cast<float>(box.MaxY - wideTop) * m_Shape.TexelHeight > THIN / 4;
        // Of a part, the point is what rises over the wide body of its own beside it: an ear of a pop's coat beside a
        // bite into its top reaches on down the pop's round side as its rim, which is no higher for it.
        const int foot = isParted ? std::max(box.MinY, wideTop + 1) : box.MinY;
        const auto isOfPoint = [&](size_t index) { return static_cast<int>(index / width) >= foot; };
        // What is left over it, of the treat beside it or not, rests on it or holds it up: it is no point. Of a part,
        // only what is left of its own: the coat of the pop behind an ear of the pop in front holds up none of it.
        for (const size_t index : members)
            isMember[index] = 1;
        const bool hangs = std::ranges::any_of(members, [&](size_t index) {
            const size_t over = index + static_cast<size_t>(width);
            return isOfPoint(index) && static_cast<int>(index / width) + 1 < height && kept[over] && !isMember[over] &&
                   isOfPart(over, start);
        });
        for (const size_t index : members)
            isMember[index] = 0;
        const float tall = static_cast<float>(box.MaxY - foot + 1) * m_Shape.TexelHeight;
        if (isBesideHole && !hangs && rises && tall <= round)
            for (const size_t index : members)
                if (isOfPoint(index)) drops[index] = 1;
    }
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

}

namespace Kelto::Baking {

void BiteLeftovers::DropPeaks(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = goes.size();
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    std::vector<uint8_t> kept(count);
    for (size_t index = 0; index < count; ++index)
        kept[index] = left[index] && !goes[index];
    // The cream between two bites into a tart's top meets in a low peak on the piece they leave, too wide for a point
    // and too near the rest for a post: the rows of it narrower than a thin strip, from its tip down, go.
    // The first and last columns of what is kept along a row through a kept texel.
    const auto runAt = [&](int x, int y) {
        int first = x, last = x;
        while (first > 0 && kept[indexOf(first - 1, y)])
            --first;
        while (last + 1 < width && kept[indexOf(last + 1, y)])
            ++last;
        return std::pair{first, last};
    };
    std::vector<uint8_t> isNarrow(count, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!kept[indexOf(x, y)]) continue;
            const auto [first, last] = runAt(x, y);
            if (static_cast<float>(last - first + 1) * m_Shape.TexelWidth < THIN)
                for (int column = first; column <= last; ++column)
                    isNarrow[indexOf(column, y)] = 1;
            x = last;
        }
    const float round = std::min(HELD_WIDTH * biteWidth, POST);
    std::vector<uint8_t> drops(count, 0), isMember(count, 0);
    std::vector<size_t> members;
    bool isBesideHole = false;
    ForEachPart(
        count, width, height, members, [&](size_t index) { return isNarrow[index] != 0 && !m_IsDrawnThin[index]; },
        [&](size_t index) { isBesideHole = isBesideHole || (m_Shape.Drawn[index] && !kept[index]); },
        [&](const TexelBox& box) {
            if (!std::exchange(isBesideHole, false) || box.MinY == 0) return;
            for (const size_t index : members)
                isMember[index] = 1;
            // It stands on what is wider under it, with nothing of the treat over it that it would hold up or that
            // would rest on it.
            const auto isOnWider = [&](size_t index) {
                const size_t under = index - static_cast<size_t>(width);
                return kept[under] && !isNarrow[under];
            };
            const auto standsOn = std::ranges::find_if(members, isOnWider);
            const bool isOnTheRest = standsOn != members.end() && std::ranges::all_of(members, [&](size_t index) {
                                         const size_t under = index - static_cast<size_t>(width);
                                         return !kept[under] || isMember[under] || !isNarrow[under];
                                     });
            const bool isUnder = std::ranges::any_of(members, [&](size_t index) {
                const size_t over = index + static_cast<size_t>(width);
                return static_cast<int>(index / width) + 1 < height && kept[over] && !isMember[over];
            });
            for (const size_t index : members)
                isMember[index] = 0;
            const float rise = static_cast<float>(box.MaxY - box.MinY + 1) * m_Shape.TexelHeight;
            if (!isOnTheRest || isUnder || rise <= THIN / 4 || rise > round) return;
            const int foot = static_cast<int>(*standsOn / width) - 1;
            const auto [from, to] = runAt(static_cast<int>(*standsOn % width), foot);
            for (const size_t index : members)
                drops[index] = 1;
            // The end that it leaves rounds off at its corners, as a bite's edge, along a round half a thin strip
            // across: each row of the end, from both its ends in, down as far as the round reaches.
            const float radius = std::min(static_cast<float>(to - from + 1) * m_Shape.TexelWidth / 2, THIN / 4);
            const float top = static_cast<float>(foot + 1) * m_Shape.TexelHeight;
            const float low = static_cast<float>(from) * m_Shape.TexelWidth + radius;
            const float high = static_cast<float>(to + 1) * m_Shape.TexelWidth - radius;
            const auto isOutside = [&](int x, int y) {
                const float cx = (static_cast<float>(x) + 0.5f) * m_Shape.TexelWidth;
                const float cy = (static_cast<float>(y) + 0.5f) * m_Shape.TexelHeight;
                return std::hypot(cx - std::clamp(cx, low, high), cy - (top - radius)) > radius;
            };
            const int middle = (from + to) / 2;
            for (int y = foot; y >= 0 && (static_cast<float>(y) + 0.5f) * m_Shape.TexelHeight > top - radius; --y) {
                if (!kept[indexOf(middle, y)]) break;
                // A side of the end only: where what is left under it reaches out past the end, as the body of the
                // treat widening under a narrow end, there is no corner to round on that side.
                const auto [first, last] = runAt(middle, y);
                for (int x = first; first >= from && x <= middle && isOutside(x, y); ++x)
                    drops[indexOf(x, y)] = 1;
                for (int x = last; last <= to && x > middle && isOutside(x, y); --x)
                    drops[indexOf(x, y)] = 1;
            }
        });
    for (size_t index = 0; index < count; ++index)
        if (drops[index]) goes[index] = 1;
}

}

namespace Kelto::Baking {

bool BiteLeftovers::CutSlabsDown(std::vector<uint8_t>& goes, const std::vector<uint8_t>& left, float biteWidth) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const auto indexOf = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    const auto isKept = [&](int x, int y) { return left[indexOf(x, y)] && !goes[indexOf(x, y)]; };
    const Columns columns = MeasureColumns(m_Shape.Drawn, width, height, isKept);
    const std::vector<int>&drawnTop = columns.DrawnTop, &keptTop = columns.KeptTop, &foot = columns.Foot;
    const int widest = static_cast<int>(SLAB_WIDTH * biteWidth / m_Shape.TexelWidth);
    const int bitten = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelHeight));
    const int reach = std::max(1, static_cast<int>(biteWidth / 2 / m_Shape.TexelWidth));
    const int nearby = std::max(1, static_cast<int>(THIN / 2 / m_Shape.TexelWidth));
    // What lies beside a run at the treat's side, below any floor.
    const int atSide = -height - 2;
    // Level by level from the top, each run of columns that stands up to it: one no wider than a bite and a quarter,
    // of a piece as tall as a cake, that stands up to it over what the bites left on both sides of it, and higher
    // over the deeper of them than a quarter as high again as it is wide, is a slab that the bites left. It is bitten
    // down to no higher than that over that floor, and no lower than what is left on its other side, as a child bites
    // what stands up: a wall of a layer cake left from its plate to its top between two bites.
    std::vector<int> cutTo(width, height), measured(width, 0);
    for (int level = height - 1; level >= 0; --level)
        for (int from = 0; from < width;) {
            if (keptTop[from] < level) {
                ++from;
                continue;
            }
            int to = from, plate = foot[from], highest = from;
            while (to + 1 < width && keptTop[to + 1] >= level)
                ++to;
            for (int column = from; column <= to; ++column) {
                plate = std::min(plate, foot[column]);
                if (keptTop[column] > keptTop[highest]) highest = column;
            }
            const int wide = to - from + 1;
            // What is left beside it, as low as it goes within half a bite, where a bite lowered it there: the floor
            // of a round bite beside it, or the plate where all is eaten there. Beside the treat as drawn, or at its
            // side, it is no slab; and it stands up only where what is left on both sides of it falls, within a thin
            // strip, by half a thin strip, as a wall, not as the top of a slope. The steep round side of a bite beside
            // it falls so, though its rim just beside the wall stands nearly as high.
            bool isWall = true, isBittenBeside = false;
            int nearest = -1;
            const auto floorAt = [&](int beside, int way) {
                if (beside < 0 || beside >= width || drawnTop[beside] < 0) return atSide;
                int lowest = height, lowestNear = height;
                bool isBittenThere = false;
                for (int column = beside;
                     std::abs(column - beside) < reach && column >= 0 && column < width && drawnTop[column] >= 0;
                     column += way) {
                    isBittenThere = isBittenThere || drawnTop[column] - keptTop[column] >= bitten;
                    const int floor = keptTop[column] >= 0 ? keptTop[column] : std::min(foot[column], plate) - 1;
                    lowest = std::min(lowest, floor);
                    if (std::abs(column - beside) < nearby) lowestNear = std::min(lowestNear, floor);
                }
                isWall = isWall && isBittenThere;
                nearest = std::max(nearest, lowestNear);
                isBittenBeside = isBittenBeside || isBittenThere;
                return lowest;
            };
            const int leftFloor = floorAt(from - 1, -1), rightFloor = floorAt(to + 1, 1);
            const int deeper = std::min(leftFloor, rightFloor), higher = std::max(leftFloor, rightFloor);
            const int piece = m_PieceOf[indexOf(highest, keptTop[highest])];
            const float across = static_cast<float>(wide) * m_Shape.TexelWidth;
            // The treat is as tall as a cake without the sweets heaped on it: a small square under a heap of them is
            // no layer cake.
            float tall = piece >= 0 ? m_PieceHeights[piece] : 0;
            if (m_BarePieceOf.size() == m_PieceOf.size())
                for (int y = keptTop[highest]; y >= 0 && m_Shape.Drawn[indexOf(highest, y)]; --y)
                    if (const int bare = m_BarePieceOf[indexOf(highest, y)]; bare >= 0) {
                        tall = m_BarePieceHeights[bare];
                        break;
                    }
            // A slab is measured as wide as it stands up so: lower down, where the bites narrowed its foot, it is the
            // same slab.
            const bool isNarrower = std::any_of(measured.begin() + from, measured.begin() + to + 1,
                                                [wide](int other) { return other > wide; });
            // A heap in a glass is no cake of layers: what stands of it over the parts eaten beside it, as the scoop
            // on the brownie under it once those at its sides are eaten, stands as the lump it is, not as a slab.
            if (m_PartOf.empty() && !isNarrower && wide <= widest && isWall && deeper != atSide && piece >= 0 &&
                tall > ARCH && static_cast<float>(level - nearest) * m_Shape.TexelHeight >= THIN / 2 &&
                static_cast<float>(level - deeper) * m_Shape.TexelHeight > SLAB_RISE * across) {
                const int cut =
                    std::max(higher, deeper + static_cast<int>(std::lround(SLAB_RISE * across / m_Shape.TexelHeight)));
                for (int column = from; column <= to; ++column) {
                    cutTo[column] = cut;
                    measured[column] = wide;
                }
            }
            // In a glass heaped of parts, nothing leans on what a bite leaves standing beside it towards the treat's
            // side: a wall no wider than a bite, standing up over both its sides higher than it is wide, as the side
            // of the sauce on a scoop bitten beside it, is bitten down to where it is as wide as it stands high over
            // the higher of them: the rounded shoulder of a scoop beside a bite, narrow only at its very top, keeps
            // its round.
            const bool isHeapedWall = !m_PartOf.empty() && isBittenBeside && across <= biteWidth;
            if (!isNarrower && isHeapedWall && piece >= 0 && m_PieceHeights[piece] > ARCH &&
                static_cast<float>(level - nearest) * m_Shape.TexelHeight >= THIN / 2 &&
                static_cast<float>(level - higher) * m_Shape.TexelHeight > across) {
                int cut = level;
                for (; cut > higher; --cut) {
                    int low = from, high = to;
                    while (low > 0 && keptTop[low - 1] >= cut)
                        --low;
                    while (high + 1 < width && keptTop[high + 1] >= cut)
                        ++high;
                    if (static_cast<float>(high - low + 1) * m_Shape.TexelWidth >=
                        static_cast<float>(cut - higher) * m_Shape.TexelHeight)
                        break;
                }
                for (int column = from; column <= to; ++column) {
                    cutTo[column] = std::min(cutTo[column], cut);
                    measured[column] = wide;
                }
            }
            from = to + 1;
        }
    bool isCut = false;
    for (int x = 0; x < width; ++x)
        for (int y = cutTo[x] + 1; y <= keptTop[x]; ++y)
            if (isKept(x, y)) {
                goes[indexOf(x, y)] = 1;
                isCut = true;
            }
    return isCut;
}

}
