// The members of the mesh class that every version declares alike, for the
// source of qembra/ that defines them once: the choice of a flip, the cavity
// of a point, the mesh output, the start of a cavity's fill in recovery,
// the lines of the hole and region stage, the kept input surface that
// explains a held internal error, the facets inside the volume and the
// segments beside them, and the table of loose subsegments. Read inside the public part of each version's mesh class
// (qembra/qembramesh.h, 1.4.1's own), which declares around it what is its
// own; hence no include guard.

  // ------------------------------------ facets inside, segments beside
  // Each facet's plane, box and area by its marker, and whether it lies
  // inside the volume (refine_innerfacets.cpp); the segments inside the
  // volume beside such a facet beyond reach, by their markers, whose
  // pieces are kept once short for their length, with the subface centres
  // that would encroach them and the bad tetrahedra between the two
  // (refine_segbeside.cpp).
  using innerfacet = innerfacetrecord<face>;
  std::vector<innerfacet> innerfacets;
  void gatherinnerfacets();
  using besideseg = besidesegment;
  std::vector<besideseg> besidesegs;
  void collectbesidesegs();
  const besideseg* besideof(const face& g) const;
  bool keptbeside(const face& g) const;
  bool besideencroached(point p, const face& s, int n, list** ceillists);
  bool leftbeside(const tetrahedron t, const double* c) const;

  // ------------------------------------------------------------- flips
  // The 2-3, 3-2 or 2-2/4-4 flip of t's face as fc says; false (nothing
  // done) for a face no flip removes.
  bool flipbycategory(triface* t, facecategory fc, queue* flipqueue);

  // ------------------------------------------------------------ cavity
  // The cavity of a point is held in four arrays of lists the caller owns:
  // per subface cavity its subfaces and its boundary edges (items: face),
  // per quadrant its tetrahedra and its boundary faces (items: triface).
  // A point on a segment has one of each per subface around the segment;
  // formbowatcavity() replaces the arrays by larger ones (and sets *nmax)
  // when the segment has more than *nmax subfaces around it, so the
  // caller's variables never hold freed arrays. Members of a cavity carry
  // the infected mark until release.
  void formbowatcavity(point bp, face* bpseg, face* bpsh, int* n, int* nmax, list**& sublists,
                       list**& subceillists, list**& tetlists, list**& ceillists);
  void formbowatcavitysub(point bp, face* bpseg, list* sublist, list* subceillist);
  void formbowatcavityquad(point bp, list* tetlist, list* ceillist);
  // As formbowatcavityquad, but stops (true, the cavity formed in part)
  // once every one of the subsegments is on an edge of a boundary face:
  // the boundary faces listed then are the first ones of the full
  // cavity's, in its order.
  bool formbowatcavityquaduntil(point bp, list* tetlist, list* ceillist,
                                const std::vector<shellface>& stopat);
  void formbowatcavitysegquad(point bp, list* tetlist, list* ceillist);
  // Whether p lies within the rounding of its coordinates of a corner of
  // the boundary faces of its cavity (the vertices it would be joined to).
  bool roundsontocorner(point p, int n, list** ceillists) const;
  // Whether two of the n corners of an element lie so near, for the
  // rounding of their coordinates, that its centre cannot split it.
  bool roundingshort(const point* c, int n) const;
  // Set once the run met a cavity closing round an edge of a facet's
  // cavity (cavityedgesopen()): from then on elements with an edge a
  // rounding long are not split (roundingshort()).
  bool roundingtrouble = false;
  // Whether every edge bounding the point's cavities in the facets (`parts`
  // of them) keeps a tetrahedron outside the volume cavity around it.
  bool cavityedgesopen(int parts, list** subceillists);
  bool ringleaves(const triface& t, point x, point y);
  // Shrinks the cavity until it is valid; false when a part vanished or
  // lost the subface that holds the point.
  bool trimbowatcavity(point bp, face* bpseg, int n, list** sublists, list** subceillists,
                       list** tetlists, list** ceillists, double maxcosd);
  // True when bp sees every boundary face from inside (and, with maxcosd
  // above -1, makes no dihedral angle above arccos maxcosd with it); the
  // tetrahedra of the other faces lose their mark.
  bool validatebowatcavityquad(point bp, list* ceillist, double maxcosd);
  // Whether bp does not see t's face from inside (or, with maxcosd above
  // -1, makes a dihedral angle above arccos maxcosd with it).
  bool bowatfacehidden(point bp, triface t, double maxcosd);
  // Takes the tetrahedra the check unmarked out of the cavity, and those
  // their removal leaves hiding a face from bp, until bp sees every
  // boundary face; the boundary faces are listed anew.
  void peelbowatcavityquad(point bp, list* tetlist, list* ceillist, double maxcosd);
  // The boundary faces of the cavity's tetrahedra, in their order.
  void rebuildbowatceil(list* tetlist, list* ceillist);
  void updatebowatcavityquad(list* tetlist, list* ceillist);
  // After tetrahedra lost their mark: every quadrant drops its unmarked
  // ones, and lists its boundary anew where it lost one or another
  // quadrant's loss bared a face of it; true when any was listed anew.
  // `valid` turns false when a quadrant lost its last tetrahedron.
  bool settlebowatquads(int n, list** tetlists, list** ceillists, bool& valid);
  void updatebowatcavitysub(const face* bpseg, list* sublist, list* subceillist, int* cutcount);
  // Whether the edge of subface f bounds the subface cavity by itself (a
  // segment, appended to subceillist unless it is bpseg's, or no
  // neighbour, appended); else g is the subface across it.
  bool subcavityedge(const face& f, const face* bpseg, list* subceillist, face& g) const;
  // After `dropped` subfaces left the subface cavity: its boundary edges
  // collected anew, a segment other than bpseg bounding it as when it was
  // formed.
  void subcavityshrunk(const face* bpseg, list* sublist, list* subceillist, int dropped);
  // Whether the fan of new subfaces around the point cannot replace the
  // subface cavity: a segment other than bpseg on its boundary has a
  // subface of a cavity on its other side, or a vertex lies on more than
  // two of its boundary edges.
  bool subcavityunfit(const face* bpseg, list* sublist, list* subceillist);
  // Unmarks what the lists hold and deletes the lists (not the arrays).
  void releasebowatcavity(face* bpseg, int n, list** sublists, list** subceillists,
                          list** tetlists, list** ceillists);
  // Unmarks and deletes a subface cavity's list.
  void releasesubcavity(list*& sublist);
  // Unmarks and deletes the n tetrahedron lists and their face lists.
  void releasetetcavities(int n, list** tetlists, list** ceillists);
  // The -VVV line of a collected cavity part: its items and boundary.
  void reportcavity(const char* part, point bp, int items, const char* itemkind, int bounds,
                    const char* boundkind) const;

  // ------------------------------------------------------------ output
  // Output of the finished mesh: each out* routine fills new arrays of
  // `out` or, when it is null, writes the output name + its suffix; a
  // failure prints a message and throws 1. Item numbers count from
  // firstoutnumber(); a point is its index minus pointshift().
  void outnodes(qembraio* out);
  void outmetrics(qembraio* out);
  void outelements(qembraio* out);
  void outfaces(qembraio* out);
  void outhullfaces(qembraio* out);
  void outsubfaces(qembraio* out);
  void outsubsegments(qembraio* out);
  void outneighbors(qembraio* out);
  void outpbcnodes(qembraio* out);
  // Files for other programs, written to `stem` (else the output name,
  // else "unnamed") plus their suffix; a file that cannot be created is
  // reported and skipped. The Medit and GiD numbers leave the points'
  // index slots as they are.
  void outsmesh(const char* stem);
  void outmesh2off(const char* stem);
  void outmesh2medit(const char* stem);
  void outmesh2gid(const char* stem);
  void jettisonnodes();
  void highorder();
  // Numbers the live tetrahedra in their index slots as the element output
  // does (-1 in dummytet).
  void numbertetrahedra();
  // Calls f for every face of the tetrahedralization once (from the
  // tetrahedron at the lower address; hull faces with `hull` set), the
  // handle at version 0.
  void foreachface(const std::function<void(const triface& t, bool hull)>& f);

  // ---------------------------------------------------------- recovery
  // The start of a cavity's Delaunay fill: the cavity counted in the
  // statistics (maxcavfaces, maxcavverts) and named at -VV; the front,
  // missing-front and new-tetrahedron lists emptied.
  void startcavityfill(list* floorlist, list* ceillist, list* ceilptlist, list* floorptlist,
                       list* frontlist, list* misfrontlist, list* newtetlist);

  // ------------------------------------------------- holes and regions
  // The lines (not under -Q) that open the removal of the outside and the
  // holes, and the spreading of the regions' attributes and bounds; the
  // carving that refuses facets enclosing nothing.
  void saycarving() const;
  void sayspreading() const;
  // carveholes(), refusing the run (an error line, then 1 is thrown) when
  // it took every tetrahedron of a mesh whose facets were in it. Points
  // without facets and a flat input (mesh dimension 2) pass with what is
  // left.
  void carveholesorrefuse();
  // Whether the triangulation of a facet refuses it as no valid polygon:
  // its n corners in the order its polygon gives them, at the tolerance
  // eps the triangulation gets. The corners are not moved.
  bool refusesfacet(const point* corners, int n, double eps);
  // Points the Delaunay step unified with a vertex at another place
  // (nearer than the tolerance -T): a void or a solid smaller than the
  // tolerance loses its corners this way, and its facets then close
  // nothing off.
  long unifiedcount = 0;
  // The corners of the first face the carving found open (a facet with
  // space removed on both sides, when sawopenface): the refusal of a
  // surface enclosing nothing names where it is open.
  bool sawopenface = false;
  int openfacecorners[3] = {0, 0, 0};
  void noteopenface(point a, point b, point c) {
    if (sawopenface) return;
    sawopenface = true;
    openfacecorners[0] = pointmark(a);
    openfacecorners[1] = pointmark(b);
    openfacecorners[2] = pointmark(c);
  }

  // ------------------------------------------------ held internal errors
  // The triangles and the segments of the surface mesh before the recovery
  // splits them, kept to be searched for a crossing pair when the recovery
  // or the refinement breaks down (the segments only when one bounds no
  // facet).
  std::vector<searchtriangle> inputsurface;
  std::vector<searchsegment> inputsegments;
  void keepinputsurface();
  // The first crossing of the kept input by each rule, searched once for
  // both at the first need (a run may both ask whether an edge pierces a
  // facet and name the first contact: on a large surface each search
  // takes seconds).
  const crossingsfound& inputcrossings();
  crossingsfound inputcrossingsfound;
  bool inputcrossingssearched = false;
  // The first crossing of the kept input, any contact taken
  // (findinputcrossing()).
  bool findcrossinginput(crossingnames* found);
  // Refuses the input where an edge of its own facets or segments passes
  // through another facet (the exact search, made once); returns where none does.
  void refuseifpiercing();
  // An internal error held during the recovery or the refinement (its
  // line) explained: crossing input facets are refused, else the line and
  // the report request are printed and 2 thrown.
  [[noreturn]] void explainheldinternal(const std::string& line);
  // Input found invalid where no pair is at hand (a facet's recovery that
  // finds no face for a region): the first kept segment bounding no facet
  // that meets another segment or a facet is named with it, else the
  // first two kept triangles that meet but at a shared corner or edge
  // with the `hint` line, else "Invalid PLC." and the `hint` line; 1 is
  // thrown.
  [[noreturn]] void refuseunexplained(const char* hint);
  // The refusal of refuseunexplained() where the kept input names a
  // contact (a crossing or a touching corner); returns where it names none.
  void refusecontactfound(const char* hint);
  // Where no edge of the kept input pierces a facet but a corner of one
  // facet lies inside another that has no corner there, or on its
  // boundary edge, its facet rising out of the other's plane (up to the
  // rounding of a turn), or an end of a segment bounding no facet lies
  // inside a facet, the segment rising out of its plane, the refusal that
  // names the two and the point (the contact search would call the two
  // crossing); returns where there is none. Run before the recovery: the recovery and the
  // refinement mesh such a corner, in some turnings, through tetrahedra
  // flat up to the rounding, with no error to explain.
  void refusecornerinside();
  // Where a kept segment bounding no facet lies in a facet's plane up to
  // the rounding of a turn and crosses a segment of its boundary
  // (segmentedgecrossingsinplane()), the refusal that names the two
  // segments; returns where there is none. Run before the recovery, which
  // meets such a crossing, turned, where it names subfaces that do not
  // cross or stops with an internal error.
  void refusesegmentacrossedge();
  // A segment bounding no facet whose ends lie clearly on the two sides
  // of a facet's plane and that passes strictly inside the facet
  // (segmentsthroughfacets()), the refusal that names the segment and the
  // facet's triangle; returns where there is none. Run before the
  // recovery, which meets such a segment, turned, only after refining.
  void refusesegmentthroughfacet();
  // A facet (its number) whose recovery by a cavity cannot take in its own
  // subface abc, which the tetrahedralization of the cavity's vertices cuts
  // and no flip mends: another facet lies too close beside it. Crossing input facets
  // are refused first; where the run may split the facet, a Steiner point
  // at abc's centre is thrown for the run to start over with (see
  // facetsteiner); else the facet is named with the input facet nearest
  // to abc; 1 is thrown. With a distance `nearer` (not negative) the
  // start over is only for a facet whose nearest other facet lies further
  // away than that.
  [[noreturn]] void refuseunrecoveredfacet(const double* a, const double* b, const double* c,
                                           int facet, double nearer = -1.0);
  // Along the line from s to t in a facet's triangulation, from the edge
  // `crossing` it crosses onwards: the first edge carrying a subsegment
  // (into *crossed), which no flip may remove; false where the line
  // reaches t or a vertex first.
  bool crossedsubsegment(const face& crossing, point s, point t, face* crossed);
  // The first subface of the missing region whose cavity is being filled,
  // none outside that fill. A fill that cannot be closed around the region
  // (a corner of its faces that is no vertex of the small mesh, a carving
  // that runs round a floor) is that facet's refusal there: a facet beside
  // it within the rounding of its points leaves a floor subface that the
  // small mesh cuts. Elsewhere it is a broken invariant.
  face fillregion = {nullptr, 0};
  [[noreturn]] void unclosedfill();
  // A split point of the segment ab (of `facet`, 0 for none) that fell on
  // the vertex v, not one of its ends: the segment runs through v up to
  // the rounding of their coordinates, and its pieces could never be made
  // edges. Crossing input facets are refused first; else the segment is
  // named with v; 1 is thrown.
  [[noreturn]] void refusesegmentthrough(double* a, double* b, int facet, double* v);

  // ------------------------------------------ Steiner points in facets
  // A point of facet `facet` (its number) that splits a subface no flip
  // and no cavity could recover: thrown by refuseunrecoveredfacet(), and
  // the run starts over with it among the facet's vertices from the
  // first. The tetrahedralization of the cavity then meets other subfaces,
  // smaller ones, in the place of the one it cut.
  struct facetsteiner {
    int facet;
    double at[3];
  };
  // The points the run starts with (set before transfernodes()), and
  // whether it may add one more (not where the boundary may not be split).
  std::vector<facetsteiner> facetsteiners;
  bool facetsteinersallowed = false;
  // Their mesh points, made after the input's (makefacetsteiners()).
  std::vector<point> facetsteinerpoints;
  void makefacetsteiners();
  // The points of facet `facet` appended to its vertices in ptlist.
  void addfacetsteiners(int facet, list* ptlist);
  // Throws the point at p for `facet` where one more is allowed and no
  // point of the run lies there already.
  void retrywithfacetsteiner(const double* p, int facet);
  // Runs `step`, holding its internal errors until the kept input surface
  // is searched for crossing facets.
  template <class Step>
  void holdinginternal(Step step) {
    holdinternalerrors(step, [&](const std::string& line) { explainheldinternal(line); });
  }
  // The refusal that explains a held internal error: crossing input
  // facets, or a corner or a segment's end on a facet up to the rounding;
  // returns where the kept input names none.
  void refuseheldcontact();

  // The pairs of a segment that bounds no facet and another segment that
  // meet but at a shared end, or a subface that it meets but at a corner,
  // for the self-intersection check (-d): printed unless `quiet`, counted;
  // such subfaces are infected, to be kept.
  int reportsegmentcrossings(bool quiet);

  // ------------------------------------------------- loose subsegments
  // The table (loosesegs, declared by each version) filled from the
  // subsegment pool.
  void collectloosesegs();
  // Frees loose subsegment g: its chain neighbours no longer link to it
  // and the table forgets it.
  void freelooseseg(shellface g);
  // The live loose subsegment on the edge a-b, else the null shell.
  face looseseg(point a, point b) const;
  // A handle at the edge of loose subsegment seg, from its first corner to
  // its second; false when the edge is not in the mesh.
  bool tetatlooseseg(const face& seg, triface* t);
  // Splits loose subsegment seg at v (on it) into two, the table with it
  // while the table is in use.
  void splitlooseseg(point v, face seg);
