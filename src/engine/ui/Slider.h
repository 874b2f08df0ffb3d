#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class eSliderDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };
ENUM_NAMES(eSliderDirection, LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM)

/// A value between two bounds, set by pressing or dragging along it, or by the arrow keys. The fill's rectangle
/// stretches from the start to the value and the handle's sits at the value, both by their anchors.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    Event<float> ValueChanged;
    Event<PointerEventData&> DragStarted;
    Event<PointerEventData&> DragEnded;

    float GetValue() const { return m_Value; }
    /// Clamped, and rounded when whole numbers are asked for.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetMinValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool IsWholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool isWhole);
    /// From 0 at the start to 1 at the end.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    eSliderDirection GetDirection() const { return m_Direction; }
    void SetDirection(eSliderDirection direction);
    Ref<RectTransform> GetFillRect() const { return m_FillRect; }
    Ref<RectTransform> GetHandleRect() const { return m_HandleRect; }

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnMove(eMoveDirection direction) override;

protected:
    void WhenEnabled() override;

private:
    void Set(float value, bool notifies);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& event);
    bool IsReversed() const;
    eAxis GetAxis() const;

    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    eSliderDirection m_Direction = eSliderDirection::LEFT_TO_RIGHT;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
};

}
