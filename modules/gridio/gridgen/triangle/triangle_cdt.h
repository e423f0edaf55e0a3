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
  // The bad-triangle queue's mark of the entry that is this triangle's; 0:
  // none. An entry whose ticket differs is stale and dropped when taken.
  unsigned long long ticket = 0;
};

typedef CGAL::Triangulation_vertex_base_with_info_2<VertexData, K> Vb;
typedef CGAL::Triangulation_face_base_with_info_2<FaceData, K> Fb0;
typedef CGAL::Constrained_triangulation_face_base_2<K, Fb0> Fb1;
typedef CGAL::Delaunay_mesh_face_base_2<K, Fb1> Fb;
typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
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
      kept_.push_back({f->vertex(Cdt::ccw(i)), f->vertex(Cdt::cw(i)), f->info()});
    }
    for (Face_handle f : zone.faces) f->info().inzone = false;
  }

  // Gives a triangle made by the last insertion its predecessor's data.
  void restore(Face_handle f) const {
    if (!f->info().stale) return;
    for (int i = 0; i < 3; i++) {
      Vertex_handle a = f->vertex(Cdt::ccw(i)), b = f->vertex(Cdt::cw(i));
      for (const Kept& k : kept_) {
        if (k.a == a && k.b == b) {
          f->info() = k.data;
          f->info().stale = false;
          f->info().inzone = false;
          f->info().ticket = 0;
          f->info().inward = false;
          return;
        }
      }
    }
    f->info().stale = false;
    f->info().ticket = 0;
    f->info().inward = false;
  }

  void restorestar(Cdt& cdt, Vertex_handle v) const {
    auto fc = cdt.incident_faces(v), done = fc;
    if (fc == nullptr) return;
    do {
      restore(fc);
    } while (++fc != done);
  }

 private:
  struct Kept {
    Vertex_handle a, b;
    FaceData data;
  };
  std::vector<Kept> kept_;
};

}  // namespace trimesh

#endif
