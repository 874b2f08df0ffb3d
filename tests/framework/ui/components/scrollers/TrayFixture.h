/*
 * Builds a scrolling tray for tests and records what its scroller reports. AddTray creates the
 * controller, its clipping points, the touch area and the item data from markup, runs a step, and
 * only then registers a TrayLog as observer. A test moves the tray and reads the hooks back
 * through Take, or asks Shown and XOf where the items have ended up. CameraManager is initialised
 * in SetUp, before a tray exists.
 */
#pragma once

#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/ItemManager.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Testing {

/// Writes down the hooks that a scroller's notifications reach.
class TrayLog : public Kelto::UI::Scrollers::ItemManager {
public:
    std::vector<std::string> Heard;

    // Empties the log as it reads, so each call returns just what was heard since the last one.
    // Every entry is followed by a space, the last one too: "begin:Item02 drag:Item02 ". With
    // nothing heard the result is an empty string.
    std::string Take() {
        std::string all;
        for (const std::string& each : std::exchange(Heard, {}))
            all += each + " ";
        return all;
    }

protected:
    using Container = Engine::Ref<Kelto::UI::Scrollers::ItemContainer>;
    using Touch = Engine::Ref<Kelto::UI::Scrollers::ScrollTouchController>;
    using Item = Engine::Ref<Kelto::UI::Scrollers::ScrollDataItem>;

    void OnItemTouchBegin(Container c) override { Heard.push_back("begin:" + c->ItemID); }
    void OnItemTouchTap(Container c) override { Heard.push_back("tap:" + c->ItemID); }
    void OnItemTouchDrop(Container c) override { Heard.push_back("drop:" + c->ItemID); }
    // Drags of one item in a row are written once, so the log does not depend on how many moves a
    // gesture was split into. A drag that follows some other entry is written again.
    void OnItemTouchDrag(Container c) override {
        if (Heard.empty() || Heard.back() != "drag:" + c->ItemID) Heard.push_back("drag:" + c->ItemID);
    }
    void OnItemTouchCancel(Container c) override { Heard.push_back("cancel:" + c->ItemID); }
    void OnScrollTouchEnd(Touch) override { Heard.push_back("scrolled"); }
    void OnScrollTouchCancel(Touch) override { Heard.push_back("still"); }
    // A snap can arrive without an item, which is logged as "snap:-".
    void OnItemSnap(Item item) override { Heard.push_back("snap:" + (item ? item->GetItemID() : "-")); }
    void OnScrollFinished() override { Heard.push_back("finished"); }
};

/// A tray across the bottom of the kitchen, from x = -400 to 400, of decorations 100 units wide and 20 apart.
class TrayTest : public EngineTest {
protected:
    static constexpr const char* PICTURES[] = {
        "FruitCherry",   "FlowerDaisy",     "FigureBunny",    "SweetCookie",    "FruitKiwi",
        "CandleStar",    "FlowerTulip",     "FigureWhale",    "SweetMacaron",   "FruitOrange",
        "CandleHeart",   "FlowerRose",      "FigureDuckling", "SweetLollipop",  "FruitStrawberry",
        "CandleRainbow", "FlowerSunflower", "FigureUnicorn",  "SweetBonbon",    "FruitWatermelon",
        "CandleDots",    "FlowerViolet",    "FigureLadybird", "SweetChocolate", "FruitRaspberry"};
    // The tray's root is placed at this height. The touch area is 140 tall and centred on it, so
    // it covers y from -320 to -180.
    static constexpr float Y = -250;

    void SetUp() override {
        EngineTest::SetUp();
        Kelto::CameraManager::Init();
        Step();
        Build(R"(<Object name="Kitchen" position="0 0 50">
            <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
    }

    /// Items "Item00", "Item01"... `item` gives each item's component, and `settings` the controller's.
    Engine::Ref<Kelto::UI::Scrollers::ScrollItemController>
    AddTray(int count, std::string_view settings = "", std::string_view controller = "ScrollItemController",
            std::string_view item = "ScrollDataItem", std::string_view extra = "") {
        std::string items;
        // Names are padded to two digits, and the pictures repeat after the 25 in the list, so
        // Item25 shows the same one as Item00.
        for (int i = 0; i < count; ++i)
            items += fmt::format(R"(<Object name="Item{0:02}"><{2} toBeDisplayed="Picture" itemID="Item{0:02}" />
                <Object name="Picture"><BoxCollider size="100 100 1" />
                  <KeltoSprite atlasData="SpriteAtlas/Decorations/DecorationsData" currentSprite="{1}" />
                </Object></Object>)",
                                 i, PICTURES[i % std::size(PICTURES)], item);
        // The pitch is 120, a picture's 100 plus the padding of 20, and the clipping points are
        // 800 apart, so six whole items fit with room for part of a seventh. The item data sits
        // 2000 below the tray, away from what is shown. `extra` goes in as it is, as markup for
        // further children of the tray.
        const auto tray = Build(fmt::format(R"(<Object name="Tray" position="0 {0} 0">
            <{4} initialScrollData="Items" beginClippingPoint="Begin" endClippingPoint="End" fixedPadding="20" {1} />
            <Object name="Shelf" position="0 -40 20" scale="3.3 1.5 1">
              <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Shadow" /></Object>
            <Object name="Begin" position="-400 0 0" /><Object name="End" position="400 0 0" />
            <Object name="Touch" position="0 0 -5"><BoxCollider size="800 140 1" />
              <ScrollTouchController scrollItemController=".." /></Object>
            {3}
            <Object name="Items" position="0 -2000 0"><ScrollData />{2}</Object></Object>)",
                                            Y, settings, items, extra, controller));
        Step();
        const auto scroller = tray->GetComponent<Kelto::UI::Scrollers::ScrollItemController>();
        // Added after the step above, so notifications sent while the tray starts up are not in
        // the log. A second AddTray in one test points Log at the newer tray.
        Log = tray->AddComponent<TrayLog>();
        scroller->RegisterObserver(Log.As<Kelto::IObserver>());
        return scroller;
    }

    /// What each container shows, left to right, as item numbers.
    std::vector<int> Shown(const Engine::Ref<Kelto::UI::Scrollers::ScrollItemController>& scroller) const {
        // ItemContainers and ScrollItemReferenceIndex are read in parallel: entry i of one belongs
        // to entry i of the other. Their order need not be the order on screen, hence the sort by
        // x. Containers at 120, -120 and 0 that show items 3, 1 and 2 give {1, 2, 3}.
        std::vector<std::pair<float, int>> byX;
        byX.reserve(scroller->GetContainerCount());
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            byX.emplace_back(scroller->ItemContainers[i]->GetPosition().x, scroller->ScrollItemReferenceIndex[i]);
        std::ranges::sort(byX);
        std::vector<int> shown;
        shown.reserve(byX.size());
        for (const auto& [x, item] : byX)
            shown.push_back(item);
        return shown;
    }

    /// Where the container of that item is.
    static float XOf(const Engine::Ref<Kelto::UI::Scrollers::ScrollItemController>& scroller, int item) {
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (scroller->ScrollItemReferenceIndex[i] == item) return scroller->ItemContainers[i]->GetPosition().x;
        // An item that no container shows has no position. NAN compares equal to nothing, so an
        // equality or nearness check on it fails, where a 0 could pass for a real place.
        return NAN;
    }

    Engine::Ref<TrayLog> Log;
};

}
