#include "game/steps/finishing/EatingCanvas.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/moulds/Crumbs.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(EatingCanvas, TouchableCanvas);

using Gameplay::Drawing::CanvasEvaluation;

void EatingCanvas::Describe(Fields<EatingCanvas>& fields) {
    fields.Optional("eatingBrushes", &EatingCanvas::m_EatingBrushes);
    fields.Required("crumbs", &EatingCanvas::m_Crumbs);
    fields.Required("evaluation", &EatingCanvas::m_Evaluation);
    fields.Optional("eatingSFX", &EatingCanvas::m_EatingSFX);
    fields.Optional("eatenSpotSFX", &EatingCanvas::m_EatenSpotSFX);
}

std::shared_ptr<RenderTexture> EatingCanvas::CreateCustomCanvasTexture(int width, int height) {
    std::shared_ptr<RenderTexture> texture = CreateCanvasTexture(width, height, eRenderTextureFormat::ARGB32);
    texture->SetWrap(eTextureWrap::CLAMP);
    return texture;
}

void EatingCanvas::WhenCreated() {
    TouchableCanvas::WhenCreated();
    if (m_Evaluation) m_Evaluation->SetCanvas(this);
}

void EatingCanvas::WhenStarted() {
    TouchableCanvas::WhenStarted();
    if (m_Evaluation) m_Evaluation->RegisterObserver(this);
}

void EatingCanvas::WhenDestroyed() {
    if (m_Evaluation) m_Evaluation->UnregisterObserver(this);
    TouchableCanvas::WhenDestroyed();
    m_Eatable = nullptr;
}

void EatingCanvas::Enable(Ref<SceneObject> eatable) {
    m_Eatable = eatable;
    if (m_Evaluation) m_Evaluation->Reset();
    SetIsEnabled(true);
}

void EatingCanvas::Disable() { SetIsEnabled(false); }

void EatingCanvas::SetHolders(std::vector<Bounds> holders) { m_Holders = std::move(holders); }

void EatingCanvas::SetStandsOnPlate(bool standsOnPlate) {
    if (standsOnPlate != m_StandsOnPlate) ForgetStamps();
    m_StandsOnPlate = standsOnPlate;
}

void EatingCanvas::GenerateReadableTextureCheckpoints(Ref<Engine::Renderer> renderer, const std::string& textureName) {
    if (m_Evaluation) m_Evaluation->GenerateReadableTextureCheckpoints(renderer, textureName, false, true);
}

void EatingCanvas::GenerateDynamicCheckpoints() {
    if (m_Eatable && m_Evaluation) m_Evaluation->GenerateDynamicCheckpoints(*m_Eatable, Layers::Find("Eatable"));
}

bool EatingCanvas::OnTouchBegan(const TouchEvent& touch) {
    if (!IsEnabled() || !m_Evaluation) return false;
    if (!m_EatingBrushes.empty()) SetBrushTexture(m_EatingBrushes[Random::Index(m_EatingBrushes.size())]);
    FitBiteToPicture();
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    Vector3 point = camera ? camera->ScreenToWorldPoint(touch.Position) : Vector3(touch.Position, 0);
    point.z = m_Crumbs ? m_Crumbs->GetObject().GetPosition().z : 0;
    // An already eaten spot, or one beside the dessert, bites nothing and leaves the touch to others; the eaten spot
    // still answers softly, as the dessert was there.
    if (!m_Evaluation->TestHits(Vector2(point), Vector2(point), std::nullopt, true)) {
        if (IsOnPhoto(Vector2(point))) {
            if (m_EatenSpotSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_EatenSpotSFX);
            // A sliver too thin to hold a checkpoint may still show there: the bite takes it, and counts nothing.
            bool isInside = false;
            const Vector2 spot = WorldPositionToTexturePosition(point, camera, isInside);
            if (isInside) RenderLine(spot, spot);
        }
        return false;
    }
    // A sliver left beside the bitten spot goes with it, and what stands on it: a thin strip left over it, or, when the
    // bite goes right across the treat, all that it held up. The spot's own test may have finished the dessert, which
    // then takes no more.
    std::vector<std::pair<Vector2, Vector2>> strokes;
    for (const Vector2& reach : ReachSides(Vector2(point)))
        strokes.emplace_back(reach, Vector2(point));
    if (GoesAcross(Vector2(point))) {
        for (const auto& row : SweepAbove(Vector2(point)))
            strokes.push_back(row);
    } else if (const Vector2 top = ReachAbove(Vector2(point)); top.y > point.y) {
        strokes.emplace_back(top, Vector2(point));
    }
    if (const Vector2 bottom = ReachBelow(Vector2(point)); bottom.y < point.y)
        strokes.emplace_back(bottom, Vector2(point));
    m_BiteStrokes.clear();
    for (const auto& [from, to] : strokes) {
        if (!IsEnabled()) break;
        m_Evaluation->TestHits(from, to, std::nullopt, true);
        bool isInside = false;
        m_BiteStrokes.emplace_back(WorldPositionToTexturePosition(Vector3(from, point.z), camera, isInside),
                                   WorldPositionToTexturePosition(Vector3(to, point.z), camera, isInside));
    }
    if (m_Crumbs) {
        m_Crumbs->GetObject().SetPosition(point);
        if (m_Eatable) m_Crumbs->Explode();
    }
    if (!m_EatingSFX.empty()) PlayRandomSFX();
    return TouchableCanvas::OnTouchBegan(touch);
}

Vector2 EatingCanvas::ReachAbove(Vector2 point) const {
    // A strip left over the bite that is no taller than this goes with it, as the rim of a lobe of the apple or the
    // sauce over a bite near the top: the bite opens to the top as a notch. Anything taller stands on its own over a
    // bite-shaped hole, as the rest of a cake bitten in its middle or the square behind the one bitten.
    constexpr float LEFTOVER = 32;
    const Vector2 top = FindTopAbove(point);
    const float half = GetBrushWorldHeight() / 2;
    if (half <= 0) return point;
    if (top.y - (point.y + half) <= LEFTOVER) return top;
    // A band left between the bite and an earlier one that took all over it holds on to nothing above, as the coat of
    // the pop at the back once the ball under it is bitten: no taller than two bites, it goes with this one.
    if (const std::optional<Vector2> bitten = FindBittenAbove({point.x, point.y + half}, 4 * half)) return *bitten;
    return point;
}

Vector2 EatingCanvas::ReachBelow(Vector2 point) const {
    // The same at the bottom: a strip left under the bite no taller than this, as the foot of a tart's crust, goes
    // with it, and with it the soft shadow that the photo shows under it; the bite opens to the bottom. The shadow is
    // not counted in the strip's height.
    constexpr float LEFTOVER = 32;
    constexpr float SOLID = 0.5f;
    const float half = GetBrushWorldHeight() / 2;
    if (half > 0 && (point.y - half) - FindBottomBelow(point, SOLID).y <= LEFTOVER) return FindBottomBelow(point);
    return point;
}

std::optional<Vector2> EatingCanvas::FindBittenAbove(Vector2 from, float within) const {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (!photo || !Renderer) return std::nullopt;
    const float ceiling = Renderer->GetBounds().GetMax().y;
    // Only the column over the bite is read back from the canvas.
    const std::optional<BitesRead> eaten = ReadBites(from, {from.x, ceiling});
    if (!eaten) return std::nullopt;
    std::optional<Vector2> bitten;
    for (Vector2 at = from; at.y <= ceiling; at.y += STEP) {
        const bool isDrawn = IsOpaqueAt(*photo, at);
        const bool isEaten = isDrawn && IsBittenAt(*eaten, at);
        if (bitten) {
            // More of the dessert left over the earlier bite: the band holds on to it.
            if (isDrawn && !isEaten) return std::nullopt;
        } else if (isEaten) {
            if (at.y - from.y > within) return std::nullopt;
            bitten = at;
        } else if (!isDrawn) {
            return std::nullopt;
        }
    }
    return bitten;
}

std::optional<float> EatingCanvas::FindPictureEnd(Vector2 from, float direction, float within,
                                                  const BitesRead* bitten) const {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (!photo) return std::nullopt;
    for (float along = 0; along <= within; along += STEP) {
        const Vector2 at(from.x + direction * along, from.y);
        if (!IsOpaqueAt(*photo, at) || (bitten && IsBittenAt(*bitten, at))) return along;
    }
    return std::nullopt;
}

std::vector<Vector2> EatingCanvas::ReachSides(Vector2 point) const {
    const float half = GetBrushWorldWidth() / 2;
    std::vector<Vector2> reaches;
    if (half <= 0) return reaches;
    // Across the bite's height: at its middle, and a third of the way up and down. From the bite's edge outwards, a
    // picture that ends soon is a sliver; one that goes on is the rest. An earlier bite ends it too: the strip left
    // between two holes is a sliver as well.
    const float third = GetBrushWorldHeight() / 3;
    const std::optional<BitesRead> bitten =
        ReadBites({point.x - half - SLIVER, point.y - third}, {point.x + half + SLIVER, point.y + third});
    for (const float row : {point.y - third, point.y, point.y + third})
        for (const float side : {-1.0f, 1.0f})
            if (const std::optional<float> end =
                    FindPictureEnd({point.x + side * half, row}, side, SLIVER, bitten ? &*bitten : nullptr);
                end && *end > 0)
                reaches.emplace_back(point.x + side * (half + *end), row);
    return reaches;
}

std::optional<EatingCanvas::BitesRead> EatingCanvas::ReadBites(Vector2 low, Vector2 high) const {
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!canvas || canvas->GetWidth() <= 0 || canvas->GetHeight() <= 0) return std::nullopt;
    // The texels of the box's corners, and one more all round for points that round the other way.
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    const glm::ivec2 size(canvas->GetWidth(), canvas->GetHeight());
    const auto texelOf = [&](Vector2 point) {
        bool isInside = false;
        return glm::ivec2(
            WorldPositionToTexturePosition(Vector3(point, 0), camera, isInside, size.x, size.y, Vector2(1)));
    };
    const glm::ivec2 from = glm::clamp(glm::min(texelOf(low), texelOf(high)) - 1, glm::ivec2(0), size - 1);
    const glm::ivec2 to = glm::clamp(glm::max(texelOf(low), texelOf(high)) + 1, glm::ivec2(0), size - 1);
    const glm::ivec2 block = to - from + 1;
    return BitesRead{size, from, block, canvas->ReadPixels(from.x, from.y, block.x, block.y)};
}

bool EatingCanvas::IsBittenAt(const BitesRead& bites, Vector2 point) const {
    const std::optional<glm::ivec2> texel = FindTexel(point, bites.CanvasSize);
    if (!texel) return false;
    const glm::ivec2 at = *texel - bites.From;
    if (at.x < 0 || at.y < 0 || at.x >= bites.Size.x || at.y >= bites.Size.y) return false;
    return bites.Texels[static_cast<size_t>(at.y) * bites.Size.x + at.x].ToColor().a > EATEN;
}

bool EatingCanvas::GoesAcross(Vector2 point) const {
    const float half = GetBrushWorldWidth() / 2;
    if (half <= 0) return false;
    return FindPictureEnd({point.x - half, point.y}, -1, SLIVER) &&
           FindPictureEnd({point.x + half, point.y}, 1, SLIVER);
}

std::vector<std::pair<Vector2, Vector2>> EatingCanvas::SweepAbove(Vector2 point) const {
    // Row by row up from the bite, the picture around the bitten column, which may widen above it as a cupcake's
    // frosting over its paper does; a few units of blank within a row, as between two sprinkles, are part of it.
    constexpr float ROW_GAP = 8;
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    std::vector<std::pair<Vector2, Vector2>> rows;
    const float half = GetBrushWorldWidth() / 2;
    const float rowStep = GetBrushWorldHeight() / 3;
    if (!photo || half <= 0 || rowStep <= 0) return rows;
    const float widest = half * 5;
    const float ceiling = Renderer->GetBounds().GetMax().y;
    const auto edgeOf = [&](float y, float side) -> std::optional<float> {
        std::optional<float> last;
        float blank = 0;
        for (float along = 0; along <= widest; along += STEP) {
            if (IsOpaqueAt(*photo, {point.x + side * along, y})) {
                last = along;
                blank = 0;
            } else if ((blank += STEP) > ROW_GAP && (last || along > half)) {
                break;
            }
        }
        return last;
    };
    float gap = 0;
    for (float y = point.y + rowStep; y <= ceiling + rowStep && gap <= LARGEST_GAP; y += rowStep) {
        const std::optional<float> left = edgeOf(y, -1), right = edgeOf(y, 1);
        if (!left && !right) {
            gap += rowStep;
            continue;
        }
        gap = 0;
        rows.emplace_back(Vector2(point.x - left.value_or(0), y), Vector2(point.x + right.value_or(0), y));
    }
    return rows;
}

void EatingCanvas::FitBiteToPicture() {
    // A mouthful is at most half as tall as the dessert: a low, wide one such as a layer cake is eaten in bites
    // across and down, not gone from top to bottom at the first one.
    constexpr float BITES_DOWN = 2;
    if (!m_BrushScale) m_BrushScale = GetBrushScale();
    SetBrushScale(*m_BrushScale);
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (photo != m_MeasuredPhoto) {
        m_MeasuredPhoto = photo;
        m_PictureHeight = photo ? MeasurePictureHeight(*photo) : 0;
    }
    const float mouthful = m_PictureHeight / BITES_DOWN;
    const float width = GetBrushWorldWidth();
    if (mouthful > 0 && width > mouthful) SetBrushScale(*m_BrushScale * mouthful / width);
}

float EatingCanvas::MeasurePictureHeight(const Texture2D& photo) const {
    constexpr float ROW = 4, COLUMN = 8;
    const Bounds bounds = Renderer->GetBounds();
    std::optional<float> lowest, highest;
    for (float y = bounds.GetMin().y; y <= bounds.GetMax().y; y += ROW)
        for (float x = bounds.GetMin().x; x <= bounds.GetMax().x; x += COLUMN)
            if (IsOpaqueAt(photo, {x, y})) {
                if (!lowest) lowest = y;
                highest = y;
                break;
            }
    return lowest ? *highest - *lowest : 0;
}

void EatingCanvas::OnTouchBeganAt(Vector2 /*position*/) {
    for (const auto& [from, to] : m_BiteStrokes)
        RenderLine(from, to);
    m_BiteStrokes.clear();
    // Once the bite shows on the canvas, what it left hanging goes too.
    Tween::After(0, {this, &EatingCanvas::TakeHangingStrips});
}

void EatingCanvas::TakeHangingStrips() { TakeStrips(FindHangingStrips()); }

std::vector<std::pair<Vector2, Vector2>> EatingCanvas::FindHangingStrips() {
    // Column by column across the dessert, each part of the picture not yet eaten that is a thin strip with a bitten
    // hole right under it hangs in the air, and goes; a taller rest stands on its own, and a strip over blank photo
    // stands on what was drawn there. A piece of the picture that touches nothing left, no taller than a bite, and
    // whose every foot stands on a bitten hole goes too, as a fruit on a layer eaten away under it.
    constexpr float LEFTOVER = 32;
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer || !IsEnabled()) return {};
    PrepareStripWalk(photo, canvas);
    StripWalk& walk = m_StripWalk;
    const int columns = walk.Columns, rows = walk.Rows;
    if (columns <= 0 || rows <= 0) return {};
    // A piece left standing is measured against the bite: a bite of another size looks at every piece again.
    const float tallest = GetBrushWorldHeight(), widest = GetBrushWorldWidth();
    if (tallest != walk.Tallest || widest != walk.Widest) ForgetStamps();
    walk.Tallest = tallest;
    walk.Widest = widest;
    // Only the columns that stand for a texel stamped since the last look can have changed: they are read back at
    // once.
    std::vector<bool> isChanged(columns, false);
    int first = columns, last = -1, left = canvas->GetWidth(), right = -1;
    for (int column = 0; column < columns; ++column)
        if (const int texel = walk.CanvasColumns[column], end = walk.CanvasColumnEnds[column];
            texel >= 0 && end >= m_StampedFrom && texel <= m_StampedTo) {
            isChanged[column] = true;
            first = std::min(first, column);
            last = column;
            left = std::min(left, texel);
            right = std::max(right, end);
        }
    m_StampedFrom = 0;
    m_StampedTo = -1;
    if (last < 0) return {};
    const auto [low, high] = std::ranges::minmax(walk.CanvasRows);
    if (high < 0) return {};
    const int bottom = std::max(low, 0), top = std::ranges::max(walk.CanvasRowEnds), width = right - left + 1;
    const std::vector<Color32> eaten = canvas->ReadPixels(left, bottom, width, top - bottom + 1);
    const std::vector<Color32>& drawn = photo->GetPixels32();
    const int photoWidth = photo->GetWidth();
    if (drawn.size() < static_cast<size_t>(photoWidth) * photo->GetHeight()) return {};
    const auto at = [&](int column, int row) -> eCell& {
        return walk.Cells[static_cast<size_t>(row) * columns + column];
    };
    constexpr uint8_t EATEN_BYTE = static_cast<uint8_t>(EATEN * 255);
    constexpr uint8_t OPAQUE_BYTE = static_cast<uint8_t>(OPAQUE * 255);
    const auto isLeftAt = [&](int x, int y) {
        return eaten[static_cast<size_t>(y - bottom) * width + x - left].a <= EATEN_BYTE &&
               drawn[static_cast<size_t>(walk.PhotoRows[y]) * photoWidth + walk.PhotoColumns[x]].a > OPAQUE_BYTE;
    };
    for (int column = first; column <= last; ++column)
        if (isChanged[column])
            for (int row = 0; row < rows; ++row)
                if (eCell& cell = at(column, row); cell != eCell::BLANK) {
                    const Color32 texel = eaten[static_cast<size_t>(walk.CanvasRows[row] - bottom) * width +
                                                walk.CanvasColumns[column] - left];
                    cell = texel.a > EATEN_BYTE ? eCell::HOLE : eCell::LEFT;
                }
    const Vector2 origin(walk.Area.GetMin().x, walk.Area.GetMin().y);
    const auto pointOf = [&](int column, int row) { return origin + Vector2(column * STEP, row * STEP); };
    std::vector<std::pair<Vector2, Vector2>> strips;
    for (int column = first; column <= last; ++column) {
        if (!isChanged[column]) continue;
        for (int row = rows - 1; row >= 0; --row) {
            if (at(column, row) != eCell::LEFT) continue;
            const int stripTop = row;
            while (row >= 0 && at(column, row) == eCell::LEFT)
                --row;
            if ((stripTop - row) * STEP <= LEFTOVER && row >= 0 && at(column, row) == eCell::HOLE)
                strips.emplace_back(pointOf(column, row) - Vector2(0, 2 * STEP),
                                    pointOf(column, stripTop) + Vector2(0, 4 * STEP));
        }
    }
    // Row by row the same: a thin strip left beside a bitten hole, as the edge of a cake that bites went down beside,
    // holds on to nothing beside it; it goes, and what stood on the rest through it alone hangs, and goes with it. A
    // strip between two holes goes up to a sliver's width, as the neck of a pop's coat left between two bites under the
    // fruit on its top, which a bite beside it would have taken.
    const int sliverCells = static_cast<int>(SLIVER / STEP);
    for (int row = 0; row < rows; ++row)
        for (int column = std::max(first - sliverCells - 1, 0), end = 0;
             column <= std::min(last + sliverCells + 1, columns - 1); column = end + 1) {
            end = column;
            if (at(column, row) != eCell::LEFT) continue;
            while (end + 1 < columns && at(end + 1, row) == eCell::LEFT)
                ++end;
            const bool isHoleBefore = column > 0 && at(column - 1, row) == eCell::HOLE;
            const bool isHoleAfter = end + 1 < columns && at(end + 1, row) == eCell::HOLE;
            const bool isNew = (column > 0 && isChanged[column - 1]) || (end + 1 < columns && isChanged[end + 1]) ||
                               isChanged[column] || isChanged[end];
            const float widestStrip = isHoleBefore && isHoleAfter ? SLIVER : LEFTOVER;
            if ((end - column) * STEP > widestStrip || !(isHoleBefore || isHoleAfter) || !isNew) continue;
            strips.emplace_back(pointOf(column, row) - Vector2(STEP, 0), pointOf(end, row) + Vector2(STEP, 0));
            for (int cell = column; cell <= end; ++cell)
                at(cell, row) = eCell::HOLE;
        }
    // A speck of the picture between the cells' points, which no cell left shows beside it, is no piece of the
    // dessert: it goes, with a stroke no wider than its cell.
    for (int column = first; column <= last; ++column)
        if (isChanged[column])
            for (int row = 0; row < rows; ++row) {
                if (!walk.Drawn[static_cast<size_t>(row) * columns + column] || at(column, row) == eCell::LEFT)
                    continue;
                bool isBeside = false;
                for (int dx = -1; dx <= 1 && !isBeside; ++dx)
                    for (int dy = -1; dy <= 1 && !isBeside; ++dy) {
                        const int x = column + dx, y = row + dy;
                        isBeside = x >= 0 && y >= 0 && x < columns && y < rows && at(x, y) == eCell::LEFT;
                    }
                bool isSpeck = false;
                for (int y = walk.CanvasRows[row]; y <= walk.CanvasRowEnds[row] && !isBeside && !isSpeck; ++y)
                    for (int x = walk.CanvasColumns[column]; x <= walk.CanvasColumnEnds[column] && !isSpeck; ++x)
                        isSpeck = isLeftAt(x, y);
                if (isSpeck)
                    strips.emplace_back(pointOf(column, row) + Vector2(STEP / 2, 0),
                                        pointOf(column, row) + Vector2(STEP / 2, STEP));
            }
    if (tallest <= 0) return strips;
    if (m_StandsOnPlate && walk.Holders.empty()) TakeOverhangs(strips);
    // A piece that goes leaves what stood only on it hanging in its turn, as the coat of a pop that rested on the
    // coat of the one in front: each round looks again beside what the last one took.
    constexpr int ROUNDS = 4;
    std::optional<std::pair<int, int>> reached{{first, last}};
    for (int round = 0; round < ROUNDS && reached; ++round)
        reached = FindHangingPieces(reached->first, reached->second, strips);
    return strips;
}

void EatingCanvas::TakeOverhangs(std::vector<std::pair<Vector2, Vector2>>& strips) {
    // Row by row from the bottom, what is left stands on what is not bitten: the plate, air under the dessert's picture
    // or, across a seam no wider than a gap of the picture, what is left under it. Along a row it reaches out from
    // there by a bite at most, as the top of a cake over a bite taken from under its edge, and what stands on it no
    // farther: what reaches farther over a bitten hole, as the sprinkled top of a cake bitten away under it from one
    // side to its middle, holds on to nothing, and goes.
    StripWalk& walk = m_StripWalk;
    const int columns = walk.Columns, rows = walk.Rows;
    const int reach = static_cast<int>(walk.Widest / STEP);
    if (columns <= 0 || rows <= 0 || reach <= 0) return;
    constexpr int FAR = std::numeric_limits<int>::max() / 2;
    // How far along the rows each cell left reaches out from where it stands.
    std::vector<int> out(static_cast<size_t>(columns) * rows, FAR);
    const auto at = [&](int column, int row) { return walk.Cells[static_cast<size_t>(row) * columns + column]; };
    const int widestSeam = static_cast<int>(LARGEST_GAP / STEP);
    const auto outUnder = [&](int column, int row) {
        for (int below = row - 1, blank = 0;; --below) {
            if (below < walk.BottomRow) return 0;
            const eCell cell = at(column, below);
            if (cell == eCell::LEFT) return out[static_cast<size_t>(below) * columns + column];
            if (cell == eCell::HOLE) return FAR;
            if (++blank > widestSeam) return 0;
        }
    };
    std::vector<int> taken;
    for (int row = walk.BottomRow; row < rows; ++row) {
        int* const line = &out[static_cast<size_t>(row) * columns];
        for (int column = 0; column < columns; ++column)
            if (at(column, row) == eCell::LEFT) line[column] = outUnder(column, row);
        for (int column = 1; column < columns; ++column)
            if (at(column, row) == eCell::LEFT && at(column - 1, row) == eCell::LEFT)
                line[column] = std::min(line[column], line[column - 1] + 1);
        for (int column = columns - 2; column >= 0; --column)
            if (at(column, row) == eCell::LEFT && at(column + 1, row) == eCell::LEFT)
                line[column] = std::min(line[column], line[column + 1] + 1);
        for (int column = 0; column < columns; ++column)
            if (at(column, row) == eCell::LEFT && line[column] > reach) taken.push_back(row * columns + column);
    }
    if (taken.empty()) return;
    // Taken column by column, a stroke over each run of cells.
    std::ranges::sort(taken, {}, [&](int index) { return std::pair(index % columns, index / columns); });
    const Vector2 origin(walk.Area.GetMin().x, walk.Area.GetMin().y);
    const auto pointOf = [&](int index) { return origin + Vector2(index % columns * STEP, index / columns * STEP); };
    for (size_t first = 0, last = 0; first < taken.size(); first = ++last) {
        while (last + 1 < taken.size() && taken[last + 1] == taken[last] + columns)
            ++last;
        for (size_t index = first; index <= last; ++index)
            walk.Cells[taken[index]] = eCell::HOLE;
        strips.emplace_back(pointOf(taken[first]) - Vector2(0, STEP), pointOf(taken[last]) + Vector2(0, STEP));
    }
}

std::optional<std::pair<int, int>> EatingCanvas::FindHangingPieces(int first, int last,
                                                                   std::vector<std::pair<Vector2, Vector2>>& strips) {
    // The pieces left, each a run of touching cells; one that rests only on holes hangs in the air, unless it is more
    // than a mouthful, taller and wider than a bite, as the rest of a cake bitten in its middle: that stands on its
    // own. A strawberry taller than a bite still hangs. Where what holds the treat up is known, only what reaches it
    // stands, and only when it is more than a sliver over it: a strip of a pop narrower than half a bite, as the
    // part of the back pop that showed between the front two, is no pop on its stick any more. A speck, a few cells at
    // most, is no piece of the dessert and goes wherever it lies. A piece that has no cell in the columns looked at or
    // beside them is as it was at the last look, when it was taken if it hung. A piece found standing is left at once;
    // one that meets a piece found standing before is the same.
    constexpr size_t SPECK = 4;
    StripWalk& walk = m_StripWalk;
    const int columns = walk.Columns, rows = walk.Rows;
    const float tallest = walk.Tallest, widest = walk.Widest;
    const bool isHeldUp = !walk.Holders.empty() || m_StandsOnPlate;
    // On a plate, the feet that stand on it must be wider together than a sliver: a thin strip along the treat's edge
    // holds up nothing over a bitten hole.
    const int plateColumns = m_StandsOnPlate ? static_cast<int>(SLIVER / STEP) : 0;
    std::vector<uint32_t> plateFeet(m_StandsOnPlate ? columns : 0, 0);
    const auto at = [&](int column, int row) { return walk.Cells[static_cast<size_t>(row) * columns + column]; };
    // A foot stands on what is left under it, across a seam no wider than a gap of the picture, or on what is drawn
    // under the dessert's lowest point; a bitten hole under it, or air, holds nothing. What is left under it may be
    // the piece itself, as the points of a crown under the jewels on their tips: that holds nothing either, and is
    // known once the piece is walked. The row of what is left under it, if any.
    enum class eFoot : uint8_t { AIR, HOLE, LEFT, GROUND };
    const int widestSeam = static_cast<int>(LARGEST_GAP / STEP);
    const auto footOf = [&](int column, int row) -> std::pair<eFoot, int> {
        for (int below = row - 1, blank = 0;; --below) {
            if (below < walk.BottomRow) return {eFoot::GROUND, -1};
            const eCell cell = at(column, below);
            if (cell == eCell::LEFT) return {eFoot::LEFT, below};
            if (cell == eCell::HOLE) return {eFoot::HOLE, -1};
            if (++blank > widestSeam) return {eFoot::AIR, -1};
        }
    };
    std::vector<size_t> feetOnLeft;
    // A thin strip lying on what the dessert stands on, beside a bitten hole and no wider than two bites, is what
    // bites left of its foot, as the rim of a doughnut in its mould: it goes, as the strip under a bite does.
    constexpr float LEFTOVER = 32;
    const uint32_t firstPiece = walk.LastPiece + 1;
    std::vector<std::pair<size_t, std::vector<std::pair<int, int>>>> hanging;
    std::vector<std::pair<int, int>> piece;
    for (int row = 0; row < rows; ++row)
        for (int start = std::max(first - 1, 0); start <= std::min(last + 1, columns - 1); ++start) {
            const size_t startIndex = static_cast<size_t>(row) * columns + start;
            if (walk.Cells[startIndex] != eCell::LEFT || walk.Pieces[startIndex] >= firstPiece) continue;
            const uint32_t number = ++walk.LastPiece;
            piece.clear();
            piece.emplace_back(start, row);
            walk.Pieces[startIndex] = number;
            size_t lowestIndex = startIndex;
            int lowest = row, highest = row, leftmost = start, rightmost = start;
            bool stands = false, isOnSomething = false, isOnGroundOnly = true, isBesideHole = false, isHeld = false;
            int plateFootColumns = 0;
            bool isOverHole = false, isOnGround = false;
            feetOnLeft.clear();
            for (size_t next = 0; next < piece.size() && !stands; ++next) {
                const auto [column, cellRow] = piece[next];
                const size_t cellIndex = static_cast<size_t>(cellRow) * columns + column;
                lowest = std::min(lowest, cellRow);
                highest = std::max(highest, cellRow);
                leftmost = std::min(leftmost, column);
                rightmost = std::max(rightmost, column);
                lowestIndex = std::min(lowestIndex, cellIndex);
                isHeld = isHeld || walk.Held[cellIndex];
                stands = (isHeld && (rightmost - leftmost) * STEP >= HELD_WIDTH * widest) ||
                         (!isHeldUp && (highest - lowest) * STEP > tallest && (rightmost - leftmost) * STEP > widest);
                if (cellRow == 0 || at(column, cellRow - 1) != eCell::LEFT) {
                    if (const auto [foot, under] = footOf(column, cellRow); foot == eFoot::LEFT) {
                        // On another piece, found before: it stands on it.
                        const size_t underIndex = static_cast<size_t>(under) * columns + column;
                        if (walk.Pieces[underIndex] >= firstPiece && walk.Pieces[underIndex] != number) {
                            isOnSomething = true;
                            isOnGroundOnly = false;
                        } else {
                            feetOnLeft.push_back(underIndex);
                        }
                    } else if (foot == eFoot::HOLE) {
                        isOverHole = true;
                    } else if (foot == eFoot::GROUND) {
                        isOnGround = true;
                        if (m_StandsOnPlate && plateFeet[column] != number) {
                            plateFeet[column] = number;
                            ++plateFootColumns;
                        }
                        // What hangs on a stick stands on nothing under it: only on the stick.
                        isOnSomething = isOnSomething ||
                                        (walk.Holders.empty() && (!m_StandsOnPlate || plateFootColumns > plateColumns));
                    }
                }
                const bool isThin =
                    (highest - lowest) * STEP <= LEFTOVER && (rightmost - leftmost) * STEP <= 2 * widest;
                for (int dx = -1; dx <= 1 && !stands; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int x = column + dx, y = cellRow + dy;
                        if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
                        const size_t index = static_cast<size_t>(y) * columns + x;
                        isBesideHole = isBesideHole || walk.Cells[index] == eCell::HOLE;
                        if (walk.Cells[index] != eCell::LEFT || walk.Pieces[index] == number) continue;
                        if (walk.Pieces[index] >= firstPiece) {
                            stands = true;
                            break;
                        }
                        walk.Pieces[index] = number;
                        piece.emplace_back(x, y);
                    }
                // Whether a thin strip on the ground lies beside a hole is known once all of it is walked.
                stands = stands || (isOnSomething && piece.size() > SPECK && !(isOnGroundOnly && isThin));
            }
            // Walked whole, a piece that stands on nothing drawn and that no bite has opened a hole under stands
            // apart as it was drawn, on what holds it and is not drawn, as a cherry on its stick over the cake, unless
            // what holds the treat up is known; and a piece stands on what is left under a foot unless that is the
            // piece itself.
            if (!stands && !isHeldUp && !isOverHole && !isOnGround && piece.size() > SPECK) stands = true;
            if (!stands && piece.size() > SPECK &&
                std::ranges::any_of(feetOnLeft, [&](size_t index) { return walk.Pieces[index] != number; }))
                stands = true;
            if (!stands && isOnSomething && piece.size() > SPECK) stands = !isBesideHole;
            if (!stands) hanging.emplace_back(lowestIndex, piece);
        }
    if (hanging.empty()) return std::nullopt;
    // In the order of their lowest cells, as a walk of every piece from the bottom left meets them.
    std::ranges::sort(hanging, {}, &decltype(hanging)::value_type::first);
    const Vector2 origin(walk.Area.GetMin().x, walk.Area.GetMin().y);
    const auto pointOf = [&](int column, int row) { return origin + Vector2(column * STEP, row * STEP); };
    std::pair<int, int> reached{columns, -1};
    for (const auto& [lowestIndex, cells] : hanging) {
        std::vector<std::pair<int, int>> spans(columns, {rows, -1});
        for (const auto& [column, row] : cells) {
            spans[column].first = std::min(spans[column].first, row);
            spans[column].second = std::max(spans[column].second, row);
            walk.Cells[static_cast<size_t>(row) * columns + column] = eCell::HOLE;
            reached = {std::min(reached.first, column), std::max(reached.second, column)};
        }
        for (int column = 0; column < columns; ++column)
            if (spans[column].second >= 0)
                strips.emplace_back(pointOf(column, spans[column].first) - Vector2(0, 2 * STEP),
                                    pointOf(column, spans[column].second) + Vector2(0, 4 * STEP));
    }
    return reached;
}

void EatingCanvas::TakeStrips(const std::vector<std::pair<Vector2, Vector2>>& strips) {
    if (strips.empty()) return;
    // Taken with a narrow stroke, so that what stands beside keeps its edge.
    // Stamped at every texel, so that the narrow stamps leave no line between them.
    const float scale = GetBrushScale();
    const int pixelStep = BrushPixelStep;
    BrushPixelStep = 1;
    if (const float width = GetBrushWorldWidth(); width > 0) SetBrushScale(scale * 3 * STEP / width);
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    for (const auto& [from, to] : strips) {
        if (m_Evaluation && IsEnabled()) m_Evaluation->TestHits(from, to, std::nullopt, true);
        bool isInside = false;
        RenderLine(WorldPositionToTexturePosition(Vector3(from, 0), camera, isInside),
                   WorldPositionToTexturePosition(Vector3(to, 0), camera, isInside));
    }
    SetBrushScale(scale);
    BrushPixelStep = pixelStep;
}

void EatingCanvas::PrepareStripWalk(const std::shared_ptr<Texture2D>& photo,
                                    const std::shared_ptr<RenderTexture>& canvas) {
    StripWalk& walk = m_StripWalk;
    const Bounds area = Renderer->GetBounds();
    if (walk.Photo == photo && walk.Canvas == canvas && walk.Area == area && walk.Holders == m_Holders) return;
    ForgetStamps();
    walk = {photo, canvas, area};
    walk.Holders = m_Holders;
    walk.Columns = static_cast<int>(area.Size.x / STEP) + 1;
    walk.Rows = static_cast<int>(area.Size.y / STEP) + 1;
    if (walk.Columns <= 0 || walk.Rows <= 0) return;
    // Each cell's point reads the texel of its column and of its row; one off the canvas reads nothing.
    const Vector2 origin(area.GetMin().x, area.GetMin().y), middle(area.Center);
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    const auto texelOf = [&](Vector2 point, const Texture& texture) {
        bool isInside = false;
        const Vector2 texel = Gameplay::Drawing::DrawingHelper::WorldPositionToTexturePosition(
            Vector3(point, 0), camera, isInside, texture.GetWidth(), texture.GetHeight(), Vector2(1), Renderer);
        const glm::ivec2 last(texture.GetWidth() - 1, texture.GetHeight() - 1);
        return isInside ? glm::min(glm::ivec2(texel), last) : glm::ivec2(-1);
    };
    std::vector<int> photoColumns, photoRows;
    for (int column = 0; column < walk.Columns; ++column) {
        const Vector2 point(origin.x + column * STEP, middle.y);
        photoColumns.push_back(texelOf(point, *photo).x);
        walk.CanvasColumns.push_back(texelOf(point, *canvas).x);
    }
    for (int row = 0; row < walk.Rows; ++row) {
        const Vector2 point(middle.x, origin.y + row * STEP);
        photoRows.push_back(texelOf(point, *photo).y);
        walk.CanvasRows.push_back(texelOf(point, *canvas).y);
    }
    // A cell stands for the texels of the canvas up to the next cell's; the last one for its own.
    const auto endsOf = [](const std::vector<int>& texels) {
        std::vector<int> ends(texels.size());
        for (size_t index = 0; index < texels.size(); ++index)
            ends[index] = index + 1 < texels.size() && texels[index] >= 0 && texels[index + 1] > texels[index]
                              ? texels[index + 1] - 1
                              : texels[index];
        return ends;
    };
    walk.CanvasColumnEnds = endsOf(walk.CanvasColumns);
    walk.CanvasRowEnds = endsOf(walk.CanvasRows);
    // The photo is laid over the canvas from edge to edge.
    for (int x = 0; x < canvas->GetWidth(); ++x)
        walk.PhotoColumns.push_back(std::min(x * photo->GetWidth() / canvas->GetWidth(), photo->GetWidth() - 1));
    for (int y = 0; y < canvas->GetHeight(); ++y)
        walk.PhotoRows.push_back(std::min(y * photo->GetHeight() / canvas->GetHeight(), photo->GetHeight() - 1));
    // Where the photo shows the dessert at a cell's point, the canvas is read at the first look.
    walk.Cells.assign(static_cast<size_t>(walk.Columns) * walk.Rows, eCell::BLANK);
    walk.Pieces.assign(walk.Cells.size(), 0);
    walk.Drawn.assign(walk.Cells.size(), false);
    walk.Held.assign(walk.Cells.size(), false);
    walk.BottomRow = walk.Rows;
    const std::vector<Color32>& drawn = photo->GetPixels32();
    if (drawn.size() < static_cast<size_t>(photo->GetWidth()) * photo->GetHeight()) return;
    const auto isDrawnAround = [&](int column, int row) {
        for (int y = walk.CanvasRows[row]; y <= walk.CanvasRowEnds[row]; ++y)
            for (int x = walk.CanvasColumns[column]; x <= walk.CanvasColumnEnds[column]; ++x)
                if (drawn[static_cast<size_t>(walk.PhotoRows[y]) * photo->GetWidth() + walk.PhotoColumns[x]].a >
                    static_cast<uint8_t>(OPAQUE * 255))
                    return true;
        return false;
    };
    for (int row = 0; row < walk.Rows; ++row)
        for (int column = 0; column < walk.Columns; ++column) {
            if (walk.CanvasColumns[column] < 0 || walk.CanvasRows[row] < 0) continue;
            const size_t index = static_cast<size_t>(row) * walk.Columns + column;
            walk.Drawn[index] = isDrawnAround(column, row);
            if (photoColumns[column] < 0 || photoRows[row] < 0 ||
                photo->GetPixel(photoColumns[column], photoRows[row]).a <= OPAQUE)
                continue;
            walk.Cells[index] = eCell::LEFT;
            walk.BottomRow = std::min(walk.BottomRow, row);
            const Vector3 point(origin + Vector2(column * STEP, row * STEP), 0);
            // A stick holds what it reaches into, not what only touches its end.
            walk.Held[index] = std::ranges::any_of(walk.Holders, [&](const Bounds& holder) {
                return point.x >= holder.GetMin().x && point.x <= holder.GetMax().x && point.y >= holder.GetMin().y &&
                       point.y <= holder.GetMax().y - HOLDING_DEPTH;
            });
        }
}

void EatingCanvas::ForgetStamps() {
    m_StampedFrom = -std::numeric_limits<float>::infinity();
    m_StampedTo = std::numeric_limits<float>::infinity();
}

void EatingCanvas::Clear() {
    TouchableCanvas::Clear();
    ForgetStamps();
}

void EatingCanvas::Clear(Color color) {
    TouchableCanvas::Clear(color);
    ForgetStamps();
}

void EatingCanvas::RenderLine(Vector2 start, Vector2 end) {
    TouchableCanvas::RenderLine(start, end);
    // A stamp reaches as far as its corners from its centre, turned any way, and a texel more.
    const Vector2 size =
        CanvasCamera && GetBrushTexture() ? CanvasCamera->GetSize() : Vector2(std::numeric_limits<float>::infinity());
    const float reach = glm::length(size) / 2 + 1;
    const float from = std::min(start.x, end.x) - reach, to = std::max(start.x, end.x) + reach;
    const bool isNone = m_StampedFrom > m_StampedTo;
    m_StampedFrom = isNone ? from : std::min(m_StampedFrom, from);
    m_StampedTo = isNone ? to : std::max(m_StampedTo, to);
}

std::shared_ptr<Texture2D> EatingCanvas::GetPhoto() const {
    const auto material = Renderer ? Renderer->GetSharedMaterial() : nullptr;
    const std::shared_ptr<Texture2D> photo =
        material ? Gameplay::Drawing::DrawingHelper::TextureToTexture2D(material->GetTexture("_SrcTex")) : nullptr;
    return photo && photo->GetWidth() > 0 && photo->GetHeight() > 0 ? photo : nullptr;
}

std::optional<glm::ivec2> EatingCanvas::FindTexel(Vector2 point, glm::ivec2 size) const {
    bool isInside = false;
    const Vector2 texel = Gameplay::Drawing::DrawingHelper::WorldPositionToTexturePosition(
        Vector3(point, 0), CameraManager::FindMainCamera(), isInside, size.x, size.y, Vector2(1), Renderer);
    if (!isInside) return std::nullopt;
    return glm::min(glm::ivec2(static_cast<int>(texel.x), static_cast<int>(texel.y)), size - 1);
}

bool EatingCanvas::IsOpaqueAt(const Texture2D& photo, Vector2 point, float opaque) const {
    const std::optional<glm::ivec2> texel = FindTexel(point, {photo.GetWidth(), photo.GetHeight()});
    return texel && photo.GetPixel(texel->x, texel->y).a > opaque;
}

bool EatingCanvas::IsOnPhoto(Vector2 point) const {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    return photo && IsOpaqueAt(*photo, point);
}

Vector2 EatingCanvas::FindTopAbove(Vector2 point) const {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (!photo) return point;
    const float ceiling = Renderer->GetBounds().GetMax().y;
    Vector2 top = point;
    for (Vector2 at = point; at.y <= ceiling && at.y - top.y <= LARGEST_GAP; at.y += STEP)
        if (IsOpaqueAt(*photo, at)) top = at;
    return top;
}

Vector2 EatingCanvas::FindBottomBelow(Vector2 point, float opaque) const {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (!photo) return point;
    const float floor = Renderer->GetBounds().GetMin().y;
    Vector2 bottom = point;
    for (Vector2 at = point; at.y >= floor && bottom.y - at.y <= LARGEST_GAP; at.y -= STEP)
        if (IsOpaqueAt(*photo, at, opaque)) bottom = at;
    return bottom;
}

void EatingCanvas::PlayRandomSFX() {
    if (m_EatingSFX.empty() || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlaySFX(m_EatingSFX[Random::Index(m_EatingSFX.size())]);
}

void EatingCanvas::OnNotify(Ref<ISubject> subject, const std::any& args) {
    TouchableCanvas::OnNotify(subject, args);
    if (!m_Evaluation || subject != Ref<ISubject>(m_Evaluation.Get()) || m_Evaluation->GetPercentage() < 1) return;
    Clear(Color(1, 1, 1, 1));
    NotifyObservers(m_Evaluation);
}

}
