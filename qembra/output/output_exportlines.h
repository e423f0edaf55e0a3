// The lines of the mesh files for other programs (.smesh, OFF, Medit, GiD),
// the same in every generator version; each version's writers walk their
// own records and write through these.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_OUTPUT_EXPORTLINES_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_OUTPUT_EXPORTLINES_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_OUTPUT_EXPORTLINES_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_OUTPUT_EXPORTLINES_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_OUTPUT_EXPORTLINES_H
#else
#define QEMBRA143_OUTPUT_EXPORTLINES_H
#endif

#include <cstdio>

#include "qembra/io/io_structure.h"

namespace QEMBRA_NS {
namespace exportlines {

// .smesh: the comment lines, the empty node list and the facet header.
void smeshhead(FILE* f, const char* smeshname, const char* nodename, long facets, bool markers);
// One triangular facet; its marker when `marker` is not null.
void smeshfacet(FILE* f, int a, int b, int c, const int* marker);
// The input's holes and regions, then the closing comment.
void smeshtail(FILE* f, const qembraio& in, const char* commandline);

// OFF: the header, one point, one triangle.
void offhead(FILE* f, long points, long faces, long hullfaces);
void offpoint(FILE* f, const double* p);
void offface(FILE* f, int a, int b, int c);

// Medit: the header up to the vertex count; a vertex with its first
// attribute (0 without one); the section headers and items after it.
void medithead(FILE* f, long points);
void meditpoint(FILE* f, const double* p, bool attribute);
void medittriangleshead(FILE* f, long faces);
void medittriangle(FILE* f, int a, int b, int c);
void medittetrahedrahead(FILE* f, long tets);
// Corners c[0..3]; the first attribute when `attribute` is not null.
void medittetrahedron(FILE* f, const int* c, const double* attribute);
// The corners 1 .. n (the input points).
void meditcorners(FILE* f, int n);
void meditedgeshead(FILE* f, long edges);
void meditedge(FILE* f, int a, int b);
void meditend(FILE* f);

// GiD: the header of an element kind, a point line (numbered, with its
// first attribute when asked), the closing lines of the two sections.
void gidhead(FILE* f, bool tetrahedra);
void gidpoint(FILE* f, int number, const double* p, bool attribute);
void gidelementsstart(FILE* f);
void gidtetrahedron(FILE* f, int number, const int* c, const double* attribute);
void gidtriangle(FILE* f, int number, int a, int b, int c);
void gidend(FILE* f);

}  // namespace exportlines
}  // namespace QEMBRA_NS

#endif
