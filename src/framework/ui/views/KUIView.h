#pragma once

#include "framework/flow/views/View.h"

namespace Kelto::UI {

class KUICanvas;
class KUIEventSystem;
class KUIStyleResource;

/// A screen of the interface: it styles every widget under it, and takes touches and keys only while it is open and
/// has the focus.
class KUIView : public Flow::View {
public:
    static void Describe(Fields<KUIView>& fields);

    struct FlowParameterKeys {
        static constexpr const char* Style = "STYLE";
        static constexpr const char* DisableCamera = "DISABLE_CAMERA";
        static constexpr const char* CanvasRenderMode = "CANVAS_RENDER_MODE";
    };

    const std::shared_ptr<KUIStyleResource>& GetStyle() const { return _style; }
    /// Restyles the widgets, without keeping the style.
    void SetStyle(const std::shared_ptr<KUIStyleResource>& style);

    /// The parameter as a `T`. Texts, which is what flow files give, are converted; a value that does not convert
    /// is logged and reads as `defaultValue`, as an absent one does.
    template <class T>
    T GetParameterValue(const std::string& key, T defaultValue = T()) const;

    /// A text names the resource of a style; then the project's style, then the built-in default.
    static std::shared_ptr<KUIStyleResource> ParseStyleResource(const std::any& value);
    static void SetEventSystemActive(const Ref<KUIEventSystem>& eventSystem, bool isActive);
    static void SetCanvasTouchable(const Ref<KUICanvas>& canvas, bool isTouchable);

    void OnViewLoaded(const Flow::FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnFocusGain() override;
    void OnFocusLost() override;

protected:
    void WhenCreated() override;

    Ref<KUICanvas> _canvas;
    Ref<KUIEventSystem> _eventSystem;

private:
    std::shared_ptr<KUIStyleResource> _style;
};

namespace Detail {
std::optional<bool> ToBool(const std::any& value);
std::optional<int> ToInt(const std::any& value);
std::optional<std::string> ToText(const std::any& value);
}

template <class T>
T KUIView::GetParameterValue(const std::string& key, T defaultValue) const {
    if (key.empty()) return defaultValue;
    const auto found = m_Parameters.find(key);
    if (found == m_Parameters.end() || !found->second.has_value()) return defaultValue;
    const std::any& value = found->second;
    std::optional<T> converted;
    if constexpr (std::is_same_v<T, bool>)
        converted = Detail::ToBool(value);
    else if constexpr (std::is_same_v<T, int>)
        converted = Detail::ToInt(value);
    else if constexpr (std::is_same_v<T, std::string>)
        converted = Detail::ToText(value);
    else if (const T* typed = std::any_cast<T>(&value))
        converted = *typed;
    if (converted) return *converted;
    if constexpr (std::is_same_v<T, std::string>) return defaultValue;
    Log::Warning("The parameter \"{}\" of {} has the wrong type; it reads as its default.", key, GetName());
    return defaultValue;
}

}
