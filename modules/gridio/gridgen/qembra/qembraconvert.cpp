// GridGenIO to the generator's exchange structure (bulk arrays lent, small
// tables built anew) and back (point and tetrahedron lists taken over).
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

// The face fields carry other names in 1.4.1.
inline int*& face_list(qembra_141::qembraio& q) { return q.facelist; }
inline int*& face_markers(qembra_141::qembraio& q) { return q.facemarkerlist; }
inline int& face_count(qembra_141::qembraio& q) { return q.numberoffaces; }
inline int*& face_list(qembra_142::qembraio& q) { return q.trifacelist; }
inline int*& face_markers(qembra_142::qembraio& q) { return q.trifacemarkerlist; }
inline int& face_count(qembra_142::qembraio& q) { return q.numberoftrifaces; }
inline int*& face_list(qembra_143::qembraio& q) { return q.trifacelist; }
inline int*& face_markers(qembra_143::qembraio& q) { return q.trifacemarkerlist; }
inline int& face_count(qembra_143::qembraio& q) { return q.numberoftrifaces; }

// The first element of an array's storage.
template <class A>
auto first(A const& a) {
  return a->getVal() + 1;
}

template <class T>
void free_array(void* p, unsigned long) {
  delete[] static_cast<T*>(p);
}

template <class T>
void lend_facets(QembraIO* qbio, T& qio, GridGenIO& gg, typename T::polygon*& polygonlist) {
  typedef typename T::facet facet;
  if (gg.facetpolygonlist) {
    int f = gg.facetregions->nall();
    qio.numberoffacets = f;
    qbio->set_own(&qio.facetmarkerlist, gg.facetregions->getVal());
    int q = gg.facetpolygonindexes->nall();
    // Record 0 stays unused: polygon numbers index the array directly.
    qbio->own_table(polygonlist, q);
    TArray1<int>& idx = *gg.facetpolygonindexes;
    for (int k = 1; k < q; ++k) {
      polygonlist[k].vertexlist = first(gg.facetpolygonlist) + idx(k) - 1;
      polygonlist[k].numberofvertices = idx(k + 1) - idx(k);
    }
    qbio->own_table(qio.facetlist, f);
    TArray1<int>& fp = *gg.facetpolygons;
    for (int i = 0; i < f; ++i) {
      facet& fc = qio.facetlist[i];
      fc.polygonlist = polygonlist + fp(i + 1);
      fc.numberofpolygons = fp(i + 2) - fp(i + 1);
      fc.holelist = nullptr;
      fc.numberofholes = 0;
      if (gg.facetholepoints) {
        // Entries count hole points (rows), for the start and the number alike.
        TArray1<int>& fh = *gg.facetholes;
        fc.holelist = first(gg.facetholepoints) + 3 * (fh(i + 1) - 1);
        fc.numberofholes = fh(i + 2) - fh(i + 1);
      }
    }
  } else if (gg.facets && gg.cells) {
    face_count(qio) = gg.facetregions->nall();
    qbio->set_own(&face_list(qio), gg.facets->getVal());
    qbio->set_own(&face_markers(qio), gg.facetregions->getVal());
  } else if (gg.facets) {
    int f = gg.facetregions->nall();
    qio.numberoffacets = f;
    qbio->set_own(&qio.facetmarkerlist, gg.facetregions->getVal());
    qbio->own_table(polygonlist, f);
    qbio->own_table(qio.facetlist, f);
    int k = gg.facets->ncol();
    for (int i = 0; i < f; ++i) {
      polygonlist[i].vertexlist = first(gg.facets) + i * k;
      polygonlist[i].numberofvertices = k;
      qio.facetlist[i] = facet{polygonlist + i, 1, nullptr, 0};
    }
  }
}

}  // namespace

std::list<Ptr<QembraIO::ptr_wrapper>>& QembraIO::owned_list() {
  if (!owned) owned = Ptr<std::list<Ptr<ptr_wrapper>>>(new std::list<Ptr<ptr_wrapper>>);
  return *owned;
}

template <class T>
void QembraIO::set_own(T** field, T* storage) {
  *field = storage + 1;
  for (Ptr<ptr_wrapper> const& w : owned_list()) {
    if (static_cast<void*>(w->dptr) == static_cast<void*>(field)) return;
    if (static_cast<void*>(w->iptr) == static_cast<void*>(field)) return;
  }
  Ptr<ptr_wrapper> w(new ptr_wrapper);
  if constexpr (std::is_same<T, double>::value) {
    w->dptr = field;
  } else {
    w->iptr = field;
  }
  owned->push_back(w);
}
template void QembraIO::set_own<int>(int**, int*);
template void QembraIO::set_own<double>(double**, double*);

template <class T>
void qembra_ctor(QembraIO* qbio, Ptr<T> const& qio, Ptr<GridGenIO> const& ggp,
                 typename T::polygon*& polygonlist) {
  ErrorCallStack ecs("qembra_ctor(qbio,qio,gg,polygonlist,own_facetlist)");
  GridGenIO& gg = *ggp;
  int d = ggDim(ggp);
  if (gg.points) {
    qbio->set_own(&qio->pointlist, gg.points->getVal());
    qio->numberofpoints = gg.points->nrow();
    qio->numberofpointattributes = 0;
  }
  if (gg.cells && d == 3) {
    int t = gg.cells->nrow();
    qio->numberofcorners = gg.cells->ncol();
    qbio->set_own(&qio->tetrahedronlist, gg.cells->getVal());
    qio->numberoftetrahedra = t;
    qio->tetrahedronattributelist = new double[t > 0 ? t : 1];
    for (int i = 0; i < t; ++i) qio->tetrahedronattributelist[i] = (*gg.cellregions)(i + 1);
    if (gg.cellvolumes) qbio->set_own(&qio->tetrahedronvolumelist, gg.cellvolumes->getVal());
    qio->numberoftetrahedronattributes = 1;
  }
  lend_facets(qbio, *qio, gg, polygonlist);
  if (gg.regionpoints && d == 3) {
    TArray1<int>& num = *gg.regionnumbers;
    int r = num.nall(), holes = 0;
    for (int i = 1; i <= r; ++i) holes += num(i) == 0;
    qio->numberofholes = holes;
    qio->numberofregions = r - holes;
    qio->holelist = new double[3 * holes + 1];
    qio->regionlist = new double[5 * (r - holes) + 1];
    double* h = qio->holelist;
    double* g = qio->regionlist;
    TArray2<double>& p = *gg.regionpoints;
    for (int i = 1; i <= r; ++i) {
      if (num(i) == 0) {
        for (int c = 1; c <= 3; ++c) *h++ = p(i, c);
        continue;
      }
      for (int c = 1; c <= 3; ++c) *g++ = p(i, c);
      *g++ = num(i);
      *g++ = (*gg.regionvolumes)(i);
    }
  }
}

namespace {

// Second-order cells (10 points a row) of a record to be written: the
// record is checked as its corner cells, and every further point of a row
// must be one of the record's points too.
std::string second_order_refusal(GridGenIO const& gg) {
  TArray2<int> const& cells = *gg.cells;
  int const t = cells.nrow(), n = gg.points ? gg.points->nrow() : 0;
  GridGenIO corners(gg);
  corners.cells = ia2Create(t, 4);
  for (int r = 1; r <= t; ++r) {
    for (int k = 1; k <= 4; ++k) (*corners.cells)(r, k) = cells(r, k);
    for (int k = 5; k <= 10; ++k)
      if (cells(r, k) < 1 || cells(r, k) > n)
        return "record: cells row " + std::to_string(r) + " names point " + std::to_string(cells(r, k)) +
               ", outside 1.." + std::to_string(n);
  }
  return ggRecordRefusal(corners, ggReader::space);
}

}  // namespace

QembraIO::QembraIO(qembra_version version, Ptr<GridGenIO> gg_in, bool to_write) {
  ErrorCallStack ecs("QembraIO::QembraIO(qembra_version,gg_in)");
  init_qio(version);
  gg = gg_in;
  // A record the conversion cannot read whole is refused before anything
  // is lent or run: a script gets the refusal as its error, a program an
  // empty result.
  bool const second_order = to_write && gg_in->cells && gg_in->cells->ncol() == 10 && ggDim(gg_in) == 3;
  std::string const refusal =
      second_order ? second_order_refusal(*gg_in) : ggRecordRefusal(*gg_in, ggReader::space);
  if (!refusal.empty()) {
    failed = true;
    ErrorMsg("qembrawrap", refusal.c_str(), ErrorRaising());
    return;
  }
  if (dbgDebug(gridgen_dbg_debug)) dbgPrintf0("qembraio\n");
  if (version == qembra_version_143) {
    qembra_ctor(this, qio143, gg, polygonlist143);
    qio143->numberofpointmtrs = 0;
    if (gg->pointedgelengths) {
      if (dbgDebug(1)) dbgPrintf0("pointedgelengths\n");
      set_own(&qio143->pointmtrlist, gg->pointedgelengths->getVal());
      qio143->numberofpointmtrs = 1;
    }
  }
  if (version == qembra_version_142) {
    qembra_ctor(this, qio142, gg, polygonlist142);
    if (gg->pointedgelengths) {
      set_own(&qio142->pointmtrlist, gg->pointedgelengths->getVal());
      qio142->numberofpointmtrs = 1;
    }
  }
  if (version == qembra_version_141) {
    qembra_ctor(this, qio141, gg, polygonlist141);
    if (gg->refpoints) {
      set_own(&qio141->addpointlist, gg->refpoints->getVal());
      qio141->numberofaddpoints = gg->refpoints->nrow();
    }
  }
}

// The faces of the record's tetrahedra that only one of them has: the
// mesh's boundary, each with its corners in its tetrahedron's order.
std::vector<std::array<int, 3>> ggHullFaces(TArray2<int> const& cells) {
  std::map<std::array<int, 3>, std::pair<int, std::array<int, 3>>> seen;
  static int const opposite[4][3] = {{2, 3, 4}, {1, 4, 3}, {1, 2, 4}, {1, 3, 2}};
  for (int r = 1; r <= cells.nrow(); ++r)
    for (auto const& o : opposite) {
      std::array<int, 3> face = {cells(r, o[0]), cells(r, o[1]), cells(r, o[2])};
      std::array<int, 3> key = face;
      std::sort(key.begin(), key.end());
      auto& entry = seen[key];
      if (entry.first++ == 0) entry.second = face;
    }
  std::vector<std::array<int, 3>> hull;
  for (auto const& e : seen)
    if (e.second.first == 1) hull.push_back(e.second.second);
  return hull;
}

namespace {

std::array<int, 3> sorted_face(int a, int b, int c) {
  std::array<int, 3> key = {a, b, c};
  std::sort(key.begin(), key.end());
  return key;
}

// Which of the structure's faces become facets of the record: every face
// with a marker other than 0, and every face of the mesh's boundary whatever
// its marker. A face of marker 0 that two tetrahedra share is an inner face
// (a listing of every face marks those 0) and stays out.
std::vector<char> kept_faces(int const* faces, int const* markers, int nf, int shift,
                             TArray2<int> const& cells) {
  std::vector<char> kept(nf, 1);
  if (!markers || std::find(markers, markers + nf, 0) == markers + nf) return kept;
  std::set<std::array<int, 3>> hull;
  for (std::array<int, 3> const& f : ggHullFaces(cells)) hull.insert(sorted_face(f[0], f[1], f[2]));
  for (int i = 0; i < nf; ++i)
    if (markers[i] == 0)
      kept[i] = hull.count(sorted_face(faces[3 * i] + shift, faces[3 * i + 1] + shift,
                                       faces[3 * i + 2] + shift)) > 0;
  return kept;
}

}  // namespace

template <class T>
Ptr<GridGenIO> ggCreateQBIOT(Ptr<T> qio, int version) {
  if (!qio || !qio->pointlist || qio->numberofpoints <= 0 || !qio->tetrahedronlist ||
      qio->numberoftetrahedra <= 0) {
    // Say which is missing: a piecewise linear complex read back has
    // points and facets but no tetrahedra.
    ErrorMsg("qembrawrap", false,
             "qembra version 1.4.%d: no points or no tetrahedra to convert (%d points, %d "
             "tetrahedra)",
             version % 10, qio && qio->pointlist ? qio->numberofpoints : 0,
             qio && qio->tetrahedronlist ? qio->numberoftetrahedra : 0);
    return Ptr<GridGenIO>();
  }
  Ptr<GridGenIO> gg = ggCreate();
  int n = qio->numberofpoints, t = qio->numberoftetrahedra, c = qio->numberofcorners;
  // The generator numbers its output as its input counts (from 0 for OFF
  // and PLY files and for points numbered from 0, from 0 under -z too); a
  // record's point numbers count from 1.
  int const shift = 1 - qio->firstnumber;
  gg->points = Ptr<TArray2<double>>(new TArray2<double>(n, 3, qio->pointlist, 1, free_array<double>));
  qio->pointlist = nullptr;
  for (long i = 0; shift != 0 && i < (long)t * c; ++i) qio->tetrahedronlist[i] += shift;
  gg->cells = Ptr<TArray2<int>>(new TArray2<int>(t, c, qio->tetrahedronlist, 1, free_array<int>));
  qio->tetrahedronlist = nullptr;
  gg->cellregions = ia1Create(t);
  for (int i = 0; i < t; ++i)
    (*gg->cellregions)(i + 1) =
        qio->tetrahedronattributelist
            ? (int)qio->tetrahedronattributelist[i * qio->numberoftetrahedronattributes]
            : 1;
  int* faces = face_list(*qio);
  int* markers = face_markers(*qio);
  if (faces) {
    int const nf = face_count(*qio);
    std::vector<char> const kept = kept_faces(faces, markers, nf, shift, *gg->cells);
    int const m = (int)std::count(kept.begin(), kept.end(), 1);
    gg->facets = ia2Create(m, 3);
    gg->facetregions = ia1Create(m);
    for (int i = 0, row = 0; i < nf; ++i) {
      if (!kept[i]) continue;
      ++row;
      for (int k = 0; k < 3; ++k) (*gg->facets)(row, k + 1) = faces[3 * i + k] + shift;
      (*gg->facetregions)(row) = markers ? markers[i] : 1;
    }
  }
  return gg;
}

Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_141::qembraio> qio) { return ggCreateQBIOT(qio, 141); }
Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_142::qembraio> qio) { return ggCreateQBIOT(qio, 142); }
Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_143::qembraio> qio) { return ggCreateQBIOT(qio, 143); }
