// mgridio: tensor-product domains, their point masks and coordinate lists.
// Search orders arrive as numbers: SELECT_FIRST (0) and SELECT_LAST (1) are
// taken, any other number is a Lua error (it has no meaning as an order).
%{
#include "gtens/domain.h"
#include "gtens/mask.h"

namespace {

MaskList::eSearchOrder mgio_order(int order, char const* cmd) {
  if (order != MaskList::SELECT_FIRST && order != MaskList::SELECT_LAST)
    mgio_refuse(cmd, "search order " + std::to_string(order) + " is neither SELECT_FIRST nor SELECT_LAST");
  return (MaskList::eSearchOrder)order;
}

Ptr<DArray1> const& mgio_list(Ptr<DArray1> const& a, char const* cmd) {
  mgio_object(a, cmd, "a coordinate list");
  return a;
}

}  // namespace
%}

%constant int RECTENGULAR = 0;
%constant int USER_DEFINED = 1;
%constant int SELECT_FIRST = 0;
%constant int SELECT_LAST = 1;

MGIO_PTR_OUT(Mask)
MGIO_PTR_OUT(RecMask)
MGIO_PTR_OUT(MaskList)
MGIO_PTR_OUT(BDomain)
MGIO_PTR_OUT(Domain1d)
MGIO_PTR_OUT(Domain2d)
MGIO_PTR_OUT(Domain3d)
MGIO_PTR_SELF(Mask)
MGIO_PTR_SELF(RecMask)
MGIO_PTR_SELF(MaskList)
MGIO_PTR_SELF(BDomain)
MGIO_PTR_SELF(Domain1d)
MGIO_PTR_SELF(Domain2d)
MGIO_PTR_SELF(Domain3d)

%nodefaultctor Mask;
class Mask {
 public:
  virtual bool containPoints(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps);
  virtual bool containPoints(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps, unsigned long i,
                             unsigned long j);
  virtual bool containPoint(double x, double eps);
  virtual bool containPoint(double x, double y, double eps);
  virtual bool containPoint(double x, double y, double z, double eps);
  virtual ~Mask();
  char const* getName() const;
  int getRegionId() const;
};
%extend Mask {
  int getMaskTyp() const { return (int)$self->getMaskTyp(); }
}

class RecMask : public Mask {
 public:
  RecMask(int regionId, double xmin, double xmax);
  RecMask(int regionId, double xmin, double xmax, double ymin, double ymax);
  RecMask(int regionId, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
  bool containPoints(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps);
  bool containPoints(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps, unsigned long i,
                     unsigned long j);
  bool containPoint(double x, double eps);
  bool containPoint(double x, double y, double eps);
  bool containPoint(double x, double y, double z, double eps);
};

class MaskList {
 public:
  MaskList();
};
%extend MaskList {
  int getRegionID(double x, double eps, int order) {
    return $self->getRegionID(x, eps, mgio_order(order, "MaskList_getRegionID"));
  }
  int getRegionID(double x, double y, double eps, int order) {
    return $self->getRegionID(x, y, eps, mgio_order(order, "MaskList_getRegionID"));
  }
  int getRegionID(double x, double y, double z, double eps, int order) {
    return $self->getRegionID(x, y, z, eps, mgio_order(order, "MaskList_getRegionID"));
  }
  int getRegionID(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps, int order) {
    return $self->getRegionID(points, eps, mgio_order(order, "MaskList_getRegionID"));
  }
  int getRegionID(Ptr<TArray2<double> > points, Ptr<TArray2<double> > eps, unsigned long i, unsigned long j,
                  int order) {
    return $self->getRegionID(points, eps, i, j, mgio_order(order, "MaskList_getRegionID"));
  }
  Ptr<Mask> getMaskforPoint(double x, double y, double z, double eps, int order) {
    return $self->getMaskforPoint(x, y, z, eps, mgio_order(order, "MaskList_getMaskforPoint"));
  }
}

%define MGIO_GETGRID(D)
  Ptr<Grid> getGrid(int order = 0, int zonesize = 256) {
    return $self->getGrid(mgio_order(order, #D "_getGrid"), zonesize);
  }
%enddef

%nodefaultctor BDomain;
class BDomain {
 public:
  virtual ~BDomain();
  Ptr<TArray1<double> > getMinPoint();
  Ptr<TArray1<double> > getMaxPoint();
};
%extend BDomain {
  void addMask(Ptr<Mask> const& mask) {
    mgio_object(mask, "BDomain_addMask", "the mask");
    $self->addMask(mask);
  }
  // A box mask as it comes from createRecMask, without toMask.
  void addMask(Ptr<RecMask> const& mask) {
    mgio_object(mask, "BDomain_addMask", "the mask");
    $self->addMask(Ptr<Mask>(mask));
  }
  MGIO_GETGRID(BDomain)
}

class Domain1d : public BDomain {
 public:
  double getXmin() const;
  double getXmax() const;
};
%extend Domain1d {
  Domain1d(Ptr<TArray1<double> > const& x) { return new Domain1d(mgio_list(x, "new_Domain1d")); }
  MGIO_GETGRID(Domain1d)
}

class Domain2d : public BDomain {
 public:
  double getXmin() const;
  double getXmax() const;
  double getYmin() const;
  double getYmax() const;
};
%extend Domain2d {
  Domain2d(Ptr<TArray1<double> > const& x, Ptr<TArray1<double> > const& y) {
    return new Domain2d(mgio_list(x, "new_Domain2d"), mgio_list(y, "new_Domain2d"));
  }
  MGIO_GETGRID(Domain2d)
}

class Domain3d : public BDomain {
 public:
  double getXmin() const;
  double getXmax() const;
  double getYmin() const;
  double getYmax() const;
  double getZmin() const;
  double getZmax() const;
};
%extend Domain3d {
  Domain3d(Ptr<TArray1<double> > const& x, Ptr<TArray1<double> > const& y, Ptr<TArray1<double> > const& z) {
    return new Domain3d(mgio_list(x, "new_Domain3d"), mgio_list(y, "new_Domain3d"), mgio_list(z, "new_Domain3d"));
  }
  MGIO_GETGRID(Domain3d)
}

%define MGIO_PTR_CLASS(T)
%extend Ptr<T > {
  void _unref() { *$self = Ptr<T >(); }
}
%template(Ptr##T) Ptr<T >;
SWIGEXT_DELETE_PTR(T, T)
%enddef
MGIO_PTR_CLASS(Mask)
MGIO_PTR_CLASS(RecMask)
MGIO_PTR_CLASS(MaskList)
MGIO_PTR_CLASS(BDomain)
MGIO_PTR_CLASS(Domain1d)
MGIO_PTR_CLASS(Domain2d)
MGIO_PTR_CLASS(Domain3d)

%rename(createCoordList) mgio_createCoordList;
%rename(createDomain1d) mgio_createDomain1d;
%rename(createDomain2d) mgio_createDomain2d;
%rename(createDomain3d) mgio_createDomain3d;
%rename(toBDomain) mgio_toBDomain;
%rename(toDomain1d) mgio_toDomain1d;
%rename(toDomain2d) mgio_toDomain2d;
%rename(toDomain3d) mgio_toDomain3d;
%rename(createRecMask) mgio_createRecMask;
%rename(createMaskList) mgio_createMaskList;
%rename(toMask) mgio_toMask;
%rename(toRecMask) mgio_toRecMask;
%inline %{
// n with its fraction dropped (3.9 gives three values, as scripts written
// for the list rely on); below 1 the list is empty.
Ptr<TArray1<double> > mgio_createCoordList(double n, double a, double b) {
  return createCoordList(n < 1 ? 0 : mgio_int(std::trunc(n), "createCoordList", "n"), a, b);
}
Ptr<Domain1d> mgio_createDomain1d(Ptr<TArray1<double> > const& x) {
  return createDomain1d(mgio_list(x, "createDomain1d"));
}
Ptr<Domain2d> mgio_createDomain2d(Ptr<TArray1<double> > const& x, Ptr<TArray1<double> > const& y) {
  return createDomain2d(mgio_list(x, "createDomain2d"), mgio_list(y, "createDomain2d"));
}
Ptr<Domain3d> mgio_createDomain3d(Ptr<TArray1<double> > const& x, Ptr<TArray1<double> > const& y,
                                  Ptr<TArray1<double> > const& z) {
  return createDomain3d(mgio_list(x, "createDomain3d"), mgio_list(y, "createDomain3d"),
                        mgio_list(z, "createDomain3d"));
}
Ptr<BDomain> mgio_toBDomain(Ptr<Domain1d> const& d) { return d; }
Ptr<BDomain> mgio_toBDomain(Ptr<Domain2d> const& d) { return d; }
Ptr<BDomain> mgio_toBDomain(Ptr<Domain3d> const& d) { return d; }
Ptr<Domain1d> mgio_toDomain1d(Ptr<BDomain> const& d) {
  return dynamic_cast<Domain1d*>(d.get()) ? PtrCast<Domain1d>(d) : Ptr<Domain1d>();
}
Ptr<Domain2d> mgio_toDomain2d(Ptr<BDomain> const& d) {
  return dynamic_cast<Domain2d*>(d.get()) ? PtrCast<Domain2d>(d) : Ptr<Domain2d>();
}
Ptr<Domain3d> mgio_toDomain3d(Ptr<BDomain> const& d) {
  return dynamic_cast<Domain3d*>(d.get()) ? PtrCast<Domain3d>(d) : Ptr<Domain3d>();
}
Ptr<RecMask> mgio_createRecMask(int id, double xmin, double xmax) {
  return Ptr<RecMask>(new RecMask(id, xmin, xmax));
}
Ptr<RecMask> mgio_createRecMask(int id, double xmin, double xmax, double ymin, double ymax) {
  return Ptr<RecMask>(new RecMask(id, xmin, xmax, ymin, ymax));
}
Ptr<RecMask> mgio_createRecMask(int id, double xmin, double xmax, double ymin, double ymax, double zmin,
                                double zmax) {
  return Ptr<RecMask>(new RecMask(id, xmin, xmax, ymin, ymax, zmin, zmax));
}
Ptr<MaskList> mgio_createMaskList() { return Ptr<MaskList>(new MaskList); }
Ptr<Mask> mgio_toMask(Ptr<RecMask> const& m) { return m; }
Ptr<RecMask> mgio_toRecMask(Ptr<Mask> const& m) {
  return dynamic_cast<RecMask*>(m.get()) ? PtrCast<RecMask>(m) : Ptr<RecMask>();
}
%}

// A mask or domain dies with the last value that holds it: its delete
// command lets the collector release it, never frees it early. It takes
// the class's own objects and pointers (and nil) only: any other value is
// refused as every delete command refuses it.
%define MGIO_KEEP_DELETE(T)
%inline %{
void delete_##T(T*) {}
void delete_##T(Ptr<T >*) {}
%}
%enddef
MGIO_KEEP_DELETE(Mask)
MGIO_KEEP_DELETE(RecMask)
MGIO_KEEP_DELETE(MaskList)
MGIO_KEEP_DELETE(BDomain)
MGIO_KEEP_DELETE(Domain1d)
MGIO_KEEP_DELETE(Domain2d)
MGIO_KEEP_DELETE(Domain3d)
