#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// For a component that can tell, as a clip is loaded, whether a text is right for one of its fields.
class IClipTextChecker {
public:
    virtual ~IClipTextChecker() = default;

    /// Throws `Error` for a wrong text. It may run before the component's own loaded hook.
    virtual void CheckClipText(std::string_view field, const std::string& text) const = 0;
};

}
