// What 1.4.1's own readers share beyond the helpers of every version
// (qembra/io/io_internal.h).
#ifndef QEMBRA141_IO_READERS_H
#define QEMBRA141_IO_READERS_H

#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"

namespace qembra_141 {

// The point header of a .node, .poly or .smesh file: dimension 2 or 3 and
// at least dimension + 1 points; false after the input error.
bool checkpointheader(const qembraio& io);

// load_node_call on the line reader of the file's head, so that messages
// give the file's line numbers.
bool readpointlist(qembraio& io, inputline& line, FILE* infile, int markers,
                   const char* infilename);

// base + each of the n suffixes into names[0..n); false after the input
// error of a name too long.
bool makenames(char (*names)[QEMBRA_FILENAMESIZE], const char* base,
               const char* const* suffixes, int n);

}  // namespace qembra_141

#endif
