// Painting order of a feedback buffer: a binary partition of window space by
// polygon planes, painted from the far side of each plane to the side of the
// eye. Averaged depths cannot order polygons that overlap in depth or cross
// each other; the partition can, as it splits what crosses a plane.
#include "skorvat/glepsorder.h"

#include <FL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const int V = 7;  // values of a vertex: x, y, z, red, green, blue, alpha

// A primitive of a depth section: its token (in the buffer or in the
// store), the pass-through of a text after its marker, its place in the
// stream (ties keep stream order).
struct Item {
  float* token;
  float* text;
  int seq;
};

struct Plane {
  double n[3], d;
};

struct Node {
  Plane p;
  std::vector<Item> polys, decos;       // lying in the plane
  int child[2] = {-1, -1};              // 0 behind the plane, 1 in front
  std::vector<Item> leaf[2];            // lines and points where no child is
};

// A painted polygon in window pixels with its flat colour, kept for the
// translucent polygons painted over it.
struct Fragment {
  std::vector<double> xy;
  double rgb[3];
  double box[4];  // x0, y0, x1, y1
};

// A text's pass-through stands at the vertex before it.
float* vertex_of(float* token, int i) {
  if (int(*token) == GL_PASS_THROUGH_TOKEN)
    return token - V;
  return int(*token) == GL_POLYGON_TOKEN ? token + 2 + V * i : token + 1 + V * i;
}

int vertex_count(float const* token) {
  switch (int(*token)) {
    case GL_POLYGON_TOKEN: return int(token[1]);
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN: return 2;
    default: return 1;
  }
}

double mean_depth(Item const& it) {
  int n = vertex_count(it.token);
  double z = 0;
  for (int i = 0; i < n; ++i) z += vertex_of(it.token, i)[2];
  return z / n;
}

// Colours above 2 are 16-bit values, as the writer takes them.
double colour_scale(float const* v, int n) {
  for (int i = 0; i < n; ++i, v += V)
    if (v[3] > 2.0f || v[4] > 2.0f || v[5] > 2.0f)
      return 3.0518044e-5;
  return 1.0;
}

class Painter {
public:
  Painter(std::deque<std::vector<float>>& store, std::vector<float*>& order, float const bg[3])
      : store(store), order(order) {
    for (int c = 0; c < 3; ++c) background[c] = bg[c];
  }

  void section(std::vector<Item> const& items);

private:
  std::deque<std::vector<float>>& store;
  std::vector<float*>& order;
  double background[3];
  std::vector<Node> nodes;
  std::vector<Fragment> painted;
  bool translucent_seen = false;  // in the section being painted
  double zmin = 0, zscale = 1, eps = 1e-6, min_width = 0.25;
  long pieces_left = 0;

  double z(float const* v) const { return (v[2] - zmin) * zscale; }
  double dist(Plane const& p, float const* v) const {
    return p.n[0] * v[0] + p.n[1] * v[1] + p.n[2] * z(v) + p.d;
  }
  int side_of(Plane const& p, float const* v) const {
    double s = dist(p, v);
    return s > eps ? 1 : (s < -eps ? -1 : 0);
  }
  void scale(std::vector<Item> const& items);
  bool plane_of(float* poly, Plane& p) const;
  bool drawn(float* poly) const;
  float* piece(float token, std::vector<float> const& verts);
  void split(float* token, Plane const& p, float*& back, float*& front);
  void insert_polygon(Item it);
  void insert_deco(Item it);
  void paint(int root);
  void emit(Item const& it, bool polygon);
  void emit_translucent(float* poly);
  void remember(float* poly);
};

void Painter::scale(std::vector<Item> const& items) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (Item const& it : items)
    for (int i = 0; i < vertex_count(it.token); ++i) {
      float const* v = vertex_of(it.token, i);
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], double(v[c]));
        hi[c] = std::max(hi[c], double(v[c]));
      }
    }
  double s = std::max(1.0, std::max(hi[0] - lo[0], hi[1] - lo[1]));
  // Depth in units of the same size as the picture's pixels, so that one
  // tolerance serves all three coordinates.
  zmin = lo[2];
  zscale = hi[2] > lo[2] ? s / (hi[2] - lo[2]) : 0;
  eps = 1e-4 * s;
}

// Newell's normal of the polygon in scaled window space.
bool Painter::plane_of(float* poly, Plane& p) const {
  int n = vertex_count(poly);
  double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
  for (int i = 0; i < n; ++i) {
    float const* a = vertex_of(poly, i);
    float const* b = vertex_of(poly, (i + 1) % n);
    double az = z(a), bz = z(b);
    nx += (a[1] - b[1]) * (az + bz);
    ny += (az - bz) * (a[0] + b[0]);
    nz += (a[0] - b[0]) * (a[1] + b[1]);
    cx += a[0];
    cy += a[1];
    cz += az;
  }
  double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0) || !std::isfinite(len))
    return false;
  p.n[0] = nx / len;
  p.n[1] = ny / len;
  p.n[2] = nz / len;
  p.d = -(p.n[0] * cx + p.n[1] * cy + p.n[2] * cz) / n;
  return true;
}

// A long polygon thinner than a quarter pixel covers (almost) no pixel
// centre on the screen, but the page would paint it as a hairline: an
// edge-on facet or plane would show as a streak. Small polygons stay: a
// fine mesh is made of them.
bool Painter::drawn(float* poly) const {
  int n = vertex_count(poly);
  if (n < 3)
    return false;
  double area = 0, longest = 0;
  for (int i = 0; i < n; ++i) {
    float const* a = vertex_of(poly, i);
    float const* b = vertex_of(poly, (i + 1) % n);
    area += double(a[0]) * b[1] - double(b[0]) * a[1];
    longest = std::max(longest, std::hypot(double(b[0]) - a[0], double(b[1]) - a[1]));
  }
  area = std::fabs(area) / 2;
  return longest > 0 && (longest <= 2 || 2 * area / longest >= min_width);
}

float* Painter::piece(float token, std::vector<float> const& verts) {
  std::vector<float> t;
  t.push_back(token);
  if (token == GL_POLYGON_TOKEN)
    t.push_back(float(verts.size() / V));
  t.insert(t.end(), verts.begin(), verts.end());
  store.push_back(std::move(t));
  return store.back().data();
}

// The parts of a polygon or line behind and in front of the plane; a vertex
// on the plane belongs to both.
void Painter::split(float* token, Plane const& p, float*& back, float*& front) {
  int n = vertex_count(token);
  bool closed = int(*token) == GL_POLYGON_TOKEN;
  std::vector<float> part[2];
  for (int i = 0; i < n; ++i) {
    float const* a = vertex_of(token, i);
    int sa = side_of(p, a);
    if (sa <= 0)
      part[0].insert(part[0].end(), a, a + V);
    if (sa >= 0)
      part[1].insert(part[1].end(), a, a + V);
    if (!closed && i == n - 1)
      break;
    float const* b = vertex_of(token, (i + 1) % n);
    int sb = side_of(p, b);
    if (sa * sb < 0) {
      double da = dist(p, a), db = dist(p, b);
      double t = da / (da - db);
      float m[V];
      for (int c = 0; c < V; ++c) m[c] = float(a[c] + t * (b[c] - a[c]));
      part[0].insert(part[0].end(), m, m + V);
      part[1].insert(part[1].end(), m, m + V);
    }
  }
  int need = closed ? 3 : 2;
  back = int(part[0].size()) >= need * V ? piece(*token, part[0]) : nullptr;
  front = int(part[1].size()) >= need * V ? piece(*token, part[1]) : nullptr;
}

void Painter::insert_polygon(Item it) {
  std::vector<std::pair<Item, int>> work{{it, nodes.empty() ? -1 : 0}};
  while (!work.empty()) {
    Item cur = work.back().first;
    int at = work.back().second;
    work.pop_back();
    if (at < 0) {
      Node node;
      if (!plane_of(cur.token, node.p))
        continue;
      node.polys.push_back(cur);
      nodes.push_back(std::move(node));
      continue;
    }
    for (;;) {
      Node& node = nodes[size_t(at)];
      int lo = 1, hi = -1;
      float lean = 0;  // the sum of the vertices' distances
      int n = vertex_count(cur.token);
      for (int i = 0; i < n; ++i) {
        int s = side_of(node.p, vertex_of(cur.token, i));
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        lean += float(dist(node.p, vertex_of(cur.token, i)));
      }
      int side;
      if (lo == 0 && hi == 0) {
        node.polys.push_back(cur);
        break;
      } else if (lo >= 0) {
        side = 1;
      } else if (hi <= 0) {
        side = 0;
      } else if (pieces_left <= 0) {
        // Past the budget a crossing polygon goes whole to the side of
        // its centre rather than splitting without end.
        side = lean > 0 ? 1 : 0;
      } else {
        float *b = nullptr, *f = nullptr;
        Plane p = node.p;
        split(cur.token, p, b, f);
        pieces_left -= 2;
        int child_b = nodes[size_t(at)].child[0], child_f = nodes[size_t(at)].child[1];
        for (int s = 0; s < 2; ++s) {
          float* part = s ? f : b;
          if (!part)
            continue;
          int child = s ? child_f : child_b;
          if (child < 0) {
            Node fresh;
            if (!plane_of(part, fresh.p))
              continue;
            fresh.polys.push_back(Item{part, nullptr, cur.seq});
            nodes[size_t(at)].child[s] = int(nodes.size());
            nodes.push_back(std::move(fresh));
          } else {
            work.push_back({Item{part, nullptr, cur.seq}, child});
          }
        }
        break;
      }
      if (node.child[side] < 0) {
        Node fresh;
        if (!plane_of(cur.token, fresh.p))
          break;
        fresh.polys.push_back(cur);
        nodes[size_t(at)].child[side] = int(nodes.size());
        nodes.push_back(std::move(fresh));
        break;
      }
      at = node.child[side];
    }
  }
}

// Lines and points never split anything; lines are split where they cross
// a plane, and what lies in a plane is painted over that plane's polygons.
void Painter::insert_deco(Item it) {
  std::vector<std::pair<Item, int>> work{{it, 0}};
  while (!work.empty()) {
    Item cur = work.back().first;
    int at = work.back().second;
    work.pop_back();
    for (;;) {
      Node& node = nodes[size_t(at)];
      int lo = 1, hi = -1;
      for (int i = 0; i < vertex_count(cur.token); ++i) {
        int s = side_of(node.p, vertex_of(cur.token, i));
        lo = std::min(lo, s);
        hi = std::max(hi, s);
      }
      if (lo == 0 && hi == 0) {
        node.decos.push_back(cur);
        break;
      }
      if (lo < 0 && hi > 0) {
        float *b = nullptr, *f = nullptr;
        split(cur.token, node.p, b, f);
        for (int s = 0; s < 2; ++s) {
          float* part = s ? f : b;
          if (!part)
            continue;
          Item p{part, nullptr, cur.seq};
          if (nodes[size_t(at)].child[s] < 0)
            nodes[size_t(at)].leaf[s].push_back(p);
          else
            work.push_back({p, nodes[size_t(at)].child[s]});
        }
        break;
      }
      int side = lo >= 0 ? 1 : 0;
      if (node.child[side] < 0) {
        node.leaf[side].push_back(cur);
        break;
      }
      at = node.child[side];
    }
  }
}

void Painter::section(std::vector<Item> const& items) {
  nodes.clear();
  scale(items);
  std::vector<Item> polys, decos;
  translucent_seen = false;
  for (Item const& it : items) {
    if (int(*it.token) != GL_POLYGON_TOKEN) {
      decos.push_back(it);
    } else if (drawn(it.token)) {
      polys.push_back(it);
      for (int i = 0; i < vertex_count(it.token); ++i)
        translucent_seen |= vertex_of(it.token, i)[6] < 0.999f;
    }
  }
  // Stream order builds a chain along a surface; a fixed shuffle keeps the
  // partition shallow, and the same frame gives the same page.
  uint32_t state = 12345;
  for (size_t i = polys.size(); i > 1; --i) {
    state = state * 1664525u + 1013904223u;
    std::swap(polys[i - 1], polys[(state >> 8) % i]);
  }
  pieces_left = 4 * long(polys.size()) + 1024;
  for (Item const& it : polys) insert_polygon(it);
  auto by_seq = [](Item const& a, Item const& b) { return a.seq < b.seq; };
  // Lines and points in one cell of the partition hide no polygon there;
  // among themselves the farther go first.
  auto far_first = [by_seq](std::vector<Item>& list) {
    std::stable_sort(list.begin(), list.end(), by_seq);
    std::stable_sort(list.begin(), list.end(),
                     [](Item const& a, Item const& b) { return mean_depth(a) > mean_depth(b); });
  };
  if (nodes.empty()) {
    far_first(decos);
    for (Item const& it : decos) emit(it, false);
    return;
  }
  for (Item const& it : decos) insert_deco(it);
  for (Node& n : nodes) {
    std::stable_sort(n.polys.begin(), n.polys.end(), by_seq);
    far_first(n.decos);
    for (auto& l : n.leaf) far_first(l);
  }
  paint(0);
}

// Far side, the plane, near side; the eye looks along +z from z = -inf, so
// it is on the front side of a plane whose normal points towards -z.
void Painter::paint(int root) {
  struct Task {
    int node, what;  // what: 0 or 1 a side, 2 the node's own primitives
  };
  std::vector<Task> tasks{{root, -1}};
  while (!tasks.empty()) {
    Task t = tasks.back();
    tasks.pop_back();
    Node& n = nodes[size_t(t.node)];
    if (t.what < 0) {
      int near = n.p.n[2] < 0 ? 1 : 0;
      tasks.push_back({t.node, near});
      tasks.push_back({t.node, 2});
      tasks.push_back({t.node, 1 - near});
    } else if (t.what == 2) {
      for (Item const& it : n.polys) emit(it, true);
      for (Item const& it : n.decos) emit(it, false);
    } else if (n.child[t.what] >= 0) {
      tasks.push_back({n.child[t.what], -1});
    } else {
      for (Item const& it : n.leaf[t.what]) emit(it, false);
    }
  }
}

void Painter::emit(Item const& it, bool polygon) {
  if (!polygon) {
    order.push_back(it.token);
    if (it.text)
      order.push_back(it.text);
    return;
  }
  int n = vertex_count(it.token);
  bool translucent = false;
  for (int i = 0; i < n; ++i) translucent |= vertex_of(it.token, i)[6] < 0.999f;
  if (translucent) {
    emit_translucent(it.token);
    return;
  }
  order.push_back(it.token);
  // Only a translucent polygon needs to know what it is painted over.
  if (translucent_seen)
    remember(it.token);
}

void Painter::remember(float* poly) {
  int n = vertex_count(poly);
  float const* v0 = vertex_of(poly, 0);
  double k = colour_scale(v0, n);
  Fragment f;
  f.rgb[0] = f.rgb[1] = f.rgb[2] = 0;
  f.box[0] = f.box[1] = 1e300;
  f.box[2] = f.box[3] = -1e300;
  for (int i = 0; i < n; ++i) {
    float const* v = vertex_of(poly, i);
    f.xy.push_back(v[0]);
    f.xy.push_back(v[1]);
    for (int c = 0; c < 3; ++c) f.rgb[c] += k * v[3 + c] / n;
    f.box[0] = std::min(f.box[0], double(v[0]));
    f.box[1] = std::min(f.box[1], double(v[1]));
    f.box[2] = std::max(f.box[2], double(v[0]));
    f.box[3] = std::max(f.box[3], double(v[1]));
  }
  painted.push_back(std::move(f));
}

// The part of convex polygon `poly` (x, y pairs) inside convex `clip`.
std::vector<double> clip_convex(std::vector<double> poly, std::vector<double> const& clip) {
  size_t m = clip.size() / 2;
  double area = 0;
  for (size_t i = 0; i < m; ++i) {
    size_t j = (i + 1) % m;
    area += clip[2 * i] * clip[2 * j + 1] - clip[2 * j] * clip[2 * i + 1];
  }
  if (area == 0)
    return {};
  double orient = area > 0 ? 1 : -1;
  for (size_t i = 0; i < m && !poly.empty(); ++i) {
    size_t j = (i + 1) % m;
    double ax = clip[2 * i], ay = clip[2 * i + 1], ex = clip[2 * j] - ax, ey = clip[2 * j + 1] - ay;
    auto inside = [&](double x, double y) { return orient * (ex * (y - ay) - ey * (x - ax)); };
    std::vector<double> out;
    size_t k = poly.size() / 2;
    for (size_t p = 0; p < k; ++p) {
      size_t q = (p + 1) % k;
      double px = poly[2 * p], py = poly[2 * p + 1], qx = poly[2 * q], qy = poly[2 * q + 1];
      double sp = inside(px, py), sq = inside(qx, qy);
      if (sp >= 0) {
        out.push_back(px);
        out.push_back(py);
      }
      if ((sp >= 0) != (sq >= 0)) {
        double t = sp / (sp - sq);
        out.push_back(px + t * (qx - px));
        out.push_back(py + t * (qy - py));
      }
    }
    poly.swap(out);
  }
  return poly.size() >= 6 ? poly : std::vector<double>();
}

// A blended polygon cannot be put on a page as such: it is painted over the
// background, then over each part of what was painted before and lies under
// it, in the colour the blend gives there.
void Painter::emit_translucent(float* poly) {
  int n = vertex_count(poly);
  float const* v0 = vertex_of(poly, 0);
  double k = colour_scale(v0, n);
  double rgb[3] = {0, 0, 0}, alpha = 0, depth = 0;
  std::vector<double> xy;
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (int i = 0; i < n; ++i) {
    float const* v = vertex_of(poly, i);
    for (int c = 0; c < 3; ++c) rgb[c] += k * v[3 + c] / n;
    alpha += std::min(1.0, std::max(0.0, double(v[6]))) / n;
    depth += double(v[2]) / n;
    xy.push_back(v[0]);
    xy.push_back(v[1]);
    box[0] = std::min(box[0], double(v[0]));
    box[1] = std::min(box[1], double(v[1]));
    box[2] = std::max(box[2], double(v[0]));
    box[3] = std::max(box[3], double(v[1]));
  }
  auto put = [&](std::vector<double> const& pts, double const under[3]) {
    std::vector<float> verts;
    Fragment f;
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
      float v[V] = {float(pts[i]), float(pts[i + 1]), float(depth), 0, 0, 0, 1};
      for (int c = 0; c < 3; ++c) {
        f.rgb[c] = alpha * rgb[c] + (1 - alpha) * under[c];
        v[3 + c] = float(f.rgb[c]);
      }
      verts.insert(verts.end(), v, v + V);
    }
    order.push_back(piece(GL_POLYGON_TOKEN, verts));
    f.xy = pts;
    for (int c = 0; c < 4; ++c) f.box[c] = box[c];
    return f;
  };
  std::vector<Fragment> added;
  added.push_back(put(xy, background));
  for (Fragment const& under : painted) {
    if (under.box[2] < box[0] || under.box[0] > box[2] || under.box[3] < box[1] ||
        under.box[1] > box[3])
      continue;
    std::vector<double> part = clip_convex(xy, under.xy);
    if (!part.empty())
      added.push_back(put(part, under.rgb));
  }
  for (Fragment& f : added) painted.push_back(std::move(f));
}

}  // namespace

bool gleps_finite_vertices(float const* v, int n) {
  for (int i = 0; i < V * n; ++i)
    if (!std::isfinite(v[i]))
      return false;
  return true;
}

bool glepsPaintOrder(float* buffer, int size, float const background[3],
                     std::deque<std::vector<float>>& store, std::vector<float*>& order) {
  order.clear();
  Painter painter(store, order, background);
  std::vector<Item> items;
  bool depth = true;
  auto flush = [&] {
    if (depth)
      painter.section(items);
    else
      for (Item const& it : items) {
        order.push_back(it.token);
        if (it.text)
          order.push_back(it.text);
      }
    items.clear();
  };
  int seq = 0;
  for (float* t = buffer; t < buffer + size; ++seq) {
    int token = int(*t), len;
    switch (token) {
      case GL_PASS_THROUGH_TOKEN: len = 2; break;
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN: len = 1 + V; break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: len = 1 + 2 * V; break;
      case GL_POLYGON_TOKEN: len = 2 + V * int(t[1]); break;
      default: order.clear(); return false;
    }
    if (len < 2 || t + len > buffer + size) {
      order.clear();
      return false;
    }
    if (token != GL_PASS_THROUGH_TOKEN &&
        !gleps_finite_vertices(t + (token == GL_POLYGON_TOKEN ? 2 : 1), (len - 1) / V)) {
      t += len;
      continue;
    }
    if (token == GL_PASS_THROUGH_TOKEN) {
      int value = int(t[1]);
      if (value == gleps_depth_section || value == gleps_overlay_section) {
        flush();
        depth = value == gleps_depth_section;
      } else if (!items.empty() && int(*items.back().token) == GL_DRAW_PIXEL_TOKEN &&
                 !items.back().text && items.back().token + 1 + V == t) {
        items.back().text = t;
      } else if (t - V >= buffer && gleps_finite_vertices(t - V, 1)) {
        // A text without its marker goes with the vertex before it.
        items.push_back(Item{t, nullptr, seq});
      }
    } else if (token != GL_POLYGON_TOKEN || int(t[1]) > 0) {
      items.push_back(Item{t, nullptr, seq});
    }
    t += len;
  }
  flush();
  return true;
}
