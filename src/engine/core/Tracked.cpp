#include "engine/core/Tracked.h"

#include "engine/core/TypeName.h"

#include <vector>

namespace Engine {

namespace {

struct SlotTable {
    std::vector<std::uint32_t> Generations;
    std::vector<std::uint32_t> Free;
};

/// Never destroyed, because static objects may be tracked too.
SlotTable& Slots() {
    static auto* table = new SlotTable;
    return *table;
}

/// The table's storage: testing a handle is the engine's most frequent operation.
const std::uint32_t* s_Generations = nullptr;

}

bool Handle::IsAlive() const { return Generation != 0 && s_Generations[Slot] == Generation; }

Tracked::Tracked() {
    SlotTable& slots = Slots();
    if (slots.Free.empty()) {
        slots.Free.push_back(static_cast<std::uint32_t>(slots.Generations.size()));
        slots.Generations.push_back(1);
        s_Generations = slots.Generations.data();
    }
    m_Handle = {slots.Free.back(), slots.Generations[slots.Free.back()]};
    slots.Free.pop_back();
}

Tracked::~Tracked() { Expire(); }

std::string Tracked::GetLogName() const { return SimpleTypeName(typeid(*this)); }

void Tracked::Expire() {
    if (!m_Handle.IsAlive()) return;
    SlotTable& slots = Slots();
    // A slot that has run out of generations is retired.
    if (++slots.Generations[m_Handle.Slot] != 0) slots.Free.push_back(m_Handle.Slot);
}

}
