/*
 * Builds small UI trees from markup and checks what the hub's components leave in them: an icon's
 * picture, texts and metadata, the callback of a tap, and the offsets of a label's fill and of a
 * scroll area. The helpers make a fresh icon and picture at each call, so comparing pointers tells
 * one picture from another. Markup attributes name children by path, so a renamed child must be
 * renamed in the attributes and in the lookups as well. A reported tap also writes static
 * UserActivity values, which keep what the last one left.
 */
#include "framework/crosspromo/hub/HubUIElements.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/ui/widgets/KUIText.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork::Hub {
namespace {

/// The hub's small screen-space components, built on a canvas of their own.
class HubUIElements : public Testing::EngineTest {
protected:
    static std::shared_ptr<Texture2D> Picture() {
        return std::make_shared<Texture2D>(4, 4, eTextureFormat::ARGB32, false);
    }

    // Both title layouts are present whatever the argument, so a test can see which texts the icon
    // writes and which it leaves. The assetType value Img comes back as cross_promo_type after a
    // tap.
    Ref<UIIcon> BuildIcon(bool splitTitle) {
        const Ref<SceneObject> root = Build(fmt::format(R"(<Object name="Canvas"><UiCanvas />
            <Object name="Icon"><RectTransform />
              <UIIcon iconImage="Frame/Image" splitTitle="{}" appNameLine1="Line1" appNameLine2="Line2"
                      singleLineAppName="Single" assetType="Img" />
              <Object name="Frame"><RectTransform /><Object name="Image"><RectTransform /><Image /></Object></Object>
              <Object name="Line1"><RectTransform /><Text /></Object>
              <Object name="Line2"><RectTransform /><Text /></Object>
              <Object name="Single"><RectTransform /><Text /></Object>
            </Object></Object>)",
                                                        splitTitle ? "true" : "false"));
        return root->FindChild("Icon")->GetComponent<UIIcon>();
    }

    static std::string TextOf(const Ref<UIIcon>& icon, const std::string& child) {
        return icon->GetObject().FindChild(child)->GetComponent<Text>()->GetText();
    }
};

TEST_F(HubUIElements, AnIconShowsItsPictureAndNamesAndKeepsThemWhenSetUpWithoutAPicture) {
    const auto split = BuildIcon(true);
    const auto picture = Picture();
    split->SetupIcon(picture, "com.kelto.teacupzoo", "Teacup", "Zoo", "TCZ", "TCZ_Icon_01_128.png", 3);
    const Ref<Image> image = split->GetObject().FindChild("Frame/Image")->GetComponent<Image>();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->GetTexture(), picture);
    EXPECT_EQ(TextOf(split, "Line1"), "Teacup");
    EXPECT_EQ(TextOf(split, "Line2"), "Zoo");

    // Without a picture SetupIcon changes neither the sprite nor the names, yet the metadata moves
    // on to the new app: the icon still says Teacup while the store key and position 5 come from
    // the second call.
    split->SetupIcon(nullptr, "com.kelto.sockgarden", "Sock", "Garden", "SKG", "SKG_Icon_01_128.png", 5);
    EXPECT_EQ(image->GetSprite()->GetTexture(), picture) << "the previous picture stays";
    EXPECT_EQ(TextOf(split, "Line1"), "Teacup");
    EXPECT_EQ(split->GetIconMetadata()->StoreKey, "com.kelto.sockgarden");
    EXPECT_EQ(split->GetIconMetadata()->AppPosition, 5);

    const auto single = BuildIcon(false);
    single->SetupIcon(Picture(), "com.kelto.lanternlake", "Lantern", "Lake", "LNL", "LNL_Icon_01_128.png", 1);
    EXPECT_EQ(TextOf(single, "Single"), "Lantern Lake");
    EXPECT_EQ(TextOf(single, "Line1"), "") << "a single-line icon leaves its two lines alone";
}

TEST_F(HubUIElements, ATapReportsOnlyAnAppThatCanBeOpened) {
    // PBP has an address of its own, SKG is listed without one, and NOPE and TCZ are not listed.
    // TCZ is still reported below, because its store key is enough.
    DynamicConfiguration::Create<KeltoNetworkCreativesConfiguration>()->LoadFromJsonString(
        R"({"Creatives": {"PBP": {"Url": "https://pebble.example/"}, "SKG": {}}})");
    const auto icon = BuildIcon(true);
    std::vector<std::string> tapped;
    icon->ButtonTapped.Add(Unowned([&](const UIIcon::IconMetadata& metadata) {
        // The dash would show a missing store key. The entry for PBP ends in a bare space, so its
        // key is present but empty.
        tapped.push_back(metadata.AppAcronym.value_or("") + " " + metadata.StoreKey.value_or("-"));
    }));
    for (const auto& [storeKey, app] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "SKG"}, {"", "NOPE"}, {"", "PBP"}, {"com.kelto.teacupzoo", "TCZ"}}) {
        icon->SetupIcon(Picture(), storeKey, "A", "B", app, std::string(app) + "_Image_01_1024.png", 1);
        icon->OnIconClicked();
    }
    EXPECT_THAT(tapped, testing::ElementsAre("PBP ", "TCZ com.kelto.teacupzoo"))
        << "neither a store key nor an own address: nothing, not even telemetry";
    EXPECT_EQ(UserActivity::GetValueForKey("cross_promo_type"), "Img");
    EXPECT_EQ(UserActivity::GetValueForKey("app_name"), "TCZ");
}

TEST_F(HubUIElements, TheLabelFillAndTheScrollAreaMakeRoom) {
    const Ref<SceneObject> root = Build(R"(<Object name="Canvas"><UiCanvas />
        <Object name="Label"><RectTransform /><UILocalizedAdText adText="Text" adTextColorFill="Fill" />
          <Object name="Text"><RectTransform /><KUIText /></Object>
          <Object name="Fill"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="40 8" /><KUIImage /></Object>
        </Object>
        <Object name="Alone"><RectTransform />
          <Object name="Scroll"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-16 80" />
            <UIResizeScrollRect scrollRect="." /></Object>
        </Object>
        <Object name="Shared"><RectTransform />
          <Object name="Scroll"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-16 80" />
            <UIResizeScrollRect scrollRect="." /></Object>
          <Object name="Popup"><RectTransform /></Object>
        </Object></Object>)");
    // The text is set first because UpdateAdText sizes the fill from it. A size delta of 40 by 8
    // puts the lower left offset at (-20, -4); 60 units further left gives -80, and the vertical
    // offset stays.
    root->FindChild("Label/Text")->GetComponent<UI::KUIText>()->SetValue("ADVERTISER");
    root->FindChild("Label")->GetComponent<UILocalizedAdText>()->UpdateAdText();
    EXPECT_EQ(root->FindChild("Label/Fill")->GetComponent<RectTransform>()->GetOffsetMin(), Vector2(-80, -4))
        << "ten characters move the left edge 60 units";

    Step();
    // Half of the size delta (-16, 80), negated, is (8, -40), so a scroll area alone in its parent
    // keeps its markup size. Beside a sibling the bottom edge drops by 235 to -275, while the left
    // edge stays at 8.
    EXPECT_EQ(root->FindChild("Alone/Scroll")->GetComponent<RectTransform>()->GetOffsetMin(), Vector2(8, -40));
    EXPECT_EQ(root->FindChild("Shared/Scroll")->GetComponent<RectTransform>()->GetOffsetMin(), Vector2(8, -275));
}

}
}
