#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

class SceneObject;

/// One property of one object, as a clip reads and writes it: some numbers, or else a text.
/// Once its object or component is gone, writing does nothing.
struct ClipChannel {
    /// `count` is how many numbers each key gives. Throws `FormatError` when the object has no such property.
    static ClipChannel Find(SceneObject& object, const std::string& property, int count);

    /// How many numbers it has; none for a text.
    int Count = 0;
    std::function<Vector4()> Read = {};
    std::function<void(Vector4)> Write = {};

    /// Throws `Error` for a text that the field cannot take.
    std::function<void(const std::string&)> CheckText = {};
    std::function<void(const std::string&)> WriteText = {};
    /// The text that it had when it was found, where that can be told.
    std::optional<std::string> RestText = {};
};

}
