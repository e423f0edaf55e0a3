// Writers of the exchange structure in the generator's own text formats,
// on the lines every version shares (io_savelines.cpp). A list whose count
// says it holds items but that is missing refuses the whole file, which is
// then not created.
#include "qembra/io/io_internal.h"
#include "qembra/qembraio.h"

namespace QEMBRA_NS {

using namespace ioutil;

// Coordinates are stored three per point even when mesh_dim is 2; writenodes then leaves out the
// third.
void qembraio::save_nodes(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".node", "Saving nodes to %s\n",
                    missinglist(pointlist, numberofpoints, "point list")))
    return;
  writenodes(fout, numberofpoints, mesh_dim, firstnumber, pointlist, numberofpointattributes,
             pointattributelist, pointmarkerlist);
  // Commits the .node file now; left to the destructor, that would happen only after the .mtr file
  // had been written.
  fout.close();

  // Metrics are optional: a null list means no .mtr file, not a refusal as for the point list.
  if (numberofpointmtrs <= 0 || pointmtrlist == nullptr) return;
  outputfile mout;
  if (!createoutput(mout, filename, ".mtr", "Saving metrics to %s\n")) return;
  fprintf(mout, "%d  %d\n", numberofpoints, numberofpointmtrs);
  for (int i = 0; i < numberofpoints; i++) {
    for (int j = 0; j < numberofpointmtrs; j++) {
      // Rows are packed by point: with 3 metrics each, metric 1 of point 2 is entry 2 * 3 + 1 = 7.
      // No index is written, so line order alone ties a row to its point.
      writereal(mout, "", pointmtrlist[(std::size_t)i * numberofpointmtrs + j], 16);
      fprintf(mout, " ");
    }
    fprintf(mout, "\n");
  }
}

void qembraio::save_elements(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".ele", "Saving elements to %s\n",
                    missinglist(tetrahedronlist, numberoftetrahedra, "tetrahedron list")))
    return;
  // A null attribute list is written as zero attributes. The file is committed when fout leaves
  // scope, or dropped if an exception is unwinding.
  writeelements(fout, numberoftetrahedra, numberofcorners, firstnumber, tetrahedronlist,
                numberoftetrahedronattributes, tetrahedronattributelist);
}

void qembraio::save_faces(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".face", "Saving faces to %s\n",
                    missinglist(trifacelist, numberoftrifaces, "face list")))
    return;
  writefaces(fout, numberoftrifaces, firstnumber, trifacelist, trifacemarkerlist);
}

void qembraio::save_edges(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".edge", "Saving edges to %s\n",
                    missinglist(edgelist, numberofedges, "edge list")))
    return;
  writeedges(fout, numberofedges, firstnumber, edgelist, edgemarkerlist);
}

void qembraio::save_neighbors(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".neigh", "Saving neighbors to %s\n",
                    missinglist(neighborlist, numberoftetrahedra, "neighbor list")))
    return;
  // Rows hold three neighbors when mesh_dim is 2, else four, so neighborlist must be packed to
  // match.
  writeneighbors(fout, numberoftetrahedra, mesh_dim, firstnumber, neighborlist);
}

void qembraio::save_poly(const char *filename) {
  outputfile fout;
  if (!createoutput(fout, filename, ".poly", "Saving poly to %s\n", missingpolylist(*this))) return;
  // The header declares 0 points, which sends load_poly to the .node file of the same base name;
  // save_nodes has to write that one.
  writepoly(fout, *this);
}

}  // namespace QEMBRA_NS
