#pragma once

#include "engine/core/DateTime.h"

#include <atomic>
#include <thread>

namespace Servers {

/// An SNTP responder on a free loopback port.
class TimeServer {
public:
    enum class eMode { WORKING, SILENT, UNSYNCHRONIZED, TRUNCATED, GARBLED };

    TimeServer();
    ~TimeServer();

    int GetPort() const { return m_Port; }
    int GetRequestCount() const { return m_RequestCount; }

    /// The time runs on from here. It starts out as the machine's.
    void SetTime(Engine::DateTime utcNow);
    /// An unsynchronized server answers with a zero timestamp; a truncated answer ends inside it.
    void SetMode(eMode mode) { m_Mode = mode; }

private:
    void Listen();

    int m_Socket;
    int m_Port = 0;
    std::atomic<int> m_RequestCount = 0;
    std::atomic<eMode> m_Mode = eMode::WORKING;
    std::atomic<std::int64_t> m_TicksAhead = 0;
    std::atomic<bool> m_IsStopping = false;
    std::thread m_Thread;
};

}
