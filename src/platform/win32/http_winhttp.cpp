// Implements: HttpRequest over WinHTTP in its asynchronous mode (HTTPS
// through the system's TLS, proxies as the system has them configured). Each
// step (send, headers, data available, read) is started and then waited for
// on an event of our own, never inside WinHTTP, so the limits hold whatever
// the system's stack does: 10 s for the whole transfer (WinHTTP's own
// connect timeout gives 5 s to connect), and the body limit counted as the bytes
// arrive. Cancel sets an event the wait also watches. At the end the request
// handle is closed and its closing notification awaited (briefly), so that no
// callback of WinHTTP runs into this image afterwards; the buffers it writes
// live in a heap context released only then. A step left waiting (timeout,
// Cancel) loses its callback before the close, and its context is kept.
// StartWorker as a thread of CreateThread that holds a reference to this
// module and leaves through FreeLibraryAndExitThread. Not implemented:
// redirects to another scheme (WinHTTP follows same-scheme redirects itself).
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>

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

struct Event {
    HANDLE Handle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Event() {
        if (Handle) CloseHandle(Handle);
    }
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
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

// What WinHTTP's callback reports for one request, on one of its threads.
struct AsyncContext {
    Event StepDone;  // the step under way completed (or failed)
    Event Closed;    // the request handle is gone: no callback follows
    DWORD Error = 0; // of a failed step
    DWORD Count = 0; // bytes available, or bytes read
    char Buffer[16384];
};

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
    auto* c = reinterpret_cast<AsyncContext*>(context);
    if (!c) return;
    switch (status) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        SetEvent(c->StepDone.Handle);
        break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        c->Count = info ? *static_cast<DWORD*>(info) : 0;
        SetEvent(c->StepDone.Handle);
        break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        c->Count = length;
        SetEvent(c->StepDone.Handle);
        break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        c->Error = info ? static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError : ERROR_GEN_FAILURE;
        if (c->Error == 0) c->Error = ERROR_GEN_FAILURE;
        SetEvent(c->StepDone.Handle);
        break;
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
        SetEvent(c->Closed.Handle);
        break;
    default:
        break;
    }
}

} // namespace

struct HttpRequest::Impl {
    Event CancelEvent;
    std::atomic<bool> Cancelled{false};
};

HttpRequest::HttpRequest() : impl_(std::make_unique<Impl>()) {}
HttpRequest::~HttpRequest() = default;

void HttpRequest::Cancel() noexcept {
    impl_->Cancelled.store(true);
    SetEvent(impl_->CancelEvent.Handle);
}

HttpReply HttpRequest::Get(const std::string& url, const std::string& userAgent) {
    using Clock = std::chrono::steady_clock;
    const auto startTime = Clock::now();
    const auto deadline = startTime + std::chrono::milliseconds(HttpTotalTimeoutMs);
    HttpReply reply;
    const auto fail = [&](HttpFault fault, DWORD error) {
        reply.Fault = impl_->Cancelled.load() ? HttpFault::Cancelled : fault;
        reply.Detail = "WinHTTP error " + std::to_string(error);
        reply.Body.clear();
        return reply;
    };
    if (impl_->Cancelled.load())
        return fail(HttpFault::Cancelled, ERROR_WINHTTP_OPERATION_CANCELLED);

    std::wstring wideUrl = win32::ToWide(url, CP_UTF8);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
        return fail(HttpFault::Failed, ERROR_WINHTTP_INVALID_URL);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    const std::wstring agent = win32::ToWide(userAgent, CP_UTF8);
    InternetHandle session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS,
                                       WINHTTP_FLAG_ASYNC));
    if (!session.Handle) return fail(FaultOf(GetLastError()), GetLastError());
    WinHttpSetTimeouts(session.Handle, HttpConnectTimeoutMs, HttpConnectTimeoutMs,
                       HttpTotalTimeoutMs, HttpTotalTimeoutMs);
    InternetHandle connection(WinHttpConnect(session.Handle, host.c_str(), parts.nPort, 0));
    if (!connection.Handle) return fail(FaultOf(GetLastError()), GetLastError());

    // Released when WinHTTP has said the request handle is closing; kept
    // (a small leak) if it never says so, rather than freed under it.
    auto context = std::make_unique<AsyncContext>();
    HINTERNET request =
        WinHttpOpenRequest(connection.Handle, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!request) return fail(FaultOf(GetLastError()), GetLastError());
    DWORD_PTR contextValue = reinterpret_cast<DWORD_PTR>(context.get());
    WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &contextValue, sizeof contextValue);
    WinHttpSetStatusCallback(request, &OnStatus,
                             WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                             0);
    struct CloseRequest {
        HINTERNET Request;
        std::unique_ptr<AsyncContext>& Context;
        bool Pending = false; // a step was left waiting (timeout or Cancel)
        ~CloseRequest() {
            if (Pending) {
                // The step may still complete, at any time: no callback may
                // reach this image after the worker has left it, and the
                // buffer the step writes into stays allocated for good.
                WinHttpSetStatusCallback(Request, nullptr, 0, 0);
                WinHttpCloseHandle(Request);
                Context.release();
                return;
            }
            WinHttpCloseHandle(Request);
            // A moment for the closing notification; WinHTTP calls back no
            // more after it.
            if (WaitForSingleObject(Context->Closed.Handle, 2000) != WAIT_OBJECT_0)
                Context.release();
        }
    } closeRequest{request, context};

    enum class Wait { Done, Failed, Cancelled, TimedOut };
    // Starts a step (start() false: it failed at once) and waits for its
    // completion until the given deadline, Cancel or a failure.
    const auto step = [&](Clock::time_point until, auto start) {
        ResetEvent(context->StepDone.Handle);
        context->Error = 0;
        if (!start()) {
            context->Error = GetLastError();
            return Wait::Failed;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        const HANDLE events[] = {context->StepDone.Handle, impl_->CancelEvent.Handle};
        const DWORD waited =
            WaitForMultipleObjects(2, events, FALSE, left > 0 ? static_cast<DWORD>(left) : 0);
        if (waited != WAIT_OBJECT_0) closeRequest.Pending = true;
        if (waited == WAIT_OBJECT_0 + 1) return Wait::Cancelled;
        if (waited != WAIT_OBJECT_0) return Wait::TimedOut;
        return context->Error != 0 ? Wait::Failed : Wait::Done;
    };
    const auto ended = [&](Wait w) {
        switch (w) {
        case Wait::Cancelled:
            return fail(HttpFault::Cancelled, ERROR_WINHTTP_OPERATION_CANCELLED);
        case Wait::TimedOut:
            return fail(HttpFault::Timeout, ERROR_WINHTTP_TIMEOUT);
        default:
            return fail(FaultOf(context->Error), context->Error);
        }
    };

    // WinHTTP's own connect timeout (5 s, set above) ends a connect; some
    // stacks complete the send only with the answer's first bytes, so the
    // send is given the whole transfer's time.
    Wait w = step(deadline, [&] {
        return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                  WINHTTP_NO_REQUEST_DATA, 0, 0, contextValue) != FALSE;
    });
    if (w != Wait::Done) return ended(w);
    w = step(deadline, [&] { return WinHttpReceiveResponse(request, nullptr) != FALSE; });
    if (w != Wait::Done) return ended(w);
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return fail(FaultOf(GetLastError()), GetLastError());
    for (;;) {
        // Only what has arrived is read, so a server that trickles its
        // answer still meets the deadline.
        w = step(deadline, [&] { return WinHttpQueryDataAvailable(request, nullptr) != FALSE; });
        if (w != Wait::Done) return ended(w);
        const DWORD available = context->Count;
        if (available == 0) break;
        w = step(deadline, [&] {
            return WinHttpReadData(request, context->Buffer,
                                   std::min<DWORD>(available, sizeof context->Buffer),
                                   nullptr) != FALSE;
        });
        if (w != Wait::Done) return ended(w);
        const DWORD read = context->Count;
        if (read == 0) break;
        if (reply.Body.size() + read > HttpMaxBodyBytes) {
            reply.Body.clear();
            reply.Fault = HttpFault::TooLarge;
            reply.Detail = "more than " + std::to_string(HttpMaxBodyBytes) + " bytes";
            return reply;
        }
        reply.Body.append(context->Buffer, read);
    }
    if (impl_->Cancelled.load())
        return fail(HttpFault::Cancelled, ERROR_WINHTTP_OPERATION_CANCELLED);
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
