// The arrays in mbase: classes DArray1..ZArray5 (methods for ranks 1-3),
// their Ptr classes, Vector/PtrVector, and the command families.

// ---- classes as the binding sees them -------------------------------------

class Vector {
 public:
  virtual ~Vector();
 private:
  Vector();
};

%extend Vector {
  int vdim() const { return mb_present($self) ? $self->vdim() : 0; }
  int dim() const { return mb_present($self) ? $self->dim() : 0; }
}

template <class T> class TArray1 : public Vector { public: TArray1(); ~TArray1(); };
template <class T> class TArray2 : public Vector { public: TArray2(); ~TArray2(); };
template <class T> class TArray3 : public Vector { public: TArray3(); ~TArray3(); };
template <class T> class TArray4 : public Vector { public: TArray4(); ~TArray4(); };
template <class T> class TArray5 : public Vector { public: TArray5(); ~TArray5(); };

// Methods of every array class: releasing the storage at once (the same as
// the command delete_<Class>; the object itself goes with Lua's collection).
%define MB_RELEASE(A)
%extend A {
  void _release() { mb_release($self); }
}
%enddef

// Element access x[i] of rank-1 classes; TV is the Lua-side value type.
%define MB_ELEMENTS1(T, TV)
%extend TArray1<T> {
  T __getitem__(int i) const {
    int const idx[] = {i};
    return mb_get($self, 1, idx);
  }
  void __setitem__(int i, TV x) {
    int const idx[] = {i};
    mb_set($self, 1, idx, x);
  }
}
%enddef

%define MB_ROWS2(T)
%extend TArray2<T> {
  Ptr<TArray1<T> > row(int i) const { return mb_present($self) ? aRow<TArray1<T> >($self, i) : Ptr<TArray1<T> >(); }
  Ptr<TArray1<T> > col(int j) const { return mb_present($self) ? aCol<TArray1<T> >($self, j) : Ptr<TArray1<T> >(); }
  Ptr<TArray1<T> > __getitem__(int i) const { return mb_present($self) ? aRow<TArray1<T> >($self, i) : Ptr<TArray1<T> >(); }
}
%enddef

%define MB_ROWS3(T)
%extend TArray3<T> {
  Ptr<TArray2<T> > row(int i) const { return mb_present($self) ? aRow<TArray2<T> >($self, i) : Ptr<TArray2<T> >(); }
  Ptr<TArray2<T> > __getitem__(int i) const { return mb_present($self) ? aRow<TArray2<T> >($self, i) : Ptr<TArray2<T> >(); }
}
%enddef

%extend TArray1<double> {
  Ptr<TArray1<double> > __mul__(double a) const {
    return mb_present($self) ? (*$self) * a : Ptr<TArray1<double> >();
  }
  Ptr<TArray1<double> > __add__(Ptr<TArray1<double> > const& y) const {
    return mb_present($self) ? (*$self) + y : Ptr<TArray1<double> >();
  }
  Ptr<TArray1<double> > __sub__(Ptr<TArray1<double> > const& y) const {
    return mb_present($self) ? (*$self) - y : Ptr<TArray1<double> >();
  }
}

MB_ELEMENTS1(double, double)
MB_ELEMENTS1(int, int)
MB_ELEMENTS1(double_complex, double_complex const&)

// __deref__ gives Lua its own array object sharing the storage, so that it
// keeps the elements alive however long Lua keeps it.
%typemap(out) Vector* operator->
%{ SWIG_NewPointerObj(L, mb_vector_twin($1), $descriptor, 1); SWIG_arg++; %}

%define MB_CLASS(Name, A)
MB_RELEASE(A)
%typemap(out) A* operator->
%{ SWIG_NewPointerObj(L, mb_twin($1), $descriptor, 1); SWIG_arg++; %}
%typemap(check) Ptr<A > const& a
%{ if (!$1->get()) {
     lua_pushfstring(L, "%s: argument %d is an empty array", "$symname", $argnum);
     SWIG_fail;
   } %}
%template(Name) A;
%extend Ptr<A > {
  void _unref() { *$self = Ptr<A >(); }
}
%template(Ptr##Name) Ptr<A >;
SWIGEXT_DELETE(Name, A, mb_release)
%enddef

%define MB_TYPE(t, T)
MB_ROWS2(T)
MB_ROWS3(T)
MB_CLASS(t##Array1, TArray1<T>)
MB_CLASS(t##Array2, TArray2<T>)
MB_CLASS(t##Array3, TArray3<T>)
MB_CLASS(t##Array4, TArray4<T>)
MB_CLASS(t##Array5, TArray5<T>)
%enddef

MB_TYPE(D, double)
MB_TYPE(I, int)
MB_TYPE(Z, double_complex)

%extend Ptr<Vector> {
  void _unref() { *$self = Ptr<Vector>(); }
}
%template(PtrVector) Ptr<Vector>;
%inline %{
void delete_PtrVector(Ptr<Vector>* p) { if (p) *p = Ptr<Vector>(); }
%}

%include "mbase_array_cmds.i"
%include "mbase_vector.i"

// The Lua side of the arrays, run each time the module is opened:
// * new_<Class> for every array class and its Ptr class (delete_<Class>
//   above releases what the value holds at once: a Ptr gives up its array,
//   an array its storage; the value's later collection frees only the
//   emptied object, never the array twice);
// * the array constructors under their plain names (da1Create ...), which
//   the array blocks of data files call.
%luacode %{
local mbase = mbase
for _, t in ipairs({"D", "I", "Z"}) do
  for r = 1, 5 do
    local name = t .. "Array" .. r
    mbase["new_" .. name] = mbase[name]
    mbase["new_Ptr" .. name] = mbase["Ptr" .. name]
  end
end
mbase.new_PtrVector = mbase.PtrVector
mbase.new_double_complex = mbase.double_complex
for _, t in ipairs({"d", "i", "z"}) do
  for r = 1, 5 do
    local name = t .. "a" .. r .. "Create"
    _G[name] = mbase[name]
  end
end
%}
