/*
 * Runs one Dear ImGui frame within an engine frame and draws its output with the engine's Painter.
 * Open starts the ImGui frame and feeds it the screen size, time and pointer; AddText then puts
 * laid-out text into a draw list, and Present turns the draw commands into meshes and paints them.
 * The open flag and the page list link the calls: a page that AddText stores stays alive until
 * Present has used it. ImGui counts y downwards and the engine upwards, so y is flipped wherever
 * the two meet.
 */
#include "engine/debug/DebugSurface.h"

#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextGeometry.h"

#include <imgui/imgui.h>

namespace Engine::DebugSurface {

namespace {

bool s_IsOpen = false;
/// The glyph pages that this frame's texts use; ImGui only knows their addresses.
std::vector<std::shared_ptr<Texture>> s_Pages;

void CreateContext() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither loads nor saves window positions.
    io.IniFilename = nullptr;
    // Lets a draw list outgrow 16-bit indices by giving commands a vertex offset, which ToMesh has
    // to add.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // ImGui insists on a font, but draws only plain shapes here: they need no texture.
    io.Fonts->Flags |= ImFontAtlasFlags_NoBakedLines;
    io.Fonts->Build();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowBorderSize = 0;
    style.WindowMinSize = {1, 1};
    style.FrameRounding = 3;
    style.ScrollbarSize = 20;
}

// The context is made by the first Open, so a run without debug controls has none to destroy.
void DestroyDebugContext() {
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

// Gives each index a vertex of its own, so three in a row make a triangle: vertex 5 completes 3,
// 4, 5.
Mesh ToMesh(const ImDrawList& list, const ImDrawCmd& command, float screenHeight) {
    Mesh mesh;
    for (unsigned i = 0; i < command.ElemCount; ++i) {
        const ImDrawVert& vertex = list.VtxBuffer[command.VtxOffset + list.IdxBuffer[command.IdxOffset + i]];
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        const int index = mesh.AddVertex({vertex.pos.x, screenHeight - vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y},
                                         {color.x, color.y, color.z, color.w});
        if (index % 3 == 2) mesh.AddTriangle(index - 2, index - 1, index);
    }
    return mesh;
}

}

REGISTER_HOOK(ENGINE_STOP, DestroyDebugContext);

void Open() {
    // Later calls in the same frame end here, since NewFrame may run only once before Render.
    if (std::exchange(s_IsOpen, true)) return;
    if (!ImGui::GetCurrentContext()) CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 size = Window::GetSize();
    io.DisplaySize = {size.x, size.y};
    // ImGui needs a time step above zero, so a delta of 0 becomes 0.001.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 0.001f);
    io.MousePos = {GetPointer().x, GetPointer().y};
    io.MouseDown[0] = !Input::GetPointers().empty() && !Input::GetPointers()[0].IsLifted();
    io.MouseWheel = Input::GetMouse().Wheel.y;
    ImGui::NewFrame();
}

void Present() {
    if (!std::exchange(s_IsOpen, false)) return;
    ImGui::Render();
    // The local list holds the textures until the last draw and leaves the shared one empty for
    // the next frame.
    const std::vector<std::shared_ptr<Texture>> pages = std::exchange(s_Pages, {});
    const Rect screen = Rect::FromMinMax({0, 0}, Window::GetSize());
    const auto material = std::make_shared<Material>();
    Painter painter(nullptr, screen, Painter::GetPixelProjection(screen));
    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            // Finds the owner of the command's raw address. Plain shapes match no page and are
            // drawn without a texture.
            const auto page = std::ranges::find_if(pages, [&](auto& held) { return held.get() == command.TextureId; });
            // Flipping swaps top and bottom: on a screen 720 high, a clip from y 100 to 300
            // becomes 420 to 620.
            const ImVec4& clip = command.ClipRect;
            painter.Draw(
                ToMesh(*list, command, screen.height), material,
                {.MainTexture = page == pages.end() ? nullptr : *page,
                 .Clip = Rect::FromMinMax({clip.x, screen.height - clip.w}, {clip.z, screen.height - clip.y})});
        }
    }
}

Vector2 GetPointer() {
    const Vector2 point = Input::GetPointers().empty() ? Input::GetMouse().Position : Input::GetPointers()[0].Position;
    return {point.x, Window::GetSize().y - point.y};
}

void AddText(ImDrawList& list, const TextLayout& layout, Vector2 origin, float alpha) {
    const TextGeometry geometry(layout, 1);
    const Mesh& mesh = geometry.Quads;
    // The geometry ends with this call, so its page is kept here for Present.
    if (s_Pages.empty() || s_Pages.back() != geometry.Glyphs) s_Pages.push_back(geometry.Glyphs);
    list.PushTextureID(geometry.Glyphs.get());
    const std::vector<int>& corners = mesh.GetTriangles();
    for (size_t i = 0; i < corners.size(); ++i) {
        // Reserved a triangle at a time, so that ImGui can split a text too long for its 16-bit indices.
        if (i % 3 == 0) list.PrimReserve(3, 3);
        const Vector3 point = mesh.GetVertices()[corners[i]];
        const Vector2 uv = mesh.GetUvs()[corners[i]];
        const Color color = mesh.GetColors()[corners[i]];
        list.PrimVtx({origin.x + point.x, origin.y - point.y}, {uv.x, uv.y},
                     ImColor(color.r, color.g, color.b, color.a * alpha));
    }
    list.PopTextureID();
}

}
