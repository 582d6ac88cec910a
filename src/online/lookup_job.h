#pragma once
// One request to the lyric server on a worker thread of its own, its answer
// handed back to a form's thread. Whoever started it may drop it at any time
// from that thread: the transfer is cancelled, nothing waits for the worker,
// and the answer is never delivered. The worker shares only this object.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "online/lrclib.h"
#include "platform/http.h"
#include "platform/window.h"

namespace cantix {

class TLookupJob {
public:
    // Starts GET url (a search when search is true) on a worker thread; once
    // the answer is in, relay.Post() asks relay's thread to take it. relay
    // must outlive the job or drop it before it goes. Throws
    // std::runtime_error when no thread can be started.
    static std::shared_ptr<TLookupJob> Start(const std::string& url, bool search,
                                             plat::Form& relay);

    // Cancels the transfer; the answer is never delivered. Any thread.
    void Drop() noexcept;
    // The answer, once, after the worker has delivered it; nothing before.
    std::optional<LrcAnswer> TakeAnswer();

    explicit TLookupJob(plat::Form& relay) : relay_(&relay) {}

private:
    void Run(const std::string& url, bool search);

    plat::HttpRequest request_;
    std::mutex lock_;
    plat::Form* relay_; // null once dropped; guarded by lock_
    std::optional<LrcAnswer> answer_;
};

} // namespace cantix
