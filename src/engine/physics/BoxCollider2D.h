/*
 * A rectangle known by its size alone; the base class asks for its corners and does the testing.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A rectangle around its offset.
class BoxCollider2D : public Collider2D {
public:
    static void Describe(Fields<BoxCollider2D>& fields);

    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }

private:
    std::vector<Vector2> GetOutline() const override;

    Vector2 m_Size{1};
};

}
