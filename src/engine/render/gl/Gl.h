#pragma once

#include "engine/core/Geometry.h"

#include <GLES3/gl3.h>

#include <optional>
#include <source_location>

namespace Engine::Gl {

/// Limits drawing to these pixels of the bound target, or lifts the limit.
void SetScissor(const std::optional<Rect>& pixels);
/// Fills the bound target, or some of its pixels.
void Clear(const Color& color, const std::optional<Rect>& pixels = {});
/// Stretches pixels of one framebuffer over those of another.
void Copy(GLuint source, const Rect& from, GLuint destination, const Rect& to);

/// Logs what went wrong in the calls since the last check. Does nothing in release builds.
void Check(std::source_location where = std::source_location::current());

}
