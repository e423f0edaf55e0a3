// The forms binding module of the graphic toolbox.
%module lforms
