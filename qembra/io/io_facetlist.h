// The facet list of an exchange structure of any version freed with its
// polygons and holes: the structures lay facets out alike, so one walk
// serves their de-initialisation and the reconstruction, which replaces the
// list before the facet count changes.
#ifndef QEMBRA142_IO_IO_FACETLIST_H
#define QEMBRA142_IO_IO_FACETLIST_H

template <class IO>
void releasefacetlist(IO& io) {
  if (io.facetlist == nullptr) return;
  for (int i = 0; i < io.numberoffacets; i++) {
    auto& f = io.facetlist[i];
    for (int j = 0; f.polygonlist != nullptr && j < f.numberofpolygons; j++) {
      delete[] f.polygonlist[j].vertexlist;
    }
    delete[] f.polygonlist;
    delete[] f.holelist;
  }
  delete[] io.facetlist;
  io.facetlist = nullptr;
}

#endif
