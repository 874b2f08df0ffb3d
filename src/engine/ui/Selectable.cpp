/*
 * Folds the pointer, selection and interactable flags into one state and shows it on the target
 * graphic as a colour fade or a sprite swap. Pointer and selection handlers set a flag and call
 * EvaluateAndTransition, which takes the state from GetCurrentState and hands it to
 * DoStateTransition. Selection belongs to the event system: Select asks it, and m_HasSelection
 * follows through OnSelect and OnDeselect. A shared list, joined in WhenEnabled and left in
 * WhenDisabled, is what FindSelectable searches when an arrow key moves the selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Engine {

namespace {

// Built on first use, so it exists before the first selectable joins it. It keeps the order of
// enabling, which settles ties in FindSelectable.
std::vector<Ref<Selectable>>& GetEnabledSelectables() {
    static std::vector<Ref<Selectable>> selectables;
    return selectables;
}

// Corners 0 and 2 are taken as opposite ones, so half their sum is the centre even when the
// rectangle is rotated: (0, 0) and (4, 2) give (2, 1).
Vector3 GetCentre(const Selectable& selectable) {
    const std::array<Vector3, 4> corners = selectable.GetRectTransform()->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}

REGISTER_TYPE(Selectable, UiBehaviour);

void ColorBlock::Describe(Fields<ColorBlock>& fields) {
    fields.Optional("normalColor", &ColorBlock::NormalColor);
    fields.Optional("highlightedColor", &ColorBlock::HighlightedColor);
    fields.Optional("pressedColor", &ColorBlock::PressedColor);
    fields.Optional("selectedColor", &ColorBlock::SelectedColor);
    fields.Optional("disabledColor", &ColorBlock::DisabledColor);
    fields.Optional("colorMultiplier", &ColorBlock::ColorMultiplier);
    fields.Optional("fadeDuration", &ColorBlock::FadeDuration);
}

void SpriteState::Describe(Fields<SpriteState>& fields) {
    fields.Optional("highlightedSprite", &SpriteState::HighlightedSprite);
    fields.Optional("pressedSprite", &SpriteState::PressedSprite);
    fields.Optional("selectedSprite", &SpriteState::SelectedSprite);
    fields.Optional("disabledSprite", &SpriteState::DisabledSprite);
}

void Navigation::Describe(Fields<Navigation>& fields) {
    fields.Optional("mode", &Navigation::Mode);
    fields.Optional("wrapAround", &Navigation::WrapAround);
    fields.Optional("selectOnUp", &Navigation::SelectOnUp);
    fields.Optional("selectOnDown", &Navigation::SelectOnDown);
    fields.Optional("selectOnLeft", &Navigation::SelectOnLeft);
    fields.Optional("selectOnRight", &Navigation::SelectOnRight);
}

void Selectable::Describe(Fields<Selectable>& fields) {
    fields.Optional("interactable", &Selectable::m_Interactable);
    fields.Optional("transition", &Selectable::m_Transition);
    fields.Optional("colors", &Selectable::m_Colors);
    fields.Optional("spriteState", &Selectable::m_SpriteState);
    fields.Optional("targetGraphic", &Selectable::m_TargetGraphic);
    fields.Optional("navigation", &Selectable::m_Navigation);
}

// Returns a copy without null references, so a caller can enable or disable selectables while
// walking it.
std::vector<Ref<Selectable>> Selectable::GetAll() {
    std::vector<Ref<Selectable>> all;
    for (const Ref<Selectable>& selectable : GetEnabledSelectables())
        if (selectable) all.push_back(selectable);
    return all;
}

void Selectable::SetInteractable(bool isInteractable) {
    if (m_Interactable == isInteractable) return;
    m_Interactable = isInteractable;
    const Ref<EventSystem> system = EventSystem::GetCurrent();
    // A selectable that stops being interactable gives up the selection first, so the arrow keys
    // no longer start from it.
    if (!isInteractable && system && system->GetSelected() == &GetObject()) system->SetSelected(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(GetObject()); }

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    // Instant, so the new colours show at once instead of fading in from the old ones.
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    m_TargetGraphic = std::move(graphic);
    // Taken before the transition below, which may swap the sprite. Otherwise the normal state
    // would put the former image's sprite on the new one.
    if (const Ref<Image> image = GetImage()) m_NormalSprite = image->GetSprite();
    EvaluateAndTransition(true);
}

Ref<Image> Selectable::GetImage() const { return m_TargetGraphic.As<Image>(); }

// The order of the tests is the priority. A press shows only while the pointer is also inside, so
// sliding off with the button held falls back to selected or normal. Selected beats highlighted,
// so hovering over the selected one changes nothing.
eSelectionState Selectable::GetCurrentState() const {
    if (!IsInteractable()) return eSelectionState::DISABLED;
    if (m_IsPointerDown && m_IsPointerInside) return eSelectionState::PRESSED;
    if (m_HasSelection) return eSelectionState::SELECTED;
    if (m_IsPointerInside) return eSelectionState::HIGHLIGHTED;
    return eSelectionState::NORMAL;
}

void Selectable::Select() {
    if (const Ref<EventSystem> system = EventSystem::GetCurrent()) system->SetSelected(&GetObject());
}

Ref<Selectable> Selectable::FindSelectable(eMoveDirection direction) const {
    // Explicit targets are returned as they stand, possibly null or disabled; OnMove checks them
    // before selecting.
    if (m_Navigation.Mode == eNavigationMode::EXPLICIT) {
        switch (direction) {
        case eMoveDirection::UP: return m_Navigation.SelectOnUp;
        case eMoveDirection::DOWN: return m_Navigation.SelectOnDown;
        case eMoveDirection::LEFT: return m_Navigation.SelectOnLeft;
        case eMoveDirection::RIGHT: return m_Navigation.SelectOnRight;
        }
    }
    const bool isHorizontal = direction == eMoveDirection::LEFT || direction == eMoveDirection::RIGHT;
    const eNavigationMode mode = m_Navigation.Mode;
    const bool isAllowed = mode == eNavigationMode::AUTOMATIC ||
                           (mode == eNavigationMode::HORIZONTAL && isHorizontal) ||
                           (mode == eNavigationMode::VERTICAL && !isHorizontal);
    if (!isAllowed) return {};
    // The nearest that lies that way, preferring the ones straight ahead.
    constexpr Vector3 DIRECTIONS[] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    // The cast indexes the table above, so eMoveDirection has to count left, up, right, down.
    const Vector3 way = DIRECTIONS[static_cast<int>(direction)];
    const Vector3 from = GetCentre(*this);
    Ref<Selectable> best, farthest;
    float bestScore = 0, farthestBack = 0;
    for (const Ref<Selectable>& other : GetAll()) {
        if (other.Get() == this || !other->IsInteractable() || other->m_Navigation.Mode == eNavigationMode::NONE)
            continue;
        const Vector3 offset = GetCentre(*other) - from;
        const float along = glm::dot(way, offset);
        // Those behind or exactly level are no candidates, but the one farthest behind is kept for
        // wrapping around. A level one gives 0 and is not kept either.
        if (along <= 0) {
            if (-along > farthestBack) {
                farthestBack = -along;
                farthest = other;
            }
            continue;
        }
        // This is the cosine of the angle divided by the distance, so both nearness and
        // straightness count. Moving right, an offset of (10, 0) scores 10 / 100 = 0.1, while (10,
        // 10) scores 10 / 200 = 0.05, the same as (20, 0). On a tie the first found stays. The
        // divisor cannot be zero, since along is positive here.
        const float score = along / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    // Wrapping applies along one axis only. In a row at 0, 100 and 200, moving right from 200
    // finds nothing ahead and goes to the one at 0, which lies farthest back.
    const bool wraps = m_Navigation.WrapAround && mode != eNavigationMode::AUTOMATIC;
    return best || !wraps ? best : farthest;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_IsPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_IsPointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // With navigation set to NONE a press still shows, but does not take the selection.
    if (IsInteractable() && m_Navigation.Mode != eNavigationMode::NONE) Select();
    m_IsPointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_IsPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    m_HasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    m_HasSelection = false;
    EvaluateAndTransition(false);
}

void Selectable::OnMove(eMoveDirection direction) {
    const Ref<Selectable> next = FindSelectable(direction);
    // An explicit target may be inactive or disabled, and then the selection stays where it is.
    if (next && next->IsActiveAndEnabled()) next->Select();
}

void Selectable::WhenCreated() {
    UiBehaviour::WhenCreated();
    // A graphic set beforehand wins; otherwise the one on the same object is used. Its sprite is
    // then remembered as the one to return to after a swap.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
    if (const Ref<Image> image = GetImage()) m_NormalSprite = image->GetSprite();
}

void Selectable::WhenEnabled() {
    GetEnabledSelectables().push_back(this);
    const Ref<EventSystem> system = EventSystem::GetCurrent();
    // The object may have become the selection while this was disabled, so the flag is read from
    // the event system instead of waiting for OnSelect.
    m_HasSelection = system && system->GetSelected() == &GetObject();
    EvaluateAndTransition(true);
}

void Selectable::WhenDisabled() {
    std::erase(GetEnabledSelectables(), Ref<Selectable>(this));
    // Cleared so that it does not come back pressed or hovered when enabled again.
    m_IsPointerInside = m_IsPointerDown = m_HasSelection = false;
    // Called directly because EvaluateAndTransition does nothing unless the selectable is active
    // and enabled, and the graphic would keep its last look.
    DoStateTransition(eSelectionState::NORMAL, true);
}

void Selectable::WhenCanvasGroupChanged() { EvaluateAndTransition(false); }

// The state is worked out afresh each time, so callers need only update their flag first.
void Selectable::EvaluateAndTransition(bool isInstant) {
    if (IsActiveAndEnabled()) DoStateTransition(GetCurrentState(), isInstant);
}

void Selectable::DoStateTransition(eSelectionState state, bool isInstant) {
    if (m_Transition == eTransition::COLOR_TINT) {
        // Indexed by the state, so the order must match eSelectionState: PRESSED is 2 and picks
        // PressedColor. With the transition NONE the graphic is left alone.
        const Color colors[] = {m_Colors.NormalColor, m_Colors.HighlightedColor, m_Colors.PressedColor,
                                m_Colors.SelectedColor, m_Colors.DisabledColor};
        StartColorTween(colors[static_cast<int>(state)] * m_Colors.ColorMultiplier, isInstant);
    } else if (m_Transition == eTransition::SPRITE_SWAP) {
        // Null stands for the normal state, which DoSpriteSwap turns into m_NormalSprite.
        const std::shared_ptr<Sprite> sprites[] = {nullptr, m_SpriteState.HighlightedSprite,
                                                   m_SpriteState.PressedSprite, m_SpriteState.SelectedSprite,
                                                   m_SpriteState.DisabledSprite};
        DoSpriteSwap(sprites[static_cast<int>(state)]);
    }
}

void Selectable::StartColorTween(Color color, bool isInstant) {
    if (m_TargetGraphic) m_TargetGraphic->CrossFadeColor(color, isInstant ? 0 : m_Colors.FadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    // A state without a sprite of its own also falls back to the normal one, so an earlier swap
    // never lingers. Nothing happens when the target graphic is not an image.
    if (const Ref<Image> image = GetImage()) image->SetSprite(sprite ? sprite : m_NormalSprite);
}

}
