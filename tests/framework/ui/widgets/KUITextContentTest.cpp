/*
 * Feeds KUITextContent a string that mixes text lines and image tags, then compares the active
 * children in order. Labels and pictures come from pools on a sibling object, so the test goes by
 * the active flag and not by the number of children.
 */
#include "framework/ui/widgets/KUITextContent.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/RenderTest.h"

namespace Kelto::UI {

class KUITextContentTest : public Testing::RenderTest {};

TEST_F(KUITextContentTest, EachLineBecomesALabelOrAPictureAndOldChildrenGoBackToThePools) {
    AddCamera();
    const Ref<SceneObject> root = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Pools"><KUIImagePool /><KUITextPool /></Object>
        <Object name="Content"><RectTransform sizeDelta="600 0" /><VerticalLayoutGroup childForceExpandHeight="false" />
          <KUITextContent imagePool="../Pools" textPool="../Pools" /></Object></Object>)");
    const Ref<KUITextContent> content = root->FindChild("Content")->GetComponent<KUITextContent>();
    int completed = 0;
    content->LayoutCompleted.Add(Unowned([&] { ++completed; }));
    content->SetContent(
        "Fresh bread\n<IMG SRC='Textures/UI/Widgets/Knob.png' />\nwords <img src=\"Textures/UI/Dialog/Close.png\"/> "
        "after\n<img src='Textures/Nowhere/Missing.png'/>\n\nThe end");
    Step();
    std::vector<std::string> children;
    for (const Ref<SceneObject>& child : root->FindChild("Content")->GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        const Ref<KUIText> text = child->GetComponent<KUIText>();
        children.push_back(text ? "text:" + text->GetText()
                                : "image:" + child->GetComponent<Image>()->GetSprite()->GetName());
    }
    // Six lines give five children. Tags are read in either letter case and with either quote, and
    // a line with a picture loses the words around it. The picture that cannot be loaded and the
    // blank line after it leave one empty label between them.
    EXPECT_EQ(children,
              (std::vector<std::string>{"text:Fresh bread", "image:Knob", "image:Close", "text:", "text:The end"}));
    EXPECT_GE(completed, 1);

    content->SetContent("");
    Step();
    for (const Ref<SceneObject>& child : root->FindChild("Content")->GetChildren())
        EXPECT_FALSE(child->IsActiveInHierarchy()) << child->GetName();
    EXPECT_GE(completed, 2) << "an empty content still reports its layout";
}

}
