#include "DrawnPlacement.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The kitchen's shelf on the right of the wall, on which things may stand.
constexpr float SHELF_TOP = 150;
constexpr float SHELF_LEFT = 290;
constexpr float SHELF_RIGHT = 570;
/// How far a foot may stand off what carries it, and how far a part may stand off its item.
constexpr float FOOT_SLACK = 8;
constexpr float PART_SLACK = 6;
/// A picture this large is the room itself, which carries nothing.
constexpr float ROOM_AREA = 1024 * 768 * 0.3f;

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

/// Shadows lie on the counter whatever their item does, and hint hands float on purpose.
bool IsPartOfItem(Engine::SceneObject& object, const Engine::SceneObject& item) {
    for (Ref<Engine::SceneObject> at = object; at; at = at->GetParent()) {
        if (at->GetComponent<Shadow>() || at->GetComponent<HintAnimation>()) return false;
        if (&*at == &item) return true;
        if (at->GetComponent<RecipeItem>()) return false; // an item of its own, looked at by itself
    }
    return false;
}

Box GetBox(const Engine::Renderer& renderer) {
    const Engine::Bounds bounds = renderer.GetBounds();
    return {Vector2(bounds.GetMin()), Vector2(bounds.GetMax())};
}

struct DrawnItem {
    Ref<RecipeItem> Item;
    std::vector<std::pair<std::string, Box>> Parts;
    Box Body;
    Box All;
};

}

bool IsDrawn(const Engine::Renderer& renderer) {
    if (!renderer.IsEnabled() || !renderer.GetObject().IsActiveInHierarchy() || renderer.IsOverlay()) return false;
    const std::shared_ptr<Engine::Material>& material = renderer.GetSharedMaterial();
    return !material || !material->HasProperty(Engine::Material::MAIN_COLOR) || material->GetColor().a > 0.05f;
}

Engine::Bounds GetItemPicture(Engine::SceneObject& item) {
    std::optional<Engine::Bounds> drawn;
    for (const Ref<Engine::Renderer>& renderer : item.GetComponentsInChildren<Engine::Renderer>()) {
        if (!IsDrawn(*renderer) || !IsPartOfItem(renderer->GetObject(), item)) continue;
        const Engine::Bounds bounds = renderer->GetBounds();
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) continue;
        if (drawn)
            drawn->Encapsulate(bounds);
        else
            drawn = bounds;
    }
    return drawn.value_or(Engine::Bounds{item.GetPosition(), Engine::Vector3(0)});
}

std::vector<std::string> FindMisplacedItems() {
    std::vector<DrawnItem> items;
    for (const Ref<RecipeItem>& item : Engine::FindComponents<RecipeItem>()) {
        if (item->GetItemState() != RecipeItem::eItemState::DISPLAYED) continue;
        DrawnItem drawn{item, {}, {}, {}};
        float largest = 0;
        for (const Ref<Engine::Renderer>& renderer : item->GetComponentsInChildren<Engine::Renderer>()) {
            if (!IsDrawn(*renderer) || !IsPartOfItem(renderer->GetObject(), item->GetObject())) continue;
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
        for (const auto& [part, box] : drawn.Parts)
            if (!box.Touches(drawn.Body, PART_SLACK))
                faults.push_back(fmt::format("{}'s {} is drawn apart from it", name, part));
        const Vector2 foot{(drawn.All.Min.x + drawn.All.Max.x) / 2, drawn.All.Min.y};
        const bool onCounter = foot.y <= COUNTER_TOP + FOOT_SLACK;
        const bool onShelf = foot.x > SHELF_LEFT && foot.x < SHELF_RIGHT && std::abs(foot.y - SHELF_TOP) < FOOT_SLACK;
        const bool onSomething = std::ranges::any_of(
            carriers, [&](const Box& box) { return box.Contains(foot + Vector2(0, -FOOT_SLACK), 0); });
        if (!onCounter && !onShelf && !onSomething)
            faults.push_back(fmt::format("{} floats at ({:.0f}, {:.0f}), above the counter", name, foot.x, foot.y));
    }
    return faults;
}

}
