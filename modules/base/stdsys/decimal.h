// Whole tokens read as decimal numbers, the one number reader of the text
// files: the token is the number, nothing before or after it.
#ifndef STDSYS_DECIMAL_H
#define STDSYS_DECIMAL_H

#include <string>
#include <system_error>

// The whole token as a decimal int or double, whatever the locale: "1.5x",
// a decimal comma ("1,5"), hexadecimal ("0x1"), a word and, for an int, a
// fraction ("2.7", "1.0") are std::errc::invalid_argument; a value past the
// type is std::errc::result_out_of_range. Zero padding is decimal ("010" is
// ten), a leading '+' is taken, and "inf" and "nan" are doubles (callers
// that need finite values check). v is unchanged unless the token is read.
std::errc decimal_read(char const* token, int& v);
std::errc decimal_read(char const* token, double& v);

// The token as a message shows it: quoted, with bytes that are no
// printable text (a binary file read as text) as \xNN.
std::string decimal_quoted(char const* token);

// The cause of a refusal by decimal_read: "'<token>' is out of range", or
// "'<token>' is not an integer" / "... is not a number".
std::string decimal_refusal(char const* token, std::errc why, bool integer);

#endif
