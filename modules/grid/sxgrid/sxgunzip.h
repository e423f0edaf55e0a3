// Reading a gzip-compressed file through the gzip program, started without
// a shell: the file name is one argument whatever characters it holds.
#ifndef GRID_SXGRID_SXGUNZIP_H
#define GRID_SXGRID_SXGUNZIP_H

#include <sys/types.h>

#include <cstdio>

struct sxGunzip {
  FILE* stream = nullptr;  // the decompressed text; null when gzip could not start
  pid_t pid = -1;
};

// Starts "gzip -c -d -- path", looked up on PATH.
sxGunzip sxGunzipOpen(char const* path);
// Closes the stream and waits for gzip; true when it succeeded.
bool sxGunzipClose(sxGunzip& z);

#endif
