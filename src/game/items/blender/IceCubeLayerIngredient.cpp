/*
 * Reveals the ice in a blender cube by cube, driven by two timers in place of the base layer's
 * frame switching. OnDropped starts the delay timer; when that is done, OnRevealTimerDone starts
 * the cube timer, and EachFrame compares its time with the next cube's turn. Cubes are shown and
 * hidden by activating their objects, and m_LayerIndex counts those already revealed.
 */
#include "game/items/blender/IceCubeLayerIngredient.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Kelto::Baking {

REGISTER_TYPE(IceCubeLayerIngredient, BlenderLayer);

void IceCubeLayerIngredient::Describe(Fields<IceCubeLayerIngredient>& fields) {
    fields.Optional("iceCubesBottomOffset", &IceCubeLayerIngredient::m_IceCubesBottomOffset);
    fields.Optional("revealTime", &IceCubeLayerIngredient::m_RevealTime);
    fields.Optional("iceCubes", &IceCubeLayerIngredient::m_IceCubes);
    fields.Optional("revealDelayTime", &IceCubeLayerIngredient::m_RevealDelayTime);
}

void IceCubeLayerIngredient::WhenCreated() {
    // Calls this class's Reset through the base, which switches the cubes off before the timers
    // exist.
    BlenderLayer::WhenCreated();
    m_IceCubeTimer = std::make_unique<Timer>(m_RevealTime);
    m_IceCubeTimer->OnDone.Add(this, &IceCubeLayerIngredient::OnTimerDone);
    // Replaces the configured interval so that the cubes share the reveal time: 2.5 over 5 cubes
    // gives 0.5, with cubes due at 0, 0.5, 1, 1.5 and 2. An empty list is left out to avoid
    // dividing by zero.
    if (!m_IceCubes.empty()) m_TimeBetweenReveal = m_RevealTime / static_cast<float>(m_IceCubes.size());
    m_RevealDelayTimer = std::make_unique<Timer>(m_RevealDelayTime);
    m_RevealDelayTimer->OnDone.Add(this, &IceCubeLayerIngredient::OnRevealTimerDone);
}

void IceCubeLayerIngredient::EachFrame() {
    if (IsGamePaused()) return;
    // The timer runs its full reveal time, past the last cube, so that it ends as it was set.
    if (m_IceCubeTimer) m_IceCubeTimer->Update();
    if (m_IsRevealing && m_IceCubeTimer) {
        // The first cube is due at once, as its index is 0. One cube at most appears per update,
        // so after a long frame the late ones follow on the next updates.
        if (m_IceCubeTimer->GetTimeSpent() >= m_TimeBetweenReveal * static_cast<float>(m_LayerIndex)) {
            RevealLayer(m_LayerIndex);
            ++m_LayerIndex;
        }
        if (m_LayerIndex >= static_cast<int>(m_IceCubes.size())) m_IsRevealing = false;
    }
    // Has to run while nothing is being revealed, since the end of this timer is what starts the
    // reveal.
    if (m_RevealDelayTimer) m_RevealDelayTimer->Update();
}

void IceCubeLayerIngredient::OnDropped() {
    if (m_RevealDelayTimer) m_RevealDelayTimer->Start();
}

void IceCubeLayerIngredient::OnRevealTimerDone() {
    // A layer emptied by RemoveContent before it was dropped ends up here with no cubes, and
    // nothing starts.
    if (m_IceCubes.empty() || !m_IceCubeTimer) return;
    m_IsRevealing = true;
    m_IceCubeTimer->Start();
}

void IceCubeLayerIngredient::OnTimerDone() { Log::Info("Timer over"); }

void IceCubeLayerIngredient::RevealLayer(int index) {
    if (index >= 0 && index < static_cast<int>(m_IceCubes.size()) && m_IceCubes[index])
        m_IceCubes[index]->GetObject().SetActive(true);
}

void IceCubeLayerIngredient::Reset() {
    for (const Ref<KeltoSprite>& cube : m_IceCubes)
        if (cube) cube->GetObject().SetActive(false);
    m_LayerIndex = 0;
    m_IsRevealing = false;
}

void IceCubeLayerIngredient::Show() {
    for (const Ref<KeltoSprite>& cube : m_IceCubes) {
        if (!cube) continue;
        cube->GetObject().SetActive(true);
        // Undoes a fade that Hide may have left on the cube.
        cube->SetAlpha(1);
    }
}

void IceCubeLayerIngredient::Hide(float ratio) {
    for (const Ref<KeltoSprite>& cube : m_IceCubes) {
        if (!cube) continue;
        if (ratio == 0)
            cube->GetObject().SetActive(false);
        else
            cube->SetAlpha(1 - ratio);
    }
}

void IceCubeLayerIngredient::RemoveContent() {
    for (const Ref<KeltoSprite>& cube : m_IceCubes)
        if (cube) cube->GetObject().Destroy();
    // The list itself is emptied, unlike the base layer's, so the two measuring methods throw from
    // here on.
    m_IceCubes.clear();
}

void IceCubeLayerIngredient::SetBottom(Vector3 bottomPosition) {
    for (const Ref<KeltoSprite>& cube : m_IceCubes) {
        if (!cube) continue;
        // The clip height is set on each cube's material, and only the y of the position is used.
        if (const Ref<MeshRenderer> renderer = cube->GetMeshRenderer())
            if (const std::shared_ptr<Material>& material = renderer->GetMaterial())
                material->SetFloat(CLIP_PROPERTY, bottomPosition.y);
    }
}

float IceCubeLayerIngredient::HalfHeightOf(const KeltoSprite& cube) {
    const Ref<MeshRenderer> renderer = const_cast<KeltoSprite&>(cube).GetMeshRenderer();
    // Without a renderer the half height is 0, and the measuring methods fall back on the cube's
    // position.
    return renderer ? renderer->GetBounds().Size.y / 2 : 0;
}

// The cube is chosen by its position, and half its height is then added: a position of 4 and a
// height of 1 give 4.5.
float IceCubeLayerIngredient::GetHighestIceCubePosition() const {
    Ref<KeltoSprite> highest;
    for (const Ref<KeltoSprite>& cube : m_IceCubes)
        if (cube && (!highest || cube->GetObject().GetPosition().y > highest->GetObject().GetPosition().y))
            highest = cube;
    if (!highest) throw std::logic_error("The ice has no cubes to measure");
    return highest->GetObject().GetPosition().y + HalfHeightOf(*highest);
}

float IceCubeLayerIngredient::GetLowestIceCubeHeight() const {
    Ref<KeltoSprite> lowest;
    for (const Ref<KeltoSprite>& cube : m_IceCubes)
        if (cube && (!lowest || cube->GetObject().GetPosition().y < lowest->GetObject().GetPosition().y)) lowest = cube;
    if (!lowest) throw std::logic_error("The ice has no cubes to measure");
    // A positive offset raises the result: a position of 1, a height of 1 and an offset of 0.2
    // give 0.7.
    return lowest->GetObject().GetPosition().y - HalfHeightOf(*lowest) + m_IceCubesBottomOffset;
}

}
