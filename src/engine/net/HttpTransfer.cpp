/*
 * Drives web requests through one libcurl multi handle from the frame loop. A queued transfer
 * starts on the next pass of AdvanceAll, which then lets libcurl do what it can without waiting,
 * hands ended transfers to OnEnded, and last tells the listeners of the requests that are done.
 * During that pass libcurl calls back into the header, body and certificate steps, each of them
 * through RunStep. A request that is done takes no further steps, so a result once set stands. The
 * shared list keeps transfers, and with them their requests, alive until then.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/crypto/Encoding.h"
#include "engine/net/HttpDownloadHandler.h"
#include "engine/net/Network.h"
#include "engine/platform/SettingsFile.h"

namespace Engine {

namespace {

constexpr long MOST_REDIRECTS = 32;

/// Made by the first request that goes out, so an offline game never starts the library.
CURLM* s_Multi = nullptr;
std::vector<std::shared_ptr<HttpTransfer>> s_Transfers;

void StartHttp() { FrameLoop::Append(ePhase::INPUT, typeid(HttpTransfer), &HttpTransfer::AdvanceAll); }

REGISTER_HOOK(ENGINE_START, StartHttp);
REGISTER_HOOK(ENGINE_STOP, HttpTransfer::DropAll);

/// The server's own certificate in DER form, or nothing.
std::optional<std::string> GetPeerCertificate(CURL* handle) {
    constexpr std::string_view OPENING = "Cert:-----BEGIN CERTIFICATE-----";
    const curl_certinfo* chain = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CERTINFO, &chain) != CURLE_OK || chain->num_of_certs == 0) return {};
    // Entry 0 is the server's own certificate; its issuers follow.
    for (const curl_slist* field = chain->certinfo[0]; field; field = field->next) {
        std::string_view text = field->data;
        if (!text.starts_with(OPENING)) continue;
        text.remove_prefix(OPENING.size());
        // Base64 has no '-', so the first one begins the END line and everything before it is the
        // certificate.
        return Encoding::TryFromBase64(text.substr(0, text.find('-')));
    }
    return {};
}

}

// Does not touch libcurl yet, so a request aborted before the next pass never connects: RunStep
// skips Start for it.
void HttpTransfer::Queue(std::shared_ptr<HttpRequest> request) {
    s_Transfers.push_back(std::make_shared<HttpTransfer>(std::move(request)));
}

void HttpTransfer::AdvanceAll() {
    if (s_Transfers.empty()) return;
    // Hooks and listeners may send further requests, which wait for the next frame.
    const auto transfers = s_Transfers;
    // No handle means not started. A request refused in Start still has none, but it is done and
    // leaves the list in this same pass.
    for (const auto& transfer : transfers)
        if (!transfer->m_Handle) transfer->RunStep([&] { transfer->Start(); });

    if (s_Multi) {
        int count = 0;
        curl_multi_perform(s_Multi, &count);
        // The copied list keeps the transfers until this pass returns, so the handles named in the
        // messages are still valid here.
        while (const CURLMsg* message = curl_multi_info_read(s_Multi, &count))
            for (const auto& transfer : transfers)
                if (transfer->m_Handle == message->easy_handle)
                    transfer->RunStep([&] { transfer->OnEnded(message->data.result); });
    }

    // Requests aborted from outside are picked up here too. Each leaves the list before its
    // listeners run, so none is announced twice.
    for (const auto& transfer : transfers) {
        HttpRequest& request = *transfer->m_Request;
        if (!request.IsDone()) continue;
        std::erase(s_Transfers, transfer);
        // Letting go of the listeners frees a request that one of them holds.
        Guarded("Completing a web request", [&] { std::exchange(request.Completed, {})(request); });
    }
}

void HttpTransfer::DropAll() {
    for (const auto& transfer : std::exchange(s_Transfers, {}))
        transfer->m_Request->Completed.Clear();
    // The list is gone once the loop above ends, and its transfers take their handles out as they
    // die, which has to happen before the multi handle goes.
    if (s_Multi) curl_multi_cleanup(std::exchange(s_Multi, nullptr));
}

// The header list goes last, because libcurl does not copy it and the easy handle refers to it
// until cleaned up.
HttpTransfer::~HttpTransfer() {
    if (!m_Handle) return;
    curl_multi_remove_handle(s_Multi, m_Handle);
    curl_easy_cleanup(m_Handle);
    curl_slist_free_all(m_HeaderList);
}

void HttpTransfer::Start() {
    const auto uri = Uri::TryParse(m_Request->m_Url);
    if (!uri) return m_Request->Finish(HttpResult::ConnectionError, "Malformed URL");
    if (!Network::MayContact(uri->GetHost()))
        return m_Request->Finish(HttpResult::ConnectionError, "Cannot resolve destination host");

    if (!s_Multi) s_Multi = curl_multi_init();
    m_Handle = curl_easy_init();
    curl_easy_setopt(m_Handle, CURLOPT_URL, uri->GetAbsoluteUri().c_str());
    curl_easy_setopt(m_Handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began on https cannot be led down to http; one that began on http may go to
    // either.
    curl_easy_setopt(m_Handle, CURLOPT_REDIR_PROTOCOLS_STR, uri->GetScheme() == "https" ? "https" : "http,https");
    curl_easy_setopt(m_Handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_Handle, CURLOPT_MAXREDIRS, MOST_REDIRECTS);
    // libcurl counts whole milliseconds, so 2.5 seconds become 2500; the default of 0 sets no
    // limit.
    curl_easy_setopt(m_Handle, CURLOPT_TIMEOUT_MS, long(m_Request->m_Timeout * 1000));
    // A proxy's answer to CONNECT would otherwise reach OnHeaderLine and pass for the server's own
    // status and headers.
    curl_easy_setopt(m_Handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Without this, aborting would hold up the frame until a pending name look-up returns.
    curl_easy_setopt(m_Handle, CURLOPT_QUICK_EXIT, 1L);
    if (uri->GetHost() == "127.0.0.1" || uri->GetHost() == "localhost") curl_easy_setopt(m_Handle, CURLOPT_PROXY, "");

    curl_easy_setopt(m_Handle, CURLOPT_HEADERDATA, this);
    // Any return value other than the given count ends the transfer, so a step that finished the
    // request stops libcurl at once.
    curl_easy_setopt(
        m_Handle, CURLOPT_HEADERFUNCTION, +[](char* data, std::size_t, std::size_t size, HttpTransfer* self) {
            return self->RunStep([&] { self->OnHeaderLine({data, size}); }) ? size : std::size_t(CURL_WRITEFUNC_ERROR);
        });
    curl_easy_setopt(m_Handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(
        m_Handle, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t size, HttpTransfer* self) {
            return self->RunStep([&] { self->OnChunk({data, size}); }) ? size : std::size_t(CURL_WRITEFUNC_ERROR);
        });
    SetUpMethod();
    SetUpTrust();
    curl_multi_add_handle(s_Multi, m_Handle);
}

void HttpTransfer::SetUpMethod() {
    const std::string& method = m_Request->m_Method;
    if (method == "HEAD") curl_easy_setopt(m_Handle, CURLOPT_NOBODY, 1L);
    // POSTFIELDS below makes this a POST; replacing just the verb lets PUT share the same upload.
    if (method == "PUT") curl_easy_setopt(m_Handle, CURLOPT_CUSTOMREQUEST, "PUT");
    if (method == "PUT" || method == "POST") {
        // With the size given apart, the body may hold null bytes. libcurl keeps only a pointer to
        // it, which stays valid because the transfer holds the request.
        curl_easy_setopt(m_Handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_Request->m_Upload.size()));
        curl_easy_setopt(m_Handle, CURLOPT_POSTFIELDS, m_Request->m_Upload.data());
    }
    for (const auto& [name, value] : m_Request->m_Headers)
        m_HeaderList = curl_slist_append(m_HeaderList, fmt::format("{}: {}", name, value).c_str());
    curl_easy_setopt(m_Handle, CURLOPT_HTTPHEADER, m_HeaderList);
}

void HttpTransfer::SetUpTrust() {
    if (const auto authorities = SettingsFile::GetText("network.trustedCertificates"); !authorities.empty()) {
        curl_easy_setopt(m_Handle, CURLOPT_CAINFO, authorities.c_str());
        // Otherwise a default certificate directory could be consulted besides the file from the
        // setting.
        curl_easy_setopt(m_Handle, CURLOPT_CAPATH, nullptr);
    }
    if (!m_Request->m_Validator) return;

    // The validator must see a full handshake, and a connection that only it has accepted must serve nobody else.
    for (const CURLoption off : {CURLOPT_SSL_VERIFYPEER, CURLOPT_SSL_VERIFYHOST, CURLOPT_SSL_SESSIONID_CACHE})
        curl_easy_setopt(m_Handle, off, 0L);
    for (const CURLoption on : {CURLOPT_CERTINFO, CURLOPT_FRESH_CONNECT, CURLOPT_FORBID_REUSE})
        curl_easy_setopt(m_Handle, on, 1L);
    // This hook runs once the connection stands but before the request goes out, so a refused
    // server gets neither headers nor body.
    curl_easy_setopt(m_Handle, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(
        m_Handle, CURLOPT_PREREQFUNCTION, +[](HttpTransfer* self, char*, char*, int, int) {
            return self->RunStep([&] { self->OnConnected(); }) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
        });
}

// A missing certificate counts as a refusal, so a request with a validator fails over plain http.
void HttpTransfer::OnConnected() {
    const auto certificate = GetPeerCertificate(m_Handle);
    if (!certificate || !m_Request->m_Validator(*certificate))
        m_Request->Finish(HttpResult::ConnectionError, "The server's certificate was refused");
}

// Called for each line of each response, redirects included. A status line drops the headers of
// the response before it. Repeated names are joined, so "a" and then "b" give "a,b". The blank
// line ends a block, but is ignored once a final status is known, so trailers after the body do
// not run the headers step again.
void HttpTransfer::OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        m_StatusLine = Strings::Trim(line);
        m_ReceivedHeaders.clear();
    } else if (const auto colon = line.find(':'); colon != line.npos) {
        std::string& value = m_ReceivedHeaders[std::string(line.substr(0, colon))];
        value += (value.empty() ? "" : ",") + Strings::Trim(line.substr(colon + 1));
    } else if (Strings::IsBlank(line) && m_Request->m_ResponseCode < 0) {
        OnHeadersComplete();
    }
}

// After a redirect or an interim answer such as 100, m_ResponseCode stays -1, which lets the next
// block in. A 3xx without a Location, such as 304, counts as the final answer.
void HttpTransfer::OnHeadersComplete() {
    long status = 0;
    curl_easy_getinfo(m_Handle, CURLINFO_RESPONSE_CODE, &status);
    m_Request->m_ResponseHeaders = m_ReceivedHeaders;
    const auto location = m_Request->GetResponseHeader("Location");
    if (status / 100 == 3 && location) return CheckRedirect(*location);
    if (status < 200) return;

    m_Request->m_ResponseCode = status;
    const auto length = Strings::ParseLong(m_Request->GetResponseHeader("Content-Length").value_or(""));
    // Without a usable length, the size limit rests on the count in OnChunk alone.
    if (!length || *length < 0) return;
    if (m_Request->m_MaximumSize && std::uint64_t(*length) > *m_Request->m_MaximumSize) {
        return m_Request->Finish(
            HttpResult::DataProcessingError,
            fmt::format("The answer announces {} bytes, more than the {} allowed", *length, *m_Request->m_MaximumSize));
    }
    m_Request->m_ContentLength = *length;
    if (m_Request->m_Handler) m_Request->m_Handler->ReceiveContentLength(*length);
}

void HttpTransfer::CheckRedirect(std::string_view location) {
    // Only a full address can name another host; a path, however it is spelled, stays on this one.
    std::optional<Uri> target = Uri::TryParse(location);
    // An address like "//other/path" names a host without a scheme. The added "http:" only makes
    // it parse, since just the host is compared.
    if (!target && location.starts_with("//")) target = Uri::TryParse("http:" + std::string(location));
    if (!target) return;
    const auto origin = Uri::TryParse(m_Request->m_Url);
    if (origin && target->GetHost() == origin->GetHost()) return;
    // The address may carry what only the first host should see, such as the player's id.
    m_Request->Finish(HttpResult::ConnectionError, fmt::format("Refused a redirect to another host, \"{}\"",
                                                               Strings::Excerpt(target->GetHost(), 100)));
}

// With a limit of 1000 and 900 bytes taken, a chunk of 200 makes 1100 and ends the request; none
// of that chunk is kept, though it is counted.
void HttpTransfer::OnChunk(std::string_view chunk) {
    m_Request->m_DownloadedBytes += chunk.size();
    if (m_Request->m_MaximumSize && m_Request->m_DownloadedBytes > *m_Request->m_MaximumSize) {
        return m_Request->Finish(HttpResult::DataProcessingError,
                                 fmt::format("The answer passed the {} bytes allowed", *m_Request->m_MaximumSize));
    }
    if (!m_Request->m_Handler)
        m_Request->m_Body += chunk;
    else if (!m_Request->m_Handler->ReceiveData(chunk))
        m_Request->Abort();
}

// An HTTP error status still arrives as CURLE_OK, so the handler is also completed for a 404 page
// before the status is judged.
void HttpTransfer::OnEnded(CURLcode code) {
    if (code != CURLE_OK) return m_Request->Finish(HttpResult::ConnectionError, curl_easy_strerror(code));
    if (m_Request->m_Handler) m_Request->m_Handler->CompleteContent();
    if (m_Request->m_ResponseCode >= 400) return m_Request->Finish(HttpResult::ProtocolError, m_StatusLine);
    m_Request->Finish(HttpResult::Success, {});
}

// The first check also keeps OnEnded from replacing a result with libcurl's own error, which
// follows whenever a callback stopped the transfer.
bool HttpTransfer::RunStep(const std::function<void()>& step) {
    if (!m_Request->IsDone() && !Guarded("A web request", step))
        m_Request->Finish(HttpResult::DataProcessingError, "Failed to process the received data");
    return !m_Request->IsDone();
}

}
