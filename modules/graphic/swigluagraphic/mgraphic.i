// The graphic binding module.
%module mgraphic

%include "mgraphic_glm.i"
