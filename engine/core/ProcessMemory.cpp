/*
 * Combines two sources into one snapshot: the kernel's status text for resident pages and the
 * allocator's counters for the heap. Each source fills its own fields, in megabytes, so a platform
 * lacking one leaves those at zero. Preprocessor checks choose the allocator's side: under
 * AddressSanitizer the counts come from its runtime, and the glibc tuning and trimming compile to
 * nothing.
 */
#include "engine/core/ProcessMemory.h"

#include <fmt/format.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's counts (its header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_free_bytes();
#endif

namespace engine {

ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // /proc/self/status gives kilobytes: VmRSS, VmHWM, RssAnon, RssFile.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string key;
        double kilobytes = 0;
        // Lines whose second word is no number (the process name, for one) fail the extraction and
        // are skipped; 145408 after VmRSS: becomes 142.0 MB.
        if (!(words >> key >> kilobytes)) continue;
        if (key == "VmRSS:") memory.residentMb = kilobytes / 1024.0;
        else if (key == "VmHWM:") memory.peakResidentMb = kilobytes / 1024.0;
        else if (key == "RssAnon:") memory.anonymousMb = kilobytes / 1024.0;
        else if (key == "RssFile:") memory.filesMb = kilobytes / 1024.0;
    }
#if defined(__SANITIZE_ADDRESS__)
    memory.heapInUseMb = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMegabyte;
    memory.heapFreeMb = static_cast<double>(__sanitizer_get_free_bytes()) / kMegabyte;
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    // uordblks leaves out blocks mapped on their own, which hblkhd counts; without the sum,
    // allocations past the mapping threshold would be missing.
    memory.heapInUseMb = static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte;
    memory.heapFreeMb = static_cast<double>(heap.fordblks) / kMegabyte;
#else
    (void)kMegabyte;
#endif
    return memory;
}

void SetUpAllocator() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The zero asks for no spare room to be kept at the heap's top.
    malloc_trim(0);
#endif
}

std::string DescribeProcessMemory(const ProcessMemory& memory) {
    return fmt::format("rss {:.1f} MB (anon {:.1f}, files {:.1f}), heap in use {:.1f} MB, heap free {:.1f} MB, "
                       "peak rss {:.1f} MB",
                       memory.residentMb, memory.anonymousMb, memory.filesMb, memory.heapInUseMb,
                       memory.heapFreeMb, memory.peakResidentMb);
}

} // namespace engine
