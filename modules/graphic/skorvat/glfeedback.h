// Rendering one frame in GL feedback mode into a buffer that doubles until
// the frame fits; shared by both generations of GL windows.
#pragma once

#include <functional>

// How a growth is noted on standard error: the new size in megabytes, or
// the size that overflowed in units of 2^20 values.
enum FeedbackGrowthNote { feedback_note_new_megabytes, feedback_note_old_mega_values };

// Renders draw() into *buffer (GL_3D_COLOR values); *capacity doubles after
// each overflow (on_overflow runs first, to drop what the failed pass
// recorded) and stays. Returns the value count, 0 for an empty frame, or -1
// when no memory could be had for the buffer or the capacity cannot double;
// *buffer is then null.
int glFeedbackRender(float** buffer, int* capacity, std::function<void()> const& draw,
                     std::function<void()> const& on_overflow,
                     FeedbackGrowthNote note = feedback_note_new_megabytes);
