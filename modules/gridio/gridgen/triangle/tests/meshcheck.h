// Test-only checks of a planar mesh in exact rational arithmetic: the input
// as plain lists, the result copied out of its record, and the properties
// every mesh must have (input points first, positive triangles, each input
// segment a chain of output segments, areas adding up exactly).
#ifndef GRIDGEN_TRIANGLE_TESTS_MESHCHECK_H
#define GRIDGEN_TRIANGLE_TESTS_MESHCHECK_H

#include "triangle/triangle.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tritest {

typedef std::array<double, 2> xy;

// An input: points, segments (numbered from 1) with markers (empty: none
// given), holes, regions (x, y, attribute, area bound), given triangles with
// their attributes and area bounds.
struct Input {
  std::vector<double> points, pointattributes;
  int numberofpointattributes = 0;
  std::vector<int> segments, markers;
  std::vector<double> holes, regions;
  std::vector<int> triangles;
  std::vector<double> triangleattributes, triangleareas;
  int numberoftriangleattributes = 0;
  int boundary = -1;  // the first segments that bound the domain (-1: all)
  int unseen = 0;     // the last segments, inside a hole: the output lists none of them

  // The record pointing into these lists (valid while the Input lives).
  triangulateio record();
};

struct Result {
  std::vector<xy> points;
  std::vector<double> pointattributes;  // numberofpointattributes per point
  int numberofpointattributes = 0;
  std::vector<std::array<int, 3> > triangles;  // numbered from 1
  std::vector<double> attributes;              // numberofattributes per triangle
  int numberofattributes = 0;
  std::vector<std::array<int, 2> > segments;
  std::vector<int> markers;
};

// A regular polygon of n sides round (cx, cy), of radius r, its first
// corner at angle `from`, its sides segments of marker 1.
Input polygon(int n, double cx, double cy, double r, double from);

// Copies the output lists and frees them.
Result takeresult(triangulateio& out);

// Twice the signed area of (a, b, c), exact.
mpq_class area2(const xy& a, const xy& b, const xy& c);

// Sum of the triangles' areas, exact.
mpq_class meshedarea(const Result& r);

// Area enclosed by the input's boundary segments, exact (outer loops counterclockwise,
// holes clockwise).
mpq_class inputarea(const Input& in);

// Area enclosed by the output chains of the input segments, exact.
mpq_class chainarea(const Input& in, const Result& r);

// The angle at o between the directions to a and b, degrees.
double angleat(const xy& o, const xy& a, const xy& b);

// The smallest angle between two input segments at each input point (180
// where fewer than two meet), degrees.
std::vector<double> inputangles(const Input& in);

// The smallest angle of any triangle, degrees.
double minangle(const Result& r);

// Input points first and unchanged, corners in range, triangles positively
// oriented, each input segment a chain of output segments with its marker
// (points exactly on it when `exact`, else within 1e-9 of its length), and
// every edge of one triangle only an output segment.
::testing::AssertionResult wellformed(const Input& in, const Result& r, bool exact);

// The first new point that lies on no input segment within `share` of the
// input's extent of one, where no other input point or segment lies within
// a thousand times that distance of it (so close a point is the input's
// own small feature there, not the mesh's), "" when none.
std::string besidesegment(const Input& in, const Result& r, double share);

}  // namespace tritest

#endif
