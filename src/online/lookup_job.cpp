#include "online/lookup_job.h"

namespace cantix {

std::shared_ptr<TLookupJob> TLookupJob::Start(const std::string& url, bool search,
                                              plat::Form& relay) {
    auto job = std::make_shared<TLookupJob>(relay);
    plat::StartWorker([job, url, search] { job->Run(url, search); });
    return job;
}

void TLookupJob::Run(const std::string& url, bool search) {
    LrcAnswer answer = LrcFetch(request_, url, search);
    const std::lock_guard<std::mutex> hold(lock_);
    if (!relay_) return;
    answer_ = std::move(answer);
    // Post never waits for the form's thread, so holding the lock is safe,
    // and it keeps Drop from letting the form go in between.
    relay_->Post();
}

void TLookupJob::Drop() noexcept {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        relay_ = nullptr;
        answer_.reset();
    }
    request_.Cancel();
}

std::optional<LrcAnswer> TLookupJob::TakeAnswer() {
    const std::lock_guard<std::mutex> hold(lock_);
    std::optional<LrcAnswer> answer = std::move(answer_);
    answer_.reset();
    return answer;
}

} // namespace cantix
