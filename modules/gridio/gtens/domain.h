// Tensor-product domains: simplex grids on the lines of coordinate lists
// (one list per direction, the nodes all combinations of one value per
// list). Domain1d cuts a line into segments, Domain2d a rectangle into
// cells of two triangles, Domain3d a box into hexahedra of six tetrahedra.
// Cells and boundary faces take their regions from the domain's masks.
#ifndef GTENS_DOMAIN_H
#define GTENS_DOMAIN_H

#include <vector>

#include "grid/grid.h"
#include "gtens/mask.h"

class BDomain {
 public:
  virtual Ptr<Grid> getGrid(MaskList::eSearchOrder order = MaskList::SELECT_FIRST, int zonesize = 256) = 0;
  virtual ~BDomain() {}

  // Appended at the end: with SELECT_LAST a later mask wins where masks overlap.
  void addMask(Ptr<Mask> mask) { masks->append(mask); }

  // Column 1 (the lower limits) and column 2 (the upper) of bbox.
  Ptr<DArray1> getMinPoint();
  Ptr<DArray1> getMaxPoint();
  // False when the lists were refused at construction: no grid then.
  bool usable() const { return !coords.empty(); }

 protected:
  // Lists of fewer than two values, or not all running in the direction of
  // the x list, are refused with a message and leave the domain unusable.
  explicit BDomain(std::vector<Ptr<DArray1>> const& lists);
  // The lists in ascending order (descending ones reversed): the grid of
  // descending lists is the grid of the reversed ones.
  std::vector<std::vector<double>> ascending() const;
  double limit(int direction, int column) const { return (*bbox)(direction, column); }

  bool _order = false;  // true when the lists descend
  std::vector<Ptr<DArray1>> coords;
  Ptr<MaskList> masks;
  Ptr<DArray2> bbox;  // row k: lower and upper limit of direction k
};

class Domain1d : public BDomain {
 public:
  explicit Domain1d(Ptr<DArray1> xcoord);
  Ptr<Grid> getGrid(MaskList::eSearchOrder order = MaskList::SELECT_FIRST, int zonesize = 256) override;
  double getXmin() const { return limit(1, 1); }
  double getXmax() const { return limit(1, 2); }
};

class Domain2d : public BDomain {
 public:
  Domain2d(Ptr<DArray1> xcoord, Ptr<DArray1> ycoord);
  Ptr<Grid> getGrid(MaskList::eSearchOrder order = MaskList::SELECT_FIRST, int zonesize = 256) override;
  double getXmin() const { return limit(1, 1); }
  double getXmax() const { return limit(1, 2); }
  double getYmin() const { return limit(2, 1); }
  double getYmax() const { return limit(2, 2); }
};

class Domain3d : public BDomain {
 public:
  Domain3d(Ptr<DArray1> xcoord, Ptr<DArray1> ycoord, Ptr<DArray1> zcoord);
  Ptr<Grid> getGrid(MaskList::eSearchOrder order = MaskList::SELECT_FIRST, int zonesize = 256) override;
  double getXmin() const { return limit(1, 1); }
  double getXmax() const { return limit(1, 2); }
  double getYmin() const { return limit(2, 1); }
  double getYmax() const { return limit(2, 2); }
  double getZmin() const { return limit(3, 1); }
  double getZmax() const { return limit(3, 2); }
};

// n evenly spaced values from a to b as a running sum (the last value can
// differ from b by rounding); a alone for n = 1, empty below.
Ptr<DArray1> createCoordList(int n, double a, double b);
// Domains on the lists; an empty pointer when the lists are refused.
Ptr<Domain1d> createDomain1d(Ptr<DArray1> x);
Ptr<Domain2d> createDomain2d(Ptr<DArray1> x, Ptr<DArray1> y);
Ptr<Domain3d> createDomain3d(Ptr<DArray1> x, Ptr<DArray1> y, Ptr<DArray1> z);

#endif
