#include "StartUpHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#define QUORVEL_TUNES_HEAP 1
#endif

namespace quorvel {

#ifdef QUORVEL_TUNES_HEAP
namespace {

// glibc's starting values. Once either is set, glibc no longer raises them by itself as large
// blocks are freed, so these are what the program runs with after its start.
constexpr int kDefaultMmapThreshold = 128 * 1024;
constexpr int kDefaultTrimThreshold = 128 * 1024;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Holds the stretch between the top of the heap and the first huge-page boundary above it,
// where pages can only be 4 KiB, so that the window is built above the boundary. Never written
// to, so it takes no memory, only addresses.
void* g_belowFirstHugePage = nullptr;

} // namespace

void StartUpHeap::Reserve(std::size_t bytes)
{
    // One block at the top of the heap, taken with brk rather than a mapping of its own, and
    // kept there when it is freed: the allocations that follow are carved from its pages.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kHugePage));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    void* block = std::malloc(bytes);
    if (!block) {
        mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    // Only a hint: with huge pages off, or none to be had, the pages stay 4 KiB.
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::free(block);
    // Freed, the block went back to the top of the heap, so the next block is carved from where
    // it began. The few bytes short of the boundary leave room for the next block's header.
    constexpr std::uintptr_t kHeaderRoom = 64;
    if (last > first && first - start > kHeaderRoom)
        g_belowFirstHugePage = std::malloc(first - start - kHeaderRoom);
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
}

void StartUpHeap::Release()
{
    std::free(g_belowFirstHugePage);
    g_belowFirstHugePage = nullptr;
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}

#else

void StartUpHeap::Reserve(std::size_t) {}
void StartUpHeap::Release() {}

#endif

} // namespace quorvel
