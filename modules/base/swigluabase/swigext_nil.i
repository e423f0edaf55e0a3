// Texts a command cannot do without: nil passes the runtime's type test for
// strings, so these typemaps refuse it by name and the command never sees a
// null text. A module applies them to the arguments it means:
//   %apply const char* NOTNIL { const char* path };
%typemap(in, checkfn="SWIG_lua_isnilstring") const char* NOTNIL, char* NOTNIL, char NOTNIL[ANY]
%{ if (lua_isnil(L, $input)) {
     lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
     SWIG_fail;
   }
   $1 = ($ltype)lua_tostring(L, $input); %}

%typemap(in, checkfn="SWIG_lua_isnilstring") char NOTNIL
%{ if (lua_isnil(L, $input)) {
     lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
     SWIG_fail;
   }
   $1 = (lua_tostring(L, $input))[0]; %}

// A path or a file name: nil is refused as above, and so is a text that holds
// a NUL byte, of which the system would see only the part before it and so
// touch another file than the one named.
%typemap(in, checkfn="SWIG_lua_isnilstring") const char* PATH, char* PATH
%{ if (lua_isnil(L, $input)) {
     lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
     SWIG_fail;
   }
   {
     size_t vx_len = 0;
     $1 = ($ltype)lua_tolstring(L, $input, &vx_len);
     if (strlen($1) != vx_len) {
       lua_pushfstring(L, "%s: argument %d holds a NUL byte", "$symname", $argnum);
       SWIG_fail;
     }
   } %}
