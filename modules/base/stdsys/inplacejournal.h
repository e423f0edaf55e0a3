// The journal of a file written in place: before a byte of the file is
// changed, its new text is kept whole (with its length and a checksum) in a
// journal beside the system's temporary files, named by the file's device
// and inode. A writer killed while it writes leaves the journal; whoever
// opens the file next, under the record lock of writers in place (see
// filehold.h), finds it: a reader takes the journal's text, a writer puts it
// into the file first. So a kill leaves the old text or the new one, never
// a mix of both. A journal that is not whole was cut before the file was
// touched, and is dropped.
#ifndef STDSYS_INPLACEJOURNAL_H
#define STDSYS_INPLACEJOURNAL_H

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

// Writes all of data at the offset `at` of fd; false with errno otherwise.
bool inplace_write_at(int fd, const char* data, size_t size, off_t at);

// The journal's name for the open file fd.
std::string inplace_journal_path(int fd);

// Writes and syncs the journal of `text` for the open file fd; false with
// errno when it cannot (then the file is not to be touched).
bool inplace_journal_write(int fd, const char* text, size_t size);

// Drops the journal of fd after the file holds its text.
void inplace_journal_drop(int fd);

// The text a killed writer left for fd, when its journal is whole and the
// file does not hold it yet; false otherwise (a journal that is not whole,
// or is already in the file, goes where this user may remove it).
bool inplace_journal_pending(int fd, std::string& text);

// A writer's mend of fd (open for reading and writing, under the record
// lock of writers): puts a killed writer's pending text into the file.
// False with errno when the file could not take it (the journal stays).
bool inplace_journal_apply(int fd);

// A reader's stream of the text of fd: the pending text of a killed writer,
// or null when there is none (the file itself is read).
FILE* inplace_journal_open(int fd);

#endif
