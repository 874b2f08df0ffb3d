#include "DrawnPlacement.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/IngredientEgg.h"
#include "game/items/IngredientObject.h"
#include "game/items/MeltingIngredientObject.h"
#include "game/items/MixedFruits.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/PowderMixAnimation.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/TiltButton.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/sweets/FruitPopMold.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/appliances/Oven.h"
#include "game/steps/appliances/PushButtonApplianceTool.h"
#include "game/steps/baking/OvenConventionnal.h"
#include "game/steps/finishing/DippingStepView.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "game/steps/layers/LayerStepViews.h"
#include "game/steps/processing/MixingTool.h"
#include "game/steps/processing/MixingToolController.h"
#include "game/steps/revealing/RevealingTool.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "game/steps/slicing/SlicingStepView.h"
#include "play/TreatPieces.h"
#include "support/Drawn.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The kitchen's window in the wall behind the counter, and the top of its sill.
constexpr float WINDOW_LEFT = -74;
constexpr float WINDOW_RIGHT = 214;
constexpr float WINDOW_SILL = 68;
/// The kitchen's shelf on the right of the wall, on which things may stand.
constexpr float SHELF_TOP = 150;
constexpr float SHELF_LEFT = 290;
constexpr float SHELF_RIGHT = 570;
/// How much of an item an open tray may cover, as the dessert's foot behind the top of a decorating tray.
constexpr float TRAY_COVER = 0.1f;
/// How much of an item's picture another item standing in front of it may hide: a corner, not the item's face.
constexpr float ITEM_COVER = 0.2f;
/// How many pixels of an ingredient set out on the counter another beside it may be drawn over: their outlines'
/// anti-aliased edges.
constexpr int ITEM_SLIVER_PIXELS = 40;
/// How far a foot may stand off what carries it, and how far a part may stand off its item.
constexpr float FOOT_SLACK = 8;
/// How far the far rim of a tin or a dish lying on the counter stands above the wood: its own height.
constexpr float FLAT_RIM_RISE = 20;
/// The pictures of wide dishes, tins and boards drawn from above, which lie flat on the counter: all of them on its
/// wood.
const std::array<std::string_view, 4> FLAT_PICTURES = {"DoughnutTray", "CupcakeTray", "TartPlate", "CuttingBoard"};
/// Of those, the plates under a flat treat, which lie wholly on the wood with a tray in front too, unless a stand
/// raises them.
const std::array<std::string_view, 1> PLATE_PICTURES = {"TartPlate"};
/// The pictures of the footed stands that raise a flat treat's plate off the counter, as the tart's while it is
/// decorated.
const std::array<std::string_view, 1> STAND_PICTURES = {"TartStand"};
/// A dessert drawn at least this many times as wide as it is high lies flat on its dish.
constexpr float FLAT_SHARE = 2;
constexpr float PART_SLACK = 6;
/// How far an item may stand behind the tops of a tray's tabs, as a tin whose foot just meets them.
constexpr float TAB_SINK = 12;
/// How far beside a bowl a stream is taken as meant for it, and how thick a bowl's wall is drawn.
constexpr float BESIDE_REACH = 120;
constexpr float RIM_WIDTH = 10;
/// How far below the far side of a bowl's rim its mouth begins, where an egg is held over it.
constexpr float MOUTH_DEPTH = 30;

/// How far above the far side of a bowl's rim an item held over it may wait, where that rim stands above the
/// counter's line, so that it is seen over the bowl that it tips into rather than over the wall behind.
constexpr float HELD_AT_MOST = 45;

/// Where the foot of what waits over a bowl may be at the highest: on a bowl that lies below the counter's line, no
/// higher than that line, where the backsplash begins behind the counter; on a taller one, as a blender jar, just
/// over its far rim.
float GetHighestWaitingFoot(float rim) { return rim <= COUNTER_TOP ? COUNTER_TOP + FOOT_SLACK : rim + HELD_AT_MOST; }

/// Where the foot of what waits upright over a bowl for its turn may be at the highest, as a plate of butter to be
/// tipped or a jug to be tilted: over a bowl below the counter's line, on the far side of its rim or in front of it,
/// over the bowl's mouth; held higher, it hangs in front of the tiles behind the bowl, with a gap under it.
float GetHighestHeldFoot(float rim) { return rim <= COUNTER_TOP ? rim + FOOT_SLACK : GetHighestWaitingFoot(rim); }

struct Box {
    Vector2 Min, Max;

    float GetArea() const { return (Max.x - Min.x) * (Max.y - Min.y); }
    bool Touches(const Box& other, float slack) const {
        return Min.x - slack <= other.Max.x && other.Min.x <= Max.x + slack && Min.y - slack <= other.Max.y &&
               other.Min.y <= Max.y + slack;
    }
    bool Contains(Vector2 point, float slack) const {
        return point.x >= Min.x - slack && point.x <= Max.x + slack && point.y >= Min.y - slack &&
               point.y <= Max.y + slack;
    }
};

Box GetBox(const Engine::Renderer& renderer) {
    const Engine::Bounds bounds = renderer.GetBounds();
    return {Vector2(bounds.GetMin()), Vector2(bounds.GetMax())};
}

/// Whether what is drawn in this box stands on a footed stand whose foot is on the counter's wood: the stand reaches
/// up under its middle, where its top is hidden, so that it does not lie on the counter and may rise over the wall.
bool IsRaisedOnStand(const Box& dish) {
    const float middle = (dish.Min.x + dish.Max.x) / 2;
    for (const Ref<Kelto::Sprites::KeltoSprite>& sprite : Engine::FindComponents<Kelto::Sprites::KeltoSprite>()) {
        if (std::ranges::find(STAND_PICTURES, sprite->GetCurrentSprite()) == STAND_PICTURES.end()) continue;
        const Ref<Engine::Renderer> renderer = sprite->GetObject().GetComponent<Engine::Renderer>();
        if (!renderer || !IsDrawn(*renderer)) continue;
        const Box stand = GetBox(*renderer);
        if (middle > stand.Min.x && middle < stand.Max.x && stand.Max.y > dish.Min.y && stand.Min.y < dish.Min.y &&
            stand.Min.y <= COUNTER_TOP + FOOT_SLACK)
            return true;
    }
    return false;
}

/// The object that holds a hint, if the object is a part of one: hint hands and their rings.
const Engine::SceneObject* FindHintOf(const Engine::SceneObject& object) {
    const Engine::SceneObject* found = nullptr;
    for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
        if (at->GetComponent<HintAnimation>() || at->GetComponent<DoughvaleTiltHint>()) found = at.Get();
    return found;
}

bool FindAncestorNamed(const Engine::SceneObject& object, const std::string& name) {
    for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
        if (at->GetName() == name) return true;
    return false;
}

bool IsUnder(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
        if (at.Get() == &ancestor) return true;
    return false;
}

/// When a renderer is drawn among the others: by the last camera that sees it, its sorting order, then from far to
/// near.
std::tuple<float, int, float> GetDrawingOrder(const Engine::Renderer& renderer,
                                              const std::vector<Ref<Engine::Camera>>& cameras) {
    float depth = -1e9f;
    for (const Ref<Engine::Camera>& camera : cameras)
        if (renderer.IsSeenBy(*camera)) depth = std::max(depth, camera->GetDepth());
    return {depth, renderer.GetSortingOrder(), -renderer.GetBounds().Center.z};
}

/// Whether an object lies under a layer that waits apart, above the rest of its dessert, to be put on: until it is,
/// it is a picture of its own.
bool IsUnderWaitingLayer(const Engine::SceneObject& object, const RecipeItem& item) {
    for (const Ref<AssembleController>& controller : item.GetComponentsInChildren<AssembleController>())
        if (const Ref<Engine::SceneObject> layer = controller->GetTopLayer(); layer && !controller->IsAssembled())
            for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
                if (at == layer) return true;
    return false;
}

/// Whether an object is a puff of powder that rises and fades above its container as powder goes in: it leaves the
/// container by design, as confetti does.
bool IsRisingPuff(const Engine::SceneObject& object) {
    const Ref<Engine::SceneObject> parent = object.GetParent();
    if (!parent) return false;
    for (const Ref<DoughvalePowderMixAnimation>& puffs : parent->GetComponentsInChildren<DoughvalePowderMixAnimation>())
        for (const Ref<Kelto::Sprites::KeltoSprite>& puff : puffs->GetPuffs())
            if (puff && &puff->GetObject() == &object) return true;
    return false;
}

/// Each picture under `anchor` that overlaps `layer` and is drawn on the wrong side of it: in front of it where it must
/// lie behind, or behind it where it must lie in front; `fault` follows the picture's path in what is said.
void FindDrawnAcrossLayer(const Engine::SceneObject& anchor, const Engine::Renderer& layer, bool mustBeBehind,
                          const std::string& fault, std::vector<std::string>& faults) {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    const auto layerOrder = GetDrawingOrder(layer, cameras);
    for (const Ref<Engine::Renderer>& renderer : anchor.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawn(*renderer) || GetBox(*renderer).GetArea() <= 0 || !GetBox(*renderer).Touches(GetBox(layer), 0))
            continue;
        const auto order = GetDrawingOrder(*renderer, cameras);
        if (mustBeBehind ? order > layerOrder : order < layerOrder)
            faults.push_back(fmt::format("{} {}", renderer->GetObject().GetPath(), fault));
    }
}

struct DrawnItem {
    Ref<RecipeItem> Item;
    std::vector<std::pair<std::string, Box>> Parts;
    Box Body;
    Box All;
};

}

std::vector<std::string> FindMisplacedItems() {
    std::vector<DrawnItem> items;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        // What a hint hand carries along its way is drawn where the hand is, as if held.
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED ||
            HandCarriedPictures::IsCarried(item->GetObject()))
            continue;
        DrawnItem drawn{item, {}, {}, {}};
        float largest = 0;
        for (const Ref<Engine::Renderer>& renderer : item->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawnPartOf(*renderer, item->GetObject(), eDrawnParts::OwnPicture) ||
                IsUnderWaitingLayer(renderer->GetObject(), *item) || IsRisingPuff(renderer->GetObject()))
                continue;
            const Box box = GetBox(*renderer);
            if (box.GetArea() <= 0) continue;
            if (drawn.Parts.empty()) drawn.All = box;
            drawn.All = {{std::min(drawn.All.Min.x, box.Min.x), std::min(drawn.All.Min.y, box.Min.y)},
                         {std::max(drawn.All.Max.x, box.Max.x), std::max(drawn.All.Max.y, box.Max.y)}};
            drawn.Parts.emplace_back(renderer->GetObject().GetName(), box);
            if (box.GetArea() > largest) {
                largest = box.GetArea();
                drawn.Body = box;
            }
        }
        if (!drawn.Parts.empty()) items.push_back(std::move(drawn));
    }
    std::vector<Box> carriers;
    // While a treat is eaten, what is left of it is a photo on the bite canvas, which fills the screen: what stands
    // over that photo, as a stick, stands on the treat drawn there.
    std::vector<Box> photos;
    for (const Ref<EatingCanvas>& canvas : Engine::FindComponents<EatingCanvas>())
        if (const Ref<Engine::Renderer> renderer = canvas->GetObject().GetComponent<Engine::Renderer>();
            renderer && IsDrawn(*renderer))
            photos.push_back(GetBox(*renderer));
    for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>())
        if (IsDrawn(*renderer) && !renderer->GetObject().GetComponent<Shadow>()) {
            const Box box = GetBox(*renderer);
            if (box.GetArea() > 0 && box.GetArea() < ROOM_AREA) carriers.push_back(box);
        }

    std::vector<std::string> faults;
    for (const DrawnItem& drawn : items) {
        const std::string& name = drawn.Item->GetObject().GetName();
        // Only what stands still where the scene set it down.
        const Vector2 at(drawn.Item->GetObject().GetPosition());
        if (glm::distance(at, Vector2(drawn.Item->GetDisplayPosition())) > 1) continue;
        // A part belongs when a chain of touching parts joins it to the body: a ball on its stick on its plate.
        std::vector<bool> joined(drawn.Parts.size(), false);
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t index = 0; index < drawn.Parts.size(); ++index) {
                if (joined[index]) continue;
                const Box& box = drawn.Parts[index].second;
                bool touches = box.Touches(drawn.Body, PART_SLACK);
                for (size_t other = 0; !touches && other < drawn.Parts.size(); ++other)
                    touches = joined[other] && box.Touches(drawn.Parts[other].second, PART_SLACK);
                if (touches) joined[index] = grew = true;
            }
        }
        for (size_t index = 0; index < drawn.Parts.size(); ++index)
            if (!joined[index])
                faults.push_back(fmt::format("{}'s {} is drawn apart from it", name, drawn.Parts[index].first));
        // The narrowest screen, 4:3, shows only the middle of the kitchen.
        if (drawn.All.Min.x < -SCREEN_HALF_WIDTH || drawn.All.Max.x > SCREEN_HALF_WIDTH)
            faults.push_back(fmt::format("{} reaches from {:.0f} to {:.0f}, past the edge of a 4:3 screen", name,
                                         drawn.All.Min.x, drawn.All.Max.x));
        // An item stands on its own shadow: one drawn well below its foot shows it floating over the counter. A top
        // layer that waits on the counter apart from its dessert stands on a shadow of its own.
        std::vector<std::pair<Ref<Shadow>, Ref<Engine::SceneObject>>> waitingOnCounter;
        for (const Ref<AssembleController>& controller : drawn.Item->GetComponentsInChildren<AssembleController>())
            if (controller->GetWaitingShadow() && controller->GetTopLayer())
                waitingOnCounter.emplace_back(controller->GetWaitingShadow(), controller->GetTopLayer());
        for (const Ref<Shadow>& shadow : drawn.Item->GetComponentsInChildren<Shadow>()) {
            const Ref<Engine::Renderer> renderer = shadow->GetObject().GetComponent<Engine::Renderer>();
            if (!renderer || !IsDrawn(*renderer)) continue;
            const auto waiting =
                std::ranges::find(waitingOnCounter, shadow, [](const auto& pair) { return pair.first; });
            const Box under = GetBox(*renderer);
            if (waiting == waitingOnCounter.end()) {
                if (under.Max.y < drawn.All.Min.y - FOOT_SLACK)
                    faults.push_back(
                        fmt::format("{} floats {:.0f} above its shadow", name, drawn.All.Min.y - under.Max.y));
                continue;
            }
            const Engine::Bounds layer = GetDrawnBounds(*waiting->second, eDrawnParts::OwnPicture);
            if (layer.Size.x > 0 && under.Max.y < layer.GetMin().y - FOOT_SLACK)
                faults.push_back(fmt::format("{}'s {} floats {:.0f} above its shadow", name, waiting->second->GetName(),
                                             layer.GetMin().y - under.Max.y));
        }
        // The coulis spoon is held over the dessert until it is tipped, as a tool is.
        if (drawn.Item.As<CoulisSpoon>()) continue;
        const Vector2 foot{(drawn.All.Min.x + drawn.All.Max.x) / 2, drawn.All.Min.y};
        const bool onCounter = foot.y <= COUNTER_TOP + FOOT_SLACK;
        const bool onShelf = foot.x > SHELF_LEFT && foot.x < SHELF_RIGHT && std::abs(foot.y - SHELF_TOP) < FOOT_SLACK;
        const auto carries = [&](const Box& box) { return box.Contains(foot + Vector2(0, -FOOT_SLACK), 0); };
        const bool onSomething = std::ranges::any_of(carriers, carries) || std::ranges::any_of(photos, carries);
        if (!onCounter && !onShelf && !onSomething)
            faults.push_back(fmt::format("{} floats at ({:.0f}, {:.0f}), above the counter", name, foot.x, foot.y));
    }
    return faults;
}

std::vector<std::string> FindFlatDessertsOverWall() {
    std::vector<std::string> faults;
    for (const Ref<Dessert>& dessert : Engine::FindComponents<Dessert>()) {
        if (dessert->GetItemState() != RecipeItem::eItemState::DISPLAYED ||
            !dessert->GetObject().IsActiveInHierarchy() ||
            glm::distance(Vector2(dessert->GetObject().GetPosition()), Vector2(dessert->GetDisplayPosition())) > 1)
            continue;
        const Engine::Bounds drawn = GetDrawnBounds(dessert->GetObject(), eDrawnParts::OwnPicture);
        const float middle = drawn.Center.y;
        if (drawn.Size.x >= FLAT_SHARE * drawn.Size.y && drawn.Size.y > 0 && middle > COUNTER_TOP + FOOT_SLACK &&
            !IsRaisedOnStand({Vector2(drawn.GetMin()), Vector2(drawn.GetMax())}))
            faults.push_back(fmt::format("{} lies with its middle {:.0f} over the counter's back edge",
                                         dessert->GetObject().GetName(), middle - COUNTER_TOP));
    }
    return faults;
}

std::vector<std::string> FindFlatItemsOverWall() {
    bool trayOpen = false;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>())
        trayOpen = trayOpen || (tray->GetObject().IsActiveInHierarchy() &&
                                tray->GetTrayState() == BakingTrayController::eState::OPENED);
    const float highest = trayOpen ? WINDOW_SILL : COUNTER_TOP + FLAT_RIM_RISE;
    std::vector<std::string> faults;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED || !item->GetObject().IsActiveInHierarchy() ||
            glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) > 1)
            continue;
        // In an oven or a freezer it lies on the rack or the shelf, which the appliance's own checks look at.
        bool inAppliance = false;
        for (Ref<Engine::SceneObject> at = item->GetObject().GetParent(); at && !inAppliance; at = at->GetParent())
            inAppliance = at->GetComponent<PushButtonApplianceTool>() || at->GetComponent<OvenConventionnal>();
        if (inAppliance) continue;
        for (const Ref<Kelto::Sprites::KeltoSprite>& sprite :
             item->GetComponentsInChildren<Kelto::Sprites::KeltoSprite>()) {
            const Ref<Engine::Renderer> renderer = sprite->GetObject().GetComponent<Engine::Renderer>();
            if (!renderer || !IsDrawnPartOf(*renderer, item->GetObject(), eDrawnParts::OwnPicture) ||
                std::ranges::find(FLAT_PICTURES, sprite->GetCurrentSprite()) == FLAT_PICTURES.end())
                continue;
            const bool isPlate = std::ranges::find(PLATE_PICTURES, sprite->GetCurrentSprite()) != PLATE_PICTURES.end();
            const bool toSill = trayOpen && !isPlate;
            const float limit = toSill ? highest : COUNTER_TOP + FLAT_RIM_RISE;
            if (const Box box = GetBox(*renderer); box.GetArea() > 0 && box.Max.y > limit && !IsRaisedOnStand(box))
                faults.push_back(fmt::format("{}'s {} lies with its far edge {:.0f} above {}",
                                             item->GetObject().GetName(), sprite->GetCurrentSprite(), box.Max.y - limit,
                                             toSill ? "the window's sill" : "the counter's back edge"));
        }
    }
    return faults;
}

std::vector<std::string> FindLeftoversOfEatenTreats() {
    std::vector<std::string> faults;
    for (const Ref<EatingCanvas>& canvas : Engine::FindComponents<EatingCanvas>()) {
        const Ref<Engine::SceneObject> eatable = canvas->GetEatable();
        if (!eatable || !canvas->GetEvaluation() || canvas->GetEvaluation()->GetPercentage() < 1) continue;
        Ref<RecipeItem> item;
        for (Ref<Engine::SceneObject> at = eatable; at && !item; at = at->GetParent())
            item = at->GetComponent<RecipeItem>();
        if (!item) continue;
        std::vector<std::pair<std::string, Box>> parts;
        for (const Ref<Engine::Renderer>& renderer : item->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawnPartOf(*renderer, item->GetObject(), eDrawnParts::OwnPicture))
                if (const Box box = GetBox(*renderer); box.GetArea() > 0)
                    parts.emplace_back(renderer->GetObject().GetName(), box);
        std::vector<Box> carriers;
        for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
            // Confetti and crumbs fly past; they hold nothing up.
            if (!IsDrawn(*renderer) || renderer->GetObject().GetComponent<Shadow>() ||
                dynamic_cast<const Engine::ParticleSystem*>(renderer.Get()))
                continue;
            bool isPart = false;
            for (Ref<Engine::SceneObject> at = &renderer->GetObject(); at && !isPart; at = at->GetParent())
                isPart = at == Ref<Engine::SceneObject>(&item->GetObject());
            if (const Box box = GetBox(*renderer); !isPart && box.GetArea() > 0 && box.GetArea() < ROOM_AREA)
                carriers.push_back(box);
        }
        // What is left stands on the counter or on something beside the treat, or leans on a part that does, as a
        // stick on the apple's core on its plate.
        std::vector<bool> held(parts.size(), false);
        for (size_t index = 0; index < parts.size(); ++index) {
            const Box& box = parts[index].second;
            const Vector2 foot{(box.Min.x + box.Max.x) / 2, box.Min.y - FOOT_SLACK};
            held[index] = box.Min.y <= COUNTER_TOP + FOOT_SLACK ||
                          std::ranges::any_of(carriers, [&](const Box& under) { return under.Contains(foot, 0); });
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t index = 0; index < parts.size(); ++index)
                for (size_t other = 0; !held[index] && other < parts.size(); ++other)
                    if (held[other] && parts[index].second.Touches(parts[other].second, PART_SLACK))
                        held[index] = grew = true;
        }
        for (size_t index = 0; index < parts.size(); ++index)
            if (!held[index])
                faults.push_back(fmt::format("{}'s {} stands in the air once all of it is eaten",
                                             item->GetObject().GetName(), parts[index].first));
    }
    return faults;
}

std::vector<std::string> FindItemsOffAppliancesFloors() {
    std::vector<std::string> faults;
    for (const Ref<PushButtonApplianceTool>& appliance : Engine::FindComponents<PushButtonApplianceTool>()) {
        const Ref<Engine::SceneObject> anchor = appliance->GetDessertAnchor();
        const Ref<Engine::Collider> space = appliance->GetDessertSpace();
        if (!anchor || !space || !appliance->GetObject().IsActiveInHierarchy()) continue;
        const Engine::Bounds room = space->GetBounds();
        const float floor = anchor->GetPosition().y;
        for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
            // The dessert itself, not the appliance, nor the paper cups and the parts that it carries.
            bool isPart = false;
            for (Ref<Engine::SceneObject> at = item->GetObject().GetParent(); at && !isPart; at = at->GetParent())
                isPart = at != Ref<Engine::SceneObject>(&appliance->GetObject()) && at->GetComponent<RecipeItem>();
            if (isPart || &item->GetObject() == &appliance->GetObject() || !item->GetObject().IsActiveInHierarchy())
                continue;
            const Engine::Bounds drawn = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
            // What the appliance holds is drawn in its window.
            if (drawn.Size.x <= 0 || std::abs(drawn.Center.x - room.Center.x) > room.GetExtents().x ||
                std::abs(drawn.Center.y - room.Center.y) > room.GetExtents().y)
                continue;
            // A picture that draws its own soft shadow under it names where it stands.
            const Ref<Engine::SceneObject> foot = item->GetObject().FindChild("Foot");
            const float off = (foot ? foot->GetPosition().y : drawn.GetMin().y) - floor;
            if (std::abs(off) > FOOT_SLACK)
                faults.push_back(fmt::format("{} stands {:.0f} {} the floor of {}", item->GetObject().GetName(),
                                             std::abs(off), off > 0 ? "above" : "below",
                                             appliance->GetObject().GetName()));
        }
    }
    return faults;
}

std::vector<std::string> FindItemsBehindOvensBacks() {
    std::vector<std::string> faults;
    for (const Ref<OvenConventionnal>& oven : Engine::FindComponents<OvenConventionnal>()) {
        const Ref<Engine::SceneObject> anchor = oven->GetBakeDessertAnchor();
        const Ref<Engine::SceneObject> inside = oven->GetObject().FindChild("Inside");
        const Ref<Engine::Renderer> back = inside ? inside->GetComponent<Engine::Renderer>() : nullptr;
        if (!anchor || !back || !IsDrawn(*back)) continue;
        // The back wall fills the oven's window: what is drawn before it is hidden, as a tin under the dough it holds.
        FindDrawnAcrossLayer(*anchor, *back, false,
                             fmt::format("is drawn behind the back of {}", oven->GetObject().GetName()), faults);
    }
    return faults;
}

std::vector<std::string> FindItemsOverOvensGlass() {
    std::vector<std::string> faults;
    for (const Ref<Oven>& oven : Engine::FindComponents<Oven>()) {
        const Ref<Engine::SceneObject> anchor = oven->GetDessertAnchor();
        const Ref<Engine::SceneObject> glass = oven->GetObject().FindChild("Window/Glass");
        const Ref<Engine::Renderer> pane = glass ? glass->GetComponent<Engine::Renderer>() : nullptr;
        if (!anchor || !pane || !IsDrawn(*pane)) continue;
        // The heat's glow and the glass lie over all that bakes: a part drawn in front of them stands out pale.
        FindDrawnAcrossLayer(*anchor, *pane, true,
                             fmt::format("is drawn in front of the glass of {}", oven->GetObject().GetName()), faults);
    }
    return faults;
}

std::vector<std::string> FindHiddenOrDoubleHands() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    struct Hand {
        const Engine::SceneObject* Hint;
        Ref<Engine::Renderer> Finger;
    };
    std::vector<Hand> hands;
    std::vector<Ref<Engine::Renderer>> others;
    for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
        if (!IsDrawn(*renderer) || renderer->GetObject().GetComponent<Shadow>()) continue;
        const Engine::SceneObject* hint = FindHintOf(renderer->GetObject());
        if (!hint) {
            const Box box = GetBox(*renderer);
            if (box.GetArea() > 0 && box.GetArea() < ROOM_AREA) others.push_back(renderer);
        } else if (renderer->GetObject().GetName() == "Finger" &&
                   IsOnScreen(Vector2(renderer->GetObject().GetPosition()))) {
            hands.push_back({hint, renderer});
        }
    }
    std::vector<std::string> faults;
    // Two hints may share a name, as the step's hand and a tool's own: they are told apart by their place.
    std::vector<std::string> names;
    for (const Hand& hand : hands)
        if (std::ranges::find(names, hand.Hint->GetPath()) == names.end()) names.push_back(hand.Hint->GetPath());
    if (names.size() > 1)
        faults.push_back(fmt::format("{} hint hands are drawn at once: {}", names.size(), fmt::join(names, ", ")));
    for (const Hand& hand : hands) {
        // A hand that rides on a tool must not take the tool's clipping, which hides what goes down into the batter.
        for (const Ref<Engine::Renderer>& part :
             hand.Finger->GetObject().GetParent()->GetComponentsInChildren<Engine::Renderer>())
            if (const std::shared_ptr<Engine::Material>& material = part->GetSharedMaterial();
                material && material->HasProperty("_PositionMin")) {
                faults.push_back(fmt::format("the hand of {} is cut off below {:.0f} as its tool is",
                                             hand.Hint->GetName(), material->GetFloat("_PositionMin")));
                break;
            }
        // A hand carried by a mirrored item, as a jug turned to pour the other way, must not turn with it.
        const Engine::Matrix4& world = hand.Finger->GetObject().GetWorldMatrix();
        if (world[0][0] * world[1][1] - world[0][1] * world[1][0] < 0)
            faults.push_back(fmt::format("the hand of {} is drawn mirrored", hand.Hint->GetPath()));
        // The hand's picture hangs from its fingertip, the origin of the finger.
        const Vector2 tip(hand.Finger->GetObject().GetPosition());
        const auto order = GetDrawingOrder(*hand.Finger, cameras);
        for (const Ref<Engine::Renderer>& other : others)
            if (const auto above = GetDrawingOrder(*other, cameras); GetBox(*other).Contains(tip, 0) && above > order)
                faults.push_back(fmt::format(
                    "the hand of {} is drawn behind {} (camera, sorting order and depth {}, {}, {} and {}, {}, {})",
                    hand.Hint->GetName(), other->GetObject().GetPath(), std::get<0>(order), std::get<1>(order),
                    -std::get<2>(order), std::get<0>(above), std::get<1>(above), -std::get<2>(above)));
    }
    return faults;
}

std::vector<std::string> FindToolsOverNearWalls() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    const auto lookAt = [&](const Engine::SceneObject& tool, Engine::SceneObject& container) {
        const Ref<Engine::SceneObject> front = container.FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) return;
        const Box wallBox = GetBox(*wall);
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        for (const Ref<Engine::Renderer>& part : tool.GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject())) continue;
            const Box box = GetBox(*part);
            if (box.Min.y < wallBox.Max.y && box.Touches(wallBox, 0) && GetDrawingOrder(*part, cameras) > wallOrder)
                faults.push_back(fmt::format("{}'s {} is drawn over the near wall of {}", tool.GetName(),
                                             part->GetObject().GetName(), container.GetName()));
        }
    };
    for (const Ref<MixingToolController>& controller : Engine::FindComponents<MixingToolController>()) {
        const Ref<MixingTool> tool = controller->GetMixingTool();
        if (tool && tool->IsInsideBowl()) lookAt(tool->GetObject(), controller->GetObject());
    }
    // A spoon that rests in its bowl, or scoops there, stands in what the bowl holds, behind its near wall: the top
    // of the wall's picture is the two ends of its rim, and the middle of the rim, where the spoon stands, lies
    // about a spoon's head lower. A head that ends higher is seen whole, lying on the rim.
    constexpr float HEAD_DIP = 70;
    for (const Ref<BowlAndSpoon>& giver : Engine::FindComponents<BowlAndSpoon>()) {
        const auto state = giver->GetCurrentState();
        if (!giver->GetSpoon() ||
            (state != BowlAndSpoon::eObjectState::IDLE && state != BowlAndSpoon::eObjectState::SCOOP_INGREDIENTS))
            continue;
        lookAt(giver->GetSpoon()->GetObject(), giver->GetObject());
        const Ref<Engine::SceneObject> front = giver->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        const Engine::Bounds spoon = GetDrawnBounds(giver->GetSpoon()->GetObject());
        // A spoon that a hint hand lifts out is drawn where the hand holds it, not where it rests.
        const bool carried = HandCarriedPictures::IsCarried(giver->GetSpoon()->GetObject());
        if (state == BowlAndSpoon::eObjectState::IDLE && !carried && wall && IsDrawn(*wall) && spoon.Size.y > 0 &&
            spoon.GetMin().y > wall->GetBounds().GetMax().y - HEAD_DIP)
            faults.push_back(fmt::format("{}'s head rests at {:.0f}, on the rim of {} rather than down in it, "
                                         "under {:.0f}",
                                         giver->GetSpoon()->GetObject().GetName(), spoon.GetMin().y,
                                         giver->GetObject().GetName(), wall->GetBounds().GetMax().y - HEAD_DIP));
    }
    return faults;
}

namespace {

/// What the main camera shows, in the world; none without a camera.
std::optional<Box> FindCameraView() {
    const Ref<Engine::Camera> camera =
        Kelto::CameraManager::IsInstanceNull() ? nullptr : Kelto::CameraManager::Instance()->GetMainCamera();
    if (!camera) return std::nullopt;
    const Vector2 middle(camera->GetObject().GetPosition());
    const Vector2 half(camera->GetOrthographicSize() * camera->GetAspect(), camera->GetOrthographicSize());
    return Box{middle - half, middle + half};
}

/// How far `box` reaches past each edge of `view`, by the edge's name.
std::array<std::pair<const char*, float>, 4> FindReachPast(const Box& box, const Box& view) {
    return {{{"top", box.Max.y - view.Max.y},
             {"foot", view.Min.y - box.Min.y},
             {"left", view.Min.x - box.Min.x},
             {"right", box.Max.x - view.Max.x}}};
}

void FindPartsCutByTop(const Engine::SceneObject& tool, std::vector<std::string>& faults) {
    for (const Ref<Engine::Renderer>& part : tool.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawn(*part) || FindHintOf(part->GetObject()) || part->GetObject().GetComponent<Shadow>()) continue;
        if (const float top = GetBox(*part).Max.y; top > SCREEN_HALF_HEIGHT + PART_SLACK)
            faults.push_back(fmt::format("{}'s {} is cut by the top of the screen, reaching {:.0f} above it",
                                         tool.GetName(), part->GetObject().GetName(), top - SCREEN_HALF_HEIGHT));
    }
}

}

std::vector<std::string> FindHeldToolsCutByTop() {
    std::vector<std::string> faults;
    for (const Ref<RevealingTool>& tool : Engine::FindComponents<RevealingTool>())
        if (tool->IsPlayerDragging()) FindPartsCutByTop(tool->GetObject(), faults);
    return faults;
}

std::vector<std::string> FindCuttingKnivesOffScreen() {
    std::vector<std::string> faults;
    const std::optional<Box> view = FindCameraView();
    if (!view) return faults;
    for (const Ref<CuttingTool>& knife : Engine::FindComponents<CuttingTool>()) {
        const Ref<BakingTouchableObject> touchable = knife->GetTouchableObject();
        // Waiting for the finger at the start of a cut, all of it is seen, as a pan's knife or a fruit's on its board;
        // along a cut, its handle stays under the top while a fruit's tip saws down past the board.
        const bool waiting = touchable && touchable->IsActive() && knife->GetCuttingRatio() <= 0 &&
                             !knife->IsSlicing() && !knife->IsAutoCompleting();
        if (!knife->GetObject().IsActiveInHierarchy() || !(waiting || knife->IsSlicing())) continue;
        for (const Ref<Engine::Renderer>& part : knife->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || FindHintOf(part->GetObject()) || part->GetObject().GetComponent<Shadow>()) continue;
            const Box box = GetBox(*part);
            const auto beyond = FindReachPast(box, *view);
            for (const auto& [edge, by] : beyond)
                if (by > PART_SLACK && (waiting || std::string_view(edge) == "top"))
                    faults.push_back(fmt::format("{}'s {} is cut by the {} of the screen, reaching {:.0f} past it",
                                                 knife->GetObject().GetName(), part->GetObject().GetName(), edge, by));
        }
    }
    return faults;
}

std::vector<std::string> FindItemsCutByScreenEdges() {
    std::vector<std::string> faults;
    const std::optional<Box> view = FindCameraView();
    if (!view) return faults;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        const Engine::SceneObject& object = item->GetObject();
        // Where the step sets it out: sliding in or out, or carried by the finger, it may pass the edge.
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED || !object.IsActiveInHierarchy() ||
            glm::distance(Vector2(object.GetPosition()), Vector2(item->GetDisplayPosition())) > 1)
            continue;
        for (const Ref<Engine::Renderer>& part : object.GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawnPartOf(*part, object, eDrawnParts::OwnPicture) || FindHintOf(part->GetObject()) ||
                part->GetObject().GetComponent<Shadow>())
                continue;
            const Box box = GetBox(*part);
            const auto beyond = FindReachPast(box, *view);
            // Wholly past an edge, a part is not cut by it: it has left the screen, as a piece slid away.
            if (box.Min.x >= view->Max.x || box.Max.x <= view->Min.x || box.Min.y >= view->Max.y ||
                box.Max.y <= view->Min.y)
                continue;
            const auto cut = std::ranges::find_if(beyond, [](const auto& edge) { return edge.second > PART_SLACK; });
            if (cut == beyond.end()) continue;
            faults.push_back(fmt::format("{}'s {} is cut by the {} of the screen, reaching {:.0f} past it",
                                         object.GetName(), part->GetObject().GetName(), cut->first, cut->second));
            break;
        }
    }
    return faults;
}

std::vector<std::string> FindToolsOutOfContainers() {
    std::vector<std::string> faults;
    for (const Ref<MixingToolController>& controller : Engine::FindComponents<MixingToolController>()) {
        const Ref<MixingTool> tool = controller->GetMixingTool();
        if (!tool || !tool->IsInsideBowl()) continue;
        const Ref<Engine::SceneObject> front = controller->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const float bottom = GetBox(*wall).Min.y, rim = GetBox(*wall).Max.y;
        // The part that the child drags is the tool's head, down in what it stirs.
        if (const Ref<BakingTouchableObject> head = tool->GetTouchableObject();
            head && head->GetObject().GetPosition().y > rim + PART_SLACK)
            faults.push_back(fmt::format("{} is lifted to {:.0f}, over the rim of {} at {:.0f}",
                                         tool->GetObject().GetName(), head->GetObject().GetPosition().y,
                                         controller->GetObject().GetName(), rim));
        // A spoon or whisk leans as it goes: at the side of the mouth its lower end must not lean out past the
        // wall, where nothing hides it.
        const Ref<Engine::SceneObject> back = controller->GetObject().FindDescendant("Back");
        const Ref<Engine::Renderer> mouth = back ? back->GetComponent<Engine::Renderer>() : nullptr;
        const bool leans = !tool.As<AutomaticMixingTool>() && mouth && IsDrawn(*mouth);
        for (const Ref<Engine::Renderer>& part : tool->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject())) continue;
            const Box box = GetBox(*part);
            if (box.Min.y < bottom)
                faults.push_back(fmt::format("{}'s {} reaches down to {:.0f}, below the bottom of {} at {:.0f}",
                                             tool->GetObject().GetName(), part->GetObject().GetName(), box.Min.y,
                                             controller->GetObject().GetName(), bottom));
            if (!leans) continue;
            const Box inside = GetBox(*mouth);
            if (box.Min.x < inside.Min.x - PART_SLACK || box.Max.x > inside.Max.x + PART_SLACK)
                faults.push_back(
                    fmt::format("{}'s {} reaches from {:.0f} to {:.0f}, out of the mouth of {} from {:.0f} "
                                "to {:.0f}",
                                tool->GetObject().GetName(), part->GetObject().GetName(), box.Min.x, box.Max.x,
                                controller->GetObject().GetName(), inside.Min.x, inside.Max.x));
        }
    }
    return faults;
}

std::vector<std::string> FindToolsFadingInAir() {
    std::vector<std::string> faults;
    for (const Ref<MixingToolController>& controller : Engine::FindComponents<MixingToolController>()) {
        const Ref<MixingTool> tool = controller->GetMixingTool();
        if (!tool || !tool->IsInsideBowl()) continue;
        // The highest of what the bowl shows inside: its content's pictures and the pieces lying in it.
        float content = -1e9f;
        for (const Ref<Engine::Renderer>& part : controller->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || IsUnder(part->GetObject(), tool->GetObject()) ||
                part->GetObject().GetName() == "Front" || part->GetObject().GetName() == "Back" ||
                part->GetObject().GetComponent<Shadow>())
                continue;
            // A content shrunk to nothing, as a melt that has not begun, shows nothing.
            if (GetBox(*part).GetArea() > 100) content = std::max(content, GetBox(*part).Max.y);
        }
        for (const Ref<Engine::Renderer>& part : tool->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject())) continue;
            const std::shared_ptr<Engine::Material>& material = part->GetMaterial();
            if (!material || !material->HasValue("_PositionMin") || !material->HasValue("_FadeDistance")) continue;
            const float line = material->GetFloat("_PositionMin");
            if (line > content + PART_SLACK && line > GetBox(*part).Min.y)
                faults.push_back(fmt::format("{}'s {} fades out at {:.0f}, in the air above all that {} shows in it, "
                                             "whose top is at {:.0f}",
                                             tool->GetObject().GetName(), part->GetObject().GetName(), line,
                                             controller->GetObject().GetName(), content));
        }
    }
    return faults;
}

std::vector<std::string> FindCutGuidesBeforeSlicing() {
    std::vector<std::string> faults;
    if (!Engine::FindComponents<SlicingStepView>().empty()) return faults;
    for (const Ref<Dessert>& dessert : Engine::FindComponents<Dessert>())
        for (const Ref<SliceSection>& section : dessert->GetComponentsInChildren<SliceSection>()) {
            const Ref<Engine::Renderer> guide = section->GetOverlayLayer();
            if (!guide || !IsDrawn(*guide)) continue;
            // A cut that is done is clipped away to nothing.
            const std::shared_ptr<Engine::Material>& material = guide->GetMaterial();
            const auto bound = [&](const char* name, const char* other) {
                return material->HasProperty(name) ? material->GetFloat(name) : material->GetFloat(other);
            };
            if (material && bound("_PositionMax", "_PositionTop") <= bound("_PositionMin", "_PositionBottom")) continue;
            faults.push_back(fmt::format("the cut line {} of {} shows before the dessert is cut",
                                         section->GetObject().GetName(), dessert->GetObject().GetName()));
        }
    return faults;
}

std::vector<std::string> FindSlabsInPiecesBeforeSlicing() {
    std::vector<std::string> faults;
    if (!Engine::FindComponents<SlicingStepView>().empty()) return faults;
    for (const Ref<PanSlicingSequence>& sequence : Engine::FindComponents<PanSlicingSequence>()) {
        const Ref<Engine::SceneObject> whole = sequence->GetWholeDessert();
        const Ref<Engine::SceneObject> strips = sequence->GetHorizontalDessert();
        if (!whole || !strips) continue;
        for (const Ref<Engine::Renderer>& strip : strips->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*strip)) {
                faults.push_back(fmt::format("{} shows its strip {} before it is cut", sequence->GetObject().GetName(),
                                             strip->GetObject().GetName()));
                break;
            }
        bool drawn = false;
        for (const Ref<Engine::Renderer>& part : whole->GetComponentsInChildren<Engine::Renderer>())
            drawn = drawn || IsDrawn(*part);
        if (!drawn)
            faults.push_back(fmt::format("{} is not drawn whole before it is cut", sequence->GetObject().GetName()));
    }
    return faults;
}

std::vector<std::string> FindPiecesOverTools() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<MixingToolController>& controller : Engine::FindComponents<MixingToolController>()) {
        const Ref<MixingTool> tool = controller->GetMixingTool();
        if (!tool || !tool->IsInsideBowl()) continue;
        std::vector<Ref<Engine::Renderer>> pieces;
        for (const Ref<SpecialIngredient>& piece : controller->GetComponentsInChildren<SpecialIngredient>())
            for (const Ref<Engine::Renderer>& part : piece->GetComponentsInChildren<Engine::Renderer>())
                if (IsDrawn(*part)) pieces.push_back(part);
        for (const Ref<Engine::Renderer>& part : tool->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject())) continue;
            const Box box = GetBox(*part);
            const auto order = GetDrawingOrder(*part, cameras);
            for (const Ref<Engine::Renderer>& piece : pieces)
                if (GetBox(*piece).Touches(box, 0) && GetDrawingOrder(*piece, cameras) > order) {
                    faults.push_back(fmt::format("{} is drawn over {}'s {} (depth {:.1f} and {:.1f})",
                                                 piece->GetObject().GetPath(), tool->GetObject().GetName(),
                                                 part->GetObject().GetName(), piece->GetBounds().Center.z,
                                                 part->GetBounds().Center.z));
                    break;
                }
        }
    }
    return faults;
}

std::vector<std::string> FindCoveredButtons() {
    std::vector<std::string> faults;
    for (const Ref<Kelto::UI::Components::UIButton>& button :
         Engine::FindComponents<Kelto::UI::Components::UIButton>()) {
        const Engine::SceneObject& object = button->GetObject();
        // The buttons of the step itself, which stand among the items: the next button and the pouring button.
        if (object.GetName() != "NextButton" && !button.As<TiltButton>()) continue;
        const Vector2 middle(object.GetPosition());
        if (!object.IsActiveInHierarchy() || !IsOnScreen(middle) || GetDrawnBounds(object).Size.x <= 0) continue;
        for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
            if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED ||
                glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) > 1)
                continue;
            const Engine::Bounds drawn = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
            const Box box{Vector2(drawn.GetMin()), Vector2(drawn.GetMax())};
            if (box.GetArea() <= 0) continue;
            if (box.Contains(middle, 0)) {
                faults.push_back(fmt::format("{} covers the middle of the button {}", item->GetObject().GetName(),
                                             object.GetPath()));
                continue;
            }
            // The round pouring button stands clear of every item, as of the corner of the pan it pours into, and
            // so does the next button, as of the rim of the bowl beside it.
            const Ref<Engine::SceneObject> round = const_cast<Engine::SceneObject&>(object).FindChild("Face");
            const Ref<Engine::Renderer> face = (round ? *round : object).GetComponent<Engine::Renderer>();
            const float radius = face ? (GetBox(*face).Max.x - GetBox(*face).Min.x) / 2 : 0;
            const Vector2 nearest = glm::clamp(middle, box.Min, box.Max);
            if (glm::distance(nearest, middle) < radius - PART_SLACK)
                faults.push_back(fmt::format("{} reaches {:.0f} into the round of the button {}, {:.0f} wide",
                                             item->GetObject().GetName(), radius - glm::distance(nearest, middle),
                                             object.GetPath(), 2 * radius));
        }
    }
    return faults;
}

std::vector<std::string> FindTrayPartsPastEnds() {
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        Engine::SceneObject& object = tray->GetObject();
        const Ref<Engine::SceneObject> shelf = object.FindChild("Body/Shelf");
        if (!object.IsActiveInHierarchy() || tray->GetTrayState() != BakingTrayController::eState::OPENED || !shelf)
            continue;
        const Ref<Engine::Renderer> wood = shelf->GetComponent<Engine::Renderer>();
        if (!wood || !IsDrawn(*wood)) continue;
        const Box ends = GetBox(*wood);
        // The narrowest screen, 4:3, shows the whole shelf, its ends too.
        if (ends.Min.x < -SCREEN_HALF_WIDTH - PART_SLACK || ends.Max.x > SCREEN_HALF_WIDTH + PART_SLACK)
            faults.push_back(fmt::format("the tray {} reaches from {:.0f} to {:.0f}, past the edge of a 4:3 screen",
                                         object.GetName(), ends.Min.x, ends.Max.x));
        // The items in the tray scroll past its ends, clipped there; the tray's own pictures stay between them.
        const Ref<Engine::SceneObject> scroller = object.FindChild("Body/Scroller");
        const Ref<Engine::SceneObject> held = object.FindChild("Body/Held");
        for (const Ref<Engine::Renderer>& renderer : tray->GetComponentsInChildren<Engine::Renderer>()) {
            const Engine::SceneObject& part = renderer->GetObject();
            if (!IsDrawn(*renderer) || FindHintOf(part) || (scroller && IsUnder(part, *scroller)) ||
                (held && IsUnder(part, *held)))
                continue;
            const Box box = GetBox(*renderer);
            if (box.Min.x < ends.Min.x - 1 || box.Max.x > ends.Max.x + 1)
                faults.push_back(
                    fmt::format("{} reaches past the ends of the tray {}: {:.0f} to {:.0f} on {:.0f} to {:.0f}",
                                part.GetPath(), object.GetName(), box.Min.x, box.Max.x, ends.Min.x, ends.Max.x));
        }
    }
    return faults;
}

namespace {

/// The pictures of an open tray, apart: its own (shelf, border, the band and tabs above it) and those of the items
/// that it holds, each item's parts together. Empty when the tray is closed or has no shelf.
struct OpenTray {
    Box Shelf;
    std::vector<Ref<Engine::Renderer>> Own;
    std::vector<std::pair<std::string, std::vector<Ref<Engine::Renderer>>>> Items;
};

std::optional<OpenTray> LookAtTray(BakingTrayController& tray) {
    Engine::SceneObject& object = tray.GetObject();
    const Ref<Engine::SceneObject> shelf = object.FindChild("Body/Shelf");
    if (!object.IsActiveInHierarchy() || tray.GetTrayState() != BakingTrayController::eState::OPENED || !shelf)
        return std::nullopt;
    const Ref<Engine::Renderer> wood = shelf->GetComponent<Engine::Renderer>();
    if (!wood || !IsDrawn(*wood)) return std::nullopt;
    OpenTray open{GetBox(*wood), {}, {}};
    // Each container of the scroller holds one item.
    const std::vector<Ref<Kelto::UI::Scrollers::ItemContainer>> containers =
        tray.GetComponentsInChildren<Kelto::UI::Scrollers::ItemContainer>();
    const auto isItem = [&](const Engine::SceneObject& part) {
        return std::ranges::any_of(
            containers, [&](const auto& container) { return container && IsUnder(part, container->GetObject()); });
    };
    for (const Ref<Engine::Renderer>& renderer : tray.GetComponentsInChildren<Engine::Renderer>())
        if (IsDrawn(*renderer) && !FindHintOf(renderer->GetObject()) && !isItem(renderer->GetObject()))
            open.Own.push_back(renderer);
    for (const Ref<DoughvaleTabButtonGroup>& group : Engine::FindComponents<DoughvaleTabButtonGroup>())
        if (group->GetObject().IsActiveInHierarchy())
            for (const Ref<Engine::Renderer>& renderer : group->GetComponentsInChildren<Engine::Renderer>())
                if (IsDrawn(*renderer) && !FindHintOf(renderer->GetObject())) open.Own.push_back(renderer);
    for (const auto& container : containers) {
        if (!container || !container->GetObject().IsActiveInHierarchy()) continue;
        std::vector<Ref<Engine::Renderer>> parts;
        for (const Ref<Engine::Renderer>& renderer : container->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*renderer) && !FindHintOf(renderer->GetObject()) &&
                !renderer->GetObject().GetName().starts_with("Shadow") && renderer->GetObject().GetName() != "Halo" &&
                GetBox(*renderer).GetArea() > 0)
                parts.push_back(renderer);
        if (!parts.empty()) open.Items.emplace_back(container->GetObject().GetName(), std::move(parts));
    }
    return open;
}

}

std::vector<std::string> FindTrayPartsOverItsItems() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        const std::optional<OpenTray> open = LookAtTray(*tray);
        if (!open) continue;
        for (const auto& [name, parts] : open->Items)
            for (const Ref<Engine::Renderer>& part : parts) {
                // The golden rim of the chosen item follows its picture's outline, in a quad larger than it.
                if (FindAncestorNamed(part->GetObject(), "Rim")) continue;
                const Box box = GetBox(*part);
                // What the tray's ends clip away is not seen.
                if (box.Max.x < open->Shelf.Min.x || box.Min.x > open->Shelf.Max.x) continue;
                for (const Ref<Engine::Renderer>& over : open->Own) {
                    const Box top = GetBox(*over);
                    const float width = std::min(box.Max.x, top.Max.x) - std::max(box.Min.x, top.Min.x);
                    const float height = std::min(box.Max.y, top.Max.y) - std::max(box.Min.y, top.Min.y);
                    // The shelf's wood stands behind what lies in it; only what is drawn over an item hides it.
                    if (width > PART_SLACK && height > PART_SLACK &&
                        GetDrawingOrder(*over, cameras) > GetDrawingOrder(*part, cameras) &&
                        over->GetObject().GetName() != "Shelf") {
                        faults.push_back(fmt::format("{} of the tray {} is drawn over the item {}'s {}",
                                                     over->GetObject().GetPath(), tray->GetObject().GetName(), name,
                                                     part->GetObject().GetName()));
                        break;
                    }
                }
            }
    }
    return faults;
}

std::vector<std::string> FindTrayItemsOverBands() {
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        const std::optional<OpenTray> open = LookAtTray(*tray);
        if (!open) continue;
        // The band that the tabs stand on runs along the tray's back, over what the tray holds.
        std::optional<float> band;
        for (const Ref<Engine::Renderer>& part : open->Own)
            if (part->GetObject().GetName() == "Sidebar") band = GetBox(*part).Min.y;
        if (!band) continue;
        for (const auto& [name, parts] : open->Items)
            for (const Ref<Engine::Renderer>& part : parts) {
                const Box box = GetBox(*part);
                if (FindAncestorNamed(part->GetObject(), "Rim") || box.Max.x < open->Shelf.Min.x ||
                    box.Min.x > open->Shelf.Max.x || box.Max.y <= *band)
                    continue;
                faults.push_back(fmt::format("the item {}'s {} stands up to {:.0f}, over the band under the tabs at "
                                             "{:.0f}",
                                             name, part->GetObject().GetName(), box.Max.y, *band));
                break;
            }
    }
    return faults;
}

std::vector<std::string> FindTrayItemsBelowFronts() {
    // A tray's wood ends 8 units above the foot of its picture, over its soft shadow: what stands on its floor
    // reaches down over its front at most to that edge.
    constexpr float FRONT_EDGE = 6;
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        const std::optional<OpenTray> open = LookAtTray(*tray);
        if (!open) continue;
        for (const auto& [name, parts] : open->Items) {
            // Every item lies in the tray or stands up out of it, as a straw; the chosen one, in its golden rim, is
            // drawn larger than the others, and must grow up out of the tray rather than down through its front.
            const bool chosen = std::ranges::any_of(
                parts, [](const auto& part) { return FindAncestorNamed(part->GetObject(), "Rim"); });
            for (const Ref<Engine::Renderer>& part : parts) {
                // The rim itself is a soft glow in a quad larger than the picture.
                if (FindAncestorNamed(part->GetObject(), "Rim")) continue;
                const Box box = GetBox(*part);
                if (box.Max.x < open->Shelf.Min.x || box.Min.x > open->Shelf.Max.x) continue;
                if (box.Min.y < open->Shelf.Min.y + FRONT_EDGE)
                    faults.push_back(fmt::format("the {}item {}'s {} pokes below the front of the tray {}: its "
                                                 "foot at {:.1f}, the tray's at {:.1f}",
                                                 chosen ? "chosen " : "", name, part->GetObject().GetName(),
                                                 tray->GetObject().GetName(), box.Min.y, open->Shelf.Min.y));
            }
        }
    }
    return faults;
}

std::vector<std::string> FindTrayItemsCutAtEnds() {
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        const std::optional<OpenTray> open = LookAtTray(*tray);
        if (!open) continue;
        const Ref<Engine::SceneObject> begin = tray->GetObject().FindChild("Body/Begin");
        const Ref<Engine::SceneObject> end = tray->GetObject().FindChild("Body/End");
        if (!begin || !end) continue;
        const float from = begin->GetPosition().x, to = end->GetPosition().x;
        for (const auto& [name, parts] : open->Items) {
            Box all = GetBox(*parts.front());
            for (const Ref<Engine::Renderer>& part : parts) {
                const Box box = GetBox(*part);
                all = {glm::min(all.Min, box.Min), glm::max(all.Max, box.Max)};
            }
            // An item shows whole between the tray's ends, or is wholly past one to be scrolled in; one cut in two
            // by an end looks broken.
            for (const float edge : {from, to})
                if (all.Min.x < edge - PART_SLACK && all.Max.x > edge + PART_SLACK)
                    faults.push_back(fmt::format("the item {} of the tray {} is cut by its end at {:.0f}: {:.0f} to "
                                                 "{:.0f}",
                                                 name, tray->GetObject().GetName(), edge, all.Min.x, all.Max.x));
        }
    }
    return faults;
}

std::vector<std::string> FindItemsOnTrayRims() {
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        const std::optional<OpenTray> open = LookAtTray(*tray);
        if (!open) continue;
        for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
            if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED ||
                glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) > 1)
                continue;
            const Engine::Bounds drawn = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
            if (drawn.Size.x <= 0 || drawn.Size.y <= 0) continue;
            const Box all{Vector2(drawn.GetMin()), Vector2(drawn.GetMax())};
            const float width = std::min(all.Max.x, open->Shelf.Max.x) - std::max(all.Min.x, open->Shelf.Min.x);
            // Set down on the counter behind the tray, an item stands clear of the tray's back rim.
            if (width > PART_SLACK && all.Min.y > open->Shelf.Max.y - FOOT_SLACK &&
                all.Min.y < open->Shelf.Max.y + FOOT_SLACK)
                faults.push_back(fmt::format("{} stands on the back rim of the tray {}: its foot at {:.0f}, the rim at "
                                             "{:.0f}",
                                             item->GetObject().GetName(), tray->GetObject().GetName(), all.Min.y,
                                             open->Shelf.Max.y));
        }
    }
    return faults;
}

std::vector<std::string> FindClosedTraysInSight() {
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        Engine::SceneObject& object = tray->GetObject();
        const Ref<Kelto::UI::Components::UIPanel> panel = object.GetComponent<Kelto::UI::Components::UIPanel>();
        if (!object.IsActiveInHierarchy() || !panel || !panel->IsHidden()) continue;
        // Only once it has slid all the way to where it hides.
        if (glm::distance(panel->GetPosition(), panel->DisplayedPosition + panel->HiddenPositionDiff) > 1) continue;
        const Ref<Engine::SceneObject> held = object.FindChild("Body/Held");
        for (const Ref<Engine::Renderer>& renderer : tray->GetComponentsInChildren<Engine::Renderer>()) {
            const Engine::SceneObject& part = renderer->GetObject();
            if (!IsDrawn(*renderer) || FindHintOf(part) || (held && IsUnder(part, *held))) continue;
            const Box box = GetBox(*renderer);
            if (box.Max.y > -SCREEN_HALF_HEIGHT + 1)
                faults.push_back(fmt::format("{} of the closed tray {} stays in sight, up to {:.0f} above the bottom",
                                             part.GetPath(), object.GetName(), box.Max.y + SCREEN_HALF_HEIGHT));
        }
    }
    return faults;
}

std::vector<std::string> FindIconsOutOfPlates() {
    std::vector<std::string> faults;
    for (const Ref<ApplianceButton>& button : Engine::FindComponents<ApplianceButton>()) {
        Engine::SceneObject& object = button->GetObject();
        const Ref<Engine::SceneObject> plate = object.FindChild("Plate");
        const Ref<Engine::SceneObject> icon = object.FindChild("Icon");
        if (!object.IsActiveInHierarchy() || !plate || !icon) continue;
        const Ref<Engine::Renderer> plateRenderer = plate->GetComponent<Engine::Renderer>();
        const Ref<Engine::Renderer> iconRenderer = icon->GetComponent<Engine::Renderer>();
        if (!plateRenderer || !iconRenderer) continue;
        const Box round = GetBox(*plateRenderer), drawn = GetBox(*iconRenderer);
        if (!round.Contains(drawn.Min, PART_SLACK) || !round.Contains(drawn.Max, PART_SLACK))
            faults.push_back(fmt::format("the icon of {} reaches out of its plate: {:.0f} x {:.0f} on {:.0f} x {:.0f}",
                                         button->GetApplianceName(), drawn.Max.x - drawn.Min.x,
                                         drawn.Max.y - drawn.Min.y, round.Max.x - round.Min.x,
                                         round.Max.y - round.Min.y));
    }
    return faults;
}

std::vector<std::string> FindItemsUnderPlates() {
    struct Round {
        Vector2 Middle;
        float Radius;
        std::string Name;
    };
    std::vector<Round> rounds;
    for (const Ref<ApplianceButton>& button : Engine::FindComponents<ApplianceButton>()) {
        const Ref<Engine::SceneObject> plate = button->GetObject().FindChild("Plate");
        if (!button->GetObject().IsActiveInHierarchy() || !plate) continue;
        if (const Ref<Engine::Renderer> renderer = plate->GetComponent<Engine::Renderer>()) {
            const Box box = GetBox(*renderer);
            rounds.push_back({(box.Min + box.Max) * 0.5f, (box.Max.x - box.Min.x) * 0.5f, button->GetApplianceName()});
        }
    }
    std::vector<std::string> faults;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED) continue;
        const Engine::Bounds drawn = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
        if (drawn.Size.x <= 0 || drawn.Size.y <= 0) continue;
        const Box whole{Vector2(drawn.GetMin()), Vector2(drawn.GetMax())};
        // A dessert that the row stands on lies behind the choice as its backdrop; what stands beside a plate and
        // cuts into its edge seems to touch it.
        if (std::ranges::any_of(rounds, [&](const Round& round) { return whole.Contains(round.Middle, 0); })) continue;
        for (const Round& round : rounds) {
            const float reach =
                round.Radius - glm::distance(glm::clamp(round.Middle, whole.Min, whole.Max), round.Middle);
            if (reach > PART_SLACK)
                faults.push_back(fmt::format("{} reaches {:.0f} into the plate of {}", item->GetObject().GetName(),
                                             reach, round.Name));
        }
    }
    return faults;
}

namespace {

/// What a tray lets be seen of one of its pictures: an item scrolled past the strip's ends is cut off there by its
/// shader, across the screen, and what lies beyond is not drawn. Empty when nothing of it shows.
Box GetSeenInTray(const Engine::Renderer& renderer) {
    Box box = GetBox(renderer);
    const std::shared_ptr<Engine::Material>& material = renderer.GetSharedMaterial();
    if (!material || material->GetShader() != Engine::Shader::Find("Kelto Studios/Clip Width Alpha")) return box;
    const float bottom = material->GetFloat("_PositionBottom"), top = material->GetFloat("_PositionTop");
    box.Min.x = std::max(box.Min.x, std::min(bottom, top));
    box.Max.x = std::min(box.Max.x, std::max(bottom, top));
    if (box.Max.x < box.Min.x) box.Max.x = box.Min.x;
    return box;
}

}

std::vector<std::string> FindTraysOverItems() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<BakingTrayController>& tray : Engine::FindComponents<BakingTrayController>()) {
        if (!tray->GetObject().IsActiveInHierarchy() || tray->GetTrayState() != BakingTrayController::eState::OPENED)
            continue;
        std::vector<Ref<Engine::Renderer>> panel;
        for (const Ref<Engine::Renderer>& renderer : tray->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*renderer) && !FindHintOf(renderer->GetObject())) panel.push_back(renderer);
        // The tabs stand up above the tray's top, in the tray or where the step holds them.
        std::vector<Ref<Engine::Renderer>> tabs;
        for (const Ref<DoughvaleTabButtonGroup>& group : Engine::FindComponents<DoughvaleTabButtonGroup>())
            if (group->GetObject().IsActiveInHierarchy())
                for (const Ref<Engine::Renderer>& renderer : group->GetComponentsInChildren<Engine::Renderer>())
                    if (IsDrawn(*renderer) && !FindHintOf(renderer->GetObject())) tabs.push_back(renderer);
        for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
            if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED) continue;
            // A dessert that the step sets in its place rests there too, away from where it was set out.
            const bool atRest =
                glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) <= 1;
            for (const Ref<Engine::Renderer>& part : item->GetComponentsInChildren<Engine::Renderer>()) {
                if (!IsDrawnPartOf(*part, item->GetObject(), eDrawnParts::OwnPicture)) continue;
                const Box box = GetBox(*part);
                float covered = 0;
                bool underTabs = false;
                for (const Ref<Engine::Renderer>& over : panel) {
                    const Box top = GetSeenInTray(*over);
                    const float width = std::min(box.Max.x, top.Max.x) - std::max(box.Min.x, top.Min.x);
                    const float height = std::min(box.Max.y, top.Max.y) - std::max(box.Min.y, top.Min.y);
                    if (width > 0 && height > 0 && GetDrawingOrder(*over, cameras) > GetDrawingOrder(*part, cameras))
                        covered = std::max(covered, width * height);
                }
                // What the tabs hide of an item sinks into them, as a cup's foot.
                for (const Ref<Engine::Renderer>& over : tabs) {
                    const Box top = GetBox(*over);
                    const float width = std::min(box.Max.x, top.Max.x) - std::max(box.Min.x, top.Min.x);
                    const float height = std::min(box.Max.y, top.Max.y) - std::max(box.Min.y, top.Min.y);
                    underTabs = underTabs || (width > PART_SLACK && height > TAB_SINK &&
                                              GetDrawingOrder(*over, cameras) > GetDrawingOrder(*part, cameras));
                }
                if (box.GetArea() > 0 && ((atRest && covered > TRAY_COVER * box.GetArea()) || underTabs)) {
                    faults.push_back(fmt::format("{} tray {} is drawn over {:.0f}% of {}'s {}",
                                                 underTabs ? "a tab of the" : "the", tray->GetObject().GetName(),
                                                 100 * covered / box.GetArea(), item->GetObject().GetName(),
                                                 part->GetObject().GetName()));
                    break;
                }
            }
        }
    }
    return faults;
}

namespace {

/// The parts of an item's own picture, without what it holds or carries.
std::vector<Ref<Engine::Renderer>> GetOwnPicture(const RecipeItem& item) {
    std::vector<Ref<Engine::Renderer>> parts;
    for (const Ref<Engine::Renderer>& part : item.GetComponentsInChildren<Engine::Renderer>())
        if (IsDrawnPartOf(*part, item.GetObject(), eDrawnParts::OwnPicture)) parts.push_back(part);
    return parts;
}

/// Whether one item's picture is drawn over a good part of one of another's parts: the line that says so, if it is.
std::optional<std::string> FindCover(const RecipeItem& item, const RecipeItem& other,
                                     const std::vector<Ref<Engine::Camera>>& cameras) {
    const std::vector<Ref<Engine::Renderer>> above = GetOwnPicture(other);
    for (const Ref<Engine::Renderer>& part : GetOwnPicture(item)) {
        const Box box = GetBox(*part);
        float covered = 0;
        for (const Ref<Engine::Renderer>& over : above) {
            const Box top = GetBox(*over);
            const float width = std::min(box.Max.x, top.Max.x) - std::max(box.Min.x, top.Min.x);
            const float height = std::min(box.Max.y, top.Max.y) - std::max(box.Min.y, top.Min.y);
            if (width > 0 && height > 0 && GetDrawingOrder(*over, cameras) > GetDrawingOrder(*part, cameras))
                covered = std::max(covered, width * height);
        }
        if (box.GetArea() > 0 && covered > ITEM_COVER * box.GetArea())
            return fmt::format("{} is drawn over {:.0f}% of {}'s {}", other.GetObject().GetName(),
                               100 * covered / box.GetArea(), item.GetObject().GetName(), part->GetObject().GetName());
    }
    return std::nullopt;
}

/// Whether one ingredient set out on the counter is drawn over any of another's picture, more than a sliver of pixels:
/// the line that says so, if it is. Only items whose pictures' boxes meet are drawn to look.
std::optional<std::string> FindOverlap(const RecipeItem& item, const RecipeItem& other) {
    const std::vector<Ref<Engine::Renderer>> front = GetOwnPicture(other), back = GetOwnPicture(item);
    const auto boxOf = [](const std::vector<Ref<Engine::Renderer>>& parts) {
        Box box{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
        for (const Ref<Engine::Renderer>& part : parts) {
            const Box of = GetBox(*part);
            box = {glm::min(box.Min, of.Min), glm::max(box.Max, of.Max)};
        }
        return box;
    };
    const Box a = boxOf(front), b = boxOf(back);
    if (std::min(a.Max.x, b.Max.x) <= std::max(a.Min.x, b.Min.x) ||
        std::min(a.Max.y, b.Max.y) <= std::max(a.Min.y, b.Min.y))
        return std::nullopt;
    const int covered = CountPixelsDrawnOver(front, back);
    if (covered <= ITEM_SLIVER_PIXELS) return std::nullopt;
    return fmt::format("{} is drawn over {} pixels of {}", other.GetObject().GetName(), covered,
                       item.GetObject().GetName());
}

}

std::vector<std::string> FindItemsOverItems() {
    std::vector<Ref<RecipeItem>> standing;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>())
        if (item.As<IngredientObject>() && item->GetObject().IsActiveInHierarchy() &&
            item->GetItemState() == RecipeItem::eItemState::DISPLAYED &&
            !HandCarriedPictures::IsCarried(item->GetObject()) &&
            glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) <= 1)
            standing.push_back(item);
    std::vector<std::string> faults;
    for (const Ref<RecipeItem>& item : standing)
        for (const Ref<RecipeItem>& other : standing)
            if (other != item)
                if (std::optional<std::string> fault = FindOverlap(*item, *other)) faults.push_back(*fault);
    return faults;
}

std::vector<std::string> FindItemsOverChosen(const RecipeItem& chosen) {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    if (!chosen.GetObject().IsActiveInHierarchy()) return faults;
    for (const Ref<RecipeItem>& other : Engine::FindComponents<RecipeItem>())
        if (other.Get() != &chosen && other.As<IngredientObject>() && other->GetObject().IsActiveInHierarchy())
            if (std::optional<std::string> fault = FindCover(chosen, *other, cameras)) faults.push_back(*fault);
    return faults;
}

/// What a stream draws: of a stream of drops, the drops alone, not the point on the lip that they leave from, which
/// goes on with its jug once the last have left it; nothing while no drop falls.
std::optional<Box> GetStreamBox(Engine::Renderer& renderer) {
    auto* drops = dynamic_cast<Engine::ParticleSystem*>(&renderer);
    if (!drops || drops->IsLocal()) return GetBox(renderer);
    std::optional<Box> box;
    for (const Engine::Particle& drop : drops->GetParticles()) {
        const Vector2 at(drop.Position), reach(drop.StartSize / 2);
        box = box ? Box{glm::min(box->Min, at - reach), glm::max(box->Max, at + reach)} : Box{at - reach, at + reach};
    }
    return box;
}

std::vector<std::string> FindMisplacedStreams() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    const auto isStream = [](const Engine::SceneObject& object) {
        for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
            if (at->GetName() == "Stream") return true;
        return false;
    };
    const auto isWithin = [](const Engine::SceneObject& object, const Engine::SceneObject& root) {
        for (Ref<Engine::SceneObject> at = const_cast<Engine::SceneObject*>(&object); at; at = at->GetParent())
            if (at.Get() == &root) return true;
        return false;
    };
    for (const Ref<Bowl>& bowl : Engine::FindComponents<Bowl>()) {
        const Ref<Engine::SceneObject> front = bowl->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const Box wallBox = GetBox(*wall);
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
            // A bowl that pours out, as into the cups, runs its own stream over others.
            if (!IsDrawn(*renderer) || !isStream(renderer->GetObject()) ||
                isWithin(renderer->GetObject(), bowl->GetObject()))
                continue;
            const std::optional<Box> drawn = GetStreamBox(*renderer);
            if (!drawn) continue;
            const Box box = *drawn;
            // Only a stream that runs down past the rim, next to or over the wall's picture.
            const float middle = (box.Min.x + box.Max.x) / 2;
            if (box.Min.y >= wallBox.Max.y - PART_SLACK || middle < wallBox.Min.x - BESIDE_REACH ||
                middle > wallBox.Max.x + BESIDE_REACH)
                continue;
            if (middle < wallBox.Min.x + RIM_WIDTH || middle > wallBox.Max.x - RIM_WIDTH)
                faults.push_back(
                    fmt::format("the stream of {} falls beside {}, at {:.0f} where it spans {:.0f} to {:.0f}",
                                renderer->GetObject().GetPath(), bowl->GetObject().GetName(), middle, wallBox.Min.x,
                                wallBox.Max.x));
            else if (GetDrawingOrder(*renderer, cameras) > wallOrder)
                faults.push_back(fmt::format("the stream of {} is drawn over the near wall of {}",
                                             renderer->GetObject().GetPath(), bowl->GetObject().GetName()));
            // Behind a clear wall, or past an opaque one's foot, a stream longer than the bowl is deep is seen
            // running on under it.
            else if (box.Min.y < wallBox.Min.y + PART_SLACK)
                faults.push_back(fmt::format("the stream of {} runs down to {:.0f}, past the foot of {} at {:.0f}",
                                             renderer->GetObject().GetPath(), box.Min.y, bowl->GetObject().GetName(),
                                             wallBox.Min.y));
        }
    }
    return faults;
}

std::vector<std::string> FindPoursOverTheirRims() {
    // How deep below the top of the rim the band lies that a pouring side may not cross, and how many points of each
    // side of a tipped picture are looked at.
    constexpr float RIM_BAND = 40;
    constexpr int POINTS = 40;
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<BowlTransferController>& pour : Engine::FindComponents<BowlTransferController>()) {
        if (pour->GetBowlTransferState() != BowlTransferController::eBowlTransferState::POURING ||
            !pour->GetTouchableObject() || !pour->GetDestinationBowl())
            continue;
        const Ref<Engine::SceneObject> front = pour->GetDestinationBowl()->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const Box box = GetBox(*wall);
        const Box band{{box.Min.x, box.Max.y - RIM_BAND}, {box.Max.x, box.Max.y - PART_SLACK}};
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        const Engine::SceneObject& poured = pour->GetTouchableObject()->GetObject();
        for (const Ref<Engine::Renderer>& part : poured.GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawnPartOf(*part, poured, eDrawnParts::OwnPicture) || GetDrawingOrder(*part, cameras) < wallOrder)
                continue;
            // The picture's own turned outline, not the upright box around it.
            const std::array<Engine::Vector3, 4> corners = part->GetWorldCorners({0, 0, 1, 1});
            // How far in over the rim the picture reaches, from the nearer end of the rim; its drawn corners lie a
            // little inside its box.
            float reach = 0;
            Vector2 deepest(0);
            for (size_t side = 0; side < corners.size(); ++side)
                for (int point = 0; point <= POINTS; ++point)
                    if (const Vector2 at(glm::mix(corners[side], corners[(side + 1) % corners.size()],
                                                  static_cast<float>(point) / POINTS));
                        band.Contains(at, 0) && std::min(at.x - box.Min.x, box.Max.x - at.x) > reach) {
                        reach = std::min(at.x - box.Min.x, box.Max.x - at.x);
                        deepest = at;
                    }
            if (reach > PART_SLACK)
                faults.push_back(fmt::format("{} pours with its side {:.0f} in over the rim of {}, at {:.0f}, {:.0f} "
                                             "where the rim spans {:.0f} to {:.0f} and stands at {:.0f}",
                                             part->GetObject().GetPath(), reach,
                                             pour->GetDestinationBowl()->GetObject().GetName(), deepest.x, deepest.y,
                                             box.Min.x, box.Max.x, box.Max.y));
        }
    }
    return faults;
}

std::vector<std::string> FindPoursOverOtherBowls() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<BowlTransferController>& pour : Engine::FindComponents<BowlTransferController>()) {
        if (pour->GetBowlTransferState() != BowlTransferController::eBowlTransferState::POURING ||
            !pour->GetTouchableObject() || !pour->GetDestinationBowl())
            continue;
        const Engine::SceneObject& poured = pour->GetTouchableObject()->GetObject();
        std::vector<Ref<Engine::Renderer>> parts;
        for (const Ref<Engine::Renderer>& part : poured.GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawnPartOf(*part, poured, eDrawnParts::OwnPicture)) parts.push_back(part);
        for (const Ref<Bowl>& bowl : Engine::FindComponents<Bowl>()) {
            // Itself, what it pours into and what holds that, as the slush machine holds its bowls.
            if (bowl == pour->GetDestinationBowl() || IsUnder(bowl->GetObject(), pour->GetObject()) ||
                IsUnder(pour->GetObject(), bowl->GetObject()) ||
                IsUnder(pour->GetDestinationBowl()->GetObject(), bowl->GetObject()))
                continue;
            const Ref<Engine::SceneObject> front = bowl->GetObject().FindDescendant("Front");
            const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
            if (!wall || !IsDrawn(*wall)) continue;
            const Box box = GetBox(*wall);
            float covered = 0;
            for (const Ref<Engine::Renderer>& over : parts) {
                const Box top = GetBox(*over);
                const float width = std::min(box.Max.x, top.Max.x) - std::max(box.Min.x, top.Min.x);
                const float height = std::min(box.Max.y, top.Max.y) - std::max(box.Min.y, top.Min.y);
                if (width > 0 && height > 0 && GetDrawingOrder(*over, cameras) > GetDrawingOrder(*wall, cameras))
                    covered = std::max(covered, width * height);
            }
            if (box.GetArea() > 0 && covered > ITEM_COVER * box.GetArea())
                faults.push_back(fmt::format("{} pours over {:.0f}% of {}, which it does not pour into",
                                             pour->GetObject().GetName(), 100 * covered / box.GetArea(),
                                             bowl->GetObject().GetPath()));
        }
    }
    return faults;
}

}

namespace Testing {

std::vector<std::string> FindDropsOverLids() {
    // How far a poured drop may reach down over a lid: about a drop.
    constexpr float LID_REACH = 24;
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<Bowl>& bowl : Engine::FindComponents<Bowl>()) {
        const Ref<Engine::SceneObject> front = bowl->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!bowl->GetLid() || !wall || !IsDrawn(*wall)) continue;
        const Box wallBox = GetBox(*wall);
        const float lid = bowl->GetLid()->GetPosition().y;
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        for (const Ref<Engine::Renderer>& renderer : Engine::FindComponents<Engine::Renderer>()) {
            const Engine::SceneObject& drop = renderer->GetObject();
            if (!IsDrawn(*renderer) || !FindAncestorNamed(drop, "Drops") || IsUnder(drop, bowl->GetObject())) continue;
            const Box box = GetBox(*renderer);
            const float middle = (box.Min.x + box.Max.x) / 2;
            if (middle >= wallBox.Min.x && middle <= wallBox.Max.x && box.Max.y > wallBox.Min.y &&
                box.Min.y < lid - LID_REACH && GetDrawingOrder(*renderer, cameras) > wallOrder)
                faults.push_back(
                    fmt::format("{} is drawn down over the lid of {}", drop.GetPath(), bowl->GetObject().GetPath()));
        }
    }
    return faults;
}

std::vector<std::string> FindMetersOverShelf() {
    // The shelf's board and its brackets hang this far below its top.
    constexpr float SHELF_DEPTH = 45;
    std::vector<std::string> faults;
    for (const Ref<BrainFreezeMeter>& meter : Engine::FindComponents<BrainFreezeMeter>())
        for (const Ref<Engine::Renderer>& part : meter->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part)) continue;
            const Box box = GetBox(*part);
            if (box.Max.x > SHELF_LEFT && box.Min.x < SHELF_RIGHT && box.Max.y > SHELF_TOP - SHELF_DEPTH)
                faults.push_back(fmt::format("{} is drawn up to {:.0f} over the shelf, whose board hangs from {:.0f}",
                                             part->GetObject().GetPath(), box.Max.y, SHELF_TOP - SHELF_DEPTH));
        }
    return faults;
}

std::vector<std::string> FindHandsLettingGoInAir() {
    std::vector<std::string> faults;
    for (const Ref<DoughvaleDragHint>& hint : Engine::FindComponents<DoughvaleDragHint>()) {
        if (hint->HasLocalPositions() || hint->GetPositions().empty()) continue;
        const auto drawn = hint->GetComponentsInChildren<Engine::Renderer>();
        if (std::ranges::none_of(drawn, [](const Ref<Engine::Renderer>& renderer) { return IsDrawn(*renderer); }))
            continue;
        const Vector2 end(hint->GetPositions().back());
        // A hand that carries an item's picture under its finger sets it down where that picture then stands: a jar
        // held by its middle stands on the glass's rim with the hand above it.
        std::optional<Engine::Bounds> carriedAtEnd;
        const Vector2 tip(hint->GetObject().GetPosition());
        for (const Ref<BakingTouchableObject>& item : Engine::FindComponents<BakingTouchableObject>()) {
            if (!HandCarriedPictures::IsCarried(item->GetObject())) continue;
            Engine::Bounds picture = GetDrawnBounds(item->GetObject(), eDrawnParts::OwnPicture);
            if (picture.Size.x <= 0 || !picture.Contains({tip.x, tip.y, picture.Center.z})) continue;
            picture.Center += Engine::Vector3(end - tip, 0);
            carriedAtEnd = picture;
        }
        for (const Ref<Bowl>& bowl : Engine::FindComponents<Bowl>()) {
            const Ref<Engine::BoxCollider> zone = bowl->GetDraggingZone();
            if (!zone || !bowl->GetObject().IsActiveInHierarchy()) continue;
            const Engine::Bounds bounds = zone->GetBounds();
            if (!bounds.Contains({end.x, end.y, bounds.Center.z})) continue;
            const Engine::Bounds picture = GetDrawnBounds(bowl->GetObject(), eDrawnParts::OwnPicture);
            if (picture.Size.x <= 0 || picture.Contains({end.x, end.y, picture.Center.z})) continue;
            if (carriedAtEnd && carriedAtEnd->GetMin().y <= picture.GetMax().y &&
                carriedAtEnd->GetMax().y >= picture.GetMin().y && carriedAtEnd->GetMin().x <= picture.GetMax().x &&
                carriedAtEnd->GetMax().x >= picture.GetMin().x)
                continue;
            faults.push_back(fmt::format("the hand of {} lets go at {:.0f}, {:.0f}, in the air above {}, whose "
                                         "picture ends at {:.0f}",
                                         hint->GetObject().GetPath(), end.x, end.y, bowl->GetObject().GetName(),
                                         picture.GetMax().y));
        }
    }
    return faults;
}

/// Calls `found` for each picture of an item, other than its shadow and hint hands, that is drawn over the near wall of
/// the bowl it waits over and reaches further than `slack` below the wall's top, with its box and the wall's.
void ForEachPartOverNearWall(const IngredientObject& item, float slack, const std::vector<Ref<Engine::Camera>>& cameras,
                             const std::function<void(const Engine::Renderer&, const Box&, const Box&)>& found) {
    const Ref<Engine::SceneObject> front = item.GetBowl()->GetObject().FindDescendant("Front");
    const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
    if (!wall || !IsDrawn(*wall)) return;
    const Box wallBox = GetBox(*wall);
    const auto wallOrder = GetDrawingOrder(*wall, cameras);
    for (const Ref<Engine::Renderer>& part : item.GetTouchableObject()->GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject())) continue;
        const Box box = GetBox(*part);
        if (box.Min.y < wallBox.Max.y - slack && box.Touches(wallBox, 0) && GetDrawingOrder(*part, cameras) > wallOrder)
            found(*part, box, wallBox);
    }
}

std::vector<std::string> FindEggsOffRims() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<IngredientEgg>& egg : Engine::FindComponents<IngredientEgg>()) {
        if (!egg->IsTapEnabled() || !egg->GetTouchableObject() || !egg->GetBowl()) continue;
        const Engine::Bounds shell = GetDrawnBounds(egg->GetTouchableObject()->GetObject());
        const Engine::Bounds bowl = GetDrawnBounds(egg->GetBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (shell.Size.x <= 0 || bowl.Size.x <= 0) continue;
        // The top of a bowl's picture is the far side of its rim: an egg whose foot stands there waits in the air
        // behind the bowl, over the wall, rather than over the bowl's mouth.
        const float foot = shell.GetMin().y, rim = bowl.GetMax().y;
        if (foot > rim - MOUTH_DEPTH)
            faults.push_back(fmt::format("{} waits for its tap with its foot at {:.0f}, on the far rim of {} at {:.0f} "
                                         "rather than over its mouth",
                                         egg->GetObject().GetPath(), foot, egg->GetBowl()->GetObject().GetName(), rim));
    }
    // What waits over a bowl for its taps, as an egg or a block of butter, dips into the mouth behind the near wall.
    for (const Ref<IngredientObject>& item : Engine::FindComponents<IngredientObject>()) {
        const Ref<IngredientEgg> egg = item.As<IngredientEgg>();
        const bool waits =
            egg ? egg->IsTapEnabled()
                : item.As<TappableIngredientObject>() && !item.As<FoodColoringIngredientObject>() &&
                      item->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS;
        if (!waits || !item->GetTouchableObject() || !item->GetBowl()) continue;
        ForEachPartOverNearWall(*item, RIM_WIDTH, cameras, [&](const Engine::Renderer& part, const Box&, const Box&) {
            faults.push_back(fmt::format("{}'s {} waits for its tap drawn over the near wall of {}",
                                         item->GetObject().GetName(), part.GetObject().GetName(),
                                         item->GetBowl()->GetObject().GetName()));
        });
    }
    return faults;
}

namespace {

/// Whether every picture that an object draws stands upright, unturned, as an item does while it waits to be
/// tipped: one that has begun to tip, or is tipped right over, is turned.
bool IsDrawnUpright(const Engine::SceneObject& object) {
    constexpr float TURNED = 0.05f;
    for (const Ref<Engine::Renderer>& part : object.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawn(*part) || FindHintOf(part->GetObject()) || part->GetObject().GetComponent<Shadow>() ||
            dynamic_cast<const Engine::ParticleSystem*>(part.Get()))
            continue;
        const auto corners = part->GetWorldCorners({0, 0, 1, 1});
        const Vector2 side(corners[1] - corners[0]);
        if (glm::length(side) > 0 && (side.x <= 0 || std::abs(side.y) > TURNED * glm::length(side))) return false;
    }
    return true;
}

/// Whether a picture's turned outline reaches over a box: the two overlap unless one side of either parts them.
bool OutlineOverlaps(const std::array<Engine::Vector3, 4>& corners, const Box& box) {
    std::vector<Vector2> axes = {{1, 0}, {0, 1}};
    for (size_t side = 0; side < 2; ++side) {
        const Vector2 along = Vector2(corners[side + 1]) - Vector2(corners[side]);
        axes.emplace_back(-along.y, along.x);
    }
    const std::array<Vector2, 4> boxCorners = {box.Min, Vector2(box.Max.x, box.Min.y), box.Max,
                                               Vector2(box.Min.x, box.Max.y)};
    for (const Vector2& axis : axes) {
        float outlineMin = 1e9f, outlineMax = -1e9f, boxMin = 1e9f, boxMax = -1e9f;
        for (const Engine::Vector3& corner : corners) {
            outlineMin = std::min(outlineMin, glm::dot(Vector2(corner), axis));
            outlineMax = std::max(outlineMax, glm::dot(Vector2(corner), axis));
        }
        for (const Vector2& corner : boxCorners) {
            boxMin = std::min(boxMin, glm::dot(corner, axis));
            boxMax = std::max(boxMax, glm::dot(corner, axis));
        }
        if (outlineMax <= boxMin || boxMax <= outlineMin) return false;
    }
    return true;
}

/// The instructor's window in its corner and the speaker button on it, one box a picture, drawn a little inside.
std::vector<std::pair<std::string, Box>> GetInstructorBoxes() {
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Ref<VOAnimation>& instructor : Engine::FindComponents<VOAnimation>()) {
        const Ref<Engine::SceneObject> window = instructor->GetObject().FindChild("Pomette");
        if (!window || !window->IsActiveInHierarchy()) continue;
        for (const Ref<Engine::Renderer>& part : window->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part)) continue;
            const Box box = GetBox(*part);
            const Vector2 inset(PART_SLACK);
            if (box.Max.x - box.Min.x > 2 * PART_SLACK && box.Max.y - box.Min.y > 2 * PART_SLACK)
                boxes.emplace_back(part->GetObject().GetPath(), Box{box.Min + inset, box.Max - inset});
        }
    }
    return boxes;
}

/// What of a pouring item's picture reaches over the instructor's window or its speaker, one line for each.
void FindPartsOverInstructor(const Engine::SceneObject& item, const Engine::SceneObject& poured,
                             const std::vector<std::pair<std::string, Box>>& instructor,
                             std::vector<std::string>& faults) {
    for (const Ref<Engine::Renderer>& part : poured.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawnPartOf(*part, poured, eDrawnParts::OwnPicture) || FindHintOf(part->GetObject())) continue;
        const std::array<Engine::Vector3, 4> corners = part->GetWorldCorners({0, 0, 1, 1});
        for (const auto& [name, box] : instructor)
            if (OutlineOverlaps(corners, box))
                faults.push_back(fmt::format("{}'s {} waits to pour over the instructor's {}", item.GetName(),
                                             part->GetObject().GetName(), name));
    }
}

}

std::vector<std::string> FindPouringItemsOnJarRims() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<IngredientObject>& item : Engine::FindComponents<IngredientObject>()) {
        if (item->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS ||
            !item->GetTouchableObject() || !item->GetBowl().As<SmoothieBowl>())
            continue;
        // A carton tips over by itself as soon as it is there: only the pose it comes in is looked at.
        if (!item.As<TiltableIngredientObject>() && !IsDrawnUpright(item->GetTouchableObject()->GetObject())) continue;
        // The stream runs down behind the wall, into the bowl: only what is drawn over the wall is looked at.
        ForEachPartOverNearWall(
            *item, PART_SLACK, cameras, [&](const Engine::Renderer& part, const Box& box, const Box& wallBox) {
                faults.push_back(fmt::format("{}'s {} waits to pour with its foot at {:.0f}, over the rim of {} at "
                                             "{:.0f}",
                                             item->GetObject().GetName(), part.GetObject().GetName(), box.Min.y,
                                             item->GetBowl()->GetObject().GetName(), wallBox.Max.y));
            });
    }
    // A juice jug that waits over the fruit-pop mould is held above the mould's top, where the stick goes in, rather
    // than drawn over the mould's face as if standing in front of it.
    for (const Ref<TiltableIngredientObject>& item : Engine::FindComponents<TiltableIngredientObject>()) {
        if (item->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS || item->IsPouring() ||
            !item->GetTouchableObject() || !item->GetBowl().As<FruitPopMold>())
            continue;
        const Engine::Bounds jug = GetDrawnBounds(item->GetTouchableObject()->GetObject(), eDrawnParts::OwnPicture);
        const Engine::Bounds mould = GetDrawnBounds(item->GetBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (jug.Size.x <= 0 || mould.Size.x <= 0) continue;
        if (jug.GetMin().y < mould.GetMax().y - PART_SLACK)
            faults.push_back(fmt::format(
                "{} waits to pour with its foot at {:.0f}, over the face of {} whose top is at "
                "{:.0f}",
                item->GetObject().GetName(), jug.GetMin().y, item->GetBowl()->GetObject().GetName(), mould.GetMax().y));
    }
    // A jar or jug that waits tipped to pour stays clear of the instructor in her corner, whose speaker a child
    // must still see whole.
    const std::vector<std::pair<std::string, Box>> instructor = GetInstructorBoxes();
    for (const Ref<BowlTransferController>& pour : Engine::FindComponents<BowlTransferController>())
        if (pour->GetBowlTransferState() == BowlTransferController::eBowlTransferState::POURING &&
            pour->GetTouchableObject())
            FindPartsOverInstructor(pour->GetObject(), pour->GetTouchableObject()->GetObject(), instructor, faults);
    // A syrup jug held over the slush machine waits above the lids of its bowls, clear of them and inside the
    // narrowest screen: it tips to pour over its own bowl from above.
    for (const Ref<SlushMachineBowl>& machine : Engine::FindComponents<SlushMachineBowl>()) {
        const std::vector<Ref<Bowl>>& bowls = machine->GetAllSlushBowls();
        for (const Ref<TiltableIngredientObject>& item : Engine::FindComponents<TiltableIngredientObject>()) {
            if (item->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS ||
                item->IsPouring() || !item->GetTouchableObject() ||
                std::ranges::find(bowls, item->GetBowl()) == bowls.end())
                continue;
            FindPartsOverInstructor(item->GetObject(), item->GetTouchableObject()->GetObject(), instructor, faults);
            for (const Ref<Engine::Renderer>& part :
                 item->GetTouchableObject()->GetComponentsInChildren<Engine::Renderer>()) {
                if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject()))
                    continue;
                const Box box = GetBox(*part);
                if (box.Max.y > SCREEN_HALF_HEIGHT + PART_SLACK || box.Min.x < -SCREEN_HALF_WIDTH - PART_SLACK ||
                    box.Max.x > SCREEN_HALF_WIDTH + PART_SLACK)
                    faults.push_back(
                        fmt::format("{}'s {} waits to pour from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}), past the "
                                    "edge of a 4:3 screen",
                                    item->GetObject().GetName(), part->GetObject().GetName(), box.Min.x, box.Min.y,
                                    box.Max.x, box.Max.y));
                for (const Ref<Bowl>& bowl : bowls) {
                    const Ref<Engine::SceneObject> front = bowl->GetObject().FindDescendant("Front");
                    const Ref<Engine::Renderer> lid = front ? front->GetComponent<Engine::Renderer>() : nullptr;
                    if (!lid || !IsDrawn(*lid)) continue;
                    if (const Box lidBox = GetBox(*lid);
                        box.Min.y < lidBox.Max.y - PART_SLACK && box.Touches(lidBox, 0))
                        faults.push_back(
                            fmt::format("{}'s {} waits to pour with its foot at {:.0f}, over the lid of {} "
                                        "at {:.0f}",
                                        item->GetObject().GetName(), part->GetObject().GetName(), box.Min.y,
                                        bowl->GetObject().GetName(), lidBox.Max.y));
                }
            }
        }
    }
    return faults;
}

std::vector<std::string> FindDroppersOffRims() {
    // How far below the far side of the rim a dropper's tip reaches into the mouth.
    constexpr float TIP_DEPTH = 10;
    std::vector<std::string> faults;
    for (const Ref<AddFoodColoringStepViewBase>& view : Engine::FindComponents<AddFoodColoringStepViewBase>()) {
        const Ref<FoodColoringIngredientObject> dropper = view->GetSelectedFoodColoringIngredient();
        if (!dropper || !dropper->GetTouchableObject() || !view->GetBowl()) continue;
        const Engine::Bounds drawn =
            GetDrawnBounds(dropper->GetTouchableObject()->GetObject(), eDrawnParts::OwnPicture);
        const Engine::Bounds bowl = GetDrawnBounds(view->GetBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (drawn.Size.x <= 0 || bowl.Size.x <= 0) continue;
        const float tip = drawn.GetMin().y, rim = bowl.GetMax().y;
        if (tip > rim - TIP_DEPTH)
            faults.push_back(fmt::format("{} waits with its tip at {:.0f}, above the far rim of {} at {:.0f}",
                                         dropper->GetObject().GetPath(), tip, view->GetBowl()->GetObject().GetName(),
                                         rim));
    }
    return faults;
}

std::vector<std::string> FindShakersOffRims() {
    // How far above the far side of a bowl's rim a shaker's cap may wait, so that what it shakes is seen falling
    // into that bowl: none, for a cap over the rim stands against the wall behind the bowl.
    constexpr float CAP_ABOVE_AT_MOST = 0;
    std::vector<std::string> faults;
    for (const Ref<TappableParticleIngredientObject>& shaker :
         Engine::FindComponents<TappableParticleIngredientObject>()) {
        if (!shaker->GetTouchableObject() || !shaker->GetBowl() ||
            shaker->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS)
            continue;
        // The shaker's own picture, without the hand that taps it or the grains that it lets fall. Turned cap down,
        // its cap is the middle of the lowest side of its picture, which the box around the turned picture passes.
        std::optional<float> cap;
        for (const Ref<Engine::Renderer>& part :
             shaker->GetTouchableObject()->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || FindHintOf(part->GetObject()) || part->GetObject().GetComponent<Shadow>() ||
                dynamic_cast<const Engine::ParticleSystem*>(part.Get()))
                continue;
            const auto corners = part->GetWorldCorners({0, 0, 1, 1});
            for (std::size_t side = 0; side < corners.size(); ++side) {
                const float middle = (corners[side].y + corners[(side + 1) % corners.size()].y) / 2;
                cap = std::min(cap.value_or(middle), middle);
            }
        }
        const Engine::Bounds bowl = GetDrawnBounds(shaker->GetBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (!cap || bowl.Size.x <= 0) continue;
        const float rim = bowl.GetMax().y;
        if (*cap > rim + CAP_ABOVE_AT_MOST)
            faults.push_back(fmt::format("{} waits to be shaken with its cap at {:.0f}, high in the air over the far "
                                         "rim of {} at {:.0f}",
                                         shaker->GetObject().GetPath(), *cap, shaker->GetBowl()->GetObject().GetName(),
                                         rim));
    }
    return faults;
}

std::vector<std::string> FindButterOnRims() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<DoughvaleButter>& butter : Engine::FindComponents<DoughvaleButter>()) {
        if (!butter->GetTouchableObject() || !butter->GetBowl() || butter->IsAllTapDone() ||
            butter->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS)
            continue;
        const Engine::Bounds dish = GetDrawnBounds(butter->GetTouchableObject()->GetObject());
        const Engine::Bounds bowl = GetDrawnBounds(butter->GetBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (dish.Size.x <= 0 || bowl.Size.x <= 0) continue;
        // The dish lies on the far side of the rim, or on the heap that rises over it, while its slices are cut
        // into the bowl: held above it, it hangs in the air in front of the tiles, with a gap under it.
        const float foot = dish.GetMin().y, rim = bowl.GetMax().y;
        if (foot > rim + FOOT_SLACK)
            faults.push_back(fmt::format("{} waits for its taps with its foot at {:.0f}, in the air over the far rim "
                                         "of {} at {:.0f}",
                                         butter->GetObject().GetPath(), foot, butter->GetBowl()->GetObject().GetName(),
                                         rim));
        // Down in the mouth, the dish is seen through the jar's glass, or cut by the bowl's near wall.
        if (foot <= rim - MOUTH_DEPTH)
            faults.push_back(fmt::format("{} waits for its taps with its foot at {:.0f}, down inside {} whose far rim "
                                         "is at {:.0f}",
                                         butter->GetObject().GetPath(), foot, butter->GetBowl()->GetObject().GetName(),
                                         rim));
        // Where the dish, or the block on it, meets the near wall's picture, it is drawn over it, not behind it.
        const Ref<Engine::SceneObject> front = butter->GetBowl()->GetObject().FindDescendant("Front");
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const Box wallBox = GetBox(*wall);
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        for (const Ref<Engine::Renderer>& part :
             butter->GetTouchableObject()->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*part) && !FindHintOf(part->GetObject()) && GetBox(*part).Touches(wallBox, 0) &&
                GetDrawingOrder(*part, cameras) < wallOrder)
                faults.push_back(fmt::format("{}'s {} is drawn behind the near wall of {}, inside its glass",
                                             butter->GetObject().GetPath(), part->GetObject().GetName(),
                                             butter->GetBowl()->GetObject().GetName()));
    }
    return faults;
}

namespace {

void FindWaitingOverWall(const std::string& item, float foot, const std::string& under, float rim,
                         std::vector<std::string>& faults) {
    if (foot > GetHighestWaitingFoot(rim))
        faults.push_back(fmt::format("{} waits over {} with its foot at {:.0f}, over the wall behind the counter, "
                                     "whose line is at {:.0f}, above the top of {} at {:.0f}",
                                     item, under, foot, COUNTER_TOP, under, rim));
}

void FindWaitingOverWall(const Engine::SceneObject& item, const Engine::SceneObject& held, const Bowl& bowl,
                         std::vector<std::string>& faults) {
    const Engine::Bounds drawn = GetDrawnBounds(held, eDrawnParts::OwnPicture);
    const Engine::Bounds under = GetDrawnBounds(bowl.GetObject(), eDrawnParts::OwnPicture);
    if (drawn.Size.x <= 0 || under.Size.x <= 0) return;
    FindWaitingOverWall(item.GetPath(), drawn.GetMin().y, bowl.GetObject().GetName(), under.GetMax().y, faults);
}

/// What waits upright over a bowl for its turn is held down at the bowl's mouth.
void FindHeldOverRim(const Engine::SceneObject& item, const Engine::SceneObject& held, const Bowl& bowl,
                     std::vector<std::string>& faults) {
    const Engine::Bounds drawn = GetDrawnBounds(held, eDrawnParts::OwnPicture);
    const Engine::Bounds under = GetDrawnBounds(bowl.GetObject(), eDrawnParts::OwnPicture);
    if (drawn.Size.x <= 0 || under.Size.x <= 0) return;
    const float foot = drawn.GetMin().y, rim = under.GetMax().y;
    if (foot > GetHighestHeldFoot(rim))
        faults.push_back(fmt::format("{} waits over {} with its foot at {:.0f}, in the air over the far rim at {:.0f}, "
                                     "in front of the tiles behind it",
                                     item.GetPath(), bowl.GetObject().GetName(), foot, rim));
}

/// A top layer held apart over the rest of its dessert, or the spoon of sauce held over it, waits in front of the
/// wall: over the window it hangs in the sky.
void FindLayerOverWindow(const Engine::SceneObject& layer, std::vector<std::string>& faults) {
    const Engine::Bounds held = GetDrawnBounds(layer, eDrawnParts::OwnPicture);
    if (held.Size.x > 0 && held.GetMax().x > WINDOW_LEFT && held.GetMin().x < WINDOW_RIGHT &&
        held.GetMax().y > WINDOW_SILL + FOOT_SLACK)
        faults.push_back(fmt::format("{} waits over the window with its top at {:.0f}, above the sill at {:.0f}",
                                     layer.GetPath(), held.GetMax().y, WINDOW_SILL));
}

void FindTippedOverWall(const IngredientObject& item, std::vector<std::string>& faults) {
    const Ref<Engine::SceneObject> tilt = item.GetTouchableObject()->GetObject().FindChild("Tilt");
    const Engine::Bounds under = GetDrawnBounds(item.GetBowl()->GetObject(), eDrawnParts::OwnPicture);
    if (!tilt || under.Size.x <= 0) return;
    std::optional<float> mouth;
    for (const Ref<Engine::Renderer>& picture : tilt->GetComponentsInChildren<Engine::Renderer>())
        if (IsDrawn(*picture) && GetBox(*picture).GetArea() > 0)
            mouth = std::min(mouth.value_or(1e9f), GetBox(*picture).Min.y);
    if (mouth && *mouth > GetHighestWaitingFoot(under.GetMax().y))
        faults.push_back(fmt::format("{} tips into {} with its mouth at {:.0f}, over the wall behind the counter, "
                                     "whose line is at {:.0f}, above the top of {} at {:.0f}",
                                     item.GetObject().GetPath(), item.GetBowl()->GetObject().GetName(), *mouth,
                                     COUNTER_TOP, item.GetBowl()->GetObject().GetName(), under.GetMax().y));
}

}

std::vector<std::string> FindWaitingItemsOverWall() {
    std::vector<std::string> faults;
    for (const Ref<IngredientObject>& item : Engine::FindComponents<IngredientObject>()) {
        if (!item->GetTouchableObject() || !item->GetBowl() ||
            item->GetCurrentState() != IngredientObject::eIngredientObjectState::ADD_INGREDIENTS)
            continue;
        // Tipped to pour, its corner rises as it turns: only the pose it waits in is looked at.
        if (const Ref<TiltableIngredientObject> tiltable = item.As<TiltableIngredientObject>();
            tiltable && tiltable->IsPouring())
            continue;
        using enum IngredientAnimation::eAddIngredientState;
        if (const Ref<IngredientAnimation> tipping = item->GetIngredientAnimation();
            (tipping && tipping->GetAddIngredientState() != NONE && tipping->GetAddIngredientState() != IDLE) ||
            !IsDrawnUpright(item->GetTouchableObject()->GetObject())) {
            // Tipped right over, a box or a sack pours from its mouth, its lowest corner, which is held no higher
            // than what waits upright.
            if (tipping && tipping->GetAddIngredientState() == ADDING) FindTippedOverWall(*item, faults);
            continue;
        }
        FindHeldOverRim(item->GetObject(), item->GetTouchableObject()->GetObject(), *item->GetBowl(), faults);
    }
    for (const Ref<BowlTransferController>& pour : Engine::FindComponents<BowlTransferController>()) {
        if (pour->GetBowlTransferState() != BowlTransferController::eBowlTransferState::POURING ||
            !pour->GetTouchableObject() || !pour->GetDestinationBowl())
            continue;
        FindWaitingOverWall(pour->GetObject(), pour->GetTouchableObject()->GetObject(), *pour->GetDestinationBowl(),
                            faults);
        // Tipped over a dish, a bowl pours with its near side dipped in front of the dish's far rim; held higher,
        // the whole bowl hangs in the air over the wall behind the counter.
        const Engine::Bounds drawn = GetDrawnBounds(pour->GetTouchableObject()->GetObject(), eDrawnParts::OwnPicture);
        const Engine::Bounds under = GetDrawnBounds(pour->GetDestinationBowl()->GetObject(), eDrawnParts::OwnPicture);
        if (drawn.Size.x > 0 && under.Size.x > 0 && drawn.GetMin().y > under.GetMax().y + FOOT_SLACK)
            faults.push_back(fmt::format("{} pours into {} with its lowest point at {:.0f}, hanging over the far rim "
                                         "at {:.0f}",
                                         pour->GetObject().GetPath(), pour->GetDestinationBowl()->GetObject().GetName(),
                                         drawn.GetMin().y, under.GetMax().y));
    }
    // What is dipped is held over its pot on its way down into it and back up.
    for (const Ref<DippingController>& dip : Engine::FindComponents<DippingController>()) {
        using enum DippingController::eDippingState;
        if ((dip->GetCurrentState() != DIP_IN && dip->GetCurrentState() != DIP_OUT) || !dip->GetTouchableObject() ||
            !dip->GetBowl())
            continue;
        FindWaitingOverWall(dip->GetObject(), dip->GetTouchableObject()->GetObject(), *dip->GetBowl(), faults);
    }
    // The spoon of sauce hovers over the dessert until it is tipped.
    for (const Ref<AddCoulisLayerStepViewBase>& view : Engine::FindComponents<AddCoulisLayerStepViewBase>()) {
        const Ref<CoulisSpoon> spoon = view->GetSpoon();
        const Ref<CoulisLayer> sauce = view->GetCoulisLayer();
        if (!spoon || !sauce || view->IsDropping() || !spoon->GetObject().IsActiveInHierarchy()) continue;
        Ref<RecipeItem> dessert;
        for (Ref<Engine::SceneObject> at = sauce->GetObject().GetParent(); at && !dessert; at = at->GetParent())
            dessert = at->GetComponent<RecipeItem>();
        if (!dessert) continue;
        const Engine::Bounds drawn = GetDrawnBounds(spoon->GetObject(), eDrawnParts::OwnPicture);
        const Engine::Bounds under = GetDrawnBounds(dessert->GetObject(), eDrawnParts::OwnPicture);
        if (drawn.Size.x <= 0 || under.Size.x <= 0) continue;
        FindWaitingOverWall(spoon->GetObject().GetPath(), drawn.GetMin().y, dessert->GetObject().GetName(),
                            under.GetMax().y, faults);
        // Once tipped, it is put away standing in the glass.
        if (!IsUnder(spoon->GetObject(), sauce->GetObject())) FindLayerOverWindow(spoon->GetObject(), faults);
        for (const Ref<AssembleController>& controller : dessert->GetComponentsInChildren<AssembleController>())
            if (const Ref<Engine::SceneObject> layer = controller->GetTopLayer();
                layer && layer->IsActiveInHierarchy() && !controller->IsAssembled())
                FindLayerOverWindow(*layer, faults);
    }
    // A dessert's top layer waits held apart over the rest of it until it is put on.
    for (const Ref<AssembleController>& controller : Engine::FindComponents<AssembleController>()) {
        const Ref<Engine::SceneObject> layer = controller->GetTopLayer();
        if (!layer || !layer->IsActiveInHierarchy() || controller->IsAssembled() || controller->IsAssembling())
            continue;
        Ref<RecipeItem> dessert;
        for (Ref<Engine::SceneObject> at = layer->GetParent(); at && !dessert; at = at->GetParent())
            dessert = at->GetComponent<RecipeItem>();
        if (!dessert) continue;
        const Engine::Bounds drawn = GetDrawnBounds(*layer, eDrawnParts::OwnPicture);
        std::optional<float> top;
        for (const Ref<Engine::Renderer>& renderer : dessert->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawnPartOf(*renderer, dessert->GetObject(), eDrawnParts::OwnPicture) &&
                !IsUnder(renderer->GetObject(), *layer) && GetBox(*renderer).GetArea() > 0)
                top = std::max(top.value_or(-1e9f), GetBox(*renderer).Max.y);
        if (drawn.Size.x <= 0 || !top) continue;
        FindWaitingOverWall(layer->GetPath(), drawn.GetMin().y, dessert->GetObject().GetName(), *top, faults);
        FindLayerOverWindow(*layer, faults);
    }
    // A knife set in a dessert's cut across lies along it, no higher over the dessert than what waits over a bowl.
    // Cutting from back to front, it stands upright with its tip in the back edge, over the wall, and is checked whole
    // on the screen instead. A fruit on its board is seen from the side, with the knife sawing down through it.
    for (const Ref<SlicingSequence>& sequence : Engine::FindComponents<SlicingSequence>()) {
        const Ref<CuttingTool> knife = sequence->GetCuttingTool();
        const Ref<SliceSection> cut = sequence->GetCurrentSliceSection();
        // Only a knife set in the cut that it makes: one turning on its way to the next is still held by the last.
        if (!knife || !cut || !cut->IsHorizontal() || !sequence->GetObject().GetComponent<Dessert>() ||
            !knife->GetObject().IsActiveInHierarchy() || !IsUnder(knife->GetObject(), cut->GetObject()))
            continue;
        std::optional<float> top;
        for (const Ref<Engine::Renderer>& renderer : sequence->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawnPartOf(*renderer, sequence->GetObject(), eDrawnParts::OwnPicture) &&
                !IsUnder(renderer->GetObject(), knife->GetObject()) && GetBox(*renderer).GetArea() > 0)
                top = std::max(top.value_or(-1e9f), GetBox(*renderer).Max.y);
        const Engine::Bounds drawn = GetDrawnBounds(knife->GetObject(), eDrawnParts::OwnPicture);
        if (drawn.Size.x <= 0 || !top || drawn.GetMax().y <= GetHighestWaitingFoot(*top)) continue;
        faults.push_back(fmt::format("{} stands in its cut up to {:.0f}, over the wall behind {}, whose top is at "
                                     "{:.0f}",
                                     knife->GetObject().GetPath(), drawn.GetMax().y, sequence->GetObject().GetName(),
                                     *top));
    }
    // A knife held over a fruit on its board, at the top of a cut down through it, waits over the counter: over the
    // window in the wall behind, it hangs in the sky.
    for (const Ref<SlicingSequence>& sequence : Engine::FindComponents<SlicingSequence>()) {
        const Ref<CuttingTool> knife = sequence->GetCuttingTool();
        const Ref<SliceSection> cut = sequence->GetCurrentSliceSection();
        if (knife && cut && !cut->IsHorizontal() && !sequence->GetObject().GetComponent<Dessert>() &&
            knife->GetObject().IsActiveInHierarchy() && IsUnder(knife->GetObject(), cut->GetObject()))
            FindLayerOverWindow(knife->GetObject(), faults);
    }
    // What waits for its turn where the scene set it down stands on the counter: the whole of the round that its
    // shadow darkens lies on the wood, in front of the counter's back edge. A flat plate set at that edge is drawn
    // all over the tiles, as if it hung on the wall.
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        // Tools wait held over what they work on; a bowl, as a dessert, stands where the step set it down, as the
        // blender's jar waiting to be poured.
        const Ref<IngredientObject> ingredient = item.As<IngredientObject>();
        if (ingredient ? ingredient->GetCurrentState() != IngredientObject::eIngredientObjectState::IDLE
                       : !item->GetObject().GetComponent<Dessert>() && !item.As<Bowl>())
            continue;
        const Ref<Shadow> shadow = item->GetShadow();
        const Ref<Engine::Renderer> round = shadow ? shadow->GetObject().GetComponent<Engine::Renderer>() : nullptr;
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED || !round || !IsDrawn(*round) ||
            round->GetMaterial()->GetColor().a < 0.5f || HandCarriedPictures::IsCarried(item->GetObject()) ||
            glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) > 1)
            continue;
        if (const Box under = GetBox(*round); under.Max.y > COUNTER_TOP + FOOT_SLACK / 2)
            faults.push_back(fmt::format("{} waits with its shadow reaching up to {:.0f}, over the counter's back "
                                         "edge at {:.0f}, as if it stood on the tiles",
                                         item->GetObject().GetPath(), under.Max.y, COUNTER_TOP));
    }
    // The tipping tablet or phone that shows a pour stands by its button: on the counter, where the button is.
    for (const Ref<TiltButton>& button : Engine::FindComponents<TiltButton>()) {
        const Ref<Engine::SceneObject> device = button->GetObject().FindChild("Device");
        const Ref<Engine::Renderer> round = button->GetObject().GetComponent<Engine::Renderer>();
        if (!device || !round || !IsDrawn(*round) || GetBox(*round).Max.y > COUNTER_TOP) continue;
        for (const Ref<Engine::Renderer>& picture : device->GetComponentsInChildren<Engine::Renderer>())
            if (IsDrawn(*picture) && GetBox(*picture).Max.y > COUNTER_TOP + FOOT_SLACK)
                faults.push_back(fmt::format("{} is drawn up to {:.0f}, over the wall behind the counter, whose line "
                                             "is at {:.0f}, while its button stands on the counter",
                                             picture->GetObject().GetPath(), GetBox(*picture).Max.y, COUNTER_TOP));
    }
    return faults;
}

std::vector<std::string> FindLayersBehindLower() {
    // How far a layer must reach down into the ones under it to be seen lying on them.
    constexpr float SIT_DEPTH = 12;
    // How far a sauce's top may stand above the top of what it is poured over: the thickness of the sauce.
    constexpr float SAUCE_RISE = 10;
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    for (const Ref<LayeredDessert>& dessert : Engine::FindComponents<LayeredDessert>())
        for (int index = 0; index < dessert->GetPieceCount(); ++index) {
            const Ref<DessertPiece> piece = dessert->GetPiece(index);
            if (!piece) continue;
            // What each layer place holds, from the bottom up.
            std::vector<std::vector<Ref<Engine::Renderer>>> layers;
            for (int layer = 0; const Ref<Engine::SceneObject> anchor = piece->GetLayerAnchor(layer); ++layer) {
                std::vector<Ref<Engine::Renderer>> drawn;
                // A layer that has not come in yet, as a coulis still at naught, draws nothing. The spoon that
                // poured the sauce and was left standing in the glass is no layer: it stands behind them all.
                for (const Ref<Engine::Renderer>& renderer : anchor->GetComponentsInChildren<Engine::Renderer>())
                    if (IsDrawn(*renderer) && GetBox(*renderer).GetArea() > 0 &&
                        !renderer->GetObject().GetComponentInParent<CoulisSpoon>())
                        drawn.push_back(renderer);
                layers.push_back(std::move(drawn));
            }
            float underTop = -1e9f;
            std::string underName;
            for (size_t upper = 0; upper < layers.size(); ++upper) {
                for (size_t lower = 0; lower < upper; ++lower)
                    for (const Ref<Engine::Renderer>& top : layers[upper])
                        for (const Ref<Engine::Renderer>& under : layers[lower])
                            if (GetBox(*top).Touches(GetBox(*under), -PART_SLACK) &&
                                GetDrawingOrder(*top, cameras) < GetDrawingOrder(*under, cameras))
                                faults.push_back(fmt::format("{} is drawn behind {}, the layer under it",
                                                             top->GetObject().GetPath(), under->GetObject().GetPath()));
                if (layers[upper].empty()) continue;
                float bottom = 1e9f, top = -1e9f;
                for (const Ref<Engine::Renderer>& renderer : layers[upper]) {
                    bottom = std::min(bottom, GetBox(*renderer).Min.y);
                    top = std::max(top, GetBox(*renderer).Max.y);
                }
                if (!underName.empty() && bottom > underTop - SIT_DEPTH)
                    faults.push_back(fmt::format("{} hangs over {}: its foot at {:.0f} reaches only {:.0f} down into "
                                                 "what lies under it",
                                                 layers[upper].front()->GetObject().GetPath(), underName, bottom,
                                                 underTop - bottom));
                // A sauce runs over what it is poured on: its top lies on the top of that, not above it as a lid.
                // The spoon that poured it, put away in the glass, is left out.
                if (const Ref<CoulisLayer> sauce =
                        piece->GetLayerAnchor(static_cast<int>(upper))->GetComponentInChildren<CoulisLayer>();
                    sauce && !underName.empty())
                    for (const Ref<Engine::Renderer>& renderer : layers[upper])
                        if (IsUnder(renderer->GetObject(), sauce->GetObject()) &&
                            !renderer->GetObject().GetComponentInParent<CoulisSpoon>() &&
                            GetBox(*renderer).Max.y > underTop + SAUCE_RISE)
                            faults.push_back(fmt::format("{} stands over {} as a lid: its top at {:.0f} rises {:.0f} "
                                                         "above it",
                                                         renderer->GetObject().GetPath(), underName,
                                                         GetBox(*renderer).Max.y, GetBox(*renderer).Max.y - underTop));
                if (top > underTop) {
                    underTop = top;
                    underName = layers[upper].front()->GetObject().GetPath();
                }
            }
        }
    return faults;
}

std::vector<std::string> FindContentOverRims() {
    std::vector<std::string> faults;
    for (const Ref<Bowl>& bowl : Engine::FindComponents<Bowl>()) {
        if (!bowl->GetObject().IsActiveInHierarchy()) continue;
        // The bowl's far wall: the top of its picture is the far side of the rim.
        const Ref<Engine::SceneObject> back = bowl->GetObject().FindChild("Back");
        const Ref<Engine::Renderer> wall = back ? back->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const float rim = GetBox(*wall).Max.y;
        for (const Ref<Volume>& volume : bowl->GetComponentsInChildren<Volume>()) {
            const Ref<Engine::Renderer> picture = volume->GetRenderer();
            if (!picture || !IsDrawn(*picture) || volume->GetRatio() <= 0 ||
                !IsUnder(picture->GetObject(), bowl->GetObject()))
                continue;
            const float top = GetBox(*picture).Max.y;
            if (top > rim + PART_SLACK)
                faults.push_back(fmt::format("{} stands {:.0f} above the far rim of {}", picture->GetObject().GetPath(),
                                             top - rim, bowl->GetObject().GetName()));
        }
    }
    return faults;
}

std::vector<std::string> FindPiecesOverBowlRims() {
    // How deep the far side of a bowl's rim dips at its ends, seen from the front, as a share of the bowl's width.
    constexpr float RIM_DIP = 0.13f;
    std::vector<std::string> faults;
    for (const Ref<MixedFruits>& pack : Engine::FindComponents<MixedFruits>()) {
        if (!pack->GetObject().IsActiveInHierarchy()) continue;
        // The bowl that holds the heap: the first one up from it with a far wall of its own.
        Ref<Engine::Renderer> wall;
        for (Ref<Engine::SceneObject> at = pack->GetObject().GetParent(); at && !wall; at = at->GetParent())
            if (const Ref<Engine::SceneObject> back = at->FindChild("Back"))
                wall = back->GetComponent<Engine::Renderer>();
        if (!wall || !IsDrawn(*wall)) continue;
        const Box bowl = GetBox(*wall);
        const float middle = (bowl.Min.x + bowl.Max.x) / 2, half = (bowl.Max.x - bowl.Min.x) / 2;
        for (const Ref<Engine::Renderer>& piece : pack->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*piece)) continue;
            const Box box = GetBox(*piece);
            // The rim is lowest at the piece's outer side, where the far side of the rim comes round to the front.
            const float side =
                std::clamp(std::max(std::abs(box.Min.x - middle), std::abs(box.Max.x - middle)) / half, 0.0f, 1.0f);
            const float rim = bowl.Max.y - RIM_DIP * 2 * half * (1 - std::sqrt(1 - side * side));
            if (box.Max.y > rim + PART_SLACK)
                faults.push_back(fmt::format("{} lies {:.0f} over the far rim of its bowl, at {:.0f}",
                                             piece->GetObject().GetPath(), box.Max.y - rim,
                                             (box.Min.x + box.Max.x) / 2));
        }
    }
    return faults;
}

std::vector<std::string> FindContentInEmptyVolumes() {
    // A picture smaller than this is a volume shrunk to naught, waiting for what will come.
    constexpr float SEEN_AREA = 100;
    std::vector<std::string> faults;
    for (const Ref<Volume>& volume : Engine::FindComponents<Volume>()) {
        if (volume->GetRatio() > 0 || volume->IsTransfering() || !volume->GetObject().IsActiveInHierarchy()) continue;
        // The batter rising in a mould is the dessert itself, which comes into the oven filled: its ratio stays at
        // naught, since what it tells is how far the batter rose.
        if (volume.As<RisingPowderVolume>()) continue;
        const Ref<Engine::Renderer> picture = volume->GetRenderer();
        if (picture && IsDrawn(*picture) && GetBox(*picture).GetArea() > SEEN_AREA)
            faults.push_back(
                fmt::format("{} shows what it holds while it holds nothing", picture->GetObject().GetPath()));
    }
    return faults;
}

namespace {

/// Whether a part of one item's picture is drawn in front of a part of another's, over a good part of the smaller
/// of the two.
bool IsDrawnOverPart(const RecipeItem& front, const RecipeItem& back, const std::vector<Ref<Engine::Camera>>& cameras) {
    const std::vector<Ref<Engine::Renderer>> behind = GetOwnPicture(back);
    for (const Ref<Engine::Renderer>& part : GetOwnPicture(front)) {
        const Box box = GetBox(*part);
        for (const Ref<Engine::Renderer>& under : behind) {
            const Box other = GetBox(*under);
            const float width = std::min(box.Max.x, other.Max.x) - std::max(box.Min.x, other.Min.x);
            const float height = std::min(box.Max.y, other.Max.y) - std::max(box.Min.y, other.Min.y);
            if (width > 0 && height > 0 && width * height > ITEM_COVER * std::min(box.GetArea(), other.GetArea()) &&
                GetDrawingOrder(*part, cameras) > GetDrawingOrder(*under, cameras))
                return true;
        }
    }
    return false;
}

}

std::vector<std::string> FindCarriedItemsInFront() {
    const std::vector<Ref<Engine::Camera>> cameras = Engine::Camera::GetAllEnabled();
    std::vector<std::string> faults;
    std::vector<Ref<IngredientObject>> carried, dragged, standing;
    for (const Ref<IngredientObject>& item : Engine::FindComponents<IngredientObject>()) {
        if (!item->GetTouchableObject() || !item->GetObject().IsActiveInHierarchy()) continue;
        if (HandCarriedPictures::IsCarried(item->GetTouchableObject()->GetObject()))
            carried.push_back(item);
        else if (item->GetCurrentState() == IngredientObject::eIngredientObjectState::DRAGGED)
            dragged.push_back(item);
        else if (item->GetItemState() == RecipeItem::eItemState::DISPLAYED &&
                 item->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE &&
                 glm::distance(Vector2(item->GetObject().GetPosition()), Vector2(item->GetDisplayPosition())) <= 1)
            standing.push_back(item);
    }
    for (const Ref<IngredientObject>& item : carried)
        if (item->GetBowl())
            ForEachPartOverNearWall(
                *item, RIM_WIDTH, cameras, [&](const Engine::Renderer& part, const Box&, const Box&) {
                    // A stream that is not running draws nothing; one that runs is looked at with the pour.
                    if (part.GetObject().GetComponent<Engine::ParticleSystem>()) return;
                    faults.push_back(fmt::format("the hand carries {}'s {} drawn over the near wall of {}",
                                                 item->GetObject().GetName(), part.GetObject().GetName(),
                                                 item->GetBowl()->GetObject().GetName()));
                });
    // Nor is it drawn behind that wall across a side of the bowl's mouth, below its rim: carried straight up from the
    // counter into a jar, an egg passed through the side of the jar's clear front, drawn inside it while still half
    // beside the jar.
    for (const Ref<IngredientObject>& item : carried) {
        const Ref<Engine::SceneObject> front =
            item->GetBowl() ? item->GetBowl()->GetObject().FindDescendant("Front") : nullptr;
        const Ref<Engine::Renderer> wall = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        if (!wall || !IsDrawn(*wall)) continue;
        const Box wallBox = GetBox(*wall);
        const auto wallOrder = GetDrawingOrder(*wall, cameras);
        // The mouth spans the wall's rim as drawn, under the top of its picture: a saucepan's handle, lower down, is
        // no part of it.
        const Ref<Doughvale::KeltoSprite> sprite = front->GetComponent<Doughvale::KeltoSprite>();
        float mouthLeft = wallBox.Min.x, mouthRight = wallBox.Max.x;
        if (sprite) {
            const float rimY = wallBox.Max.y - RIM_WIDTH / 2;
            std::optional<float> first, last;
            for (float x = wallBox.Min.x; x <= wallBox.Max.x; x += 2)
                if (sprite->IsDrawnAt({x, rimY, front->GetPosition().z})) {
                    first = first.value_or(x);
                    last = x;
                }
            if (first) {
                mouthLeft = *first;
                mouthRight = *last;
            }
        }
        for (const Ref<Engine::Renderer>& part :
             item->GetTouchableObject()->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*part) || part->GetObject().GetComponent<Shadow>() || FindHintOf(part->GetObject()) ||
                part->GetObject().GetComponent<Engine::ParticleSystem>())
                continue;
            const Box box = GetBox(*part);
            // Across a side of the mouth, part of it over the wall and part beside the bowl.
            const bool isBesideMouth = (box.Min.x < mouthLeft - RIM_WIDTH && box.Max.x > mouthLeft + RIM_WIDTH) ||
                                       (box.Min.x < mouthRight - RIM_WIDTH && box.Max.x > mouthRight + RIM_WIDTH);
            if (box.Min.y < wallBox.Max.y - RIM_WIDTH && box.Touches(wallBox, 0) && isBesideMouth &&
                GetDrawingOrder(*part, cameras) < wallOrder)
                faults.push_back(fmt::format("the hand carries {}'s {} behind the near wall of {}, beside its mouth",
                                             item->GetObject().GetName(), part->GetObject().GetName(),
                                             item->GetBowl()->GetObject().GetName()));
        }
    }
    // Carried by the hand or by a finger, an item is drawn over everything that stands on the counter, as a thing
    // lifted off it: passing a taller one in its row it was hidden behind it for a moment. So are pictures that fly
    // home once the hand has gone, until they are back where they stand among the others.
    for (const auto& [moving, how] : {std::pair{&carried, "the hand carries"}, std::pair{&dragged, "a finger drags"}})
        for (const Ref<IngredientObject>& item : *moving)
            for (const Ref<IngredientObject>& other : standing)
                if (IsDrawnOverPart(*other, *item, cameras))
                    faults.push_back(
                        fmt::format("{} {} behind {}", how, item->GetObject().GetName(), other->GetObject().GetName()));
    return faults;
}

}
