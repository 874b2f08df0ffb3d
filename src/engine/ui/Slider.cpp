/*
 * Keeps a value between two bounds and mirrors it in the anchors of the fill and the handle.
 * Presses, drags, arrow keys and the setters for value and bounds all end in Set, which clamps,
 * rounds, updates the visuals and then notifies. UpdateVisuals turns the value into a place along
 * the axis and UpdateDrag turns the pointer's place back into a value, so both must treat reversed
 * directions alike.
 */
#include "engine/ui/Slider.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace Engine {

REGISTER_TYPE(Slider, Selectable);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Optional("fillRect", &Slider::m_FillRect);
    fields.Optional("handleRect", &Slider::m_HandleRect);
    fields.Optional("direction", &Slider::m_Direction);
    fields.Optional("minValue", &Slider::m_MinValue);
    fields.Optional("maxValue", &Slider::m_MaxValue);
    fields.Optional("wholeNumbers", &Slider::m_WholeNumbers);
    fields.Optional("value", &Slider::m_Value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    m_MinValue = value;
    // Fits the value to the new bound, which may notify. With bounds 0 and 1 and a value of 0.5, a
    // minimum of 10 gives the range 1 to 10 for now, and the value becomes 1.
    Set(m_Value, true);
}

void Slider::SetMaxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool isWhole) {
    m_WholeNumbers = isWhole;
    Set(m_Value, true);
}

float Slider::GetNormalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work, as both differences change sign:
    // from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return m_MaxValue == m_MinValue ? 0 : std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(eSliderDirection direction) {
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& event) {
    // The base goes first, to take the selection and show the press; then the value jumps to the
    // pointer.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) UpdateDrag(event);
}

// Dragging begins without the threshold, so small movements count as well.
void Slider::OnInitializePotentialDrag(PointerEventData& event) { event.UsesDragThreshold = false; }

void Slider::OnBeginDrag(PointerEventData& event) { DragStarted(event); }

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) UpdateDrag(event);
}

void Slider::OnEndDrag(PointerEventData& event) { DragEnded(event); }

void Slider::OnMove(eMoveDirection direction) {
    // True when the key and the slider share an axis. Keys across it move the selection as usual,
    // and so do all keys when it is not interactable.
    const bool isAlong =
        (direction == eMoveDirection::LEFT || direction == eMoveDirection::RIGHT) == (GetAxis() == eAxis::HORIZONTAL);
    if (!IsInteractable() || !isAlong) {
        Selectable::OnMove(direction);
        return;
    }
    const bool isForward = direction == eMoveDirection::RIGHT || direction == eMoveDirection::UP;
    const float step = m_WholeNumbers ? 1 : (m_MaxValue - m_MinValue) * 0.1f;
    // A reversed direction flips the step: RIGHT on a RIGHT_TO_LEFT slider from 0 to 1 takes 0.5
    // to 0.4.
    SetValue(m_Value + (isForward != IsReversed() ? step : -step));
}

void Slider::WhenEnabled() {
    Selectable::WhenEnabled();
    // Described fields are written straight to the members, so the value is fitted to its bounds
    // here, without notifying.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::Set(float value, bool notifies) {
    // Sorted because std::clamp needs its low bound not to exceed the high one.
    const float low = std::min(m_MinValue, m_MaxValue), high = std::max(m_MinValue, m_MaxValue);
    value = std::clamp(value, low, high);
    if (m_WholeNumbers) value = std::round(value);
    const bool changes = value != m_Value;
    m_Value = value;
    UpdateVisuals();
    // Comes last, so a listener finds the new value stored and the visuals in place.
    if (changes && notifies) ValueChanged(value);
}

void Slider::UpdateVisuals() {
    // The axis serves as a vector index, so the anchors across the slider stay untouched.
    const int i = static_cast<int>(GetAxis());
    const float ratio = GetNormalizedValue();
    // For RIGHT_TO_LEFT at a ratio of 0.3 this is 0.7: the fill spans 0.7 to 1 and the handle sits
    // at 0.7.
    const float at = IsReversed() ? 1 - ratio : ratio;
    if (m_FillRect) {
        Vector2 low = m_FillRect->GetAnchorMin(), high = m_FillRect->GetAnchorMax();
        low[i] = IsReversed() ? at : 0;
        high[i] = IsReversed() ? 1 : at;
        m_FillRect->SetAnchorMin(low);
        m_FillRect->SetAnchorMax(high);
    }
    if (m_HandleRect) {
        Vector2 low = m_HandleRect->GetAnchorMin(), high = m_HandleRect->GetAnchorMax();
        low[i] = high[i] = at;
        m_HandleRect->SetAnchorMin(low);
        m_HandleRect->SetAnchorMax(high);
    }
}

void Slider::UpdateDrag(const PointerEventData& event) {
    // The handle moves in its parent, or else the fill in its own, or else the slider itself.
    Ref<RectTransform> area = m_HandleRect ? m_HandleRect->GetParentRect() : nullptr;
    if (!area && m_FillRect) area = m_FillRect->GetParentRect();
    if (!area) area = GetRectTransform();
    const Ref<UiCanvas> canvas = GetCanvas();
    const std::optional<Vector3> world = canvas ? canvas->ScreenToWorld(event.Position) : std::nullopt;
    // Without a canvas or a point on it the value stays as it was.
    if (!world) return;
    const int i = static_cast<int>(GetAxis());
    const Rect rect = area->GetRect();
    if (rect.GetSize()[i] <= 0) return;
    // Measured from the area's low edge: in a rectangle from -50 to 50, a local 25 gives 75 / 100
    // = 0.75, or 0.25 when reversed. Points outside are clamped by SetNormalizedValue.
    const float ratio =
        (Vector2(area->GetObject().InverseTransformPoint(*world))[i] - rect.GetMin()[i]) / rect.GetSize()[i];
    SetNormalizedValue(IsReversed() ? 1 - ratio : ratio);
}

bool Slider::IsReversed() const {
    return m_Direction == eSliderDirection::RIGHT_TO_LEFT || m_Direction == eSliderDirection::TOP_TO_BOTTOM;
}

eAxis Slider::GetAxis() const {
    return m_Direction == eSliderDirection::LEFT_TO_RIGHT || m_Direction == eSliderDirection::RIGHT_TO_LEFT
               ? eAxis::HORIZONTAL
               : eAxis::VERTICAL;
}

}
