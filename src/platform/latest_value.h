#pragma once
// The latest of a series of values written on one thread and read on another,
// without a lock: three slots, one being written, one being read and one
// holding the newest finished value, exchanged by one atomic index. Neither
// side ever waits for the other, and a writer stopped in the middle of a
// write leaves the reader with the previous value.
#include <array>
#include <atomic>

namespace plat {

template <class T> class LatestValue {
public:
    // Fills the writer's slot through fill(T&) and publishes it as the newest
    // value. Writers take turns without waiting: while another thread is
    // writing, the call writes nothing and returns false (its value would
    // have been replaced by the other one's anyway).
    template <class Fill> bool Write(Fill&& fill) {
        if (writing_.test_and_set(std::memory_order_acquire)) return false;
        fill(slots_[back_]);
        back_ = middle_.exchange(back_ | Fresh, std::memory_order_acq_rel) & IndexMask;
        writing_.clear(std::memory_order_release);
        return true;
    }

    // The newest value published so far, or a value-initialised T before
    // the first. One reader thread; the reference holds until its next Read.
    const T& Read() {
        if (middle_.load(std::memory_order_relaxed) & Fresh)
            front_ = middle_.exchange(front_, std::memory_order_acq_rel) & IndexMask;
        return slots_[front_];
    }

private:
    static constexpr unsigned IndexMask = 3;
    static constexpr unsigned Fresh = 4; // the middle slot holds an unread value

    std::array<T, 3> slots_{};
    std::atomic<unsigned> middle_{1};
    unsigned back_ = 0;  // the writers' slot, touched only while writing_ is held
    unsigned front_ = 2; // the reader's slot
    std::atomic_flag writing_ = ATOMIC_FLAG_INIT;
};

} // namespace plat
