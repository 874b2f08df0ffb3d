#pragma once

#include "engine/core/Errors.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Components {

/// Text lookup, and the rules for breaking lines. Words are never broken.
namespace LocalizedTextUtility {

using WidthCalculator = std::function<float(const std::string&)>;

inline constexpr std::string_view Space = " ";
inline constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";
inline constexpr std::array<std::string_view, 2> LanguagesThatDontUseSpaces = {"zh", "zh-Hant"};

std::string GetLocalizedText(const std::string& key, const std::string& defaultValue = {});
/// Keeps the line breaks that the text has.
std::string FormatMultiline(std::string_view text, float lineWidth, const WidthCalculator& widthCalculator);
std::vector<std::string> SplitLines(std::string_view text, float lineWidth, const WidthCalculator& widthCalculator);
std::string JoinLines(const std::vector<std::string>& lines);

}

}
