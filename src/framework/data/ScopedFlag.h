#pragma once

namespace Kelto {

/// Holds a flag up for the length of a scope, however that ends.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { m_Flag = false; }

private:
    bool& m_Flag;
};

}
