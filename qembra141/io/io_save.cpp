// Writers of the 1.4.1 exchange structure, on the lines every version
// shares (qembra/io/io_savelines.cpp). 1.4.1 keeps its metrics as point
// attributes and writes no .mtr file. A list whose count says it holds
// items but that is missing refuses its file.
#include "qembra141/qembraio.h"
#include "qembra/io/io_internal.h"

namespace qembra_141 {

using namespace ioutil;

void qembraio::save_nodes(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".node", "Saving nodes to %s\n",
                   missinglist(pointlist, numberofpoints, "point list"))) {
    writenodes(fout, numberofpoints, mesh_dim, firstnumber, pointlist, numberofpointattributes,
               pointattributelist, pointmarkerlist);
  }
}

void qembraio::save_elements(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".ele", "Saving elements to %s\n",
                   missinglist(tetrahedronlist, numberoftetrahedra, "tetrahedron list"))) {
    writeelements(fout, numberoftetrahedra, numberofcorners, firstnumber, tetrahedronlist,
                  numberoftetrahedronattributes, tetrahedronattributelist);
  }
}

void qembraio::save_faces(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".face", "Saving faces to %s\n",
                   missinglist(facelist, numberoffaces, "face list")))
    writefaces(fout, numberoffaces, firstnumber, facelist, facemarkerlist);
}

void qembraio::save_edges(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".edge", "Saving edges to %s\n",
                   missinglist(edgelist, numberofedges, "edge list")))
    writeedges(fout, numberofedges, firstnumber, edgelist, edgemarkerlist);
}

void qembraio::save_neighbors(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".neigh", "Saving neighbors to %s\n",
                   missinglist(neighborlist, numberoftetrahedra, "neighbor list"))) {
    writeneighbors(fout, numberoftetrahedra, mesh_dim, firstnumber, neighborlist);
  }
}

void qembraio::save_poly(const char* filename) {
  outputfile fout;
  if (createoutput(fout, filename, ".poly", "Saving poly to %s\n", missingpolylist(*this)))
    writepoly(fout, *this);
}

}  // namespace qembra_141
