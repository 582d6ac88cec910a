// Implements: HttpRequest over libcurl (one easy handle driven by a multi
// handle, so that Cancel can wake the wait at once with curl_multi_wakeup),
// with the connect and total timeouts, the body limit (counted as the bytes
// arrive, so an answer without a length is stopped too) and http/https only,
// redirects included; StartWorker as a detached std::thread, counted for the
// tests. Not implemented: proxies beyond libcurl's environment variables.
#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/http.h"
#include "platform/sim/http_sim.h"

namespace plat {

namespace {

std::atomic<int> runningWorkers{0};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const noexcept { curl_multi_cleanup(multi); }
};

struct Sink {
    std::string* Body;
    bool TooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->Body->size() + n > HttpMaxBodyBytes) {
        sink->TooLarge = true;
        return 0; // ends the transfer with a write error
    }
    sink->Body->append(data, n);
    return n;
}

HttpFault FaultOf(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return HttpFault::None;
    case CURLE_COULDNT_CONNECT:
        return HttpFault::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpFault::Unresolved;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFault::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFault::TooLarge;
    default:
        return HttpFault::Failed;
    }
}

} // namespace

struct HttpRequest::Impl {
    std::mutex Lock;
    CURLM* Running = nullptr; // the multi handle of the Get under way, guarded by Lock
    std::atomic<bool> Cancelled{false};
};

HttpRequest::HttpRequest() : impl_(std::make_unique<Impl>()) {}
HttpRequest::~HttpRequest() = default;

void HttpRequest::Cancel() noexcept {
    impl_->Cancelled.store(true);
    const std::lock_guard<std::mutex> hold(impl_->Lock);
    if (impl_->Running) curl_multi_wakeup(impl_->Running);
}

HttpReply HttpRequest::Get(const std::string& url, const std::string& userAgent) {
    HttpReply reply;
    InitCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        reply.Fault = HttpFault::Failed;
        reply.Detail = "libcurl could not start";
        return reply;
    }
    Sink sink{&reply.Body};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(HttpConnectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(HttpTotalTimeoutMs));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpMaxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_multi_add_handle(multi.get(), e);
    {
        const std::lock_guard<std::mutex> hold(impl_->Lock);
        impl_->Running = multi.get();
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!impl_->Cancelled.load()) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            done = true;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            done = true;
            break;
        }
        // Woken early by socket activity, libcurl's own timers or Cancel.
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    {
        const std::lock_guard<std::mutex> hold(impl_->Lock);
        impl_->Running = nullptr;
    }
    curl_multi_remove_handle(multi.get(), e);
    if (!done || impl_->Cancelled.load()) {
        reply.Fault = HttpFault::Cancelled;
        reply.Body.clear();
        return reply;
    }
    reply.Fault = sink.TooLarge ? HttpFault::TooLarge : FaultOf(result);
    if (reply.Fault != HttpFault::None) {
        reply.Detail = curl_easy_strerror(result);
        reply.Body.clear();
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    reply.Status = static_cast<int>(status);
    return reply;
}

void StartWorker(std::function<void()> work) {
    ++runningWorkers;
    try {
        std::thread([work = std::move(work)]() mutable {
            {
                // Gone before the count drops, with whatever it shares.
                const std::function<void()> run = std::move(work);
                try {
                    run();
                } catch (...) {
                    // Nothing on this thread may reach the host.
                }
            }
            --runningWorkers;
        }).detach();
    } catch (...) {
        --runningWorkers;
        throw;
    }
}

namespace sim {
int RunningWorkers() {
    return runningWorkers.load();
}
} // namespace sim

} // namespace plat
