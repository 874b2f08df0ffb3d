/*
 * Lets the slush machine stand in for whichever glass it is working on: the index picks the glass,
 * and each change of index takes over that glass's ingredient anchor. The flavour bowls measure
 * their fill against a quantity of their own.
 */
#include "game/items/slush/SlushMachineBowl.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(SlushMachineBowl, Bowl);
REGISTER_TYPE(SlushFlavourBowl, Bowl);

void SlushMachineBowl::Describe(Fields<SlushMachineBowl>& fields) {
    fields.Optional("slushBowls", &SlushMachineBowl::m_SlushBowls);
    fields.Copied("slushBowlIndex", &SlushMachineBowl::m_SlushBowlIndex);
}

void SlushMachineBowl::WhenCreated() {
    Bowl::WhenCreated();
    TakeGlassAnchor();
}

Ref<Bowl> SlushMachineBowl::GetSlushBowl() const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (m_SlushBowlIndex < 0 || static_cast<size_t>(m_SlushBowlIndex) >= m_SlushBowls.size()) return nullptr;
    return m_SlushBowls[static_cast<size_t>(m_SlushBowlIndex)];
}

void SlushMachineBowl::IncrementBowlIndex() {
    if (m_SlushBowls.empty()) return;
    // With three glasses the index runs 0, 1, 2, 0.
    m_SlushBowlIndex = (m_SlushBowlIndex + 1) % static_cast<int>(m_SlushBowls.size());
    TakeGlassAnchor();
}

void SlushMachineBowl::TakeGlassAnchor() {
    // Without a current glass the anchor stays as it was.
    if (const Ref<Bowl> glass = GetSlushBowl()) m_AddIngredientAnchor = glass->GetAddIngredientAnchor();
}

Vector3 SlushMachineBowl::GetContainerOffset() const {
    const Ref<Bowl> glass = GetSlushBowl();
    return glass ? GetObject().GetPosition() - glass->GetObject().GetPosition() : Vector3(0);
}

void SlushFlavourBowl::Describe(Fields<SlushFlavourBowl>& fields) {
    fields.Optional("fullQuantity", &SlushFlavourBowl::m_FullQuantity);
}

float SlushFlavourBowl::GetRatio(eIngredientCategory category) const {
    // No full quantity set means the base ratio, which also avoids dividing by zero. Otherwise 50
    // out of 200 shows as 0.25.
    if (m_FullQuantity <= 0) return Bowl::GetRatio(category);
    return std::clamp(GetCategoryCurrentQuantity(category) / m_FullQuantity, 0.0f, 1.0f);
}

}
