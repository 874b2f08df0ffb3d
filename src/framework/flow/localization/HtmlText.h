#pragma once

#include <string>
#include <string_view>

namespace Kelto::Localization {

/// Replaces character references, named ("&amp;") and numeric ("&#233;", "&#xE9;"). Unknown ones stay as they are.
std::string DecodeHtml(std::string_view text);

}
