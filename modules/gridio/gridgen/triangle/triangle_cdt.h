// The constrained triangulation the mesher works on, the data a triangle
// carries (region attribute, area bound, source triangle), and how that data
// follows a triangle through the refinement's insertions.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_CDT_H
#define GRIDGEN_TRIANGLE_TRIANGLE_CDT_H

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trimesh {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef K::Point_2 Point;

struct VertexData {
  int id = -1;  // input point number from 0; -1 for a point made here
  // The vertices present before refinement (input points and the crossings
  // of segments) are corners, numbered from 0; a point refinement puts on a
  // segment remembers the two corners that segment runs between.
  int corner = -1;
  int ends[2] = {-1, -1};
};

struct FaceData {
  double regionattr = 0.0;  // the A attribute
  double areabound = 0.0;   // region or source-triangle bound; <= 0: none
  int source = -1;          // given triangle under r
  bool stale = true;        // made by an insertion, data not yet restored
  bool inzone = false;      // scratch mark while an insertion is prepared
  bool inward = false;      // split at the centroid: the circumcentre may not be used
  bool offcentre = false;   // split nearer its shortest edge: the circumcentre lies beyond a kept segment
  // The bad-triangle queue's mark of the entry that is this triangle's; 0:
  // none. An entry whose ticket differs is stale and dropped when taken.
  unsigned long long ticket = 0;
};

typedef CGAL::Triangulation_vertex_base_with_info_2<VertexData, K> Vb;
typedef CGAL::Triangulation_face_base_with_info_2<FaceData, K> Fb0;
typedef CGAL::Constrained_triangulation_face_base_2<K, Fb0> Fb1;
typedef CGAL::Delaunay_mesh_face_base_2<K, Fb1> Fb;
typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
// Refinement works on the plain triangulation (Cdt0): the constraints of
// the full one (Cdt) keep the input's segments as chains of their corners,
// and the pieces refinement splits them into are found along the
// constrained edges between those corners (see VertexData).
typedef CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag> Cdt0;
typedef CGAL::Constrained_triangulation_plus_2<Cdt0> Cdt;
typedef Cdt::Vertex_handle Vertex_handle;
typedef Cdt::Face_handle Face_handle;

// Insertions reuse and remake the triangles of the region they change, so
// the data of a new triangle is taken from the old triangle that had the
// same boundary edge: every new triangle is a new point joined to one edge
// of the changed region's boundary, seen in the same direction.
class FaceDataKeeper {
 public:
  template <class Zone>
  void record(Zone& zone) {
    kept_.clear();
    // Clearing costs the table's size: one grown on a large region is
    // dropped rather than cleared at every later insertion.
    if (index_.bucket_count() > 8 * zone.boundary_edges.size() + 64)
      index_ = decltype(index_)();
    else
      index_.clear();
    for (Face_handle f : zone.faces) {
      f->info().inzone = true;
      f->info().stale = true;
    }
    for (const auto& e : zone.boundary_edges) {
      Face_handle f = e.first;
      int i = e.second;
      if (!f->info().inzone) {
        Face_handle n = f->neighbor(i);
        i = n->index(f);
        f = n;
      }
      kept_.push_back({EdgeKey(&*f->vertex(Cdt::ccw(i)), &*f->vertex(Cdt::cw(i))), f->info()});
    }
    if (kept_.size() > kScan)
      for (std::size_t k = 0; k < kept_.size(); k++) index_.emplace(kept_[k].key, k);
    for (Face_handle f : zone.faces) f->info().inzone = false;
  }

  // Gives a triangle made by the last insertion its predecessor's data.
  void restore(Face_handle f) const {
    if (!f->info().stale) return;
    for (int i = 0; i < 3; i++) {
      const FaceData* k = find(EdgeKey(&*f->vertex(Cdt::ccw(i)), &*f->vertex(Cdt::cw(i))));
      if (k == nullptr) continue;
      f->info() = *k;
      f->info().stale = false;
      f->info().inzone = false;
      f->info().ticket = 0;
      f->info().inward = false;
      f->info().offcentre = false;
      return;
    }
    f->info().stale = false;
    f->info().ticket = 0;
    f->info().inward = false;
    f->info().offcentre = false;
  }

  void restorestar(Cdt0& cdt, Vertex_handle v) const {
    auto fc = cdt.incident_faces(v), done = fc;
    if (fc == nullptr) return;
    do {
      restore(fc);
    } while (++fc != done);
  }

 private:
  // A boundary edge of the changed region, seen in one direction; found by
  // a scan in a small region, by hash in a larger one, so that restoring a
  // triangle costs the same whatever the region's size.
  typedef std::pair<const void*, const void*> EdgeKey;
  struct Kept {
    EdgeKey key;
    FaceData data;
  };
  static const std::size_t kScan = 24;

  const FaceData* find(const EdgeKey& key) const {
    if (kept_.size() <= kScan) {
      for (const Kept& k : kept_)
        if (k.key == key) return &k.data;
      return nullptr;
    }
    auto at = index_.find(key);
    return at == index_.end() ? nullptr : &kept_[at->second].data;
  }

  struct EdgeHash {
    std::size_t operator()(const EdgeKey& k) const {
      std::size_t a = std::hash<const void*>()(k.first), b = std::hash<const void*>()(k.second);
      return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
  };
  std::vector<Kept> kept_;
  std::unordered_map<EdgeKey, std::size_t, EdgeHash> index_;
};

}  // namespace trimesh

#endif
