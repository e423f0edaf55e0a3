// The journal of a file written in place, and the lock of such writes.
//
// The journal lives in the file itself, past its text: before a byte of the
// text is changed, the writer appends a record (the old text's length and
// checksum, a checksum of each page of the old text, the new text whole and
// its checksum) and syncs it; then it writes the new text over the old one
// and cuts the file to the new length, which drops the record. So the
// journal has the file's owner, group and mode, is seen by exactly those
// who may read the file, is found by every reader whatever its
// environment, and no other entry can stand for it.
//
// A record found at the end of a file is taken once: where its new text is
// whole and the file holds the old text or the mix the write left (each page
// old or new), the new text is the file's text; where the new text is not
// whole and the old text is intact, the old one is. Anything else is a file
// changed by other means: the record is dropped and the text before it kept.
// Text appended after the record (by hand) follows the text it stands for.
//
// The lock: readers share a record lock while they copy the text, a writer in
// place takes it alone for the moments it writes; a waiting writer first
// takes a gate that new readers pass, so readers cannot starve it.
#ifndef STDSYS_INPLACEJOURNAL_H
#define STDSYS_INPLACEJOURNAL_H

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

// Writes all of data at the offset `at` of fd; false with errno otherwise.
bool inplace_write_at(int fd, const char* data, size_t size, off_t at);

// Whether the open file fd ends with a journal record (whole or not).
bool inplace_journal_present(int fd);

// The writer's lock on fd, within wait_ms; false with errno (EWOULDBLOCK:
// other processes kept the file busy). Dropped when fd is closed.
bool inplace_lock_write(int fd, int wait_ms);

// A writer's mend of fd (open for reading and writing, under the writer's
// lock): takes a journal record left by a killed writer, so that the file
// holds the text the record stands for and nothing after it. False with
// errno when the file could not be mended (then it is as it was).
bool inplace_journal_mend(int fd);

// Writes `text` over the file fd (open for reading and writing, under the
// writer's lock, mended) through its journal. The room for the journal is
// reserved and the size limit checked first: false with errno and *kept
// true leaves the file untouched; *kept false after a failure in the middle
// (then the journal, whole, stands for the new text).
bool inplace_rewrite(int fd, const char* text, size_t size, bool* kept);

// The length a file of `oldlen` bytes reaches while inplace_rewrite writes
// `size` bytes over it: what the size limit and the disk must allow, so
// that a writer of several files can decide each before it writes one.
off_t inplace_rewrite_room(off_t oldlen, size_t size);

// A reader's copy of the text of fd: waits up to wait_ms for a writer in
// place, copies the text (a journal's, where one is found) while it holds the
// shared lock, and returns a stream of the copy (in a buffer, without a
// descriptor, where a file of the text would pass the process's size limit);
// null with errno otherwise.
FILE* inplace_read_copy(int fd, int wait_ms);

#endif
