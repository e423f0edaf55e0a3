// The mesh of the version being compiled: the members every version shares
// (the geometry forwarders, the record walks) are built once per version on
// its own mesh class, whose members they use by the same names.
#include "qembra/qembra_ns.h"
#include QEMBRA_MESH_H
