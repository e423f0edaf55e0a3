// The exchange structure of the version being compiled: the readers and
// writers that every version shares (the OFF, PLY and STL readers, the
// scanning helpers, the writers' lines) are built once per version on its
// own structure, whose fields they use by the same names.
#include "qembra142/qembra_ns.h"
#if QEMBRA_VERSION == 141
#include "qembra141/qembraio.h"
#else
#include "qembra142/qembraio.h"
#endif
