// mgridio: the generation record GridGenIO and its pointer class, with the
// fields a script may read and set (arrays are shared, never copied), and
// the record's two commands.
%{
// What delete_GridGenIO does: the record lets go of every array.
static void mgio_release(GridGenIO* g) { *g = GridGenIO(); }
%}
MGIO_PTR_OUT(GridGenIO)
MGIO_PTR_SELF(GridGenIO)

class GridGenIO {
 public:
  GridGenIO();
  ~GridGenIO();
  Ptr<TArray2<double> > points;
  Ptr<TArray2<double> > refpoints;
  Ptr<TArray2<int> > cells;
  Ptr<TArray1<int> > cellregions;
  Ptr<TArray1<double> > cellvolumes;
  Ptr<TArray2<int> > facets;
  Ptr<TArray1<int> > facetregions;
  Ptr<TArray2<double> > regionpoints;
  Ptr<TArray1<int> > regionnumbers;
  Ptr<TArray1<double> > regionvolumes;
  Ptr<TArray1<int> > facetpolygonlist;
  Ptr<TArray1<int> > facetpolygonindexes;
  Ptr<TArray1<int> > facetpolygons;
  Ptr<TArray2<double> > facetholepoints;
  Ptr<TArray1<int> > facetholes;
};
%extend GridGenIO {
  void _release() { mgio_release($self); }
}
%extend Ptr<GridGenIO> {
  void _unref() { *$self = Ptr<GridGenIO>(); }
}
%template(PtrGridGenIO) Ptr<GridGenIO>;
SWIGEXT_DELETE(GridGenIO, GridGenIO, mgio_release)

%rename(ggCreate) mgio_ggCreate;
%rename(ggDim) mgio_ggDim;
%inline %{
Ptr<GridGenIO> mgio_ggCreate() { return ggCreate(); }
int mgio_ggDim(Ptr<GridGenIO> const& gg) {
  mgio_object(gg, "ggDim", "the record");
  return ggDim(gg);
}
%}

