/*
 * Folds a name into an `AnimatorId` byte by byte, as unsigned values whatever the sign of `char`.
 */
#include "engine/animation/StateBehaviour.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(StateBehaviour, Asset);

AnimatorId::AnimatorId(std::string_view name) {
    std::uint32_t bits = 0;
    for (const unsigned char character : name)
        bits = (bits ^ character) * 16777619u;
    Hash = static_cast<int>(bits);
}

}
