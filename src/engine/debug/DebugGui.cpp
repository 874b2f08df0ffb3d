#include "engine/debug/DebugGui.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/debug/DebugSurface.h"
#include "engine/platform/Window.h"
#include "engine/text/TextLayout.h"

#include <imgui/imgui.h>

namespace Engine {

namespace {

constexpr ImGuiWindowFlags PLAIN_WINDOW =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse;
constexpr float BUTTON_PADDING = 6;
constexpr float BOX_PADDING = 6;

/// A row knows how much width it has left over only from the pass before.
struct RowState {
    float FlexibleLength = 0;
    int FlexibleCount = 0;
    bool HasItem = false;
};

struct PassState {
    Vector2 Scale{1};
    /// Null in a column.
    RowState* Row = nullptr;
    /// How far the enclosing boxes keep from the right edge.
    float RightInset = 0;
    bool IsEnabled = true;
    int NextId = 0;
};

PassState s_Pass;
std::vector<DebugGui::Item> s_Items;

/// Changes one part of the pass's state for the length of a scope.
template <class T>
class ScopedChange {
public:
    ScopedChange(T& field, std::type_identity_t<T> value) : m_Field(field), m_Before(std::exchange(field, value)) {}
    ScopedChange(const ScopedChange&) = delete;
    ~ScopedChange() { m_Field = m_Before; }

private:
    T& m_Field;
    T m_Before;
};

ImVec2 ToGui(Vector2 vector) { return {vector.x, vector.y}; }
ImColor ToGui(Color color) { return {color.r, color.g, color.b, color.a}; }
Vector2 FromGui(ImVec2 vector) { return {vector.x, vector.y}; }
Rect ToScreen(const Rect& area) { return Rect::FromMinMax(area.GetMin() * s_Pass.Scale, area.GetMax() * s_Pass.Scale); }
Rect GetLastItemArea() { return Rect::FromMinMax(FromGui(ImGui::GetItemRectMin()), FromGui(ImGui::GetItemRectMax())); }
float GetFreeWidth() { return ImGui::GetContentRegionAvail().x - s_Pass.RightInset; }

/// An error must not keep ImGui's closing calls from running.
void RunContent(const DebugGui::Content& content) { Guarded("a debug window", content); }

void RunColumn(const DebugGui::Content& content) {
    const ScopedChange column(s_Pass.Row, nullptr);
    RunContent(content);
}

void BeginItem() {
    if (s_Pass.Row && std::exchange(s_Pass.Row->HasItem, true)) ImGui::SameLine();
}

/// Laid out to hang from its top left corner. A width of 0 does not wrap.
TextLayout LayOut(std::string_view text, const DebugStyle& style, Vector2 size) {
    return {text,
            {.Size = std::round(style.FontSize * std::min(s_Pass.Scale.x, s_Pass.Scale.y)),
             .Style = style.Style,
             .Tint = style.Tint,
             .Anchor = style.Anchor,
             .Area = {0, -size.y, size.x, size.y},
             .Wraps = size.x > 0}};
}

void ShowText(ImDrawList& list, std::string_view text, const DebugStyle& style, const Rect& area) {
    const float bottom = Engine::Window::GetSize().y - area.GetMax().y;
    s_Items.push_back({std::string(text), {area.x, bottom, area.width, area.height}, style.Tint, s_Pass.IsEnabled});
    if (area.GetMax().y < list.GetClipRectMin().y || area.y > list.GetClipRectMax().y) return;
    DebugSurface::AddText(list, LayOut(text, style, area.GetSize()), glm::round(area.GetMin()),
                          ImGui::GetStyle().Alpha);
}

bool ShowButton(std::string_view text, Vector2 size, float fontSize) {
    ImGui::PushID(s_Pass.NextId++);
    const bool isClicked = ImGui::Button("##button", ToGui(size));
    ImGui::PopID();
    ShowText(*ImGui::GetWindowDrawList(), text, {.FontSize = fontSize, .Anchor = TextAnchor::MiddleCenter},
             GetLastItemArea());
    return isClicked;
}

/// Returns how far the user has dragged it, in pixels.
Vector2 ShowWindow(std::string_view id, const Rect& area, Color background, const DebugGui::Content& content) {
    DebugSurface::Open();
    const Rect pixels = ToScreen(area);
    ImGui::SetNextWindowPos(ToGui(pixels.GetMin()));
    ImGui::SetNextWindowSize(ToGui(pixels.GetSize()));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ToGui(background).Value);
    ImGui::Begin(fmt::format("##{}", id).c_str(), nullptr, PLAIN_WINDOW | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor();
    const ScopedChange ids(s_Pass.NextId, 0);
    RunColumn(content);

    // Last, so that it takes only the presses that no control has taken.
    ImGui::SetCursorScreenPos(ToGui(pixels.GetMin()));
    ImGui::InvisibleButton("ground", ToGui(glm::max(pixels.GetSize(), 1.0f)));
    const bool isDragged = ImGui::IsItemActive() && !ImGui::IsItemActivated();
    ImGui::End();
    return isDragged ? FromGui(ImGui::GetIO().MouseDelta) : Vector2(0);
}

void RunDebugPass() {
    s_Items.clear();
    for (const Event<>::Handler& handler : std::vector(DebugGui::Drawn.GetHandlers())) {
        s_Pass = {};
        Guarded("a debug window", handler);
    }
    DebugSurface::Present();
}

void StartDebugGui() { FrameLoop::Append(ePhase::DEBUG_DRAW, typeid(DebugGui), &RunDebugPass); }

}

REGISTER_HOOK(ENGINE_START, StartDebugGui);

void DebugGui::SetScale(Vector2 scale) { s_Pass.Scale = scale; }

bool DebugGui::IsPointerOver(const Rect& area) { return ToScreen(area).Contains(DebugSurface::GetPointer()); }

void DebugGui::Window(std::string_view id, std::string_view title, Rect& area, const Content& content,
                      Color background) {
    const Vector2 drag = ShowWindow(id, area, background, [&] {
        if (!title.empty()) Label(title, {.Anchor = TextAnchor::UpperCenter, .Style = FontStyle::Bold});
        content();
    });
    area.x += drag.x / s_Pass.Scale.x;
    area.y += drag.y / s_Pass.Scale.y;
}

void DebugGui::Area(std::string_view id, const Rect& area, const Content& content, Color background) {
    ShowWindow(id, area, background, content);
}

void DebugGui::Label(const Rect& area, std::string_view text, const DebugStyle& style, Color background) {
    DebugSurface::Open();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Rect pixels = ToScreen(area);
    list.AddRectFilled(ToGui(pixels.GetMin()), ToGui(pixels.GetMax()), ToGui(background));
    ShowText(list, text, style, pixels);
}

bool DebugGui::Button(const Rect& area, std::string_view text, float fontSize) {
    DebugSurface::Open();
    bool isClicked = false;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ShowWindow(fmt::format("button at {} {}", area.x, area.y), area, {0.1f, 0.1f, 0.12f},
               [&] { isClicked = ShowButton(text, ToScreen(area).GetSize(), fontSize); });
    ImGui::PopStyleVar();
    return isClicked;
}

void DebugGui::Label(std::string_view text, const DebugStyle& style) {
    BeginItem();
    const float width = s_Pass.Row ? 0 : GetFreeWidth();
    const Vector2 size = LayOut(text, style, {width, 0}).GetBounds().GetSize();
    ImGui::Dummy({std::max(width, std::ceil(size.x) + 1), size.y});
    ShowText(*ImGui::GetWindowDrawList(), text, style, GetLastItemArea());
}

bool DebugGui::Button(std::string_view text, Vector2 size, bool isEnabled) {
    bool isClicked = false;
    Enabled(isEnabled, [&] {
        BeginItem();
        const DebugStyle style;
        size *= s_Pass.Scale;
        const Vector2 needed =
            LayOut(text, style, {size.x, 0}).GetBounds().GetSize() + 2 * BUTTON_PADDING * s_Pass.Scale;
        isClicked = ShowButton(text, {size.x > 0 ? size.x : needed.x, size.y > 0 ? size.y : needed.y}, style.FontSize);
    });
    return isClicked;
}

void DebugGui::ProgressBar(float ratio, std::string_view text, float height) {
    BeginItem();
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ToGui(Color::Black()).Value);
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ToGui(Color{0, 0, 1}).Value);
    ImGui::ProgressBar(ratio, {GetFreeWidth(), height * s_Pass.Scale.y}, "");
    ImGui::PopStyleColor(2);
    ShowText(*ImGui::GetWindowDrawList(), text, {.FontSize = 16, .Anchor = TextAnchor::MiddleCenter},
             GetLastItemArea());
}

void DebugGui::Space(float length) {
    BeginItem();
    ImGui::Dummy(ToGui((s_Pass.Row ? Vector2(length, 0) : Vector2(0, length)) * s_Pass.Scale));
}

void DebugGui::Row(const Content& content) {
    BeginItem();
    const float freeWidth = GetFreeWidth();
    const ImGuiID key = ImGui::GetID(fmt::format("row {}", s_Pass.NextId++).c_str());
    RowState row{ImGui::GetStateStorage()->GetFloat(key)};
    const ScopedChange inRow(s_Pass.Row, &row);
    ImGui::BeginGroup();
    RunContent(content);
    ImGui::EndGroup();
    if (row.FlexibleCount == 0) return;
    const float length = row.FlexibleLength + (freeWidth - ImGui::GetItemRectSize().x) / row.FlexibleCount;
    ImGui::GetStateStorage()->SetFloat(key, std::floor(std::max(length, 0.0f)));
}

void DebugGui::FlexibleSpace() {
    if (!s_Pass.Row) return;
    BeginItem();
    ++s_Pass.Row->FlexibleCount;
    ImGui::Dummy({s_Pass.Row->FlexibleLength, 0});
}

void DebugGui::Box(const Content& content) {
    BeginItem();
    const Vector2 corner = FromGui(ImGui::GetCursorScreenPos());
    const float width = GetFreeWidth();
    ImDrawList* list = ImGui::GetWindowDrawList();
    // The ground goes under the content, but its height is known only afterwards.
    ImDrawListSplitter layers;
    layers.Split(list, 2);
    layers.SetCurrentChannel(list, 1);
    ImGui::BeginGroup();
    ImGui::Dummy({width, 0});
    ImGui::Indent(BOX_PADDING);
    const ScopedChange inset(s_Pass.RightInset, s_Pass.RightInset + BOX_PADDING);
    RunColumn(content);
    ImGui::Dummy({0, 0});
    ImGui::EndGroup();
    layers.SetCurrentChannel(list, 0);
    list->AddRectFilled(ToGui(corner), {corner.x + width, ImGui::GetItemRectMax().y}, ToGui(Color{0, 0, 0, 0.35f}), 3);
    layers.Merge(list);
}

void DebugGui::Enabled(bool isEnabled, const Content& content) {
    const ScopedChange enabled(s_Pass.IsEnabled, s_Pass.IsEnabled && isEnabled);
    ImGui::BeginDisabled(!isEnabled);
    RunContent(content);
    ImGui::EndDisabled();
}

void DebugGui::ScrollView(std::string_view id, bool showsEnd, const Content& content, float roomBelow) {
    BeginItem();
    ImGui::BeginChild(std::string(id).c_str(), {0, -roomBelow * s_Pass.Scale.y}, true);
    {
        // Its content may grow without renaming the controls that follow it.
        const ScopedChange ids(s_Pass.NextId, 0);
        RunColumn(content);
    }
    if (showsEnd)
        ImGui::SetScrollHereY(1);
    else if (ImGui::IsWindowHovered() && ImGui::IsMouseDragging(ImGuiMouseButton_Left))
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    ImGui::EndChild();
}

const std::vector<DebugGui::Item>& DebugGui::GetItems() { return s_Items; }

}
