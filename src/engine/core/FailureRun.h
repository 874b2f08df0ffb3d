#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

/// Logs the first of a run of failures of one task, and their number once the task goes well again, so that a disk
/// that stays full or read-only does not fill the log with the same line.
class FailureRun {
public:
    /// The first failure is logged at that level, with the context as its tag.
    FailureRun(eLogLevel level, std::string context) : m_Level(level), m_Context(std::move(context)) {}

    void Fail(const std::exception& error);
    void Succeed();
    int GetCount() const { return m_Count; }

private:
    eLogLevel m_Level;
    std::string m_Context;
    int m_Count = 0;
};

}
