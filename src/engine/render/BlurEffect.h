#pragma once

#include "engine/render/IImageEffect.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Blurs the picture of the camera on its object.
class BlurEffect : public Component, public IImageEffect {
public:
    static void Describe(Fields<BlurEffect>& fields);

    /// How many times the picture is halved before it is blurred.
    int GetDownSample() const { return m_DownSample; }
    void SetDownSample(int halvings) { m_DownSample = halvings; }
    /// One iteration reaches three times this far, in pixels of the full picture.
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    int GetIterations() const { return m_Iterations; }
    void SetIterations(int iterations) { m_Iterations = iterations; }

    void WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) override;

private:
    int m_DownSample = 0;
    float m_Size = 2;
    int m_Iterations = 1;
};

}
