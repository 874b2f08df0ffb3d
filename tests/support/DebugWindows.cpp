/*
 * Finds debug controls by their text in the item list that `DebugGui` keeps, after drawing frames
 * so that the list shows the present state. Reading copies the texts out, while clicking feeds
 * mouse input to the middle of the item it found.
 */
#include "support/DebugWindows.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace Testing {

using namespace Engine;

namespace {

/// Two frames, since a row settles in its second.
void DrawDebugWindows() {
    for (int frame = 0; frame < 2; ++frame)
        Application::Step(Time::FRAME, true);
}

}

std::vector<std::string> ReadDebugTexts() {
    DrawDebugWindows();
    std::vector<std::string> texts;
    for (const DebugGui::Item& item : DebugGui::GetItems())
        texts.push_back(item.Text);
    return texts;
}

void ClickDebugButton(std::string_view text) {
    DrawDebugWindows();
    const auto found = std::ranges::find_if(DebugGui::GetItems(),
                                            [&](const auto& item) { return Strings::Contains(item.Text, text); });
    ASSERT_NE(found, DebugGui::GetItems().end()) << "No debug control reads " << text;
    InputFeed::MouseMove(found->Area.GetCenter());
    // Frames are drawn after the press and again after the release, so the control gets to see
    // each of them.
    for (const bool isDown : {true, false}) {
        InputFeed::MouseButton(isDown);
        DrawDebugWindows();
    }
}

}
