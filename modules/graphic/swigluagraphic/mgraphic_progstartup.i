// The start-up dialog and the GUI error publisher as scripts reach them.
%{
#include "progstartup/progstartup.h"
%}

bool progStartup(const char* script);
void progSetErrorPublisherGUI(bool to_stdout = true, bool to_stderr = false,
                              const char* logfile = nullptr, bool append = true);
int progParamWidgetH(int height);
