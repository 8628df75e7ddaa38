#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorvel {

// An allocator for the few arrays that reach tens of megabytes (a plan's blocks, the ranges of a
// long address list): on Linux such an array is aligned to 2 MiB and marked for transparent huge
// pages, so that filling it takes one page fault per 2 MiB instead of one per 4 KiB. Opening a
// million-block plan spent a fifth of its time in page faults without it. Small arrays, and
// every array elsewhere, are allocated as usual.
template <typename T> struct LargeArrayAllocator {
    using value_type = T;

    LargeArrayAllocator() = default;
    template <typename U> LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}

    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (bytes >= 2 * kHugePage) {
            const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            void* memory = std::aligned_alloc(kHugePage, rounded);
            if (memory == nullptr) {
                throw std::bad_alloc();
            }
            ::madvise(memory, rounded, MADV_HUGEPAGE); // a hint: the array works without it
            return static_cast<T*>(memory);
        }
#endif
        return static_cast<T*>(::operator new(bytes));
    }

    void deallocate(T* memory, [[maybe_unused]] std::size_t count) noexcept
    {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (count * sizeof(T) >= 2 * kHugePage) {
            std::free(memory);
            return;
        }
#endif
        ::operator delete(memory);
    }

    template <typename U> bool operator==(const LargeArrayAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace quorvel
