// Numbering the faces of a plain-record grid: in one and two dimensions the
// faces are the nodes or the edges; in three, every distinct ascending node
// triple of the cells' faces, then of the boundary faces, in order of first
// appearance.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>

#include "grid/sxgrid/sxgrid.h"
#include "stdsys/dprintf.h"

namespace {

typedef std::map<std::array<int, 3>, int> FaceKeys;

int face_number(FaceKeys& keys, int a, int b, int c) {
  std::array<int, 3> k = {a, b, c};
  std::sort(k.begin(), k.end());
  auto it = keys.emplace(k, (int)keys.size() + 1).first;
  return it->second;
}

// Entry (item-1)*per + f of the kind's table: face f of the item.
void number_faces(sxGridStruct* g, sxIteratorType kind, FaceKeys& keys) {
  int const n = sxNumber(g, kind);
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = kind;
  g->init_loop(g, &sx);
  int const per = kind == sxCells ? 4 : 1;
  std::free(g->item_faces[kind]);
  g->item_faces[kind] = static_cast<int*>(std::calloc((size_t)n * per + 1, sizeof(int)));
  for (; sx.next(g, &sx); ++sx.item) {
    if (sx.item > n) break;
    for (int f = 1; f <= per; ++f) {
      int const* fn = kind == sxCells ? sx.face_nodes[f] : nullptr;
      int const a = sx.nodes[fn ? fn[1] : 1], b = sx.nodes[fn ? fn[2] : 2], c = sx.nodes[fn ? fn[3] : 3];
      g->item_faces[kind][(sx.item - 1) * per + f] = face_number(keys, a, b, c);
    }
  }
}

}  // namespace

void sxDefaultInitFaces(sxGridStruct* g) {
  sx_initialize();
  if (g->faces_done) return;
  if (g->dim == 1) {
    g->number[sxFaces] = sxNumber(g, sxNodes);
    return;
  }
  if (g->dim == 2) {
    sxInitEdges(g);
    g->number[sxFaces] = g->number[sxEdges];
    return;
  }
  FaceKeys keys;
  number_faces(g, sxCells, keys);
  number_faces(g, sxBoundaryFaces, keys);
  g->number[sxFaces] = (int)keys.size();
  if (dbgDebug(sx_dbg_info)) dbgPrintf0("%d faces found in mesh %s\n", (int)keys.size(), g->name);
}
