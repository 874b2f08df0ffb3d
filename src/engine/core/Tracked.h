#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// The identity of a `Tracked` object. It stays unique after the object has gone.
struct Handle {
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0;

    bool IsAlive() const;
    bool IsNull() const { return Generation == 0; }
    std::uint64_t GetId() const { return std::uint64_t{Generation} << 32 | Slot; }
    bool operator==(const Handle&) const = default;
};

/// Base of whatever a `Ref` can point at or a `Callback` can belong to: objects, components, assets, and any plain
/// class that derives from it. Main thread only. A copy has an identity of its own.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Handle GetHandle() const { return m_Handle; }
    /// How the log names this object when one of its hooks or callbacks fails.
    virtual std::string GetLogName() const;

protected:
    /// Empties every `Ref` to this object, ahead of its memory being freed.
    void Expire();

private:
    Handle m_Handle;
};

}
