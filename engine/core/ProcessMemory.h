#pragma once
// How much memory the game's process holds, as the system and the allocator see it: the resident
// set (what the memory figures are about), split into anonymous pages (the heap, the driver's
// buffers) and pages of files (the program and its libraries), and the allocator's own count of
// what live allocations hold and what it keeps freed. Zero where the system does not tell.

#include <string>

namespace engine {

struct ProcessMemory {
    double residentMb = 0;
    double anonymousMb = 0;
    double filesMb = 0;
    double heapInUseMb = 0; // live allocations, large ones included
    double heapFreeMb = 0;  // freed and kept by the allocator
    double peakResidentMb = 0;
};

ProcessMemory ReadProcessMemory();
// Sets the allocator up for a long-running game, once at the start: two arenas (the renderer's
// and the sound's threads otherwise get one each, each keeping its own freed memory); blocks of a
// megabyte or more mapped on their own, so freeing one gives it back (by default the limit rises
// with every such block freed, and later ones stay in the heap, 10-15 MB of it kept freed after
// a few levels); and the heap's top handed back only past 32 MB (with the limit fixed, glibc's
// 128 KB would hand it back and take it again thousands of times a second as frames come and go).
void SetUpAllocator();
// Hands the pages of freed heap memory back to the system (a scene's load leaves tens of
// megabytes freed but kept). Takes a millisecond or two; a no-op where the allocator cannot.
void GiveBackFreedMemory();
// One line: "rss 142.0 MB (anon 98.1, files 43.9), heap in use 40.2 MB, heap free 3.1 MB, peak rss 150.3 MB".
std::string DescribeProcessMemory(const ProcessMemory& memory);

} // namespace engine
