// Colours given as hue, lightness and saturation: conversion to and from
// RGB, setting the GL colour, and series of distinguishable colours. Hue is
// in turns (any value is reduced to its fractional part); all parts 0 to 1.
#pragma once

float* glhlsConvertToRGB(float* hls, float* rgb);
float* rgb_to_hls(float* rgb, float* hls);
void glhlsColor3f(float h, float l, float s);
void glhlsColor3fv(float* hls);
void glhlsColor3d(double h, double l, double s);
void glhlsColor3dv(double* hls);
void glhlsColor4d(double h, double l, double s, double a);
// Colour number i of a series for n colours: three hue groups a third of a
// turn apart, each step of three moving them on by 0.333 / (n / 3 + 1).
void glhlsColori(int i, int n);
// The hue of colour number i of such a series (the palette uses it too).
float glhlsSeriesHue(int m, int n);
