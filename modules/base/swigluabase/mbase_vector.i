// Vector commands and casts between array and vector pointers. A vector
// argument may be any array Ptr class (or PtrVector); vclone answers with
// the class of its argument.

%{
namespace {

// Converts between the Ptr class of one array type and Ptr<Vector>.
struct MbVectorKind {
  char const* type;  // the binding's type name
  bool (*get)(void* p, Ptr<Vector>& out);
  void* (*make)(Ptr<Vector> const& v);  // a new Ptr of this kind, or null
};

template <class A>
bool mb_to_vector(void* p, Ptr<Vector>& out) {
  out = Ptr<Vector>(*static_cast<Ptr<A>*>(p));
  return true;
}

template <class A>
void* mb_from_vector(Ptr<Vector> const& v) {
  Ptr<A> a = PtrCast<A>(v);
  return a ? new Ptr<A>(a) : nullptr;
}

#define MB_KIND(Name, A) {"Ptr< " #A " > *", mb_to_vector<A>, mb_from_vector<A>}
MbVectorKind const mb_vector_kinds[] = {
    MB_KIND(Vector, Vector),
    MB_KIND(DArray1, TArray1< double >), MB_KIND(DArray2, TArray2< double >), MB_KIND(DArray3, TArray3< double >),
    MB_KIND(DArray4, TArray4< double >), MB_KIND(DArray5, TArray5< double >),
    MB_KIND(IArray1, TArray1< int >), MB_KIND(IArray2, TArray2< int >), MB_KIND(IArray3, TArray3< int >),
    MB_KIND(IArray4, TArray4< int >), MB_KIND(IArray5, TArray5< int >),
    MB_KIND(ZArray1, TArray1< double_complex >), MB_KIND(ZArray2, TArray2< double_complex >),
    MB_KIND(ZArray3, TArray3< double_complex >), MB_KIND(ZArray4, TArray4< double_complex >),
    MB_KIND(ZArray5, TArray5< double_complex >),
};
#undef MB_KIND

// The kind of the Lua value at idx (null when it is no vector) and its Ptr<Vector>.
MbVectorKind const* mb_vector_arg(lua_State* L, int idx, Ptr<Vector>& out) {
  for (MbVectorKind const& k : mb_vector_kinds) {
    swig_type_info* ty = SWIG_TypeQuery(k.type);
    void* p = nullptr;
    if (ty && SWIG_IsOK(SWIG_ConvertPtr(L, idx, &p, ty, 0)) && p && k.get(p, out)) return &k;
  }
  return nullptr;
}

// vclone: a clone of x, as a new value of x's class.
int mb_vclone(lua_State* L) {
  SWIG_check_num_args("vclone", 1, 1);
  {
    Ptr<Vector> x;
    MbVectorKind const* kind = mb_vector_arg(L, 1, x);
    if (!kind) {
      lua_pushstring(L, "vclone: argument 1 is no vector");
      SWIG_fail;
    }
    ArrayErrorCapture capture;
    Ptr<Vector> c = vclone(x);
    if (capture.failed()) {
      mb_push_error(L, "vclone", capture.text().c_str());
      SWIG_fail;
    }
    SWIG_NewPointerObj(L, kind->make(c), SWIG_TypeQuery(kind->type), 1);
    return 1;
  }
fail:
  lua_error(L);
  return 0;
}

}  // namespace
%}

%typemap(in, checkfn="lua_isuserdata") Ptr<Vector> const& (Ptr<Vector> temp)
%{ if (!mb_vector_arg(L, $input, temp)) {
     lua_pushfstring(L, "%s: argument %d is no vector", "$symname", $argnum);
     SWIG_fail;
   }
   $1 = &temp; %}

void vaxpy(double a, Ptr<Vector> const& x, Ptr<Vector> const& y);
void vlin1(Ptr<Vector> const& x, double a, Ptr<Vector> const& y, Ptr<Vector> const& z);
void vlin2(Ptr<Vector> const& x, double a, Ptr<Vector> const& y, double b, Ptr<Vector> const& w,
           Ptr<Vector> const& z);
void vset(double a, Ptr<Vector> const& x);
void vscal(double a, Ptr<Vector> const& x);
void vcopy(Ptr<Vector> const& x, Ptr<Vector> const& y);
double vdot(Ptr<Vector> const& x, Ptr<Vector> const& y);
double vnm2(Ptr<Vector> const& x);
double vamax(Ptr<Vector> const& x);
%{
MB_NATIVE(mb_vclone_scoped, mb_vclone)
%}
%native(vclone) int mb_vclone_scoped(lua_State* L);

%rename(vdim) mb_vdim;
%rename(vtype) mb_vtype;
%rename(vassert) mb_vassert;
%inline %{
int mb_vdim(Ptr<Vector> const& x) { return mb_present(x.get()) ? x->vdim() : 0; }
char const* mb_vtype(Ptr<Vector> const& x) { return mb_present(x.get()) ? x->vtype : ""; }
// Mismatches are Lua errors here, not the end of the program.
int mb_vassert(Ptr<Vector> const& x, Ptr<Vector> const& y) {
  if (!mb_present(x.get()) || !mb_present(y.get())) return 0;
  if (strcmp(x->vtype, y->vtype) != 0 || x->vlib != y->vlib || x->vdim() != y->vdim()) {
    array_fail(true, "%s with %d elements and %s with %d elements differ", x->vtype, x->vdim(), y->vtype,
               y->vdim());
    return 0;
  }
  return vassert(x, y) ? 1 : 0;
}
%}

%define MB_CASTS(Name, A)
%inline %{
Ptr<Vector> PtrCast_Vector_##Name(Ptr<A > const& a) { return Ptr<Vector>(a); }
Ptr<A > PtrCast_##Name##_Vector(Ptr<Vector> const& x) { return PtrCast<A >(x); }
%}
%enddef

MB_CASTS(DArray1, TArray1<double>)
MB_CASTS(DArray2, TArray2<double>)
MB_CASTS(DArray3, TArray3<double>)
MB_CASTS(IArray1, TArray1<int>)
MB_CASTS(IArray2, TArray2<int>)
MB_CASTS(IArray3, TArray3<int>)
MB_CASTS(ZArray1, TArray1<double_complex>)
MB_CASTS(ZArray2, TArray2<double_complex>)
MB_CASTS(ZArray3, TArray3<double_complex>)
