// Implements: HttpRequest over WinHTTP in its synchronous mode (HTTPS through
// the system's TLS, proxies as the system has them configured), with 5 s to
// resolve and connect, a whole-transfer deadline of 10 s enforced by giving
// each wait only the time that is left and by a watchdog thread that closes
// the request at the deadline, and the body limit counted as the
// bytes arrive; Cancel closes the request handle from the calling thread,
// which WinHTTP answers by ending the blocked call at once. StartWorker as a
// thread of CreateThread that holds a reference to this module and leaves
// through FreeLibraryAndExitThread. Not implemented: redirects to another
// scheme (WinHTTP follows same-scheme redirects itself).
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/http.h"
#include "platform/win32/wide.h"

namespace plat {

namespace {

struct InternetHandle {
    HINTERNET Handle = nullptr;
    InternetHandle() = default;
    explicit InternetHandle(HINTERNET h) : Handle(h) {}
    ~InternetHandle() {
        if (Handle) WinHttpCloseHandle(Handle);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
};

HttpFault FaultOf(DWORD error) {
    switch (error) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
        return HttpFault::Refused;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return HttpFault::Unresolved;
    case ERROR_WINHTTP_TIMEOUT:
        return HttpFault::Timeout;
    case ERROR_WINHTTP_OPERATION_CANCELLED:
        return HttpFault::Cancelled;
    default:
        return HttpFault::Failed;
    }
}

std::string ErrorText(DWORD error) {
    return "WinHTTP error " + std::to_string(error);
}

} // namespace

struct HttpRequest::Impl {
    std::mutex Lock;
    HINTERNET Request = nullptr; // of the Get under way, guarded by Lock
    std::atomic<bool> Cancelled{false};
};

HttpRequest::HttpRequest() : impl_(std::make_unique<Impl>()) {}
HttpRequest::~HttpRequest() = default;

void HttpRequest::Cancel() noexcept {
    impl_->Cancelled.store(true);
    const std::lock_guard<std::mutex> hold(impl_->Lock);
    // Closing the handle ends a blocked synchronous call on it; the Get
    // then sees the handle gone and does not close it again.
    if (impl_->Request) {
        WinHttpCloseHandle(impl_->Request);
        impl_->Request = nullptr;
    }
}

HttpReply HttpRequest::Get(const std::string& url, const std::string& userAgent) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(HttpTotalTimeoutMs);
    HttpReply reply;
    std::atomic<bool>* expiredFlag = nullptr; // set once the watchdog runs
    const auto fail = [&](DWORD error) {
        reply.Fault = impl_->Cancelled.load()              ? HttpFault::Cancelled
                      : expiredFlag && expiredFlag->load() ? HttpFault::Timeout
                                                           : FaultOf(error);
        reply.Detail = ErrorText(error);
        reply.Body.clear();
        return reply;
    };
    if (impl_->Cancelled.load()) return fail(ERROR_WINHTTP_OPERATION_CANCELLED);

    std::wstring wideUrl = win32::ToWide(url, CP_UTF8);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
        return fail(ERROR_WINHTTP_INVALID_URL);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    const std::wstring agent = win32::ToWide(userAgent, CP_UTF8);
    InternetHandle session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session.Handle) return fail(GetLastError());
    WinHttpSetTimeouts(session.Handle, HttpConnectTimeoutMs, HttpConnectTimeoutMs,
                       HttpTotalTimeoutMs, HttpTotalTimeoutMs);
    InternetHandle connection(WinHttpConnect(session.Handle, host.c_str(), parts.nPort, 0));
    if (!connection.Handle) return fail(GetLastError());
    HINTERNET request =
        WinHttpOpenRequest(connection.Handle, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!request) return fail(GetLastError());
    {
        const std::lock_guard<std::mutex> hold(impl_->Lock);
        if (impl_->Cancelled.load()) {
            WinHttpCloseHandle(request);
            return fail(ERROR_WINHTTP_OPERATION_CANCELLED);
        }
        impl_->Request = request;
    }
    // Whoever closes the request first: Cancel, or this Get when it ends.
    struct CloseRequest {
        Impl& Owner;
        ~CloseRequest() {
            const std::lock_guard<std::mutex> hold(Owner.Lock);
            if (Owner.Request) WinHttpCloseHandle(Owner.Request);
            Owner.Request = nullptr;
        }
    } closeRequest{*impl_};
    // The whole-transfer deadline, also while a call waits for the server:
    // at the deadline the request is closed as Cancel closes it.
    std::mutex watchLock;
    std::condition_variable watchWake;
    bool finished = false;
    std::atomic<bool> expired{false};
    expiredFlag = &expired;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> hold(watchLock);
        if (watchWake.wait_until(hold, deadline, [&] { return finished; })) return;
        expired.store(true);
        const std::lock_guard<std::mutex> holdRequest(impl_->Lock);
        if (impl_->Request) {
            WinHttpCloseHandle(impl_->Request);
            impl_->Request = nullptr;
        }
    });
    struct EndWatch {
        std::mutex& Lock;
        std::condition_variable& Wake;
        bool& Finished;
        std::thread& Thread;
        ~EndWatch() {
            {
                const std::lock_guard<std::mutex> hold(Lock);
                Finished = true;
            }
            Wake.notify_all();
            Thread.join();
        }
    } endWatch{watchLock, watchWake, finished, watchdog};
    const auto remainingMs = [&]() -> int {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    };
    const auto limitWait = [&] {
        int ms = remainingMs();
        if (ms <= 0) return false;
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms);
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &ms, sizeof ms);
        return true;
    };

    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                            0, 0))
        return fail(GetLastError());
    if (!limitWait()) return fail(ERROR_WINHTTP_TIMEOUT);
    if (!WinHttpReceiveResponse(request, nullptr)) return fail(GetLastError());
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return fail(GetLastError());
    char buffer[16384];
    for (;;) {
        if (impl_->Cancelled.load()) return fail(ERROR_WINHTTP_OPERATION_CANCELLED);
        if (!limitWait()) return fail(ERROR_WINHTTP_TIMEOUT);
        // Only what has arrived is read, so a server that trickles its answer
        // still meets the deadline between two reads.
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) return fail(GetLastError());
        if (available == 0) break;
        DWORD read = 0;
        if (!WinHttpReadData(request, buffer, std::min<DWORD>(available, sizeof buffer), &read))
            return fail(GetLastError());
        if (read == 0) break;
        if (reply.Body.size() + read > HttpMaxBodyBytes) {
            reply.Body.clear();
            reply.Fault = HttpFault::TooLarge;
            reply.Detail = "more than " + std::to_string(HttpMaxBodyBytes) + " bytes";
            return reply;
        }
        reply.Body.append(buffer, read);
    }
    if (impl_->Cancelled.load()) return fail(ERROR_WINHTTP_OPERATION_CANCELLED);
    reply.Status = static_cast<int>(status);
    return reply;
}

namespace {

struct WorkerStart {
    std::function<void()> Work;
    HMODULE Module = nullptr;
};

DWORD WINAPI WorkerMain(void* parameter) {
    HMODULE module = nullptr;
    {
        std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
        module = start->Module;
        try {
            start->Work();
        } catch (...) {
            // Nothing on this thread may reach the host.
        }
    }
    // The last code of this image that the thread runs: the reference it
    // held is given back and the thread ends in one call of the system's.
    FreeLibraryAndExitThread(module, 0);
}

} // namespace

void StartWorker(std::function<void()> work) {
    auto start = std::make_unique<WorkerStart>();
    start->Work = std::move(work);
    // A reference of the thread's own: the host's FreeLibrary cannot unmap
    // the image while the thread still runs in it.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&WorkerMain), &start->Module))
        throw std::runtime_error("Cannot hold the module for a worker thread");
    const HMODULE module = start->Module;
    HANDLE thread = CreateThread(nullptr, 0, &WorkerMain, start.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(module);
        throw std::runtime_error("Cannot start a worker thread");
    }
    start.release(); // the thread owns it now
    CloseHandle(thread);
}

} // namespace plat
