// Tracked allocation for the toolbox's plain-record code.
//
// Every block from memAllocation is framed by guard slots, so that a write
// just before or after it is found when the block is checked, resized or
// freed. A running byte count tells how much is in use; while the channel
// "memory" is on every allocation and release is printed and each block is
// recorded with the source position that allocated it, so that leaks can
// be listed with memStatus.
//
// A block, in 8-byte slots: the user size, the prefix guard, the user area
// (the requested size rounded up to a multiple of 8; the caller's pointer
// lies 16 bytes after the start, so it is as aligned as the system's), the
// suffix guard and one spare slot.
#ifndef STDSYS_MEMORY_H
#define STDSYS_MEMORY_H

enum memAllocationCommands {
  MEM_MALLOC = 0,
  MEM_CALLOC = 1,
  MEM_REALLOC = 2,
  MEM_CHECK = 3,
  MEM_FREE = 4,
  MEM_GET_PREFIX = 5,  // the block's start (its size slot)
  MEM_GET_SUFFIX = 6   // the block's suffix guard
};

// The channel "memory" (off unless switched on).
extern int memdbg;

// Performs cmd on the block p, or allocates n bytes. A damaged frame or a
// null p is reported on "memory-err" and answered with null, leaving the
// block as it was; with the channel "memory" on, a damaged frame stops the
// program. file and line name the caller in messages and records.
void* memAllocation(void* p, unsigned long n, memAllocationCommands cmd, const char* file,
                    int line);
// Lists the recorded blocks on the channel "memory".
void memStatus();
// Lists them, then drops the records; tracking starts a new record table
// when it is used again.
void memFinish();
// The sum of the user sizes of the live blocks, saturating at 0 and at
// 2^32 - 1.
unsigned long memUsed();

#endif
