// The graphic binding module.
%module mgraphic

%include "mgraphic_glm.i"
%include "mgraphic_glinteract.i"
