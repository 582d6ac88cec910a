#pragma once
// HTTP GET requests for the few services the plug-in talks to when the user
// asks it to, and the worker threads they run on. One request object runs one
// request at a time on the calling thread (never the host's, the render or a
// form's thread); any other thread may cancel it, which ends the transfer at
// once. libcurl backs it on the simulation, WinHTTP (the system's TLS and
// proxy settings) on Win32.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

// Limits of every request: 5 s to reach the server, 10 s for the whole
// transfer, and an answer of more than 2 MiB is refused rather than read on.
constexpr int HttpConnectTimeoutMs = 5000;
constexpr int HttpTotalTimeoutMs = 10000;
constexpr std::size_t HttpMaxBodyBytes = 2u * 1024u * 1024u;

// Why a request brought no answer; None when the server answered (with any
// status).
enum class HttpFault {
    None,
    Refused,    // nothing listens at the address, or the connection failed
    Unresolved, // the server's name does not resolve
    Timeout,    // the connect or the whole transfer took too long
    TooLarge,   // the answer was larger than HttpMaxBodyBytes
    Cancelled,  // Cancel was called
    Failed,     // anything else (TLS, a bad address ...); Detail says what
};

struct HttpReply {
    HttpFault Fault = HttpFault::None;
    int Status = 0; // the HTTP status when Fault is None
    std::string Body;
    std::string Detail; // the backend's own words for a fault
};

class HttpRequest {
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // GETs an http or https address (already URL-encoded), sending userAgent,
    // and blocks until the answer is in, a limit is hit or Cancel is called.
    // Never throws for network faults: they come back in the reply.
    HttpReply Get(const std::string& url, const std::string& userAgent);
    // From any thread: the running Get returns Cancelled at once, and a
    // later Get does not start. Safe to call before, during and after Get.
    void Cancel() noexcept;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A query component's percent-encoding (RFC 3986): letters, digits and
// "-._~" stay, every other byte (UTF-8 included) becomes %XX.
std::string UrlEncode(std::string_view text);

// Runs work on a new thread that nobody joins or waits for. On Win32 the
// thread holds a reference to the plug-in's module while it runs and leaves
// through FreeLibraryAndExitThread, so the library cannot be unmapped under
// it; work must therefore touch nothing that unloading destroys (share what
// it needs through a shared_ptr). Exceptions from work end with the thread.
// Throws std::runtime_error when no thread can be made.
void StartWorker(std::function<void()> work);

} // namespace plat
