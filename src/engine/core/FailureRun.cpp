/*
 * Counts failures in a row, logging the first in full and the total on recovery.
 */
#include "engine/core/FailureRun.h"

#include "engine/core/TypeName.h"

namespace Engine {

void FailureRun::Fail(const std::exception& error) {
    if (m_Count++ > 0) return;
    Log::Write(
        m_Level, m_Context,
        fmt::format("{}: {} (the failures that follow are counted)", SimpleTypeName(typeid(error)), error.what()));
}

void FailureRun::Succeed() {
    // A single failure was already logged, so the summary needs two.
    if (m_Count > 1) Log::Write(eLogLevel::WARNING, m_Context, fmt::format("Done after {} failures.", m_Count));
    m_Count = 0;
}

}
