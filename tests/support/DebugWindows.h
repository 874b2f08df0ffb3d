#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// Draws a frame, and gives the texts and button captions of its debug windows in order.
std::vector<std::string> ReadDebugTexts();
/// Clicks, with the mouse, the first debug control whose text contains this one. The test fails when there is none.
void ClickDebugButton(std::string_view text);

}
