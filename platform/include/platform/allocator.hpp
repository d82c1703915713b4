#pragma once
// The process's allocator. Left alone, glibc raises the size from which it maps a block of its
// own to that of each mapped block freed: once a picture's decode of several megabytes is
// freed, every block below that size comes from the heap, and the heap's freed space stays
// resident. A screen that decodes, filters and drops large pictures then holds tens of
// megabytes it no longer uses.
namespace platform {

// Serves every block from 128 KiB on (the allocator's own starting size) by a mapping of its
// own, returned to the system when freed, whatever was freed before. Call it once, first
// thing in a program's main. False where the allocator refuses it (a sanitizer's own).
bool mapLargeBlocks();

}  // namespace platform
