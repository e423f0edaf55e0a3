// Decompressing through a pipe from the gzip program, found on PATH and
// started with an argument list, no shell.
#include "grid/sxgrid/sxgunzip.h"

#include "stdsys/spawn.h"

sxGunzip sxGunzipOpen(char const* path) {
  sxGunzip z;
  sysReadPipe p = sysReadPipeOpen(wFindExecutable("gzip"), {"gzip", "-c", "-d", "--", path});
  z.stream = p.stream;
  z.pid = p.pid;
  return z;
}

bool sxGunzipClose(sxGunzip& z) {
  sysReadPipe p;
  p.stream = z.stream;
  p.pid = z.pid;
  z.stream = nullptr;
  z.pid = -1;
  return sysReadPipeClose(p) == 0;
}
