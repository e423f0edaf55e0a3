// Point masks: parts of space that give what they contain a region number.
// The only shape is the axis-parallel box (RecMask) in one to three
// dimensions; every test widens the box by a tolerance. A MaskList answers
// with the region of the first mask found, searched from the front or from
// the back, and region 1 when none contains what is asked.
#ifndef GTENS_MASK_H
#define GTENS_MASK_H

#include <list>

#include "array/array.h"
#include "stdcxx/ptr.h"

class Mask {
 public:
  enum eMaskTyp { RECTENGULAR = 0, USER_DEFINED = 1 };

  // Are all points inside (inclusive, each point with its own tolerance per
  // coordinate)? An array without rows: true.
  virtual bool containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps) = 0;
  // Are the points of rows i and j (from 1) both strictly inside?
  virtual bool containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, unsigned long i,
                             unsigned long j) = 0;
  // Inclusive tests of one point, one tolerance for every coordinate.
  virtual bool containPoint(double x, double eps) = 0;
  virtual bool containPoint(double x, double y, double eps) = 0;
  virtual bool containPoint(double x, double y, double z, double eps) = 0;
  virtual ~Mask() {}

  char const* getName() const { return name; }
  int getRegionId() const { return regionId; }
  eMaskTyp getMaskTyp() const { return maskTyp; }

 protected:
  Mask(int region, eMaskTyp typ, Ptr<TArray2<double>> limits)
      : name(""), regionId(region), maskTyp(typ), box(limits) {}

  char const* name;
  int regionId;
  eMaskTyp maskTyp;
  Ptr<TArray2<double>> box;  // 2 x d: row 1 the minima, row 2 the maxima
};

class RecMask : public Mask {
 public:
  RecMask(int regionId, double xmin, double xmax);
  RecMask(int regionId, double xmin, double xmax, double ymin, double ymax);
  RecMask(int regionId, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);

  // Points with more coordinates than the box, rows outside the points and
  // tolerance arrays of another shape are refused (reported, false).
  bool containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps) override;
  bool containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, unsigned long i,
                     unsigned long j) override;
  bool containPoint(double x, double eps) override;
  bool containPoint(double x, double y, double eps) override;
  bool containPoint(double x, double y, double z, double eps) override;

 private:
  bool inside(double const* p, int d, double eps) const;
  bool usable(Ptr<TArray2<double>> const& points, Ptr<TArray2<double>> const& eps) const;
  int _dim;
};

class MaskList {
 public:
  enum eSearchOrder : int { SELECT_FIRST = 0, SELECT_LAST = 1 };  // fixed: scripts may pass any integer

  // Region 1 when no mask passes. An order other than the two is refused
  // (reported) with region 1.
  int getRegionID(double x, double eps, eSearchOrder order);
  int getRegionID(double x, double y, double eps, eSearchOrder order);
  int getRegionID(double x, double y, double z, double eps, eSearchOrder order);
  int getRegionID(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, eSearchOrder order);
  int getRegionID(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, unsigned long i, unsigned long j,
                  eSearchOrder order);
  // The mask found, shared; an empty pointer when none contains the point.
  // From the front, a failed search is tried once more from the back.
  Ptr<Mask> getMaskforPoint(double x, double y, double z, double eps, eSearchOrder order);

  void append(Ptr<Mask> const& m) { masks.push_back(m); }
  size_t size() const { return masks.size(); }

 private:
  template <class Test>
  Ptr<Mask> search(Test const& test, eSearchOrder order);
  std::list<Ptr<Mask>> masks;
};

#endif
