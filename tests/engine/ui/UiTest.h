#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "support/RenderTest.h"

namespace Testing {

/// A 1024 x 768 screen with an event system, a camera, and an overlay canvas whose units are the screen's pixels.
class UiTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    /// The canvas with these children, laid out.
    Ref<SceneObject> BuildCanvas(std::string_view children, std::string_view canvas = "<UiCanvas />") {
        const Ref<SceneObject> root = Build(fmt::format(R"(<Object name="UiCanvas">{}{}</Object>)", canvas, children));
        Step();
        return root;
    }

    /// A pixel of the overlay in the world units that the touches and pictures of the tests take.
    static Vector2 AtPixel(Vector2 pixel) { return pixel - Vector2(512, 384); }

    static Rect RectOf(const Ref<SceneObject>& root, std::string_view path) {
        return root->FindChild(path)->GetComponent<RectTransform>()->GetWorldRect();
    }
};

}
