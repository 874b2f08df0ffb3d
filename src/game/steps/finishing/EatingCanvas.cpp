#include "game/steps/finishing/EatingCanvas.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/moulds/Crumbs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

namespace Kelto::Baking {

REGISTER_TYPE(EatingCanvas, TouchableCanvas);

using Gameplay::Drawing::CanvasEvaluation;

namespace {

/// What a look found of a texel: nothing, that it goes, that a decoration over it went and shows the treat behind, or
/// that a decoration went from it with nothing behind, so that the picture is blank there from now on, not bitten.
constexpr uint8_t GOES = 1, SHOWS_BEHIND = 2, CLEARED = 3;
/// What the canvas holds of a texel read back: not eaten, eaten through, or eaten under the soft rim of a bite, where
/// the picture still shows faintly.
constexpr uint8_t EATEN_THROUGH = 1, EATEN_FAINTLY = 2;

/// How far, in texels, the faint rim of a ring's photo reaches beyond what the picture is drawn as.
constexpr int RING_RIM = 3;

/// Whether a look found that a texel goes from the canvas, as bitten.
bool IsTaken(uint8_t texel) { return texel == GOES || texel == CLEARED; }

/// The stamp that takes what goes of the box looked at, given what is eaten of it and where a finger bit into a
/// decoration, and marks where a decoration went; empty when nothing changes. It reads only what it is given, so that
/// it can be made beside the frames.
std::vector<uint8_t> FindStampOfWhatGoes(const BiteLeftovers& leftovers, const DecorationLeftovers* decorations,
                                         const std::vector<uint8_t>& eaten, const std::vector<uint8_t>& bitten,
                                         const std::vector<int>& bittenCups, float biteWidth, float biteHeight) {
    std::vector<uint8_t> goes = leftovers.FindWhatGoes(eaten, biteWidth, biteHeight);
    // What goes of the treat may take what held a decoration up, and a decoration that goes what it held up.
    if (decorations && goes.size() == eaten.size()) {
        std::vector<uint8_t> gone(eaten.size());
        for (size_t index = 0; index < gone.size(); ++index)
            gone[index] = eaten[index] || goes[index];
        std::vector<uint8_t> fallen = decorations->FindWhatGoes(gone, biteHeight, bitten);
        const DecorationLeftovers::Shape& drawnOver = decorations->GetShape();
        const std::vector<uint8_t>& behind = drawnOver.Behind;
        if (fallen.size() == gone.size() && behind.size() == gone.size() &&
            drawnOver.Decorations.size() == gone.size() &&
            std::ranges::any_of(fallen, [](uint8_t texel) { return texel != 0; })) {
            // All of a decoration that goes, its bitten texels too, and its soft edge, which neither its picture nor
            // the treat's shows: left over the plate, as a wisp of a cherry's stem under the square behind, it would
            // stand as a piece, and the bite into it would stand as a hole beside the square.
            std::vector<uint8_t> whole = decorations->FindWholeOf(fallen);
            const int width = drawnOver.Width, height = drawnOver.Height;
            std::vector<size_t> edge;
            for (size_t index = 0; index < whole.size(); ++index)
                if (whole[index] && !behind[index]) edge.push_back(index);
            for (size_t next = 0; next < edge.size(); ++next) {
                const int x = static_cast<int>(edge[next] % width), y = static_cast<int>(edge[next] / width);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t other = static_cast<size_t>(ny) * width + nx;
                        if (whole[other] || !drawnOver.Drawn[other] || behind[other] || drawnOver.Decorations[other])
                            continue;
                        whole[other] = 1;
                        edge.push_back(other);
                    }
            }
            // Over the treat, its soft edge, which its own picture leaves out, shows the treat behind too: tinted by
            // the decoration, it would stay as specks round where the decoration lay, along the bite that took it.
            std::vector<uint8_t> rim(whole.size(), 0);
            for (size_t index = 0; index < whole.size(); ++index) {
                if (!whole[index]) continue;
                const int x = static_cast<int>(index % width), y = static_cast<int>(index / width);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t other = static_cast<size_t>(ny) * width + nx;
                        rim[other] = rim[other] || (!whole[other] && drawnOver.Drawn[other] && behind[other] &&
                                                    !drawnOver.Decorations[other]);
                    }
            }
            // Where the treat lay behind it, the treat shows; elsewhere the picture is blank now, not bitten, and what
            // it held up may go: a cherry's stem reaching from a square over to the one behind opens no bite under
            // that one, nor joins the two.
            // On a plate, where it lay over the treat, the treat shows bare now, as any of it, and what of it juts
            // over a bite goes with it: the side of a square that a marshmallow hid, over the bite that took the
            // marshmallow's foot. In cups, what shows behind stays the frosting over the cup that it was.
            BiteLeftovers::Shape cleared = leftovers.GetShape();
            const bool isOnPlate = cleared.Support == BiteLeftovers::eSupport::PLATE;
            for (size_t index = 0; index < gone.size(); ++index)
                if (whole[index] && !behind[index]) {
                    gone[index] = 1;
                    cleared.Drawn[index] = 0;
                    if (cleared.OnTop.size() == gone.size()) cleared.OnTop[index] = 0;
                } else if (isOnPlate && whole[index] && cleared.OnTop.size() == gone.size()) {
                    cleared.OnTop[index] = 0;
                }
            const std::vector<uint8_t> after =
                BiteLeftovers(std::move(cleared)).FindWhatGoes(gone, biteWidth, biteHeight);
            for (size_t index = 0; index < goes.size(); ++index) {
                const bool isGone = goes[index] || (index < after.size() && after[index]);
                // Over the treat, what goes of it shows the treat behind too, and so does the bite into it: the
                // canvas is drawn smoothed, and the decoration would show along the edge of the cut and the bite.
                const bool isOfIt = whole[index] || rim[index];
                goes[index] = isOfIt && (!behind[index] || isGone) ? CLEARED
                              : isGone                             ? GOES
                              : isOfIt                             ? SHOWS_BEHIND
                                                                   : 0;
            }
        }
    }
    const int width = leftovers.GetShape().Width, height = leftovers.GetShape().Height;
    // Cupcakes stand apart in their tin: what goes with the bites is of the cupcakes that they bit, and what lies on
    // those, never of a cupcake beside them.
    if (!bittenCups.empty() && goes.size() == static_cast<size_t>(width) * height)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const int cup = leftovers.FindCupOf(x, y);
                    cup && std::ranges::find(bittenCups, cup) == bittenCups.end())
                    goes[static_cast<size_t>(y) * width + x] = 0;
    const std::vector<uint8_t>& drawn = leftovers.GetShape().Drawn;
    // Where bites or what goes with them took the picture and nothing stays beside it, the blank beside the outline and
    // what a bite's soft rim left showing faintly: the canvas is drawn smoothed, and the picture would show through
    // there as a speck.
    std::vector<uint8_t> outline(goes.size(), 0);
    if (goes.size() == eaten.size() && drawn.size() == eaten.size())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t index = static_cast<size_t>(y) * width + x;
                if (drawn[index] ? eaten[index] != EATEN_FAINTLY : eaten[index] != 0) continue;
                bool isBesideGone = false, isBesideKept = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t other = static_cast<size_t>(ny) * width + nx;
                        if (!drawn[other]) continue;
                        const bool isGone = eaten[other] || goes[other];
                        isBesideGone = isBesideGone || isGone;
                        isBesideKept = isBesideKept || !isGone;
                    }
                outline[index] = isBesideGone && !isBesideKept;
            }
    const bool isOutlineLeft = std::ranges::any_of(outline, [](uint8_t texel) { return texel != 0; });
    if (!isOutlineLeft && std::ranges::none_of(goes, [](uint8_t texel) { return texel != 0; })) return {};
    // The stamp reaches a texel beyond what goes, but not into what stays: the canvas is drawn smoothed, and the
    // picture's soft edge round a piece would show as its outline.
    std::vector<uint8_t> stamp = goes;
    for (size_t index = 0; index < outline.size(); ++index)
        if (outline[index]) stamp[index] = GOES;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            if (goes[index] != GOES && goes[index] != CLEARED) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t other = static_cast<size_t>(ny) * width + nx;
                    if (!drawn[other] || eaten[other]) stamp[other] = GOES;
                }
        }
    return stamp;
}

}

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
    // A look under way reads only what it holds; its end is waited for, and what it found is not taken.
    if (m_LookStep) FrameLoop::Remove(*std::exchange(m_LookStep, std::nullopt));
    if (m_PrepareStep) FrameLoop::Remove(*std::exchange(m_PrepareStep, std::nullopt));
    m_Look.reset();
    m_BittenFrame.reset();
    m_Wobble.Stop();
    // What stays of the treat goes on to the next screens: it is left where it rests.
    StandStill();
    if (m_Evaluation) m_Evaluation->UnregisterObserver(this);
    TouchableCanvas::WhenDestroyed();
    m_Eatable = nullptr;
    m_Remains = nullptr;
}

void EatingCanvas::Enable(Ref<SceneObject> eatable) {
    StandStill();
    m_Eatable = eatable;
    m_IsBehindShown = false;
    m_FirstShape = nullptr;
    m_BittenDecorations.clear();
    m_BitesSinceLook.clear();
    if (m_Evaluation) m_Evaluation->Reset();
    SetIsEnabled(true);
    if (!m_PrepareStep)
        m_PrepareStep =
            FrameLoop::Append(ePhase::LATE_UPDATE, typeid(EatingCanvas), {this, &EatingCanvas::PrepareForBites});
}

void EatingCanvas::PrepareForBites() {
    // The photo is measured and parted into its pieces once it is given, at the end of that frame, so that the first
    // bite's frame does not bear it.
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer) return;
    if (photo != m_MeasuredPhoto) {
        m_MeasuredPhoto = photo;
        m_PictureSize = MeasurePictureSize(*photo);
    }
    PrepareLeftovers(photo, canvas);
    FrameLoop::Remove(*std::exchange(m_PrepareStep, std::nullopt));
}

void EatingCanvas::Disable() {
    StandStill();
    SetIsEnabled(false);
}

void EatingCanvas::SetHolders(std::vector<Bounds> holders, std::shared_ptr<const HeldPartsMap> held,
                              std::vector<std::shared_ptr<const HolderShape>> shapes) {
    m_Holders = std::move(holders);
    m_HeldParts = std::move(held);
    m_HolderShapes = std::move(shapes);
}

void EatingCanvas::SetHolderPicture(std::shared_ptr<Texture2D> picture, std::shared_ptr<Texture2D> bare) {
    m_HolderPicture = std::move(picture);
    m_BareHolderPicture = std::move(bare);
}

void EatingCanvas::SetDecorationPictures(std::shared_ptr<Texture2D> decorations, std::shared_ptr<Texture2D> behind,
                                         std::shared_ptr<const HeldPartsMap> each) {
    m_DecorationPicture = std::move(decorations);
    m_BehindDecorations = std::move(behind);
    m_DecorationParts = std::move(each);
}

void EatingCanvas::SetStandsOnPlate(bool standsOnPlate) { m_StandsOnPlate = standsOnPlate; }

void EatingCanvas::SetIsFlat(bool isFlat) { m_IsFlat = isFlat; }

void EatingCanvas::GenerateReadableTextureCheckpoints(Ref<Engine::Renderer> renderer, const std::string& textureName) {
    if (m_Evaluation) m_Evaluation->GenerateReadableTextureCheckpoints(renderer, textureName, false, true);
}

void EatingCanvas::GenerateDynamicCheckpoints() {
    if (m_Eatable && m_Evaluation) m_Evaluation->GenerateDynamicCheckpoints(*m_Eatable, Layers::Find("Eatable"));
}

bool EatingCanvas::OnTouchBegan(const TouchEvent& touch) {
    if (!m_Evaluation) return false;
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    Vector3 point = camera ? camera->ScreenToWorldPoint(touch.Position) : Vector3(touch.Position, 0);
    if (!IsEnabled()) {
        // The canvas takes no more bites once all is eaten, but what stays still answers the finger.
        if (m_Evaluation->GetPercentage() >= 1) AnswerOverRemains(Vector2(point));
        return false;
    }
    StandStill();
    if (!m_EatingBrushes.empty()) SetBrushTexture(m_EatingBrushes[Random::Index(m_EatingBrushes.size())]);
    point.z = m_Crumbs ? m_Crumbs->GetObject().GetPosition().z : 0;
    FitBiteToPicture(Vector2(point));
    FitBiteToRing();
    // A finger in the hole that the dessert is drawn round, as a doughnut's middle, covers the ring round it too: the
    // bite goes to the nearest of it that the bite reaches, whose test has already taken the hit.
    TouchEvent bite = touch;
    bool isRingBitten = false;
    if (camera && !IsOnPhoto(Vector2(point)))
        if (const std::optional<Vector2> ring = FindBiteRoundHole(Vector2(point))) {
            point = Vector3(*ring, point.z);
            bite.Position = Vector2(camera->WorldToScreenPoint(point));
            isRingBitten = true;
        }
    // A finger on the floor of the opening that the bites made from the top of a small square bites the side that
    // stands up beside it, while a bite at the finger would part the square down to the plate between two uprights;
    // one on a cupcake's frosting near its top bites nudged toward the top; one near a tart's edge bites out over its
    // crust.
    const Vector2 finger(point);
    if (camera && !isRingBitten)
        if (const std::optional<Vector2> side = FindSideToBite(Vector2(point))) {
            point = Vector3(*side, point.z);
            bite.Position = Vector2(camera->WorldToScreenPoint(point));
        }
    // A finger on a ring's band bites out over the edge of the band beside it, where a bite at the finger would leave
    // a sliver of the band there, and not the sliver with the band round it.
    if (camera)
        if (const std::optional<Vector2> mouthful = FindMouthfulOfRing(Vector2(point))) {
            point = Vector3(*mouthful, point.z);
            bite.Position = Vector2(camera->WorldToScreenPoint(point));
        }
    // An already eaten spot, or one beside the dessert, bites nothing and leaves the touch to others; the eaten spot
    // still answers, as the dessert was there, and so does a hole too wide for a bite to reach across.
    if (!isRingBitten && !m_Evaluation->TestHits(Vector2(point), Vector2(point), std::nullopt, true)) {
        if (IsOnPhoto(Vector2(point))) {
            AnswerWithoutBite();
            // A sliver too thin to hold a checkpoint may still show there: the bite takes it, and counts nothing.
            bool isInside = false;
            const Vector2 spot = WorldPositionToTexturePosition(point, camera, isInside);
            if (isInside) {
                if (const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture())
                    if (const std::optional<glm::ivec2> texel =
                            FindTexel(Vector2(point), {canvas->GetWidth(), canvas->GetHeight()}))
                        m_BitesSinceLook.push_back(*texel);
                RenderLine(spot, spot);
                TakeWhatHangsOnceShown();
            }
        } else if (IsInHoleOfPicture(Vector2(point))) {
            AnswerWithoutBite();
        }
        return false;
    }
    if (const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture())
        if (const std::optional<glm::ivec2> texel =
                FindTexel(Vector2(point), {canvas->GetWidth(), canvas->GetHeight()}))
            m_BitesSinceLook.push_back(*texel);
    // A bite into a decoration eats it, as the cherry on a square, however little of it the mouthful covers; and so
    // does a finger on one where the bite goes elsewhere, as a fruit on a cupcake's frosting under its top.
    for (const Vector2& at : {Vector2(point), finger})
        if (m_DecorationPicture && IsOpaqueAt(*m_DecorationPicture, at))
            if (const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture())
                if (const std::optional<glm::ivec2> texel = FindTexel(at, {canvas->GetWidth(), canvas->GetHeight()}))
                    m_BittenDecorations.push_back(*texel);
    if (m_Crumbs) {
        m_Crumbs->GetObject().SetPosition(point);
        if (m_Eatable) m_Crumbs->Explode();
    }
    if (!m_EatingSFX.empty()) PlayRandomSFX();
    const std::shared_ptr<Texture2D> ofPart = FindBiteOfPartAt(Vector2(point));
    if (!ofPart) return TouchableCanvas::OnTouchBegan(bite);
    // The bite of that part alone, texel for texel; the brush is the bite again for what it leaves hanging.
    const std::shared_ptr<Texture2D> brush = GetBrushTexture();
    const float scale = GetBrushScale();
    const bool keepsRound = std::exchange(KeepsStampsRound, false);
    SetBrushTexture(ofPart);
    SetBrushScale(1);
    const bool isTaken = TouchableCanvas::OnTouchBegan(bite);
    SetBrushTexture(brush);
    SetBrushScale(scale);
    KeepsStampsRound = keepsRound;
    return isTaken;
}

std::shared_ptr<Texture2D> EatingCanvas::FindBiteOfPartAt(Vector2 point) const {
    const Leftovers& leftovers = m_Leftovers;
    const std::shared_ptr<Texture2D> brush = GetBrushTexture();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!leftovers.Shape || !brush || !canvas || leftovers.Canvas != canvas) return nullptr;
    const std::vector<uint8_t> parts = leftovers.Shape->FindPartsOfTexels();
    const glm::ivec2 from = leftovers.From, size = leftovers.Size;
    if (parts.size() != static_cast<size_t>(size.x) * size.y) return nullptr;
    bool isInside = false;
    const Vector2 middle = WorldPositionToTexturePosition(Vector3(point, 0), CameraManager::FindMainCamera(), isInside);
    const glm::ivec2 tapped = glm::ivec2(glm::floor(middle)) - from;
    if (!isInside || tapped.x < 0 || tapped.y < 0 || tapped.x >= size.x || tapped.y >= size.y) return nullptr;
    const uint8_t part = parts[static_cast<size_t>(tapped.y) * size.x + tapped.x];
    if (!part) return nullptr;
    // Which parts the bite leaves: those drawn as near as the tapped one, or nearer.
    const std::vector<float>& depths = leftovers.HeldParts ? leftovers.HeldParts->Depths : std::vector<float>{};
    const auto isSpared = [&](uint8_t other) {
        if (!other || other == part) return false;
        if (other > depths.size() || part > depths.size()) return true;
        return depths[other - 1] <= depths[part - 1];
    };
    // The brush as the canvas would stamp it there, over as many texels as it covers.
    const Vector2 stretch = GetStampStretch();
    const int brushWidth = brush->GetWidth(), brushHeight = brush->GetHeight();
    const int width = std::max(1, static_cast<int>(std::lround(GetBrushScale() * stretch.x * brushWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(GetBrushScale() * stretch.y * brushHeight)));
    const glm::ivec2 low(static_cast<int>(std::lround(middle.x - static_cast<float>(width) / 2)),
                         static_cast<int>(std::lround(middle.y - static_cast<float>(height) / 2)));
    const std::vector<Color32>& shape = brush->GetPixels32();
    if (shape.size() != static_cast<size_t>(brushWidth) * brushHeight) return nullptr;
    // A stamp lies on the canvas turned half a turn, the brush as much: both are read from their last texel.
    const size_t count = static_cast<size_t>(width) * height;
    const size_t brushCount = shape.size();
    std::vector<Color32> pixels(count, Color32{});
    int own = 0, spared = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::ivec2 at = low + glm::ivec2(x, y) - from;
            const bool isInBox = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
            const uint8_t other = isInBox ? parts[static_cast<size_t>(at.y) * size.x + at.x] : 0;
            const int brushX = std::min(x * brushWidth / width, brushWidth - 1);
            const int brushY = std::min(y * brushHeight / height, brushHeight - 1);
            const Color32 bitten = shape[brushCount - 1 - (static_cast<size_t>(brushY) * brushWidth + brushX)];
            const bool isEaten = bitten.a > static_cast<uint8_t>(EATEN * 255);
            if (isSpared(other)) {
                spared += isEaten;
                continue;
            }
            own += isEaten && other == part;
            pixels[count - 1 - (static_cast<size_t>(y) * width + x)] = bitten;
        }
    if (own < spared) return nullptr;
    auto stamp = std::make_shared<Texture2D>(width, height);
    stamp->SetPixels32(pixels);
    stamp->SetFilter(eTextureFilter::POINT);
    stamp->SetWrap(eTextureWrap::CLAMP);
    return stamp;
}

std::optional<Vector2> EatingCanvas::FindBiteRoundHole(Vector2 point) const {
    // A hole that the finger covers: the picture lies on all four sides of it within half a bite, or within the
    // finger's reach where a small treat's bite is smaller than the finger; a point beside the dessert has none of it
    // at least on one side.
    constexpr float STEP = 2;
    constexpr int DIRECTIONS = 16;
    const float reach = std::max({GetBrushWorldWidth() / 2, GetBrushWorldHeight() / 2, FINGER_REACH});
    for (const Vector2& way : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
        bool isClosed = false;
        for (float along = STEP; along <= reach && !isClosed; along += STEP)
            isClosed = IsOnPhoto(point + along * way);
        if (!isClosed) return std::nullopt;
    }
    // Round the point, ring by ring out to that reach, the first spot that still holds something to eat.
    for (float radius = STEP; radius <= reach; radius += STEP)
        for (int direction = 0; direction < DIRECTIONS; ++direction) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(direction) / DIRECTIONS;
            const Vector2 way(std::cos(angle), std::sin(angle));
            const Vector2 spot = point + radius * way;
            if (!IsOnPhoto(spot) || !m_Evaluation->TestHits(spot, spot, std::nullopt, true)) continue;
            // The mouth closes on the ring there, not on the edge of the hole, which would leave the bite mostly in
            // the hole and take a chip: it goes on into the ring up to half a bite, or to the middle of what is
            // drawn that way when the ring is thinner.
            const float half = std::max(GetBrushWorldWidth(), GetBrushWorldHeight()) / 2;
            float across = 0;
            while (across + STEP <= 2 * half && IsOnPhoto(spot + (across + STEP) * way))
                across += STEP;
            const Vector2 mouthful = spot + std::min(across / 2, half) * way;
            if (mouthful != spot && m_Evaluation->TestHits(mouthful, mouthful, std::nullopt, true)) return mouthful;
            return spot;
        }
    return std::nullopt;
}

void EatingCanvas::FitBiteToPicture(Vector2 point) {
    // A mouthful is at most half as tall as the dessert: a low, wide one such as a layer cake is eaten in bites
    // across and down, not gone from top to bottom at the first one. So it is of the piece bitten, as one of the
    // doughnuts of a tray; but no narrower than a thin strip, which a bite takes with it anyway. A narrow dessert, as
    // a sundae in its glass, may take more bites across, so that the first takes a bite of its scoop, not most of it.
    constexpr float BITES_DOWN = 2;
    if (!m_BrushScale) m_BrushScale = GetBrushScale();
    SetBrushScale(*m_BrushScale);
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    if (photo != m_MeasuredPhoto) {
        m_MeasuredPhoto = photo;
        m_PictureSize = photo ? MeasurePictureSize(*photo) : Vector2(0);
    }
    // A cupcake takes smaller mouthfuls: its paper cup shows lower than half of it, and a bite half as tall as the
    // cupcake takes all of the cup at once, and the frosting standing on it with it.
    constexpr float CUPCAKE_BITES_DOWN = 2.5f;
    float mouthful = m_PictureSize.y / BITES_DOWN;
    if (m_BitesAcross > 0) mouthful = std::min(mouthful, m_PictureSize.x / m_BitesAcross);
    float pieceWidth = 0;
    if (const float piece = MeasurePieceHeight(point, &pieceWidth); piece > 0) {
        const bool isCupcake =
            m_Leftovers.Shape && m_Leftovers.Shape->GetShape().Support == BiteLeftovers::eSupport::CUPS;
        // A doughnut of a tray, seen from above, is low and wide: bites half as tall as it would be thin strips, a
        // few dozen of them for a tray, where a child takes a few round mouthfuls of each.
        const float ofPiece = m_PieceBitesAcross > 0 && pieceWidth > 0
                                  ? pieceWidth / m_PieceBitesAcross
                                  : piece / (isCupcake ? CUPCAKE_BITES_DOWN : BITES_DOWN);
        mouthful = std::min(mouthful, std::max(ofPiece, BiteLeftovers::THIN));
    }
    const float width = GetBrushWorldWidth();
    if (mouthful > 0 && width > mouthful) SetBrushScale(*m_BrushScale * mouthful / width);
}

void EatingCanvas::FitBiteToRing() {
    const std::shared_ptr<Texture2D> brush = GetBrushTexture();
    const float band = m_HasRings && m_Leftovers.Shape ? m_Leftovers.Shape->GetRingBand() : 0;
    // The bite drawn is smaller than its brush's square: its height, not the square's, goes through the band.
    const float height = MeasureDrawnBite().y, tallest = BiteLeftovers::RING_BITE * band;
    if (!brush || tallest <= 0 || height <= tallest) return;
    const int across = brush->GetWidth(), up = brush->GetHeight();
    const int rows = std::max(1, static_cast<int>(std::lround(static_cast<float>(up) * tallest / height)));
    const std::vector<Color32>& shape = brush->GetPixels32();
    if (shape.size() != static_cast<size_t>(across) * up) return;
    std::vector<Color32> pixels(static_cast<size_t>(across) * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < across; ++x)
            pixels[static_cast<size_t>(y) * across + x] = shape[static_cast<size_t>(y * up / rows) * across + x];
    auto squeezed = std::make_shared<Texture2D>(across, rows);
    squeezed->SetPixels32(pixels);
    squeezed->SetFilter(brush->GetFilter());
    squeezed->SetWrap(brush->GetWrap());
    SetBrushTexture(std::move(squeezed));
}

Vector2 EatingCanvas::MeasureDrawnBite() const {
    const std::shared_ptr<Texture2D> brush = GetBrushTexture();
    const Vector2 square(GetBrushWorldWidth(), GetBrushWorldHeight());
    if (!brush) return square;
    const int across = brush->GetWidth(), up = brush->GetHeight();
    const std::vector<Color32>& shape = brush->GetPixels32();
    if (across <= 0 || up <= 0 || shape.size() != static_cast<size_t>(across) * up) return square;
    int left = across, right = -1, low = up, high = -1;
    for (int y = 0; y < up; ++y)
        for (int x = 0; x < across; ++x)
            if (shape[static_cast<size_t>(y) * across + x].a > static_cast<uint8_t>(EATEN * 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                low = std::min(low, y);
                high = std::max(high, y);
            }
    if (right < left) return square;
    return square * Vector2(static_cast<float>(right - left + 1) / static_cast<float>(across),
                            static_cast<float>(high - low + 1) / static_cast<float>(up));
}

Vector2 EatingCanvas::MeasurePictureSize(const Texture2D& photo) const {
    constexpr float ROW = 4, COLUMN = 8;
    const Bounds bounds = Renderer->GetBounds();
    std::optional<Vector2> lowest, highest;
    // Each row from its left end to the first point drawn, and from its right end back to the last.
    for (float y = bounds.GetMin().y; y <= bounds.GetMax().y; y += ROW) {
        float left = bounds.GetMin().x;
        while (left <= bounds.GetMax().x && !IsOpaqueAt(photo, {left, y}))
            left += COLUMN;
        if (left > bounds.GetMax().x) continue;
        float right = bounds.GetMax().x;
        while (right > left && !IsOpaqueAt(photo, {right, y}))
            right -= COLUMN;
        lowest = lowest ? glm::min(*lowest, Vector2(left, y)) : Vector2(left, y);
        highest = highest ? glm::max(*highest, Vector2(right, y)) : Vector2(right, y);
    }
    return lowest ? *highest - *lowest : Vector2(0);
}

std::optional<Vector2> EatingCanvas::FindSideToBite(Vector2 point) {
    if (!m_StandsOnPlate && !m_HolderPicture && !m_IsFlat) return std::nullopt;
    return FindSpotToBite(point, [&](const BiteLeftovers& shape, const std::vector<uint8_t>& eaten, int x, int y) {
        return shape.FindSideToBite(eaten, x, y, GetBrushWorldWidth(), GetBrushWorldHeight());
    });
}

std::optional<Vector2> EatingCanvas::FindMouthfulOfRing(Vector2 point) {
    if (!m_HasRings) return std::nullopt;
    return FindSpotToBite(point, [&](const BiteLeftovers& shape, const std::vector<uint8_t>& eaten, int x, int y) {
        const Vector2 bite = MeasureDrawnBite();
        return shape.FindMouthfulOfRing(eaten, x, y, bite.x, bite.y);
    });
}

std::optional<Vector2>
EatingCanvas::FindSpotToBite(Vector2 point, const std::function<std::optional<std::pair<int, int>>(
                                                const BiteLeftovers&, const std::vector<uint8_t>&, int, int)>& find) {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer) return std::nullopt;
    PrepareLeftovers(photo, canvas);
    const Leftovers& leftovers = m_Leftovers;
    const glm::ivec2 size{canvas->GetWidth(), canvas->GetHeight()};
    const std::optional<glm::ivec2> texel = FindTexel(point, size);
    if (!leftovers.Shape || !texel) return std::nullopt;
    const glm::ivec2 at = *texel - leftovers.From;
    if (at.x < 0 || at.y < 0 || at.x >= leftovers.Size.x || at.y >= leftovers.Size.y) return std::nullopt;
    const std::optional<std::vector<uint8_t>> eaten = ReadEaten();
    if (!eaten) return std::nullopt;
    const std::optional<std::pair<int, int>> side = find(*leftovers.Shape, *eaten, at.x, at.y);
    if (!side) return std::nullopt;
    // The canvas's texels lie evenly over its picture's box.
    const glm::ivec2 found = leftovers.From + glm::ivec2(side->first, side->second);
    const Bounds area = Renderer->GetBounds();
    const Vector2 spot = Vector2(area.GetMin()) + (Vector2(found) + 0.5f) / Vector2(size) * Vector2(area.Size);
    return FindTexel(spot, size) == found ? std::optional<Vector2>(spot) : std::nullopt;
}

float EatingCanvas::MeasurePieceHeight(Vector2 point, float* pieceWidth) {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer) return 0;
    PrepareLeftovers(photo, canvas);
    // The pieces as the photo first showed them: once a decoration went and the treat behind it shows, the picture
    // may join two cupcakes of the tin across where it lay, and a mouthful of the two together is no mouthful.
    const std::shared_ptr<const BiteLeftovers>& shape = m_FirstShape ? m_FirstShape : m_Leftovers.Shape;
    const glm::ivec2 from = m_FirstShape ? m_FirstFrom : m_Leftovers.From;
    const std::optional<glm::ivec2> texel = FindTexel(point, {canvas->GetWidth(), canvas->GetHeight()});
    if (!shape || !texel) return 0;
    const glm::ivec2 at = *texel - from;
    return shape->FindPieceHeight(at.x, at.y, pieceWidth);
}

void EatingCanvas::OnTouchBeganAt(Vector2 /*position*/) { TakeWhatHangsOnceShown(); }

void EatingCanvas::TakeWhatHangsOnceShown() {
    // The bite shows once this frame is drawn: the canvas is read in a later frame, when that costs no wait for it.
    m_BittenFrame = Time::Frame();
    if (!m_LookStep)
        m_LookStep =
            FrameLoop::Append(ePhase::LATE_UPDATE, typeid(EatingCanvas), {this, &EatingCanvas::LookAtWhatHangs});
}

void EatingCanvas::LookAtWhatHangs() {
    // The bites are looked at over the treat where it rests, also while it wobbles.
    SceneObject* canvas = Renderer && m_Wobble.IsRunning() && m_WobbleRest ? &Renderer->GetObject() : nullptr;
    const Vector3 shown = canvas ? canvas->GetPosition() : Vector3(0);
    if (canvas) canvas->SetPosition(*m_WobbleRest);
    if (m_Look && m_Look->Frame < Time::Frame()) TakeLook();
    if (!m_Look && m_BittenFrame && *m_BittenFrame < Time::Frame()) {
        m_BittenFrame.reset();
        StartLook();
    }
    if (!m_Look && !m_BittenFrame && m_LookStep) FrameLoop::Remove(*std::exchange(m_LookStep, std::nullopt));
    if (canvas) canvas->SetPosition(shown);
}

void EatingCanvas::TakeLook() {
    Look look = std::move(*std::exchange(m_Look, std::nullopt));
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer || !IsEnabled()) return;
    PrepareLeftovers(photo, canvas);
    // What was painted since the look read the canvas may leave more hanging: the look is made again over it.
    if (look.Shape != m_Leftovers.Shape || look.Paintings != m_Paintings) {
        m_BittenFrame = Time::Frame();
        return;
    }
    const std::vector<uint8_t> stamp = look.Stamp.get();
    // The bites that it looked at are taken care of; those since wait for the next look.
    m_BitesSinceLook.erase(m_BitesSinceLook.begin(),
                           m_BitesSinceLook.begin() +
                               static_cast<std::ptrdiff_t>(std::min(look.Bites, m_BitesSinceLook.size())));
    if (!stamp.empty()) TakeTexels(stamp);
    if (!stamp.empty()) ShowBehindDecorations(stamp);
    CountFaintRimsOfRings(stamp);
}

void EatingCanvas::StartLook() {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer || !IsEnabled()) return;
    PrepareLeftovers(photo, canvas);
    const std::shared_ptr<const BiteLeftovers> shape = m_Leftovers.Shape;
    const std::shared_ptr<const DecorationLeftovers> decorations = m_Leftovers.Decorations;
    std::optional<std::vector<uint8_t>> eaten = shape ? ReadEaten() : std::nullopt;
    if (!eaten) return;
    std::vector<uint8_t> bitten;
    if (decorations && !m_BittenDecorations.empty()) {
        const glm::ivec2 from = m_Leftovers.From, size = m_Leftovers.Size;
        bitten.assign(eaten->size(), 0);
        for (const glm::ivec2& texel : m_BittenDecorations)
            if (const glm::ivec2 at = texel - from; at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y)
                bitten[static_cast<size_t>(at.y) * size.x + at.x] = 1;
    }
    // The cupcakes bitten since what the last look found was taken; none where the treat has no cups.
    std::vector<int> bittenCups;
    for (const glm::ivec2& texel : m_BitesSinceLook) {
        const glm::ivec2 at = texel - m_Leftovers.From;
        if (const int cup = shape->FindCupOf(at.x, at.y); cup && std::ranges::find(bittenCups, cup) == bittenCups.end())
            bittenCups.push_back(cup);
    }
    // A bite is measured at the size it had when it was taken: one fitted to this dessert. A ring's bite, fitted by the
    // bite drawn, is measured by it too, so that what is no more than a crumb of it goes with it.
    const Vector2 bite = m_HasRings ? MeasureDrawnBite() : Vector2(GetBrushWorldWidth(), GetBrushWorldHeight());
    const float biteWidth = bite.x, biteHeight = bite.y;
    // The look takes a few milliseconds of a processor: on a thread of its own, while the frame is drawn.
    try {
        m_Look = Look{std::async(std::launch::async,
                                 [shape, decorations, eaten = *eaten, bitten, bittenCups, biteWidth, biteHeight] {
                                     return FindStampOfWhatGoes(*shape, decorations.get(), eaten, bitten, bittenCups,
                                                                biteWidth, biteHeight);
                                 }),
                      shape, m_Paintings, Time::Frame(), m_BitesSinceLook.size()};
        return;
    } catch (const std::system_error&) {
        m_Look.reset();
    }
    const std::vector<uint8_t> stamp =
        FindStampOfWhatGoes(*shape, decorations.get(), *eaten, bitten, bittenCups, biteWidth, biteHeight);
    m_BitesSinceLook.clear();
    if (!stamp.empty()) TakeTexels(stamp);
    if (!stamp.empty()) ShowBehindDecorations(stamp);
    CountFaintRimsOfRings(stamp);
}

std::optional<std::vector<uint8_t>> EatingCanvas::ReadEaten() const {
    const Leftovers& leftovers = m_Leftovers;
    const glm::ivec2 from = leftovers.From, size = leftovers.Size;
    const std::vector<Color32> bitten = leftovers.Canvas->ReadPixels(from.x, from.y, size.x, size.y);
    if (bitten.size() != static_cast<size_t>(size.x) * size.y) return std::nullopt;
    constexpr uint8_t EATEN_BYTE = static_cast<uint8_t>(EATEN * 255);
    constexpr uint8_t THROUGH_BYTE = static_cast<uint8_t>(EATEN_THROUGH_ALPHA * 255);
    std::vector<uint8_t> eaten(bitten.size());
    for (size_t index = 0; index < bitten.size(); ++index)
        eaten[index] = bitten[index].a >= THROUGH_BYTE ? EATEN_THROUGH
                       : bitten[index].a > EATEN_BYTE  ? EATEN_FAINTLY
                                                       : 0;
    return eaten;
}

void EatingCanvas::Clear() {
    ++m_Paintings;
    TouchableCanvas::Clear();
}

void EatingCanvas::Clear(Color color) {
    ++m_Paintings;
    TouchableCanvas::Clear(color);
}

void EatingCanvas::RenderLine(Vector2 start, Vector2 end) {
    ++m_Paintings;
    TouchableCanvas::RenderLine(start, end);
}

void EatingCanvas::PrepareLeftovers(const std::shared_ptr<Texture2D>& photo,
                                    const std::shared_ptr<RenderTexture>& canvas) {
    Leftovers& leftovers = m_Leftovers;
    const Bounds area = Renderer->GetBounds();
    if (leftovers.Photo == photo && leftovers.Canvas == canvas && leftovers.Area == area &&
        leftovers.Holders == m_Holders && leftovers.HeldParts == m_HeldParts &&
        leftovers.HolderShapes == m_HolderShapes && leftovers.HolderPicture == m_HolderPicture &&
        leftovers.BareHolderPicture == m_BareHolderPicture && leftovers.DecorationPicture == m_DecorationPicture &&
        leftovers.DecorationParts == m_DecorationParts && leftovers.StandsOnPlate == m_StandsOnPlate &&
        leftovers.IsFlat == m_IsFlat && leftovers.HasRings == m_HasRings)
        return;
    leftovers = {.Photo = photo,
                 .Canvas = canvas,
                 .Area = area,
                 .Holders = m_Holders,
                 .HeldParts = m_HeldParts,
                 .HolderShapes = m_HolderShapes,
                 .HolderPicture = m_HolderPicture,
                 .BareHolderPicture = m_BareHolderPicture,
                 .DecorationPicture = m_DecorationPicture,
                 .DecorationParts = m_DecorationParts,
                 .StandsOnPlate = m_StandsOnPlate,
                 .IsFlat = m_IsFlat,
                 .HasRings = m_HasRings};
    const int width = canvas->GetWidth(), height = canvas->GetHeight();
    const std::vector<Color32>& pixels = photo->GetPixels32();
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(photo->GetWidth()) * photo->GetHeight())
        return;
    // The photo is laid over the canvas from edge to edge, and the canvas over the whole of its quad.
    constexpr uint8_t OPAQUE_BYTE = static_cast<uint8_t>(OPAQUE * 255);
    // A texel of the canvas shows every pixel of the photo under it: the dessert is drawn there if any of them is.
    const int photoWidth = photo->GetWidth(), photoHeight = photo->GetHeight();
    // Whether `take` takes any of the pixels of the photo under a texel of the canvas, each by its index.
    const auto isAnyUnder = [&](int x, int y, const auto& take) {
        const int left = std::min(x * photoWidth / width, photoWidth - 1);
        const int right = std::clamp((x + 1) * photoWidth / width - 1, left, photoWidth - 1);
        const int bottom = std::min(y * photoHeight / height, photoHeight - 1);
        const int top = std::clamp((y + 1) * photoHeight / height - 1, bottom, photoHeight - 1);
        for (int row = bottom; row <= top; ++row)
            for (int column = left; column <= right; ++column)
                if (take(static_cast<size_t>(row) * photoWidth + column)) return true;
        return false;
    };
    const auto isDrawnIn = [&](const std::vector<Color32>& picture, int x, int y) {
        return isAnyUnder(x, y, [&](size_t index) { return picture[index].a > OPAQUE_BYTE; });
    };
    const auto isDrawn = [&](int x, int y) { return isDrawnIn(pixels, x, y); };
    const bool hasHolderPicture =
        m_HolderPicture && m_HolderPicture->GetWidth() == photoWidth && m_HolderPicture->GetHeight() == photoHeight;
    const std::vector<Color32>& holderPixels = hasHolderPicture ? m_HolderPicture->GetPixels32() : pixels;
    const bool hasBareHolders = hasHolderPicture && m_BareHolderPicture &&
                                m_BareHolderPicture->GetWidth() == photoWidth &&
                                m_BareHolderPicture->GetHeight() == photoHeight;
    const std::vector<Color32>& bareHolderPixels = hasBareHolders ? m_BareHolderPicture->GetPixels32() : pixels;
    const bool hasDecorationPicture = m_DecorationPicture && m_DecorationPicture->GetWidth() == photoWidth &&
                                      m_DecorationPicture->GetHeight() == photoHeight;
    const std::vector<Color32>& decorationPixels = hasDecorationPicture ? m_DecorationPicture->GetPixels32() : pixels;
    const bool hasBehind = hasDecorationPicture && m_BehindDecorations &&
                           m_BehindDecorations->GetWidth() == photoWidth &&
                           m_BehindDecorations->GetHeight() == photoHeight;
    const std::vector<Color32>& behindPixels = hasBehind ? m_BehindDecorations->GetPixels32() : pixels;
    // Which holder's part a texel shows, or without holders which part the treat is heaped of: the first that any pixel
    // of the photo under it shows.
    const bool hasHeldParts = m_HeldParts && m_HeldParts->Width == photoWidth && m_HeldParts->Height == photoHeight &&
                              m_HeldParts->Numbers.size() == static_cast<size_t>(photoWidth) * photoHeight;
    const auto heldPartAt = [&](int x, int y) {
        uint8_t found = 0;
        isAnyUnder(x, y, [&](size_t index) {
            const uint8_t number = m_HeldParts->Numbers[index];
            if (number && (m_Holders.empty() || number <= m_Holders.size())) found = number;
            return found != 0;
        });
        return found;
    };
    // Which decoration a texel shows, where they are told apart: the first that any pixel of the photo under it shows.
    const bool hasDecorationParts = m_DecorationParts && m_DecorationParts->Width == photoWidth &&
                                    m_DecorationParts->Height == photoHeight &&
                                    m_DecorationParts->Numbers.size() == static_cast<size_t>(photoWidth) * photoHeight;
    const auto decorationAt = [&](int x, int y) {
        uint8_t found = 0;
        isAnyUnder(x, y, [&](size_t index) { return (found = m_DecorationParts->Numbers[index]) != 0; });
        return found;
    };
    glm::ivec2 low(width, height), high(-1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isDrawn(x, y)) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
    if (high.x < 0) return;
    // A texel of blank all round, so that what lies at the edge of the picture touches nothing beyond.
    low = glm::max(low - 1, glm::ivec2(0));
    high = glm::min(high + 1, glm::ivec2(width - 1, height - 1));
    leftovers.From = low;
    leftovers.Size = high - low + 1;
    BiteLeftovers::Shape shape;
    shape.Width = leftovers.Size.x;
    shape.Height = leftovers.Size.y;
    shape.TexelWidth = area.Size.x / static_cast<float>(width);
    shape.TexelHeight = area.Size.y / static_cast<float>(height);
    shape.Support = hasHolderPicture     ? BiteLeftovers::eSupport::CUPS
                    : !m_Holders.empty() ? BiteLeftovers::eSupport::HOLDERS
                    : m_StandsOnPlate    ? BiteLeftovers::eSupport::PLATE
                                         : BiteLeftovers::eSupport::OWN_FEET;
    shape.IsFlat = m_IsFlat;
    shape.HasRings = m_HasRings;
    const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
    shape.Drawn.resize(count);
    shape.Held.resize(count);
    shape.Tips.resize(count);
    if (hasHeldParts) shape.HeldBy.resize(count);
    if (hasBareHolders) shape.BareHeld.resize(count);
    const Vector2 corner(area.GetMin().x, area.GetMin().y);
    // Whether a holder with a shape is drawn at a point of its box; one without fills its box.
    const auto isInHolderShape = [&](size_t holder, const Bounds& box, Vector2 point) {
        const HolderShape* drawn = holder < m_HolderShapes.size() ? m_HolderShapes[holder].get() : nullptr;
        if (!drawn || drawn->Drawn.size() != static_cast<size_t>(drawn->Width) * drawn->Height || drawn->Width <= 0)
            return true;
        const auto cell = [](float along, float from, float size, int cells) {
            return std::clamp(static_cast<int>((along - from) / std::max(size, 1e-3f) * static_cast<float>(cells)), 0,
                              cells - 1);
        };
        const int x = cell(point.x, box.GetMin().x, box.Size.x, drawn->Width);
        const int y = cell(point.y, box.GetMin().y, box.Size.y, drawn->Height);
        return drawn->Drawn[static_cast<size_t>(y) * drawn->Width + x] != 0;
    };
    for (int y = 0; y < shape.Height; ++y)
        for (int x = 0; x < shape.Width; ++x) {
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            shape.Drawn[index] = isDrawn(low.x + x, low.y + y);
            if (hasHeldParts && shape.Drawn[index]) shape.HeldBy[index] = heldPartAt(low.x + x, low.y + y);
            const Vector2 point = corner + Vector2((static_cast<float>(low.x + x) + 0.5f) * shape.TexelWidth,
                                                   (static_cast<float>(low.y + y) + 0.5f) * shape.TexelHeight);
            // A stick holds what it reaches into, not what only touches its end; each stick by its number.
            if (hasHolderPicture && isDrawnIn(holderPixels, low.x + x, low.y + y)) shape.Held[index] = 1;
            if (hasBareHolders && shape.Drawn[index])
                shape.BareHeld[index] = isDrawnIn(bareHolderPixels, low.x + x, low.y + y);
            for (size_t holder = 0; holder < m_Holders.size() && holder < 255 && !shape.Held[index]; ++holder) {
                const Bounds& box = m_Holders[holder];
                const float top = box.GetMax().y - HOLDING_DEPTH;
                if (point.x < box.GetMin().x || point.x > box.GetMax().x || point.y < box.GetMin().y || point.y > top ||
                    !isInHolderShape(holder, box, point))
                    continue;
                shape.Held[index] = static_cast<uint8_t>(holder + 1);
                if (point.y >= top - TIP_LENGTH) shape.Tips[index] = shape.Held[index];
            }
        }
    if (hasDecorationPicture) {
        shape.OnTop.resize(count);
        if (hasBehind) shape.Behind.resize(count);
        DecorationLeftovers::Shape decorations;
        decorations.Width = shape.Width;
        decorations.Height = shape.Height;
        decorations.Drawn = shape.Drawn;
        decorations.TexelHeight = shape.TexelHeight;
        decorations.TexelWidth = shape.TexelWidth;
        // The fruit on a doughnut of a tray, seen from above, lies on the ring behind it, as on a tart; on a pop alone
        // on a stick as thin as a pop's across every row, as a fruit pop, it is pressed onto the face of the pop.
        decorations.IsFlat = m_IsFlat || m_HasRings;
        if (shape.Support == BiteLeftovers::eSupport::HOLDERS && m_Holders.size() == 1) {
            bool isOnThinStick = true;
            for (int y = 0; y < shape.Height && isOnThinStick; ++y) {
                int across = 0;
                for (int x = 0; x < shape.Width; ++x)
                    across += shape.Held[static_cast<size_t>(y) * shape.Width + x] != 0;
                isOnThinStick = static_cast<float>(across) * shape.TexelWidth <= BiteLeftovers::STICK_WIDTH;
            }
            decorations.IsOnFace = isOnThinStick;
        }
        decorations.Decorations.resize(count);
        decorations.Behind.resize(count);
        if (hasDecorationParts) decorations.Which.resize(count);
        if (hasHolderPicture) decorations.Floor = shape.Held;
        if (hasHolderPicture && hasHeldParts) decorations.PieceOf = shape.HeldBy;
        for (int y = 0; y < shape.Height; ++y)
            for (int x = 0; x < shape.Width; ++x) {
                const size_t index = static_cast<size_t>(y) * shape.Width + x;
                decorations.Decorations[index] = isDrawnIn(decorationPixels, low.x + x, low.y + y);
                if (hasDecorationParts && decorations.Decorations[index])
                    decorations.Which[index] = decorationAt(low.x + x, low.y + y);
                shape.OnTop[index] = decorations.Decorations[index];
                decorations.Behind[index] = hasBehind && isDrawnIn(behindPixels, low.x + x, low.y + y);
                if (hasBehind) shape.Behind[index] = decorations.Behind[index];
            }
        leftovers.Decorations = std::make_shared<const DecorationLeftovers>(std::move(decorations));
    }
    leftovers.Shape = std::make_shared<const BiteLeftovers>(std::move(shape));
    if (!m_IsBehindShown) {
        m_FirstShape = leftovers.Shape;
        m_FirstFrom = leftovers.From;
    }
}

void EatingCanvas::TakeTexels(const std::vector<uint8_t>& texels) {
    const Leftovers& leftovers = m_Leftovers;
    const glm::ivec2 from = leftovers.From, size = leftovers.Size;
    if (texels.size() != static_cast<size_t>(size.x) * size.y) return;
    // One stamp over the part of the box where texels go, eaten where they go and clear elsewhere, texel for texel:
    // no larger than that, as it is handed to the device in the frame.
    glm::ivec2 low = size, high(-1);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (IsTaken(texels[static_cast<size_t>(y) * size.x + x])) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
    if (high.x < 0) return;
    const glm::ivec2 part = high - low + 1;
    auto stamp = std::make_shared<Texture2D>(part.x, part.y);
    // A stamp lies on the canvas turned half a turn, its first texel at the top right: the texels go in from the
    // last.
    const size_t count = static_cast<size_t>(part.x) * part.y;
    std::vector<Color32> pixels(count, Color32{});
    for (int y = 0; y < part.y; ++y)
        for (int x = 0; x < part.x; ++x)
            if (IsTaken(texels[static_cast<size_t>(low.y + y) * size.x + low.x + x]))
                pixels[count - 1 - (static_cast<size_t>(y) * part.x + x)] = Color32{255, 255, 255, 255};
    stamp->SetPixels32(pixels);
    stamp->SetFilter(eTextureFilter::POINT);
    stamp->SetWrap(eTextureWrap::CLAMP);
    const std::shared_ptr<Texture2D> brush = GetBrushTexture();
    const float scale = GetBrushScale();
    const bool rotates = RotateBrush;
    if (rotates) EnableBrushRotation(false);
    // Texel for texel, not drawn round as a bite is.
    const bool keepsRound = std::exchange(KeepsStampsRound, false);
    SetBrushTexture(stamp);
    SetBrushScale(1);
    const Vector2 centre = Vector2(from + low) + Vector2(part) / 2.0f;
    RenderLine(centre, centre);
    SetBrushTexture(brush);
    SetBrushScale(scale);
    KeepsStampsRound = keepsRound;
    if (rotates) EnableBrushRotation(true);
    if (!m_Evaluation || !IsEnabled()) return;
    // What goes counts as eaten where the measure has a point on it.
    m_Evaluation->TestHitsWhere(
        [&](Vector2 point) {
            const std::optional<glm::ivec2> at = FindLeftoversTexel(point);
            return at && IsTaken(texels[static_cast<size_t>(at->y) * size.x + at->x]);
        },
        true);
}

std::optional<glm::ivec2> EatingCanvas::FindLeftoversTexel(Vector2 point) const {
    const Leftovers& leftovers = m_Leftovers;
    if (!leftovers.Canvas) return std::nullopt;
    const std::optional<glm::ivec2> texel =
        FindTexel(point, {leftovers.Canvas->GetWidth(), leftovers.Canvas->GetHeight()});
    if (!texel) return std::nullopt;
    const glm::ivec2 at = *texel - leftovers.From;
    if (at.x < 0 || at.y < 0 || at.x >= leftovers.Size.x || at.y >= leftovers.Size.y) return std::nullopt;
    return at;
}

void EatingCanvas::CountFaintRimsOfRings(const std::vector<uint8_t>& goes) {
    if (!m_HasRings || !m_Evaluation || !IsEnabled()) return;
    const Leftovers& leftovers = m_Leftovers;
    const glm::ivec2 size = leftovers.Size;
    if (!leftovers.Shape || !leftovers.Canvas) return;
    const BiteLeftovers::Shape& shape = leftovers.Shape->GetShape();
    const size_t count = static_cast<size_t>(size.x) * size.y;
    if (shape.Width != size.x || shape.Height != size.y || shape.Drawn.size() != count) return;
    const std::optional<std::vector<uint8_t>> eaten = ReadEaten();
    if (!eaten || eaten->size() != count) return;
    const auto isGoneAt = [&](glm::ivec2 at) {
        if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) return false;
        const size_t index = static_cast<size_t>(at.y) * size.x + at.x;
        return shape.Drawn[index] && ((*eaten)[index] || (goes.size() == count && IsTaken(goes[index])));
    };
    m_Evaluation->TestHitsWhere(
        [&](Vector2 point) {
            const std::optional<glm::ivec2> found = FindLeftoversTexel(point);
            if (!found) return false;
            const glm::ivec2 at = *found;
            if (shape.Drawn[static_cast<size_t>(at.y) * size.x + at.x]) return isGoneAt(at);
            for (int dy = -RING_RIM; dy <= RING_RIM; ++dy)
                for (int dx = -RING_RIM; dx <= RING_RIM; ++dx)
                    if (isGoneAt(at + glm::ivec2(dx, dy))) return true;
            return false;
        },
        true);
}

void EatingCanvas::ShowBehindDecorations(const std::vector<uint8_t>& texels) {
    const Leftovers& leftovers = m_Leftovers;
    const glm::ivec2 from = leftovers.From, size = leftovers.Size;
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer || !m_BehindDecorations || !m_DecorationPicture ||
        texels.size() != static_cast<size_t>(size.x) * size.y ||
        std::ranges::none_of(texels, [](uint8_t texel) { return texel == SHOWS_BEHIND || texel == CLEARED; }))
        return;
    const int photoWidth = photo->GetWidth(), photoHeight = photo->GetHeight();
    const int width = canvas->GetWidth(), height = canvas->GetHeight();
    const auto isOfPhotoSize = [&](const Texture2D& picture) {
        return picture.GetWidth() == photoWidth && picture.GetHeight() == photoHeight;
    };
    if (width <= 0 || height <= 0 || !isOfPhotoSize(*m_BehindDecorations) || !isOfPhotoSize(*m_DecorationPicture))
        return;
    // The photo and the decorations' picture change in copies of their own, which the next reset puts back.
    std::vector<Color32> pixels = photo->GetPixels32();
    std::vector<Color32> marks = m_DecorationPicture->GetPixels32();
    const std::vector<Color32>& behind = m_BehindDecorations->GetPixels32();
    if (pixels.size() != behind.size() || marks.size() != behind.size()) return;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            if (const uint8_t texel = texels[static_cast<size_t>(y) * size.x + x];
                texel != SHOWS_BEHIND && texel != CLEARED)
                continue;
            const int texelX = from.x + x, texelY = from.y + y;
            const int left = std::min(texelX * photoWidth / width, photoWidth - 1);
            const int right = std::clamp((texelX + 1) * photoWidth / width - 1, left, photoWidth - 1);
            const int bottom = std::min(texelY * photoHeight / height, photoHeight - 1);
            const int top = std::clamp((texelY + 1) * photoHeight / height - 1, bottom, photoHeight - 1);
            for (int row = bottom; row <= top; ++row)
                for (int column = left; column <= right; ++column) {
                    const size_t index = static_cast<size_t>(row) * photoWidth + column;
                    pixels[index] = behind[index];
                    marks[index] = Color32{};
                }
        }
    auto shown = std::make_shared<Texture2D>(photoWidth, photoHeight);
    shown->SetPixels32(pixels);
    auto decorations = std::make_shared<Texture2D>(photoWidth, photoHeight);
    decorations->SetPixels32(marks);
    if (const std::shared_ptr<Material> material = Renderer->GetMaterial()) material->SetTexture("_SrcTex", shown);
    m_DecorationPicture = std::move(decorations);
    m_IsBehindShown = true;
    ++m_Paintings;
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

bool EatingCanvas::IsInHoleOfPicture(Vector2 point) {
    const std::shared_ptr<Texture2D> photo = GetPhoto();
    const std::shared_ptr<RenderTexture> canvas = GetPaintedTexture();
    if (!photo || !canvas || !Renderer) return false;
    PrepareLeftovers(photo, canvas);
    const Leftovers& leftovers = m_Leftovers;
    if (!leftovers.Shape) return false;
    const BiteLeftovers::Shape& shape = leftovers.Shape->GetShape();
    const size_t count = static_cast<size_t>(shape.Width) * shape.Height;
    if (shape.Drawn.size() != count) return false;
    if (m_HolesShape != leftovers.Shape) {
        // Blank that cannot reach the edge of the box without crossing the picture: the box has a blank texel all
        // round, so what lies outside the picture reaches its edge.
        m_HolesShape = leftovers.Shape;
        std::vector<uint8_t> outside(count, 0);
        std::vector<size_t> open;
        const auto reach = [&](int x, int y) {
            const size_t index = static_cast<size_t>(y) * shape.Width + x;
            if (shape.Drawn[index] || outside[index]) return;
            outside[index] = 1;
            open.push_back(index);
        };
        for (int x = 0; x < shape.Width; ++x) {
            reach(x, 0);
            reach(x, shape.Height - 1);
        }
        for (int y = 0; y < shape.Height; ++y) {
            reach(0, y);
            reach(shape.Width - 1, y);
        }
        while (!open.empty()) {
            const size_t index = open.back();
            open.pop_back();
            const int x = static_cast<int>(index % shape.Width), y = static_cast<int>(index / shape.Width);
            if (x > 0) reach(x - 1, y);
            if (x + 1 < shape.Width) reach(x + 1, y);
            if (y > 0) reach(x, y - 1);
            if (y + 1 < shape.Height) reach(x, y + 1);
        }
        m_Holes.assign(count, 0);
        for (size_t index = 0; index < count; ++index)
            m_Holes[index] = !shape.Drawn[index] && !outside[index];
    }
    const std::optional<glm::ivec2> texel = FindTexel(point, {canvas->GetWidth(), canvas->GetHeight()});
    if (!texel) return false;
    const glm::ivec2 at = *texel - leftovers.From;
    return at.x >= 0 && at.y >= 0 && at.x < shape.Width && at.y < shape.Height &&
           m_Holes[static_cast<size_t>(at.y) * shape.Width + at.x];
}

void EatingCanvas::AnswerWithoutBite() {
    if (m_EatenSpotSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_EatenSpotSFX);
    if (!Renderer) return;
    m_WobbleRest = Renderer->GetObject().GetPosition();
    m_Wobble = Tween::PunchPosition(&Renderer->GetObject(), {NIBBLE_WOBBLE, 0, 0}, NIBBLE_WOBBLE_SECONDS, 8, 0.4f);
}

void EatingCanvas::AnswerOverRemains(Vector2 point) {
    if (!m_Remains) return;
    bool isOnRemains = IsOnPhoto(point);
    for (const Ref<Engine::Renderer>& part : m_Remains->GetComponentsInChildren<Engine::Renderer>())
        if (!isOnRemains && part->IsEnabled() && part->GetObject().IsActiveInHierarchy()) {
            const Bounds bounds = part->GetBounds();
            isOnRemains = point.x >= bounds.GetMin().x && point.x <= bounds.GetMax().x &&
                          point.y >= bounds.GetMin().y && point.y <= bounds.GetMax().y;
        }
    if (!isOnRemains) return;
    if (m_EatenSpotSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_EatenSpotSFX);
    if (m_RemainsWobble.IsRunning()) m_RemainsWobble.Finish();
    m_RemainsWobble = Tween::PunchPosition(m_Remains, {NIBBLE_WOBBLE, 0, 0}, NIBBLE_WOBBLE_SECONDS, 8, 0.4f);
}

void EatingCanvas::StandStill() {
    if (m_Wobble.IsRunning()) m_Wobble.Finish();
    if (m_RemainsWobble.IsRunning()) m_RemainsWobble.Finish();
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
