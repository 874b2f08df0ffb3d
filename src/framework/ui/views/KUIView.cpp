/*
 * Ties a screen's life to its style and its input. Loading picks a style from the flow parameters,
 * spreads it over the widgets below and applies the canvas options; opening or gaining focus
 * switches canvas touches and the event system on, and losing focus switches both off. Parameters
 * arrive as `std::any`, so the converters turn them into the type asked for and return nothing
 * where a value does not fit.
 */
#include "framework/ui/views/KUIView.h"

#include "engine/core/Strings.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUICanvas.h"
#include "framework/ui/widgets/KUIEventSystem.h"

#include <charconv>

namespace Kelto::UI {

REGISTER_TYPE(KUIView, View);

namespace Detail {

// `any_cast` matches the stored type exactly, hence one test for each type. A non-zero int is
// true, but text is stricter: " TRUE " and "1" give true, while "2" gives no value.
std::optional<bool> ToBool(const std::any& value) {
    if (const bool* flag = std::any_cast<bool>(&value)) return *flag;
    if (const int* number = std::any_cast<int>(&value)) return *number != 0;
    if (const std::string* text = std::any_cast<std::string>(&value)) {
        const std::string lower = Strings::ToLower(Strings::Trim(*text));
        if (lower == "true" || lower == "1") return true;
        if (lower == "false" || lower == "0") return false;
    }
    return std::nullopt;
}

std::optional<int> ToInt(const std::any& value) {
    if (const int* number = std::any_cast<int>(&value)) return *number;
    if (const std::string* text = std::any_cast<std::string>(&value)) {
        const std::string trimmed = Strings::Trim(*text);
        int number = 0;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
        // The whole text has to be the number: for "12px" `from_chars` reads 12 but stops at the
        // "p", so it is refused. A number too large for an int sets `error` and is refused as
        // well.
        if (error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty()) return number;
    }
    return std::nullopt;
}

std::optional<std::string> ToText(const std::any& value) {
    if (const std::string* text = std::any_cast<std::string>(&value)) return *text;
    // A string literal put into a `std::any` is held as `const char*`, not as `std::string`.
    if (const char* const* text = std::any_cast<const char*>(&value)) return std::string(*text);
    return std::nullopt;
}

}

void KUIView::Describe(Fields<KUIView>& fields) {
    fields.Optional("style", &KUIView::_style);
    fields.Optional("canvas", &KUIView::_canvas);
    fields.Optional("eventSystem", &KUIView::_eventSystem);
}

// Inactive widgets are included, so one that is shown later already wears the style.
void KUIView::SetStyle(const std::shared_ptr<KUIStyleResource>& style) {
    if (!style) return;
    for (const Ref<IKUIStylable>& stylable :
         GetObject().GetComponentsInChildren<IKUIStylable>(eSearch::INCLUDE_INACTIVE))
        if (dynamic_cast<const void*>(stylable.Get()) != dynamic_cast<const void*>(this)) stylable->SetStyle(style);
}

std::shared_ptr<KUIStyleResource> KUIView::ParseStyleResource(const std::any& value) {
    std::shared_ptr<KUIStyleResource> style;
    if (const std::optional<std::string> path = Detail::ToText(value); path && !path->empty()) {
        if (Resources::Exists(*path)) {
            try {
                style = Resources::Load<KUIStyleResource>(*path);
            } catch (const Error& error) {
                Log::Exception(error, *path);
            }
        }
        // Covers a path that does not exist as well as a load that threw; both go on to the
        // fallbacks below.
        if (!style) Vevazez::LogWarningFormat(Vevazez::DefaultTag, "Failed to load KUIResource: \"{0}\".", *path);
    } else if (const auto* given = std::any_cast<std::shared_ptr<KUIStyleResource>>(&value)) {
        style = *given;
    }
    // An absent parameter, an empty text or a null style pointer gets here without a warning.
    if (!style && KUIStyle::Instance()) style = KUIStyle::Instance()->GetStyle();
    if (!style) style = Resources::Load<KUIStyleResource>("UI/Styles/DefaultStyle");
    return style;
}

void KUIView::SetEventSystemActive(const Ref<KUIEventSystem>& eventSystem, bool isActive) {
    if (eventSystem) eventSystem->GetObject().SetActive(isActive);
}

void KUIView::SetCanvasTouchable(const Ref<KUICanvas>& canvas, bool isTouchable) {
    if (canvas) canvas->SetIsTouchable(isTouchable);
}

void KUIView::WhenCreated() {
    // Off from creation, so the view's event system waits until the view is opened or gains focus.
    SetEventSystemActive(_eventSystem, false);
    View::WhenCreated();
}

void KUIView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    const auto style = m_Parameters.find(FlowParameterKeys::Style);
    _style = ParseStyleResource(style != m_Parameters.end() ? style->second : std::any());
    if (_style) SetStyle(_style);
    if (!_canvas) return;
    // The key must be among the parameters of this load, and its value must read as true: "1"
    // does, "0" keeps the camera.
    if (parameters.contains(FlowParameterKeys::DisableCamera) &&
        GetParameterValue<bool>(FlowParameterKeys::DisableCamera, false))
        _canvas->DestroyCamera();
    // An absent mode, or one that is not text, reads as empty and leaves the canvas as it is.
    const std::string mode = GetParameterValue<std::string>(FlowParameterKeys::CanvasRenderMode);
    if (mode.empty()) return;
    if (const std::optional<eRenderMode> parsed = ParseEnum<eRenderMode>(mode))
        _canvas->SetRenderMode(*parsed);
    else
        Log::Warning("\"{}\" is no canvas render mode; {} keeps its own.", mode, GetName());
}

void KUIView::OnViewOpened() {
    View::OnViewOpened();
    SetCanvasTouchable(_canvas, true);
    SetEventSystemActive(_eventSystem, true);
}

void KUIView::OnFocusGain() {
    // Input is switched before the base call here and in `OnFocusLost`, so code run by the base
    // already meets the new state.
    SetCanvasTouchable(_canvas, true);
    SetEventSystemActive(_eventSystem, true);
    View::OnFocusGain();
}

void KUIView::OnFocusLost() {
    SetCanvasTouchable(_canvas, false);
    SetEventSystemActive(_eventSystem, false);
    View::OnFocusLost();
}

}
