#pragma once

#include <cstddef>

namespace quorvel {

// The heap the program grows while it builds and first draws its main window, backed by
// transparent huge pages where the system offers them on request. Building the window writes a
// few megabytes of fresh memory, and taking each 4 KiB page on its first write costs a page fault
// apiece; in a virtual machine those faults were a tenth of the whole start. A huge page is
// taken in one fault.
//
// Reserve: called first thing in main, on the window's thread (the one that allocates from the
// process heap). Release: once the window is on the screen, so that memory freed later goes
// back to the system as it does by default.
struct StartUpHeap {
    static void Reserve(std::size_t bytes = std::size_t{8} << 20);
    static void Release();
};

} // namespace quorvel
