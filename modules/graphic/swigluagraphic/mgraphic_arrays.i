// The real arrays of the base binding as the plot commands take them:
// imported only, so that the pointer types are the base module's own and
// its conversions stay out of this module.
%import "ptr.i"

template <class T> class TArray1 { public: ~TArray1(); };
template <class T> class TArray2 { public: ~TArray2(); };
%template(DArray1) TArray1<double>;
%template(DArray2) TArray2<double>;
%template(PtrDArray1) Ptr<TArray1<double> >;
%template(PtrDArray2) Ptr<TArray2<double> >;
