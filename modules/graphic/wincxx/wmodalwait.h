// Input while a dialog waits: the windows that wait, innermost last, and the
// rule that keeps keys and clicks meant for other windows out of the wait.
#pragma once

class Fl_Window;

// Marks `w` as waiting for its answer until the matching wWaitEnd. Waits
// nest: the innermost one is the only window that takes input.
void wWaitBegin(Fl_Window* w);
void wWaitEnd(Fl_Window* w);

// The innermost waiting window (else the toolkit's modal window, which
// waits in a box of the toolkit's own); null when nothing waits.
Fl_Window* wWaitTop();

// Makes sure the rule is served before a toolkit box waits.
void wInstallWaitRule();

// True when `event` for toplevel `w` may be handled now: always when
// nothing waits, otherwise only for the innermost waiting window, a modal
// window shown above it, or a menu that window opened. Events that only
// draw or report focus always pass.
bool wWaitAllows(int event, Fl_Window* w);
