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
/// and the more triangles it takes.
constexpr int BAND = 8;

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

/// The rectangles of a quad of texture that can show, each as its left, right, bottom and top in parts of the sides,
/// from 0 to 1. Whole, when all of it can.
struct ShownParts {
    bool IsWhole = false;
    std::vector<Vector4> Rects;
};

ShownParts MakeShownParts(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    const auto [left, right] = GetTexels(from.x, to.x, 0, 1);
    const auto toPart = [&](int texel) {
        return std::clamp((static_cast<float>(texel) - from.x) / (to.x - from.x), 0.0f, 1.0f);
    };
    const std::vector<float> rows = GetBandCuts(from.y, to.y);
    ShownParts parts{.IsWhole = true};
    std::vector<TexelCoverage::Run> previous;
    size_t previousStart = 0;
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        const auto [bottom, top] = GetTexels(from.y, to.y, rows[row], rows[row + 1]);
        std::vector<TexelCoverage::Run> runs;
        // A gap narrower than a band is not worth the cut.
        for (const TexelCoverage::Run& run : coverage.GetShownRuns(bottom, top, left, right, margin)) {
            if (!runs.empty() && run.first - runs.back().second < BAND)
                runs.back().second = run.second;
            else
                runs.push_back(run);
        }
        parts.IsWhole = parts.IsWhole && runs.size() == 1 && runs[0] == TexelCoverage::Run{left, right + 1};
        // A band like the one below it makes that one taller.
        if (row > 0 && runs == previous) {
            for (size_t i = previousStart; i < parts.Rects.size(); ++i)
                parts.Rects[i].w = rows[row + 1];
            continue;
        }
        previousStart = parts.Rects.size();
        for (const TexelCoverage::Run& run : runs) {
            const float a = toPart(run.first);
            const float b = toPart(run.second);
            parts.Rects.emplace_back(std::min(a, b), std::max(a, b), rows[row], rows[row + 1]);
        }
        previous = std::move(runs);
    }
    if (parts.IsWhole) parts.Rects.clear();
    return parts;
}

/// What was worked out for each quad of texture drawn lately: the same sprites are drawn frame after frame.
const ShownParts& FindShownParts(const TexelCoverage& coverage, Vector2 from, Vector2 to, int margin) {
    struct Key {
        std::uint64_t Coverage;
        Vector2 From;
        Vector2 To;
        int Margin;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const {
            size_t hash = std::hash<std::uint64_t>()(key.Coverage);
            for (const float value : {key.From.x, key.From.y, key.To.x, key.To.y, static_cast<float>(key.Margin)})
                hash = hash * 1000003 ^ std::hash<float>()(value);
            return hash;
        }
    };
    static std::unordered_map<Key, ShownParts, Hash> known;
    // Pictures come and go with the screens; what is kept is forgotten now and then, and made again when needed.
    constexpr size_t MOST_KEPT = 4096;
    if (known.size() >= MOST_KEPT) known.clear();
    const Key key{coverage.GetId(), from, to, margin};
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    return known.emplace(key, MakeShownParts(coverage, from, to, margin)).first->second;
}

float Between(float from, float to, float part) { return (1 - part) * from + part * to; }

}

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

void Painter::Draw(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options) {
    if (!material || mesh.GetTriangles().empty()) return;
    const std::optional<Rect> shown = s_Shown && m_Target && m_Target == s_ShownTarget ? s_Shown : std::nullopt;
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
    Flush();
}

void Painter::DrawRect(const Rect& area, const std::shared_ptr<Material>& material, DrawOptions options) {
    options.Transform = glm::scale(glm::translate(options.Transform, {area.GetCenter(), 0}), {area.GetSize(), 1});
    Draw(*Mesh::Quad(), material, options);
}

void Painter::Flush() {
    const auto material = std::exchange(m_Material, nullptr);
    const bool hasWork = material && !m_Indices.empty() && m_Viewport.width >= 1 && m_Viewport.height >= 1;
    if (hasWork && s_Counted) {
        Count(*material);
    } else if (const std::optional<Rect> scissor = GetScissor(); hasWork && !IsCovered(scissor)) {
        if (!m_Target && s_BeforeDrawingToWindow) std::exchange(s_BeforeDrawingToWindow, nullptr)();
        // Comes first, since making the target disturbs the bound textures.
        const GLuint framebuffer = m_Target ? m_Target->BindAsTarget() : 0;
        if (ShaderProgram::Use(*material, m_Texture.get(), m_AreVerticesOpaque, m_AreVerticesWhite, m_ViewProjection)) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            Send(scissor);
        }
    }
    m_Vertices.clear();
    m_Indices.clear();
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
    for (const int index : triangles)
        m_Indices.push_back(static_cast<unsigned>(m_Vertices.size() + index));
    for (size_t i = 0; i < count; ++i) {
        const Vector2 uv = i < mesh.GetUvs().size() ? mesh.GetUvs()[i] : Vector2(0);
        const Color color = i < mesh.GetColors().size() ? mesh.GetColors()[i] * options.Tint : options.Tint;
        AppendVertex(mesh, options, mesh.GetVertices()[i], uv, color);
    }
}

bool Painter::AppendShownParts(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    // A plain drawing program draws a clear texel as nothing over the target, by which it is blended. A count of the
    // textures that would be drawn counts those of every mesh, wherever it lies.
    const Shader* shader = material.GetShader().get();
    if (m_IsPreparing || s_Counted || !shader || !shader->IsPlain() || shader->GetBlend() != eBlend::ALPHA)
        return false;
    Texture* const texture = options.MainTexture ? options.MainTexture.get() : material.GetMainTexture().get();
    if (!texture) return false;
    // A picture's coverage is known once the device has it. One drawn for the first time goes there now rather than
    // when its batch goes out, so that its first picture is drawn as every later one; not while a cover hides all but
    // a part of the target, under which it may not be drawn yet.
    if (!m_Shown && !texture->IsOnDevice() && dynamic_cast<Texture2D*>(texture)) texture->Bind();
    const TexelCoverage* coverage = texture->GetCoverage();
    if (!coverage || coverage->GetWidth() != texture->GetWidth() || coverage->GetHeight() != texture->GetHeight() ||
        texture->GetWrap() != eTextureWrap::CLAMP || material.GetTextureScale(Material::MAIN_TEXTURE) != Vector2(1) ||
        material.GetTextureOffset(Material::MAIN_TEXTURE) != Vector2(0) || !IsStraight(options.Transform) ||
        !IsStraight(m_ViewProjection))
        return false;
    const std::optional<TextureQuad> quad = FindTextureQuad(mesh);
    if (!quad) return false;

    const Matrix4 toClip = m_ViewProjection * options.Transform;
    const float w = toClip[2][3] * quad->Z + toClip[3][3];
    if (w <= 1e-6f) return false;
    // Wholly outside the target, it changes no pixel.
    const auto toPixel = [&](Vector2 local) {
        const Vector4 clip = toClip * Vector4(local, quad->Z, 1);
        return m_Viewport.GetMin() + (Vector2(clip) / clip.w * 0.5f + 0.5f) * m_Viewport.GetSize();
    };
    const Vector2 a = toPixel(quad->Min);
    const Vector2 b = toPixel(quad->Max);
    constexpr float MARGIN = 1;
    if (std::max(a.x, b.x) + MARGIN < m_Viewport.x || std::min(a.x, b.x) - MARGIN > m_Viewport.GetMax().x ||
        std::max(a.y, b.y) + MARGIN < m_Viewport.y || std::min(a.y, b.y) - MARGIN > m_Viewport.GetMax().y) {
        // Still counted as drawn in this frame, as it was when it went out, so that it is not handed back meanwhile.
        if (!m_Shown) texture->Bind();
        return true;
    }

    // How far from a pixel's place its lookup reads: the next texels of the full size, or of a smaller level, each of
    // whose texels stands for 2 by 2 of the one above. The lookup's bias keeps to the full size up to 1.41 texels a
    // pixel; past that, the margin allows for levels further down than the device keeps.
    const Vector2 pixelsPerUnit = glm::abs(Vector2(toClip[0][0], toClip[1][1])) * m_Viewport.GetSize() / (2 * w);
    const Vector2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    const Vector2 from = quad->UvAtMin * size;
    const Vector2 to = quad->UvAtMax * size;
    const Vector2 texelsPerPixel = glm::abs(to - from) / ((quad->Max - quad->Min) * pixelsPerUnit);
    const float stretch = std::max(texelsPerPixel.x, texelsPerPixel.y);
    if (!std::isfinite(stretch) || from.x == to.x || from.y == to.y) return false;
    int level = 0;
    if (texture->SamplesLevels() && stretch > 1.25f) level = static_cast<int>(std::ceil(std::log2(stretch))) + 1;
    if (level > 3) return false;
    const ShownParts& parts = FindShownParts(*coverage, from, to, 1 + (2 << level));
    // Drawn whole, it stays exactly as it was.
    if (parts.IsWhole) return false;

    const Color color = quad->VertexColor ? *quad->VertexColor * options.Tint : options.Tint;
    const auto corner = [&](float x, float y) {
        AppendVertex(
            mesh, options, {Between(quad->Min.x, quad->Max.x, x), Between(quad->Min.y, quad->Max.y, y), quad->Z},
            {Between(quad->UvAtMin.x, quad->UvAtMax.x, x), Between(quad->UvAtMin.y, quad->UvAtMax.y, y)}, color);
    };
    for (const Vector4& part : parts.Rects) {
        const auto start = static_cast<unsigned>(m_Vertices.size());
        corner(part.x, part.z);
        corner(part.y, part.z);
        corner(part.x, part.w);
        corner(part.y, part.w);
        for (const unsigned index : {0, 1, 2, 2, 1, 3})
            m_Indices.push_back(start + index);
    }
    return true;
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

void Painter::Send(const std::optional<Rect>& scissor) const {
    const glm::ivec4 viewport = Vector4(m_Viewport.GetMin(), m_Viewport.GetSize());
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    Gl::SetScissor(scissor);

    BindStreamBuffers();
    glBufferData(GL_ARRAY_BUFFER, std::ssize(m_Vertices) * sizeof(Vertex), m_Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(m_Indices) * sizeof(unsigned), m_Indices.data(), GL_STREAM_DRAW);
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
    };
    attribute(0, 3, offsetof(Vertex, X));
    attribute(1, 2, offsetof(Vertex, U));
    attribute(2, 2, offsetof(Vertex, BoxX));
    attribute(3, 4, offsetof(Vertex, Tint));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Indices.size()), GL_UNSIGNED_INT, nullptr);
    ++s_DrawCount;
    s_TriangleCount += static_cast<int>(m_Indices.size() / 3);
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
