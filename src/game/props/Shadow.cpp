#include "game/props/Shadow.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/props/BakingTouchableObject.h"

namespace Kelto::Baking {

REGISTER_TYPE(Shadow, Component);

void Shadow::Describe(Fields<Shadow>& fields) {
    fields.Optional("touchableObject", &Shadow::m_TouchableObject);
    fields.Optional("shadowOffSet", &Shadow::m_ShadowOffSet);
    fields.Optional("expandShadow", &Shadow::m_ExpandShadow);
}

void Shadow::WhenCreated() {
    InitialPosition = GetObject().GetPosition();
    InitialRotation = GetObject().GetRotation();
    m_Renderer = GetComponent<Renderer>();
    if (glm::dot(m_ShadowOffSet, m_ShadowOffSet) < 1e-10f) m_ShadowOffSet = GetObject().GetLocalPosition();
}

void Shadow::EachFrame() {
    if (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) return;
    UpdateOpacity();
    UpdatePosition();
    GetObject().SetRotation(InitialRotation);
}

void Shadow::UpdateOpacity() {
    if (!m_Renderer) return;
    const std::shared_ptr<Material>& material = m_Renderer->GetMaterial();
    if (!material) return;
    Color color = material->GetColor();
    const float alpha = color.a;
    // An overshoot is set right on the next frame.
    if (m_ExpandShadow) {
        if (alpha < 1)
            color.a = alpha + SHADOW_EXPANSION_SPEED * Time::Delta();
        else if (alpha > 1)
            color.a = 1;
    } else {
        if (alpha > 0)
            color.a = alpha - SHADOW_EXPANSION_SPEED * Time::Delta();
        else if (alpha < 0)
            color.a = 0;
    }
    if (color.a != alpha) material->SetColor(color);
}

void Shadow::UpdatePosition() {
    SceneObject& object = GetObject();
    if (!IsDragged) {
        if (!IsMoving) m_FirstTimeDragOrMove = true;
        object.SetLocalPosition(m_ShadowOffSet);
        return;
    }
    if (m_FirstTimeDragOrMove) {
        m_FirstTimeDragOrMove = false;
        InitialPosition = object.GetPosition();
    }
    // Placed afresh from under the item each frame: kept from the frame before, its place along a tipped item would
    // creep away from it, as each frame's drop onto the counter line moves it along the item's own slant.
    object.SetLocalPosition(m_ShadowOffSet);
    const bool isLifted = !m_TouchableObject || m_TouchableObject->GetObject().GetPosition().y > InitialPosition.y;
    if (isLifted) {
        const Vector3 position = object.GetPosition();
        object.SetPosition({position.x, InitialPosition.y, position.z});
    }
}

}
