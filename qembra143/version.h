// What sets generator version 1.4.3 apart from 1.4.2, whose source it
// shares (qembra/): its texts and the named constants the shared code
// branches on. The fields only this version has (qembrabehavior::pflag,
// minfaceangle, minfaceanglecos2, qembraio::tetunsuitable) sit under
// `#if QEMBRA_VERSION >= 143` in the shared headers.
#ifndef QEMBRA143_VERSION_H
#define QEMBRA143_VERSION_H

namespace qembra_143 {
namespace version {

constexpr int kVersion = 143;

// First line of versioninfo() and of the usage text's version block.
constexpr const char* kVersionLine = "Version 1.4.3 (October, 2008).";
constexpr const char* kCopyrightYears = "Copyright 2002 - 2008";

// Volume bound of a new tetrahedron: 0.0, "no bound" (a negative bound
// would mean "never refine").
constexpr double kNewVolumeBound = 0.0;
// sstpivot() on a subsegment whose subface has outer space on both sides
// gives the outer tetrahedron (the dummy).
constexpr bool kOuterSubsegmentGivesDummy = true;
// Edges (.edge) and Voronoi faces (.v.face) are written from the odd edge
// versions: (c1,c0), (c2,c1), (c0,c2), (c3,c0), (c1,c3), (c2,c3).
constexpr bool kOddEdgeVersions = true;
// With -m a point has as many size slots as the sizes given (in the
// background mesh's input, else the input); only the tetrahedron test
// callback raises that to one. Without a slot a point has no size (0).
constexpr bool kSizeSlotOnlyWithCallback = true;

// Construction.
// The point lifted off the plane of coplanar input (-p) is kept as the
// mesh's artificial point; the current above point stays unset.
constexpr bool kKeepsArtificialPoint = true;
// The new tetrahedron of a 2-3 flip takes the first tetrahedron's volume
// bound only when no given mesh is rebuilt; under -r it keeps "no bound".
constexpr bool kFlip23BoundOnlyWithoutReconstruct = true;
// Volume bound of a rebuilt tetrahedron (-ra) when no volume list is given,
// and of a .vol line without a value: 0.0, "no bound" (-1 would freeze the
// tetrahedron against refinement).
constexpr double kRebuiltVolumeBound = 0.0;
// The edges of a given mesh (-r) where its boundary faces fold carry
// subsegments by the angle of the fold, needles judged by the subfaces
// beyond them; false: by the orientation over the mean edge length alone.
constexpr bool kCreasesByFold = true;

// Improvement (refinement, optimisation, Steiner point removal).
// A negative volume or area bound freezes an element: the tetrahedron is
// never bad, the subfaces and subsegments at it are never encroached.
constexpr bool kNegativeBoundFreezes = true;
// With -m the size test alone decides whether a tetrahedron is bad (ratio,
// angle, volume and the tetrahedron test give way); else it is one test
// beside them.
constexpr bool kSizeTestDecidesAlone = true;
// The acceptance tests of refinement points refuse none for -Y (else -Y
// refuses those on the hull, -YY every one on the boundary).
constexpr bool kAcceptIgnoresNoSplitBoundary = true;
// Deciding the feature sizes, -Y (like -r) keeps the points on segments
// from being retyped as segment Steiner points, and the interpolation's
// distance check holds with -Y too (else only -r keeps them, and the check
// is made only without -Y).
constexpr bool kFeatureRetypeSkippedByY = true;
// The tetrahedra that replace a suppressed volume point copy attributes and
// volume bound from the start tetrahedron given (else from the last
// tetrahedron of the point's star).
constexpr bool kVolPointCopiesFromStart = true;

// The self-intersection check, when the array of subfaces cannot be had,
// reports it as the box split's failure (else as the common out-of-memory
// error).
constexpr bool kDetectNoMemoryNamesSplit = false;

// The lines after an internal error's own line: what the user is asked to
// send.
constexpr const char* kReportRequest =
    "  Please report this bug to qembra@vixmoor.invalid. Include the\n"
    "    message above, your input data set, and the exact command\n"
    "    line you used to run this program, thank you.\n";

// Every section of faces of a Medit file is read.
constexpr bool kMeditOneFaceSection = false;

}  // namespace version
}  // namespace qembra_143

#endif
