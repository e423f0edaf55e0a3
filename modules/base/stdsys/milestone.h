// Milestones: a long computation records the stages it reached, and a
// later run of it finds out which stages it may skip.
//
// The file (milestones.idx in the working directory unless milestoneFile
// names another) holds records of exactly 256 bytes: "_[%06d]={", the
// comment padded with blanks to byte 253, "}" and a line feed. Record n
// sits at offset (n - 1) * 256 and carries the number n. A record that
// breaks this form stops the program.
#ifndef STDSYS_MILESTONE_H
#define STDSYS_MILESTONE_H

enum { MILESTONE_RECORD = 256, MILESTONE_COMMENT = 243, MILESTONE_LAST = 999999 };

// A milestone that cannot be kept, and a file name the system cannot take,
// are errors: reported (the calling script's error while a bound command
// runs) and returned as -1; 0 when all went well.

void milestoneReset();
// An empty name, or one that does not fit 255 characters, is refused: the
// file and the counter stay as they were.
int milestoneFile(const char* name);
// Writes the record of the next number n with the comment (cut to 243
// characters) at (n - 1) * 256, where it ends the file: a partial record
// an earlier crash left there is overwritten. A record that cannot be
// written, flushed or closed is not set: the counter stays and the file
// ends before it again. So is a record beyond number 999999.
int milestoneSet(const char* comment);
// The number of the next record when the file holds it, else 0.
int milestonePassed();
int milestoneNum();
// The comment of the record passed last, without its padding; null before
// any and after a milestonePassed that found none.
const char* milestoneComment();

#endif
