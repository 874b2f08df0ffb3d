#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

/// How one mesh is drawn, beside its material.
struct DrawOptions {
    Matrix4 Transform{1};
    /// Multiplies the vertex colours.
    Color Tint{1, 1, 1, 1};
    /// Stands in for the material's main texture.
    std::shared_ptr<Texture> MainTexture{};
    /// Nothing is drawn outside this rectangle of the world.
    std::optional<Rect> Clip{};
};

/// One mesh as a painter into the window would draw it.
struct DrawnMesh {
    /// Two meshes drawn alike, over what lies under them alike, leave the same pixels.
    std::uint64_t Look = 0;
    /// The pixels that it can change.
    Rect Pixels;
    /// Drawn from a picture that may change at any moment, it may look different however alike its look.
    bool IsChanging = false;

    bool operator==(const DrawnMesh&) const = default;
};

/// Draws meshes into a render texture, each over those before it. Consecutive meshes of one material go out as a
/// single draw, at the latest when the painter ends; call `Flush` before changing a material that it has been given.
class Painter {
public:
    /// The world is the target's pixels, from the bottom left.
    explicit Painter(RenderTexture& target);
    /// Without a target it draws straight into the window.
    Painter(RenderTexture* target, const Rect& viewport, const Matrix4& viewProjection);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    /// The projection under which the world is the pixels of `area`.
    static Matrix4 GetPixelProjection(const Rect& area);

    /// The pixels of the target that it draws into.
    const Rect& GetViewport() const { return m_Viewport; }
    /// How many pixels one unit of a mesh covers under this transform, along the axis that it stretches most.
    float GetPixelsPerUnit(const Matrix4& transform) const;

    void Draw(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options = {});
    /// Readies the device to draw `mesh` as `Draw` would, and changes no pixel. The software renderer builds a drawing
    /// program for each variant of a material and each kind of target the first time that it draws with them, which
    /// can take milliseconds: this lets a frame that can spare them pay for it, before the one that must draw.
    void Prepare(const Mesh& mesh, const std::shared_ptr<Material>& material, const DrawOptions& options = {});
    /// The pixels of the target that `Draw` would surely cover with opaque texels, without blending through: the
    /// largest rectangle that its picture records as opaque, for a quad of texture drawn straight. Nothing when none is
    /// known, or when it is too small to be worth leaving out what lies behind it.
    std::optional<Rect> FindOpaquePixels(const Mesh& mesh, const std::shared_ptr<Material>& material,
                                         const DrawOptions& options = {}) const;
    /// Until changed, quads of texture leave out the pixels of these rectangles, which meshes drawn later by this
    /// painter will cover with opaque texels. They must outlive their use.
    void SetOccluders(std::span<const Rect> pixels) { m_Occluders = pixels; }
    /// Whether `FindOpaquePixels` can find anything at all now. Where only a part of the window is drawn again, what
    /// hides what lies behind it there hides it as it does in the whole.
    bool CanOcclude() const {
        return !s_Counted && (!s_Recorded || s_DrawsWhileRecording) && !m_IsPreparing && (!m_Target || !GetShown());
    }
    /// Draws the material's whole main texture over `area`.
    void DrawRect(const Rect& area, const std::shared_ptr<Material>& material, DrawOptions options = {});
    void Flush();

    /// How many draws have been sent to the graphics device since the program started.
    static int GetDrawCount();
    /// The same for the triangles in them.
    static int GetTriangleCount();
    /// While set, painters send nothing to the device and only put into it each texture that they would draw with.
    static void SetTextureCount(std::unordered_set<const Texture*>* textures) { s_Counted = textures; }
    /// While set, painters into the window put into it what each mesh looks like. Unless they also draw, they draw
    /// nothing then, and painters into textures draw nothing at all.
    static void SetRecording(std::vector<DrawnMesh>* drawn, bool alsoDraws) {
        s_Recorded = drawn;
        s_DrawsWhileRecording = alsoDraws;
    }
    /// How many draws have gone into the window since the program started.
    static int GetWindowDrawCount() { return s_WindowDrawCount; }
    /// The part of `pixels` of `target` (the window when null) that painters can draw into now.
    static Rect LimitToShown(const Rect& pixels, const RenderTexture* target);
    /// Called once, and then forgotten, just before a painter first draws into the window.
    static void SetBeforeDrawingToWindow(void (*call)()) { s_BeforeDrawingToWindow = call; }
    /// While set, what painters draw into `target`, the window when null, reaches only those of its pixels: the rest
    /// will be covered, or stays as it is.
    static void SetShownPixels(std::optional<Rect> pixels, const RenderTexture* target) {
        s_Shown = pixels;
        s_ShownTarget = target;
    }

private:
    struct Vertex {
        float X, Y, Z, U, V, BoxX, BoxY;
        Color Tint;
    };

    struct Placement;

    void Append(const Mesh& mesh, const Material& material, const DrawOptions& options);
    void Record(const Mesh& mesh, const Material& material, const DrawOptions& options) const;
    /// Whether a plain program tints every vertex of the mesh clear, and so draws nothing over the target.
    bool IsTintedClear(const Mesh& mesh, const Material& material, const DrawOptions& options) const;
    /// Where a quad of texture lies on the target, when it is one whose picture knows where it shows.
    std::optional<Placement> Place(const Mesh& mesh, const Material& material, const DrawOptions& options,
                                   bool uploads) const;
    /// Appends only the parts of a quad of texture that can show, those that are opaque to be drawn without blending,
    /// where its texture knows which are and leaving the rest out changes no pixel. Answers false, having appended
    /// nothing, where it must be drawn whole and blended.
    bool AppendShownParts(const Mesh& mesh, const Material& material, const DrawOptions& options);
    void AppendWhole(const Mesh& mesh, const DrawOptions& options, std::vector<unsigned>& indices);
    /// The cover's hole on this painter's target, when there is one.
    std::optional<Rect> GetShown() const;
    void AppendVertex(const Mesh& mesh, const DrawOptions& options, const Vector3& local, Vector2 uv, Color color);
    Rect ToPixels(const Rect& area) const;
    /// The pixels that the draw may change, where not all of the viewport's can: those of its clip and of the cover's
    /// hole, empty when they do not meet.
    std::optional<Rect> GetScissor() const;
    /// Whether the cover hides all that the batch would draw, so that neither its drawing program nor its textures need
    /// be readied for it yet.
    bool IsCovered(const std::optional<Rect>& scissor) const;
    void Send(const std::optional<Rect>& scissor, const std::vector<unsigned>& indices) const;
    /// Sends what has been appended, and keeps the material, texture and clip for what comes next.
    void SendBatch(const std::shared_ptr<Material>& material);
    void Submit(const Material& material, bool readsOneLevel);
    void ClearBatch();
    void Count(const Material& material) const;

    static inline std::unordered_set<const Texture*>* s_Counted = nullptr;
    static inline std::vector<DrawnMesh>* s_Recorded = nullptr;
    static inline bool s_DrawsWhileRecording = false;
    static inline int s_WindowDrawCount = 0;
    static inline void (*s_BeforeDrawingToWindow)() = nullptr;
    static inline std::optional<Rect> s_Shown;
    static inline const RenderTexture* s_ShownTarget = nullptr;

    RenderTexture* m_Target;
    Rect m_Viewport;
    Matrix4 m_ViewProjection;

    std::shared_ptr<Material> m_Material;
    std::shared_ptr<Texture> m_Texture;
    std::optional<Rect> m_Clip;
    /// The target's pixels that can show what is drawn, when not all can.
    std::optional<Rect> m_Shown;
    /// While set, meshes go out whole, wherever they lie.
    bool m_IsPreparing = false;
    bool m_AreVerticesOpaque = true;
    bool m_AreVerticesWhite = true;
    std::vector<Vertex> m_Vertices;
    /// The triangles drawn with blending, and those of opaque parts drawn before them without.
    std::vector<unsigned> m_Indices;
    std::vector<unsigned> m_OpaqueIndices;
    /// The pixels round the blended triangles of known place, and whether any have none.
    std::optional<Rect> m_BlendedPixels;
    bool m_IsBlendedAnywhere = false;
    /// Whether every pixel of the batch reads the full size of its texture, as none of its quads is drawn smaller.
    bool m_ReadsOneLevel = true;
    std::span<const Rect> m_Occluders;
};

/// Stretches `source` over all of `destination`: an exact copy, or drawn as the main texture of `material`.
void Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination,
          const std::shared_ptr<Material>& material = nullptr);

}
