#pragma once
// The program's operator new and delete, counting the allocations made while
// an AllocationCount lives. Replacements of the global operators: include
// this header in exactly one source file of a program.
#include <cstdlib>
#include <new>

namespace test {

inline long long CountedAllocations = 0;
inline bool CountingAllocations = false;

// Counts the allocations made while it lives.
class AllocationCount {
public:
    AllocationCount() : start_(CountedAllocations) { CountingAllocations = true; }
    ~AllocationCount() { CountingAllocations = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    long long Made() const { return CountedAllocations - start_; }

private:
    long long start_;
};

inline void* CountedAllocate(std::size_t size) {
    if (CountingAllocations) ++CountedAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace test

void* operator new(std::size_t size) {
    return test::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return test::CountedAllocate(size);
}
// The nothrow forms too (the standard library's temporary buffers use them),
// so that every delete meets an allocation of this file.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (test::CountingAllocations) ++test::CountedAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
