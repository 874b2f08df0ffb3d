#include "engine/render/Painter.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>

namespace Engine {

namespace {

int s_DrawCount = 0;
int s_TriangleCount = 0;

/// Keeps a vertex array with its buffers for the life of the context, and binds them.
void BindStreamBuffers() {
    static GLuint array = 0;
    static GLuint buffers[2];
    if (array == 0) {
        glGenVertexArrays(1, &array);
        glGenBuffers(2, buffers);
    }
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
}

/// The rows of texels whose shown parts are worked out together: the fewer, the closer a sprite's outline is followed,
/// and the more triangles it takes. The software renderer fills the blocks of pixels along every cut for each side of
/// it, so that 16 rows cost the menu less than 8, which follow the outlines more closely, or 32.
constexpr int BAND = 16;

/// A rectangle of a mesh's plane with a rectangle of its texture laid straight over it, as two triangles.
struct TextureQuad {
    Vector2 Min;
    Vector2 Max;
    float Z = 0;
    Vector2 UvAtMin;
    Vector2 UvAtMax;
    std::optional<Color> VertexColor;
};

std::optional<TextureQuad> FindTextureQuad(const Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.GetVertices();
    const std::vector<Vector2>& uvs = mesh.GetUvs();
    const std::vector<Color>& colors = mesh.GetColors();
    const std::vector<int>& triangles = mesh.GetTriangles();
    if (vertices.size() != 4 || uvs.size() != 4 || triangles.size() != 6) return {};
    // Corners of different colours blend across the diagonal, which parts of the quad would not repeat.
    if (!colors.empty() && (colors.size() != 4 || std::ranges::count(colors, colors[0]) != 4)) return {};
    TextureQuad quad{.Min = vertices[0], .Max = vertices[0], .Z = vertices[0].z};
    for (const Vector3& vertex : vertices) {
        quad.Min = glm::min(quad.Min, Vector2(vertex));
        quad.Max = glm::max(quad.Max, Vector2(vertex));
    }
    if (quad.Min.x == quad.Max.x || quad.Min.y == quad.Max.y) return {};
    // Which vertex stands at each corner: left or right, then bottom or top.
    std::array<std::array<int, 2>, 2> corners{{{-1, -1}, {-1, -1}}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& vertex = vertices[i];
        const bool isRight = vertex.x == quad.Max.x;
        const bool isTop = vertex.y == quad.Max.y;
        if (vertex.z != quad.Z || (!isRight && vertex.x != quad.Min.x) || (!isTop && vertex.y != quad.Min.y) ||
            corners[isRight][isTop] >= 0)
            return {};
        corners[isRight][isTop] = i;
    }
    quad.UvAtMin = uvs[corners[0][0]];
    quad.UvAtMax = uvs[corners[1][1]];
    if (uvs[corners[1][0]] != Vector2(quad.UvAtMax.x, quad.UvAtMin.y) ||
        uvs[corners[0][1]] != Vector2(quad.UvAtMin.x, quad.UvAtMax.y))
        return {};
    // Two triangles that cover it once: each leaves out one corner, and those are opposite.
    std::array<int, 2> missing{};
    for (int triangle = 0; triangle < 2; ++triangle) {
        const int a = triangles[triangle * 3];
        const int b = triangles[triangle * 3 + 1];
        const int c = triangles[triangle * 3 + 2];
        if (a == b || b == c || a == c) return {};
        missing[triangle] = 6 - a - b - c;
    }
    const auto isAt = [&](int vertex, bool isRight, bool isTop) { return corners[isRight][isTop] == vertex; };
    const bool areOpposite = (isAt(missing[0], false, false) && isAt(missing[1], true, true)) ||
                             (isAt(missing[0], true, true) && isAt(missing[1], false, false)) ||
                             (isAt(missing[0], true, false) && isAt(missing[1], false, true)) ||
                             (isAt(missing[0], false, true) && isAt(missing[1], true, false));
    if (!areOpposite) return {};
    if (!colors.empty()) quad.VertexColor = colors[0];
    return quad;
}

/// Whether the matrix keeps a mesh's sides along the screen's: then parts of a quad meet along lines that the device
/// places alike for each of them, with neither a gap nor a pixel drawn twice.
bool IsStraight(const Matrix4& matrix) {
    return matrix[0][1] == 0 && matrix[1][0] == 0 && matrix[0][3] == 0 && matrix[1][3] == 0;
}

/// Where bands of `BAND` rows of texels begin along a side of a quad, as parts of the side from 0 to 1, both included.
std::vector<float> GetBandCuts(float from, float to) {
    std::vector<float> cuts{0, 1};
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    for (int edge = (static_cast<int>(std::floor(low / BAND)) + 1) * BAND; edge < high; edge += BAND)
        cuts.push_back((static_cast<float>(edge) - from) / (to - from));
    std::ranges::sort(cuts);
    return cuts;
}

/// The first and the last texel that a part of a side lies over.
std::pair<int, int> GetTexels(float from, float to, float start, float end) {
    const float a = (1 - start) * from + start * to;
    const float b = (1 - end) * from + end * to;
    return {static_cast<int>(std::floor(std::min(a, b))), static_cast<int>(std::ceil(std::max(a, b))) - 1};
}

/// A rectangle of a quad of texture, as its left, right, bottom and top in parts of the sides from 0 to 1, and whether
/// all that it shows is opaque.
struct QuadPart {
    Vector4 Rect;
    bool IsOpaque = false;
};

/// The parts of a quad of texture that can show. Whole when all of it can and none is known to be opaque; the whole
/// quad is then its one part.
struct ShownParts {
    bool IsWhole = false;
    std::vector<QuadPart> Parts;
};

/// Runs of texels along a band, each opaque or not.
using BandPieces = std::vector<std::pair<TexelCoverage::Run, bool>>;

ShownParts MakeShownParts(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    const auto [left, right] = GetTexels(from.x, to.x, 0, 1);
    const auto toPart = [&](int texel) {
        return std::clamp((static_cast<float>(texel) - from.x) / (to.x - from.x), 0.0f, 1.0f);
    };
    const std::vector<float> rows = GetBandCuts(from.y, to.y);
    ShownParts parts{.IsWhole = true};
    BandPieces previous;
    size_t previousStart = 0;
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const auto [bottom, top] = GetTexels(from.y, to.y, rows[row], rows[row + 1]);
        std::vector<TexelCoverage::Run> runs;
        // A gap narrower than a band is not worth the cut, nor an opaque run narrower than one worth drawing apart.
        for (const TexelCoverage::Run& run : coverage.GetShownRuns(bottom, top, left, right, margin)) {
            if (!runs.empty() && run.first - runs.back().second < BAND)
                runs.back().second = run.second;
            else
                runs.push_back(run);
        }
        std::vector<TexelCoverage::Run> opaque;
        for (const TexelCoverage::Run& run : coverage.GetOpaqueRuns(bottom, top, left, right, margin))
            if (run.second - run.first >= BAND) opaque.push_back(run);
        // What is opaque also shows, so each opaque run lies within a shown one.
        BandPieces pieces;
        size_t next = 0;
        for (const TexelCoverage::Run& run : runs) {
            int at = run.first;
            for (; next < opaque.size() && opaque[next].first < run.second; ++next) {
                const int start = std::max(opaque[next].first, at);
                const int end = std::min(opaque[next].second, run.second);
                if (start >= end) continue;
                if (start > at) pieces.push_back({{at, start}, false});
                pieces.push_back({{start, end}, true});
                at = end;
            }
            if (at < run.second) pieces.push_back({{at, run.second}, false});
        }
        parts.IsWhole = parts.IsWhole && pieces.size() == 1 && !pieces[0].second &&
                        pieces[0].first == TexelCoverage::Run{left, right + 1};
        // A band like the one below it makes that one taller.
        if (row > 0 && pieces == previous) {
            for (size_t i = previousStart; i < parts.Parts.size(); ++i)
                parts.Parts[i].Rect.w = rows[row + 1];
            continue;
        }
        previousStart = parts.Parts.size();
        for (const auto& [run, isOpaque] : pieces) {
            const float a = toPart(run.first);
            const float b = toPart(run.second);
            parts.Parts.push_back({{std::min(a, b), std::max(a, b), rows[row], rows[row + 1]}, isOpaque});
        }
        previous = std::move(pieces);
    }
    if (parts.IsWhole) parts.Parts = {{{0, 1, 0, 1}, false}};
    return parts;
}

/// The largest rectangle of a quad of texture, in parts of its sides as those of `QuadPart`, at every place of which
/// a lookup reaching `margin` texels reads opaque texels alone.
std::optional<Vector4> MakeOpaqueRect(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    const auto [left, right] = GetTexels(from.x, to.x, 0, 1);
    const auto [bottom, top] = GetTexels(from.y, to.y, 0, 1);
    const std::optional<TexelCoverage::Area> area = coverage.FindOpaqueArea(bottom, top, left, right);
    if (!area) return {};
    // Past the rectangle's sides a lookup reads what may not be opaque, save past the picture's edges, where it reads
    // the edge again.
    const int x0 = area->Left == 0 ? 0 : area->Left + margin;
    const int x1 = area->Right == coverage.GetWidth() ? area->Right : area->Right - margin;
    const int y0 = area->Bottom == 0 ? 0 : area->Bottom + margin;
    const int y1 = area->Top == coverage.GetHeight() ? area->Top : area->Top - margin;
    if (x0 >= x1 || y0 >= y1) return {};
    const auto toPart = [](int texel, float start, float end) {
        return std::clamp((static_cast<float>(texel) - start) / (end - start), 0.0f, 1.0f);
    };
    const Vector2 a(toPart(x0, from.x, to.x), toPart(y0, from.y, to.y));
    const Vector2 b(toPart(x1, from.x, to.x), toPart(y1, from.y, to.y));
    return Vector4(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y));
}

/// Who worked out what for a quad of texture.
struct QuadKey {
    std::uint64_t Coverage;
    Vector2 From;
    Vector2 To;
    int Margin;
    bool operator==(const QuadKey&) const = default;
};

struct QuadKeyHash {
    size_t operator()(const QuadKey& key) const {
        size_t hash = std::hash<std::uint64_t>()(key.Coverage);
        for (const float value : {key.From.x, key.From.y, key.To.x, key.To.y, static_cast<float>(key.Margin)})
            hash = hash * 1000003 ^ std::hash<float>()(value);
        return hash;
    }
};

/// What was worked out for each quad of texture drawn lately: the same sprites are drawn frame after frame.
/// Pictures come and go with the screens; what is kept is forgotten now and then, and made again when needed.
template <typename Value, typename Make>
const Value& FindKept(std::unordered_map<QuadKey, Value, QuadKeyHash>& kept, const QuadKey& key, Make make) {
    constexpr size_t MOST_KEPT = 4096;
    if (kept.size() >= MOST_KEPT) kept.clear();
    const auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    return kept.emplace(key, make()).first->second;
}

const ShownParts& FindShownParts(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    static std::unordered_map<QuadKey, ShownParts, QuadKeyHash> kept;
    return FindKept(kept, {coverage.GetId(), from, to, margin},
                    [&] { return MakeShownParts(coverage, from, to, margin); });
}

const std::optional<Vector4>& FindOpaqueRect(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    static std::unordered_map<QuadKey, std::optional<Vector4>, QuadKeyHash> kept;
    return FindKept(kept, {coverage.GetId(), from, to, margin},
                    [&] { return MakeOpaqueRect(coverage, from, to, margin); });
}

/// The parts less a rectangle in the same parts of the sides.
std::vector<QuadPart> Subtract(const std::vector<QuadPart>& parts, const Vector4& hole) {
    std::vector<QuadPart> left;
    for (const QuadPart& part : parts) {
        const Vector4& rect = part.Rect;
        if (hole.x >= rect.y || hole.y <= rect.x || hole.z >= rect.w || hole.w <= rect.z) {
            left.push_back(part);
            continue;
        }
        // Below and above it across the whole part, then beside it; the pieces share their sides exactly.
        const float bottom = std::max(rect.z, hole.z);
        const float top = std::min(rect.w, hole.w);
        if (rect.z < hole.z) left.push_back({{rect.x, rect.y, rect.z, hole.z}, part.IsOpaque});
        if (hole.w < rect.w) left.push_back({{rect.x, rect.y, hole.w, rect.w}, part.IsOpaque});
        if (rect.x < hole.x) left.push_back({{rect.x, hole.x, bottom, top}, part.IsOpaque});
        if (hole.y < rect.y) left.push_back({{hole.y, rect.y, bottom, top}, part.IsOpaque});
    }
    return left;
}

float Between(float from, float to, float part) { return (1 - part) * from + part * to; }

}

/// Where a quad of texture, whose picture knows where it shows, lies on the target.
struct Painter::Placement {
    Texture* Picture = nullptr;
    const TexelCoverage* Coverage = nullptr;
    TextureQuad Quad;
    /// Where the quad's corners at its least and at its greatest place land on the target.
    Vector2 MinPixel;
    Vector2 MaxPixel;
    /// Wholly outside the target, it changes no pixel, and nothing below is worked out.
    bool IsOutside = false;
    /// The texels at those corners.
    Vector2 From;
    Vector2 To;
    /// The smallest level of its texture that it may read, and how far from a place its lookup reads, in texels.
    int Level = 0;
    int Margin = 0;
    Color VertexColor;
};

Painter::Painter(RenderTexture& target) : Painter(&target, target.GetRect(), GetPixelProjection(target.GetRect())) {}

Painter::Painter(RenderTexture* target, const Rect& viewport, const Matrix4& viewProjection)
    : m_Target(target), m_Viewport(viewport), m_ViewProjection(viewProjection) {}

Painter::~Painter() {
    Guarded("drawing", [this] { Flush(); });
}

Matrix4 Painter::GetPixelProjection(const Rect& area) {
    constexpr float DEPTH = 100000;
    return glm::orthoLH_NO(area.x, area.x + area.width, area.y, area.y + area.height, -DEPTH, DEPTH);
}

float Painter::GetPixelsPerUnit(const Matrix4& transform) const {
    const Matrix4 toClip = m_ViewProjection * transform;
    const Vector2 toPixels = m_Viewport.GetSize() / (2 * std::max(toClip[3].w, 0.001f));
    return std::max(glm::length(Vector2(toClip[0]) * toPixels), glm::length(Vector2(toClip[1]) * toPixels));
}

std::optional<Rect> Painter::GetShown() const { return s_Shown && m_Target == s_ShownTarget ? s_Shown : std::nullopt; }

Rect Painter::LimitToShown(const Rect& pixels, const RenderTexture* target) {
    if (!s_Shown || target != s_ShownTarget) return pixels;
    const Vector2 min = glm::max(pixels.GetMin(), s_Shown->GetMin());
    const Vector2 max = glm::min(pixels.GetMax(), s_Shown->GetMax());
    return Rect::FromMinMax(min, glm::max(min, max));
}

void Painter::Draw(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options) {
    if (!material || mesh.GetTriangles().empty()) return;
    if (s_Recorded) {
        Record(mesh, *material, options);
        if (!s_DrawsWhileRecording) return;
    }
    if (IsTintedClear(mesh, *material, options)) {
        // Such as controls faded out: leaving them out spares the frame their drawing program and their pictures. A
        // picture that the device has is still counted as drawn in this frame, so that it is not handed back meanwhile.
        Texture* const texture = options.MainTexture ? options.MainTexture.get() : material->GetMainTexture().get();
        if (texture && texture->IsOnDevice() && !GetShown()) texture->Bind();
        return;
    }
    const std::optional<Rect> shown = GetShown();
    const bool continues = m_Material && m_Material->GetRevision() == material->GetRevision() &&
                           m_Texture == options.MainTexture && m_Clip == options.Clip && m_Shown == shown;
    if (!continues) {
        Flush();
        m_Material = material;
        m_Texture = options.MainTexture;
        m_Clip = options.Clip;
        m_Shown = shown;
    }
    Append(mesh, *material, options);
}

void Painter::Record(const Mesh& mesh, const Material& material, const DrawOptions& options) const {
    if (m_Target) return;
    // FNV-1a over all that the draw depends on.
    std::uint64_t look = 14695981039346656037ULL;
    const auto add = [&](const void* data, size_t size) {
        for (const auto byte : std::span(static_cast<const std::byte*>(data), size))
            look = (look ^ static_cast<std::uint64_t>(byte)) * 1099511628211ULL;
    };
    const auto addValue = [&](const auto& value) { add(&value, sizeof(value)); };
    const auto addAll = [&](const auto& values) { add(values.data(), values.size() * sizeof(values[0])); };
    DrawnMesh drawn;
    const auto addTexture = [&](const Texture* texture) {
        addValue(texture);
        if (!texture) return;
        addValue(texture->GetPixelsRevision());
        // How it is read, as much as what it holds.
        addValue(texture->GetFilter());
        addValue(texture->GetWrap());
        addValue(texture->SamplesLevels());
        drawn.IsChanging = drawn.IsChanging || texture->IsDrawnInto();
        // Left out of a frame that would draw it as it was, it is still on the screen.
        const_cast<Texture*>(texture)->KeepAsDrawn();
    };
    addValue(material.GetRevision());
    addValue(m_ViewProjection);
    addValue(m_Viewport);
    addValue(options.Transform);
    addValue(options.Tint);
    addValue(options.Clip.has_value());
    if (options.Clip) addValue(*options.Clip);
    if (const Shader* shader = material.GetShader().get()) {
        // Left out of a frame that would draw it as it was, it still draws what is on the screen.
        shader->KeepAsSeen();
        for (const Shader::Property& property : shader->GetProperties()) {
            if (property.Type != Shader::ePropertyType::TEXTURE) continue;
            addTexture(property.Name == Material::MAIN_TEXTURE && options.MainTexture
                           ? options.MainTexture.get()
                           : material.GetTexture(property.Name).get());
        }
    }
    addAll(mesh.GetVertices());
    addAll(mesh.GetUvs());
    addAll(mesh.GetColors());
    addAll(mesh.GetTriangles());
    drawn.Look = look;

    // The pixels round the corners of the mesh's box, with a margin for the pixels that its edges' filtering reaches.
    const Matrix4 toClip = m_ViewProjection * options.Transform;
    const Bounds& box = mesh.GetBounds();
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local = box.GetMin() + Vector3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1) * box.Size;
        const Vector4 clip = toClip * Vector4(local, 1);
        // Behind the eye, its place on the screen is not known: all of the viewport may change.
        if (clip.w <= 1e-6f) {
            min = m_Viewport.GetMin();
            max = m_Viewport.GetMax();
            break;
        }
        const Vector2 pixel = m_Viewport.GetMin() + (Vector2(clip) / clip.w * 0.5f + 0.5f) * m_Viewport.GetSize();
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    constexpr float MARGIN = 2;
    min = glm::max(glm::floor(min - MARGIN), m_Viewport.GetMin());
    max = glm::min(glm::ceil(max + MARGIN), m_Viewport.GetMax());
    if (options.Clip) {
        const Rect clip = ToPixels(*options.Clip);
        min = glm::max(min, glm::floor(clip.GetMin()));
        max = glm::min(max, glm::ceil(clip.GetMax()));
    }
    drawn.Pixels = Rect::FromMinMax(min, glm::max(min, max));
    s_Recorded->push_back(drawn);
}

void Painter::Prepare(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options) {
    Flush();
    m_IsPreparing = true;
    Draw(mesh, material, options);
    m_IsPreparing = false;
    if (m_Vertices.empty()) return;
    // Every corner on the first one: each triangle has no area and reaches no pixel, while the draw still goes out
    // with the material's own variant, textures and blending, and the vertices' own colours.
    const Vertex first = m_Vertices.front();
    for (Vertex& vertex : m_Vertices) {
        vertex.X = first.X;
        vertex.Y = first.Y;
        vertex.Z = first.Z;
    }
    // The opaque parts of a sprite are drawn without blending, and a sprite drawn no smaller than its texels from the
    // full size alone, each of which the software renderer builds apart.
    const Shader* shader = material->GetShader().get();
    const Texture* texture = options.MainTexture ? options.MainTexture.get() : material->GetMainTexture().get();
    const bool isSprite = shader && shader->IsPlain() && shader->GetBlend() == eBlend::ALPHA && texture;
    if (isSprite && !texture->IsOpaque() && m_AreVerticesOpaque && material->GetColor().a >= 1)
        m_OpaqueIndices = m_Indices;
    Submit(*material, false);
    if (isSprite && texture->SamplesLevels()) Submit(*material, true);
    ClearBatch();
    m_Material = nullptr;
}

void Painter::DrawRect(const Rect& area, const std::shared_ptr<Material>& material, DrawOptions options) {
    options.Transform = glm::scale(glm::translate(options.Transform, {area.GetCenter(), 0}), {area.GetSize(), 1});
    Draw(*Mesh::Quad(), material, options);
}

void Painter::Flush() {
    SendBatch(m_Material);
    m_Material = nullptr;
}

void Painter::SendBatch(const std::shared_ptr<Material>& material) {
    if (material) Submit(*material, m_ReadsOneLevel);
    ClearBatch();
}

void Painter::Submit(const Material& material, bool readsOneLevel) {
    const bool hasWork =
        (!m_Indices.empty() || !m_OpaqueIndices.empty()) && m_Viewport.width >= 1 && m_Viewport.height >= 1;
    if (hasWork && s_Counted) {
        Count(material);
    } else if (const std::optional<Rect> scissor = GetScissor(); hasWork && !IsCovered(scissor)) {
        if (!m_Target && s_BeforeDrawingToWindow) std::exchange(s_BeforeDrawingToWindow, nullptr)();
        // Comes first, since making the target disturbs the bound textures.
        const GLuint framebuffer = m_Target ? m_Target->BindAsTarget() : 0;
        // The opaque parts first: no blended part of the batch lies under them, as those went out before.
        for (const bool areOpaque : {true, false}) {
            const std::vector<unsigned>& indices = areOpaque ? m_OpaqueIndices : m_Indices;
            if (indices.empty()) continue;
            if (ShaderProgram::Use(material, m_Texture.get(), areOpaque || m_AreVerticesOpaque, m_AreVerticesWhite,
                                   m_ViewProjection, areOpaque, readsOneLevel)) {
                glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
                Send(scissor, indices);
                if (!m_Target) ++s_WindowDrawCount;
            }
            // Other drawing samples its textures as they are.
            glBindSampler(0, 0);
        }
    }
}

void Painter::ClearBatch() {
    m_Vertices.clear();
    m_Indices.clear();
    m_OpaqueIndices.clear();
    m_BlendedPixels.reset();
    m_IsBlendedAnywhere = false;
    m_ReadsOneLevel = true;
    m_AreVerticesOpaque = true;
    m_AreVerticesWhite = true;
}

int Painter::GetDrawCount() { return s_DrawCount; }

int Painter::GetTriangleCount() { return s_TriangleCount; }

void Painter::Count(const Material& material) const {
    if (!material.GetShader()) return;
    // The textures that the drawing program would bind.
    for (const Shader::Property& property : material.GetShader()->GetProperties()) {
        if (property.Type != Shader::ePropertyType::TEXTURE) continue;
        const std::shared_ptr<Texture> texture =
            property.Name == Material::MAIN_TEXTURE && m_Texture ? m_Texture : material.GetTexture(property.Name);
        if (texture) s_Counted->insert(texture.get());
    }
}

void Painter::Append(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    const size_t count = mesh.GetVertices().size();
    const std::vector<int>& triangles = mesh.GetTriangles();
    const auto isOutside = [&](int index) { return static_cast<size_t>(index) >= count; };
    if (triangles.size() % 3 != 0 || std::ranges::any_of(triangles, isOutside))
        throw ArgumentError("The mesh's triangles do not fit its vertices.", "mesh");
    if (AppendShownParts(mesh, material, options)) return;
    m_IsBlendedAnywhere = true;
    m_ReadsOneLevel = false;
    AppendWhole(mesh, options, m_Indices);
}

bool Painter::IsTintedClear(const Mesh& mesh, const Material& material, const DrawOptions& options) const {
    // A count of the textures that would be drawn counts those of every mesh, and readying a program draws on purpose.
    const Shader* shader = material.GetShader().get();
    if (m_IsPreparing || s_Counted || !shader || !shader->IsPlain() || shader->GetBlend() != eBlend::ALPHA)
        return false;
    // The program premultiplies the picture by the tint, which the target's blending then adds as nothing.
    if (material.GetColor().a == 0 || options.Tint.a == 0) return true;
    const std::vector<Color>& colors = mesh.GetColors();
    return colors.size() >= mesh.GetVertices().size() &&
           std::ranges::all_of(colors, [](const Color& color) { return color.a == 0; });
}

void Painter::AppendWhole(const Mesh& mesh, const DrawOptions& options, std::vector<unsigned>& indices) {
    for (const int index : mesh.GetTriangles())
        indices.push_back(static_cast<unsigned>(m_Vertices.size() + index));
    for (size_t i = 0; i < mesh.GetVertices().size(); ++i) {
        const Vector2 uv = i < mesh.GetUvs().size() ? mesh.GetUvs()[i] : Vector2(0);
        const Color color = i < mesh.GetColors().size() ? mesh.GetColors()[i] * options.Tint : options.Tint;
        AppendVertex(mesh, options, mesh.GetVertices()[i], uv, color);
    }
}

std::optional<Painter::Placement> Painter::Place(const Mesh& mesh, const Material& material, const DrawOptions& options,
                                                 bool uploads) const {
    // A plain drawing program draws a clear texel as nothing over the target, by which it is blended, and an opaque
    // one as itself. A count of the textures that would be drawn counts those of every mesh, wherever it lies.
    const Shader* shader = material.GetShader().get();
    if (m_IsPreparing || s_Counted || !shader || !shader->IsPlain() || shader->GetBlend() != eBlend::ALPHA) return {};
    // A quad without a picture is of one colour throughout, such as a shade over the screen.
    Texture* const texture = options.MainTexture ? options.MainTexture.get() : material.GetMainTexture().get();
    const TexelCoverage* coverage = nullptr;
    if (texture) {
        // A picture's coverage is known once the device has it. One drawn for the first time goes there now rather
        // than when its batch goes out, so that its first picture is drawn as every later one; not while a cover hides
        // all but a part of the target, under which it may not be drawn yet.
        if (uploads && !m_Shown && !texture->IsOnDevice() && dynamic_cast<Texture2D*>(texture)) texture->Bind();
        coverage = texture->GetCoverage();
        if (!coverage || coverage->GetWidth() != texture->GetWidth() || coverage->GetHeight() != texture->GetHeight() ||
            texture->GetWrap() != eTextureWrap::CLAMP ||
            material.GetTextureScale(Material::MAIN_TEXTURE) != Vector2(1) ||
            material.GetTextureOffset(Material::MAIN_TEXTURE) != Vector2(0))
            return {};
    }
    if (!IsStraight(options.Transform) || !IsStraight(m_ViewProjection)) return {};
    const std::optional<TextureQuad> quad = FindTextureQuad(mesh);
    if (!quad) return {};

    const Matrix4 toClip = m_ViewProjection * options.Transform;
    const float w = toClip[2][3] * quad->Z + toClip[3][3];
    if (w <= 1e-6f) return {};
    const auto toPixel = [&](Vector2 local) {
        const Vector4 clip = toClip * Vector4(local, quad->Z, 1);
        return m_Viewport.GetMin() + (Vector2(clip) / clip.w * 0.5f + 0.5f) * m_Viewport.GetSize();
    };
    Placement placement{.Picture = texture, .Coverage = coverage, .Quad = *quad};
    placement.MinPixel = toPixel(quad->Min);
    placement.MaxPixel = toPixel(quad->Max);
    const Vector2 a = placement.MinPixel;
    const Vector2 b = placement.MaxPixel;
    constexpr float MARGIN = 1;
    placement.IsOutside =
        std::max(a.x, b.x) + MARGIN < m_Viewport.x || std::min(a.x, b.x) - MARGIN > m_Viewport.GetMax().x ||
        std::max(a.y, b.y) + MARGIN < m_Viewport.y || std::min(a.y, b.y) - MARGIN > m_Viewport.GetMax().y;
    if (placement.IsOutside) return placement;
    placement.VertexColor = quad->VertexColor ? *quad->VertexColor * options.Tint : options.Tint;
    if (!texture) return placement;

    // How far from a pixel's place its lookup reads: the next texels of the full size, or of a smaller level, each of
    // whose texels stands for 2 by 2 of the one above. The lookup's bias keeps to the full size up to 1.41 texels a
    // pixel; past that, the margin allows for levels further down than the device keeps.
    const Vector2 pixelsPerUnit = glm::abs(Vector2(toClip[0][0], toClip[1][1])) * m_Viewport.GetSize() / (2 * w);
    const Vector2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    placement.From = quad->UvAtMin * size;
    placement.To = quad->UvAtMax * size;
    const Vector2 texelsPerPixel = glm::abs(placement.To - placement.From) / ((quad->Max - quad->Min) * pixelsPerUnit);
    const float stretch = std::max(texelsPerPixel.x, texelsPerPixel.y);
    if (!std::isfinite(stretch) || placement.From.x == placement.To.x || placement.From.y == placement.To.y) return {};
    int level = 0;
    if (texture->SamplesLevels() && stretch > 1.25f) level = static_cast<int>(std::ceil(std::log2(stretch))) + 1;
    if (level > 3) return {};
    placement.Level = level;
    placement.Margin = 1 + (2 << level);
    return placement;
}

bool Painter::AppendShownParts(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    const std::optional<Placement> placement = Place(mesh, material, options, true);
    if (!placement) return false;
    if (placement->IsOutside) {
        // Still counted as drawn in this frame, as it was when it went out, so that it is not handed back meanwhile.
        if (!m_Shown && placement->Picture) placement->Picture->Bind();
        return true;
    }
    // Without a picture, all of the quad shows and none of it is known to be opaque.
    static const ShownParts whole{.IsWhole = true, .Parts = {{{0, 1, 0, 1}, false}}};
    const ShownParts& shown =
        placement->Coverage ? FindShownParts(*placement->Coverage, placement->From, placement->To, placement->Margin)
                            : whole;
    m_ReadsOneLevel = m_ReadsOneLevel && placement->Level == 0 && placement->Coverage;
    const bool mayBeOpaque = placement->VertexColor.a >= 1 && material.GetColor().a >= 1;
    const Vector2 a = placement->MinPixel;
    const Vector2 b = placement->MaxPixel;
    const Rect box = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    // What lies behind opaque parts drawn later, in parts of the quad's sides.
    std::vector<Vector4> holes;
    for (const Rect& occluder : m_Occluders) {
        if (occluder.x >= box.GetMax().x || occluder.GetMax().x <= box.x || occluder.y >= box.GetMax().y ||
            occluder.GetMax().y <= box.y)
            continue;
        const Vector2 p = (occluder.GetMin() - a) / (b - a);
        const Vector2 q = (occluder.GetMax() - a) / (b - a);
        holes.emplace_back(std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y));
    }
    const bool isOneOpaque =
        shown.Parts.size() == 1 && shown.Parts[0].IsOpaque && shown.Parts[0].Rect == Vector4(0, 1, 0, 1);
    // Drawn whole, it stays exactly as it was.
    const auto addBlended = [&] {
        m_BlendedPixels = m_BlendedPixels ? Rect::FromMinMax(glm::min(m_BlendedPixels->GetMin(), box.GetMin()),
                                                             glm::max(m_BlendedPixels->GetMax(), box.GetMax()))
                                          : box;
    };
    if (holes.empty() && (shown.IsWhole || (isOneOpaque && !mayBeOpaque))) {
        addBlended();
        AppendWhole(mesh, options, m_Indices);
        return true;
    }
    std::vector<QuadPart> parts = shown.Parts;
    for (QuadPart& part : parts)
        part.IsOpaque = part.IsOpaque && mayBeOpaque;
    for (const Vector4& hole : holes)
        parts = Subtract(parts, hole);
    const bool hasOpaque = std::ranges::any_of(parts, &QuadPart::IsOpaque);
    const bool hasBlended = std::ranges::any_of(parts, [](const QuadPart& part) { return !part.IsOpaque; });
    // Opaque parts go out before the blended ones of their batch: where those lie under them, they go out first.
    if (hasOpaque && (m_IsBlendedAnywhere || (m_BlendedPixels && m_BlendedPixels->Overlaps(box))))
        SendBatch(m_Material);
    if (hasBlended) addBlended();
    if (holes.empty() && isOneOpaque) {
        AppendWhole(mesh, options, m_OpaqueIndices);
        return true;
    }

    const TextureQuad& quad = placement->Quad;
    const Color color = placement->VertexColor;
    const auto corner = [&](float x, float y) {
        AppendVertex(mesh, options, {Between(quad.Min.x, quad.Max.x, x), Between(quad.Min.y, quad.Max.y, y), quad.Z},
                     {Between(quad.UvAtMin.x, quad.UvAtMax.x, x), Between(quad.UvAtMin.y, quad.UvAtMax.y, y)}, color);
    };
    for (const QuadPart& part : parts) {
        const auto start = static_cast<unsigned>(m_Vertices.size());
        corner(part.Rect.x, part.Rect.z);
        corner(part.Rect.y, part.Rect.z);
        corner(part.Rect.x, part.Rect.w);
        corner(part.Rect.y, part.Rect.w);
        std::vector<unsigned>& indices = part.IsOpaque ? m_OpaqueIndices : m_Indices;
        for (const unsigned index : {0, 1, 2, 2, 1, 3})
            indices.push_back(start + index);
    }
    return true;
}

std::optional<Rect> Painter::FindOpaquePixels(const Mesh& mesh, const std::shared_ptr<Material>& material,
                                              const DrawOptions& options) const {
    if (!material || !CanOcclude() || options.Clip || material->GetColor().a < 1) return {};
    const std::optional<Placement> placement = Place(mesh, *material, options, false);
    if (!placement || placement->IsOutside || !placement->Coverage || placement->VertexColor.a < 1) return {};
    const std::optional<Vector4>& part =
        FindOpaqueRect(*placement->Coverage, placement->From, placement->To, placement->Margin);
    if (!part) return {};
    const Vector2 a = placement->MinPixel;
    const Vector2 b = placement->MaxPixel;
    const Vector2 p = a + Vector2(part->x, part->z) * (b - a);
    const Vector2 q = a + Vector2(part->y, part->w) * (b - a);
    // The pixels whose centres it covers, within the target.
    const Vector2 min = glm::max(glm::ceil(glm::min(p, q)), m_Viewport.GetMin());
    const Vector2 max = glm::min(glm::floor(glm::max(p, q)), m_Viewport.GetMax());
    // Smaller ones would cut what lies behind into slivers, for little.
    constexpr float LEAST = 32;
    if (max.x - min.x < LEAST || max.y - min.y < LEAST) return {};
    return Rect::FromMinMax(min, max);
}

void Painter::AppendVertex(const Mesh& mesh, const DrawOptions& options, const Vector3& local, Vector2 uv,
                           Color color) {
    const Bounds& box = mesh.GetBounds();
    const Vector3 corner = box.GetMin();
    const float perWidth = box.Size.x > 0 ? 1 / box.Size.x : 0;
    const float perHeight = box.Size.y > 0 ? 1 / box.Size.y : 0;
    const Vector3 world = Math::TransformPoint(options.Transform, local);
    m_AreVerticesOpaque = m_AreVerticesOpaque && color.a >= 1;
    m_AreVerticesWhite = m_AreVerticesWhite && color == Color::White();
    m_Vertices.push_back({world.x, world.y, world.z, uv.x, uv.y, (local.x - corner.x) * perWidth,
                          (local.y - corner.y) * perHeight, color});
}

Rect Painter::ToPixels(const Rect& area) const {
    const auto project = [&](Vector2 point) {
        const Vector2 ratio = Vector2(m_ViewProjection * Vector4(point, 0, 1)) * 0.5f + 0.5f;
        return m_Viewport.GetMin() + glm::clamp(ratio, 0.0f, 1.0f) * m_Viewport.GetSize();
    };
    return Rect::FromMinMax(project(area.GetMin()), project(area.GetMax()));
}

std::optional<Rect> Painter::GetScissor() const {
    const std::optional<Rect> clip = m_Clip ? std::optional(ToPixels(*m_Clip)) : std::nullopt;
    if (!m_Shown) return clip;
    const Vector2 min = clip ? glm::max(clip->GetMin(), m_Shown->GetMin()) : m_Shown->GetMin();
    const Vector2 max = clip ? glm::min(clip->GetMax(), m_Shown->GetMax()) : m_Shown->GetMax();
    return Rect::FromMinMax(min, glm::max(min, max));
}

bool Painter::IsCovered(const std::optional<Rect>& scissor) const {
    if (!m_Shown || !scissor) return false;
    if (scissor->width <= 0 || scissor->height <= 0) return true;
    // The vertices' own pixels, as the drawing program places them: a triangle changes none outside their box.
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : m_Vertices) {
        const Vector4 clip = m_ViewProjection * Vector4(vertex.X, vertex.Y, vertex.Z, 1);
        if (clip.w <= 1e-6f) return false;
        const Vector2 pixel = m_Viewport.GetMin() + (Vector2(clip) / clip.w * 0.5f + 0.5f) * m_Viewport.GetSize();
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    // A pixel's edge past a vertex's box is enough for a triangle to reach the pixel's centre.
    constexpr float MARGIN = 1;
    return max.x + MARGIN <= scissor->x || min.x - MARGIN >= scissor->GetMax().x || max.y + MARGIN <= scissor->y ||
           min.y - MARGIN >= scissor->GetMax().y;
}

void Painter::Send(const std::optional<Rect>& scissor, const std::vector<unsigned>& indices) const {
    const glm::ivec4 viewport = Vector4(m_Viewport.GetMin(), m_Viewport.GetSize());
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    Gl::SetScissor(scissor);

    BindStreamBuffers();
    glBufferData(GL_ARRAY_BUFFER, std::ssize(m_Vertices) * sizeof(Vertex), m_Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * sizeof(unsigned), indices.data(), GL_STREAM_DRAW);
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
    };
    attribute(0, 3, offsetof(Vertex, X));
    attribute(1, 2, offsetof(Vertex, U));
    attribute(2, 2, offsetof(Vertex, BoxX));
    attribute(3, 4, offsetof(Vertex, Tint));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++s_DrawCount;
    s_TriangleCount += static_cast<int>(indices.size() / 3);
    Gl::Check();
}

void Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination,
          const std::shared_ptr<Material>& material) {
    if (!source || source.get() == &destination) return;
    Painter painter(destination);
    painter.DrawRect(destination.GetRect(),
                     material ? material : std::make_shared<Material>(Shader::Find("Engine/Copy")),
                     {.MainTexture = source});
}

}
