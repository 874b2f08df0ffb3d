#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Servers {

struct WebRequest {
    std::string Method;
    /// Unescaped, as are the parameters.
    std::string Path;
    std::map<std::string, std::string> Parameters;
    std::map<std::string, std::string> Headers;
    std::string Body;

    /// Empty when absent.
    std::string GetParameter(const std::string& name) const;
};

struct WebResponse {
    int Status = 200;
    std::string Body;
    std::string ContentType = "text/plain";
    std::map<std::string, std::string> Headers;
};

/// Ways for a test to make a service misbehave.
struct Faults {
    /// Takes requests, but answers none until the faults are changed.
    bool Silent = false;
    /// Sent in place of the real answer.
    std::optional<WebResponse> Answer;
    /// Sends the body a kilobyte at a time, with this pause before each.
    std::chrono::milliseconds PausePerKilobyte{0};
    /// Drops the connection after this many bytes of the body.
    std::optional<std::size_t> CutAfterBytes;
    /// Answers a request for a range of a file with the whole of it.
    bool IgnoresRanges = false;
    /// Sends the body in chunks, without announcing its length.
    bool HidesLength = false;
};

/// One of the HTTP services. Requests come on the listeners' threads, so everything here and in the derived classes
/// holds the one lock while it touches the service's state, and only then: reading a large body must not hold up the
/// other requests.
class WebService {
public:
    /// Bodies longer than this are kept cut to it in the record of requests.
    static constexpr std::size_t LARGEST_KEPT_BODY = 1 << 20;

    virtual ~WebService() = default;

    void SetFaults(Faults faults);
    Faults GetFaults() const;
    /// Every request so far, oldest first.
    std::vector<WebRequest> GetRequests() const;

    WebResponse Serve(const WebRequest& request);

protected:
    /// Called without the lock, which it takes for the service's state. An error becomes status 400.
    virtual WebResponse Answer(const WebRequest& request) = 0;
    /// The bytes of a file below the folder, or nothing: neither a path nor a link may lead out of it.
    static std::optional<std::string> ReadInside(const std::string& folder, const std::string& path);

    mutable std::mutex m_Lock;

private:
    std::condition_variable m_FaultsChanged;
    Faults m_Faults;
    std::vector<WebRequest> m_Requests;
};

}
