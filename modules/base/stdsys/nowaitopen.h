// Opening a named file without waiting for the other end of a FIFO.
//
// fopen on a FIFO waits until another process opens it from the other side:
// a path naming one by mistake would hold the run for ever. Opened here, a
// FIFO without a writer reads as empty, and one without a reader refuses a
// writer at once (ENXIO); once open, the stream blocks as any other.
#ifndef STDSYS_NOWAITOPEN_H
#define STDSYS_NOWAITOPEN_H

#include <cstdio>

// Mode "r" (reading) or "a" (appending, the file made when missing), as for
// fopen; null with errno set when the path cannot be opened so.
FILE* fileOpenNoWait(const char* path, const char* mode);

#endif
