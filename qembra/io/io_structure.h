// The exchange structure of the version being compiled: the readers and
// writers that every version shares (the OFF, PLY and STL readers, the
// scanning helpers, the writers' lines) are built once per version on its
// own structure, whose fields they use by the same names.
#include "qembra/qembra_ns.h"
#include QEMBRA_IO_H
