#include "engine/render/Painter.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>
#include <limits>

namespace Engine {

namespace {

int s_DrawCount = 0;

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
    Append(mesh, options);
}

void Painter::Prepare(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options) {
    Flush();
    Draw(mesh, material, options);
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

void Painter::Append(const Mesh& mesh, const DrawOptions& options) {
    const size_t count = mesh.GetVertices().size();
    const std::vector<int>& triangles = mesh.GetTriangles();
    const auto isOutside = [&](int index) { return static_cast<size_t>(index) >= count; };
    if (triangles.size() % 3 != 0 || std::ranges::any_of(triangles, isOutside))
        throw ArgumentError("The mesh's triangles do not fit its vertices.", "mesh");
    for (const int index : triangles)
        m_Indices.push_back(static_cast<unsigned>(m_Vertices.size() + index));

    const Bounds& box = mesh.GetBounds();
    const Vector3 corner = box.GetMin();
    const float perWidth = box.Size.x > 0 ? 1 / box.Size.x : 0;
    const float perHeight = box.Size.y > 0 ? 1 / box.Size.y : 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector3& local = mesh.GetVertices()[i];
        const Vector3 world = Math::TransformPoint(options.Transform, local);
        const Vector2 uv = i < mesh.GetUvs().size() ? mesh.GetUvs()[i] : Vector2(0);
        const Color color = i < mesh.GetColors().size() ? mesh.GetColors()[i] * options.Tint : options.Tint;
        m_AreVerticesOpaque = m_AreVerticesOpaque && color.a >= 1;
        m_AreVerticesWhite = m_AreVerticesWhite && color == Color::White();
        m_Vertices.push_back({world.x, world.y, world.z, uv.x, uv.y, (local.x - corner.x) * perWidth,
                              (local.y - corner.y) * perHeight, color});
    }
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
