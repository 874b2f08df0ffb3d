#include "game/steps/finishing/DecorationLeftovers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelto::Baking {

DecorationLeftovers::DecorationLeftovers(Shape shape) : m_Shape(std::move(shape)) {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const size_t count = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0);
    m_DecorationOf.assign(count, -1);
    if (m_Shape.Drawn.size() != count || m_Shape.Decorations.size() != count) return;
    const auto isDecoration = [&](size_t index) { return m_Shape.Drawn[index] && m_Shape.Decorations[index]; };
    // The soft edge of a decoration, where no piece was seen, is of the piece of the decoration that it lies nearest;
    // so, where they are told apart, is the decoration that it is of.
    const auto spreadOverSoftEdges = [&](std::vector<uint8_t>& numbers) {
        if (numbers.size() != count) return;
        std::vector<size_t> spread;
        for (size_t index = 0; index < count; ++index)
            if (isDecoration(index) && numbers[index]) spread.push_back(index);
        for (size_t next = 0; next < spread.size(); ++next) {
            const int x = static_cast<int>(spread[next] % width), y = static_cast<int>(spread[next] / width);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t index = static_cast<size_t>(ny) * width + nx;
                if (!isDecoration(index) || numbers[index]) continue;
                numbers[index] = numbers[spread[next]];
                spread.push_back(index);
            }
        }
    };
    std::vector<uint8_t> pieceOf = m_Shape.PieceOf, which = m_Shape.Which;
    spreadOverSoftEdges(pieceOf);
    spreadOverSoftEdges(which);
    const auto isOnSamePiece = [&](size_t one, size_t other) {
        return (pieceOf.size() != count || pieceOf[one] == pieceOf[other]) &&
               (which.size() != count || which[one] == which[other]);
    };
    for (size_t start = 0; start < count; ++start) {
        if (!isDecoration(start) || m_DecorationOf[start] >= 0) continue;
        const int number = static_cast<int>(m_Decorations.size());
        Decoration& decoration = m_Decorations.emplace_back();
        m_DecorationOf[start] = number;
        decoration.Texels.assign(1, start);
        // One photographed alone is one decoration however little of it touches at this grid: a cherry's thin stems
        // drawn apart from its cherries go with them.
        if (which.size() == count && which[start])
            for (size_t index = start + 1; index < count; ++index)
                if (isDecoration(index) && m_DecorationOf[index] < 0 && isOnSamePiece(index, start)) {
                    m_DecorationOf[index] = number;
                    decoration.Texels.push_back(index);
                }
        for (size_t next = 0; next < decoration.Texels.size(); ++next) {
            const int x = static_cast<int>(decoration.Texels[next] % width);
            const int y = static_cast<int>(decoration.Texels[next] / width);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t index = static_cast<size_t>(ny) * width + nx;
                    if (isDecoration(index) && m_DecorationOf[index] < 0 &&
                        isOnSamePiece(index, decoration.Texels[next])) {
                        m_DecorationOf[index] = number;
                        decoration.Texels.push_back(index);
                    }
                }
        }
        std::vector<int> lowest(width, -1);
        for (const size_t index : decoration.Texels) {
            const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
            if (lowest[x] < 0 || y < lowest[x]) lowest[x] = y;
        }
        for (int x = 0; x < width; ++x)
            if (lowest[x] >= 0) decoration.Foot.emplace_back(x, lowest[x]);
    }
}

std::vector<uint8_t> DecorationLeftovers::FindWhatGoes(const std::vector<uint8_t>& gone, float biteHeight,
                                                       const std::vector<uint8_t>& bitten) const {
    const int width = m_Shape.Width;
    std::vector<uint8_t> goes(gone.size(), 0);
    if (gone.size() != m_DecorationOf.size() || m_Decorations.empty()) return goes;
    const int depth = std::max(1, static_cast<int>(std::lround(biteHeight / m_Shape.TexelHeight)));
    const auto isGone = [&](size_t index) { return gone[index] || goes[index]; };
    const bool hasFloor = m_Shape.Floor.size() == gone.size();
    const bool isToldApart = m_Shape.Which.size() == gone.size();
    std::vector<uint8_t> isTaken(m_Decorations.size(), 0);
    std::vector<uint8_t> isGoneNow(gone.size());
    std::vector<uint8_t> isBitten(m_Decorations.size(), 0);
    if (bitten.size() == gone.size())
        for (size_t index = 0; index < bitten.size(); ++index)
            if (bitten[index] && m_DecorationOf[index] >= 0) isBitten[m_DecorationOf[index]] = 1;
    // A decoration that goes may leave another that lay on it without a foot: looked at again until none goes.
    for (bool isChanged = true; isChanged;) {
        isChanged = false;
        for (size_t index = 0; index < isGoneNow.size(); ++index)
            isGoneNow[index] = isGone(index);
        for (size_t number = 0; number < m_Decorations.size(); ++number) {
            if (isTaken[number]) continue;
            const Decoration& decoration = m_Decorations[number];
            const auto left = static_cast<size_t>(
                std::ranges::count_if(decoration.Texels, [&](size_t index) { return !isGone(index); }));
            if (left == 0) continue;
            bool falls = isBitten[number] || 2 * left < decoration.Texels.size();
            // A fruit lying on a tart is held by the tart under it, which goes only with the fruit itself: a bite
            // beside it, into what the picture shows below it, leaves it lying there.
            if (!falls && !m_Shape.IsFlat) {
                // What was drawn under its foot, as high as a bite, and what of that is left.
                int under = 0, kept = 0;
                for (const auto& [x, bottom] : decoration.Foot)
                    for (int y = bottom - 1; y >= std::max(bottom - depth, 0); --y) {
                        const size_t index = static_cast<size_t>(y) * width + x;
                        if (hasFloor && m_Shape.Floor[index]) break;
                        if (!m_Shape.Drawn[index] || m_DecorationOf[index] == static_cast<int>(number)) continue;
                        // Where the decorations are told apart, one laid over another, as fruit heaped on a
                        // cupcake's frosting, lies on the treat under them both: it does not fall with the other.
                        if (isToldApart && m_DecorationOf[index] >= 0) continue;
                        ++under;
                        kept += !isGone(index);
                    }
                falls = under > 0 && 3 * kept < 2 * under;
            }
            // A decoration told apart from the others, as a sweet heaped on a crispy square, that a bite took from
            // under it, juts over the bite with nothing under it: it falls with the bite. In cups, a bite into the
            // frosting's face opens it from the top, and what lies on the frosting rests on what is left over the cup.
            if (!falls && isToldApart && !m_Shape.IsFlat && !hasFloor) falls = JutsOverABite(number, isGoneNow);
            // Pressed onto a pop's face, it rests on the face behind it: what a bite, or what went with it, cut into
            // it took the face behind it there, and what is left of it would stand out over the bite from its cut.
            if (!falls && m_Shape.IsOnFace) falls = IsCutInto(number, isGoneNow);
            // What shows of a decoration mostly hidden behind one that goes is too thin to stay alone, as the crescent
            // of a strawberry beside the blueberries laid over it, along whose edge it lies: it goes with them. A thin
            // decoration standing beside one that goes, as a candle touching a fruit, touches it along a little of
            // itself only.
            if (!falls && isToldApart && IsSliver(number, isGoneNow)) {
                size_t touching = 0;
                for (const size_t index : decoration.Texels) {
                    const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
                    bool isTouching = false;
                    for (int dy = -1; dy <= 1 && !isTouching; ++dy)
                        for (int dx = -1; dx <= 1 && !isTouching; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= width || ny >= m_Shape.Height) continue;
                            const int other = m_DecorationOf[static_cast<size_t>(ny) * width + nx];
                            isTouching = other >= 0 && other != static_cast<int>(number) && isTaken[other];
                        }
                    touching += isTouching;
                }
                falls = 3 * touching >= decoration.Texels.size();
            }
            if (!falls) continue;
            isTaken[number] = 1;
            isChanged = true;
            for (const size_t index : decoration.Texels)
                if (!gone[index]) goes[index] = 1;
        }
    }
    return goes;
}

std::vector<uint8_t> DecorationLeftovers::FindWholeOf(const std::vector<uint8_t>& texels) const {
    std::vector<uint8_t> whole(texels.size(), 0);
    if (texels.size() != m_DecorationOf.size()) return whole;
    std::vector<uint8_t> isMarked(m_Decorations.size(), 0);
    for (size_t index = 0; index < texels.size(); ++index)
        if (texels[index] && m_DecorationOf[index] >= 0) isMarked[m_DecorationOf[index]] = 1;
    for (size_t index = 0; index < texels.size(); ++index)
        whole[index] = texels[index] || (m_DecorationOf[index] >= 0 && isMarked[m_DecorationOf[index]]);
    return whole;
}

bool DecorationLeftovers::JutsOverABite(size_t number, const std::vector<uint8_t>& isGone) const {
    const int width = m_Shape.Width;
    const float texelWidth = m_Shape.TexelWidth > 0 ? m_Shape.TexelWidth : m_Shape.TexelHeight;
    const bool hasFloor = m_Shape.Floor.size() == isGone.size();
    // The lowest of what is left of it in each column, and how high what went right under that is there: of the treat
    // or of itself. One laid over another that went lies on the treat under them both, and rests on one that stays.
    std::vector<int> lowest(width, -1);
    for (const size_t index : m_Decorations[number].Texels) {
        if (isGone[index]) continue;
        const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
        if (lowest[x] < 0 || y < lowest[x]) lowest[x] = y;
    }
    const int gap = std::max(2, static_cast<int>(std::lround(JUT_GAP / m_Shape.TexelHeight)));
    int jutting = 0;
    for (int x = 0; x < width; ++x) {
        if (lowest[x] < 0) continue;
        int run = 0;
        for (int y = lowest[x] - 1; y >= 0 && run < gap; --y) {
            const size_t index = static_cast<size_t>(y) * width + x;
            if (!m_Shape.Drawn[index] || !isGone[index] || (hasFloor && m_Shape.Floor[index])) break;
            if (const int other = m_DecorationOf[index]; other >= 0 && other != static_cast<int>(number)) continue;
            ++run;
        }
        jutting += run >= gap;
    }
    return jutting >= 2 && static_cast<float>(jutting) * texelWidth >= JUT_WIDTH;
}

bool DecorationLeftovers::IsCutInto(size_t number, const std::vector<uint8_t>& isGone) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const float texelWidth = m_Shape.TexelWidth > 0 ? m_Shape.TexelWidth : m_Shape.TexelHeight;
    const int reachX = std::max(1, static_cast<int>(std::lround(JUT_WIDTH / texelWidth)));
    const int reachY = std::max(1, static_cast<int>(std::lround(JUT_WIDTH / m_Shape.TexelHeight)));
    const auto isOfIt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               m_DecorationOf[static_cast<size_t>(y) * width + x] == static_cast<int>(number);
    };
    // A texel of it gone that lies farther inside it than its soft edge, all of it round that texel as drawn.
    for (const size_t index : m_Decorations[number].Texels) {
        if (!isGone[index]) continue;
        const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
        bool isInside = true;
        for (int dy = -reachY; dy <= reachY && isInside; ++dy)
            for (int dx = -reachX; dx <= reachX && isInside; ++dx)
                isInside = isOfIt(x + dx, y + dy);
        if (isInside) return true;
    }
    return false;
}

bool DecorationLeftovers::IsSliver(size_t number, const std::vector<uint8_t>& isGone) const {
    const int width = m_Shape.Width, height = m_Shape.Height;
    const float texelWidth = m_Shape.TexelWidth > 0 ? m_Shape.TexelWidth : m_Shape.TexelHeight;
    const float radius = SLIVER / 2;
    const int reachX = static_cast<int>(radius / texelWidth), reachY = static_cast<int>(radius / m_Shape.TexelHeight);
    const auto isLeftOfIt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const size_t index = static_cast<size_t>(y) * width + x;
        return m_DecorationOf[index] == static_cast<int>(number) && !isGone[index];
    };
    for (const size_t index : m_Decorations[number].Texels) {
        const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
        bool isWide = isLeftOfIt(x, y);
        for (int dy = -reachY; dy <= reachY && isWide; ++dy)
            for (int dx = -reachX; dx <= reachX && isWide; ++dx) {
                const float across = static_cast<float>(dx) * texelWidth,
                            up = static_cast<float>(dy) * m_Shape.TexelHeight;
                if (across * across + up * up <= radius * radius) isWide = isLeftOfIt(x + dx, y + dy);
            }
        if (isWide) return false;
    }
    return true;
}

}
