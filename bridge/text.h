// Text handling of the bridge: bounded copies, the user-name conversion to the
// locale's character set, and the error sink that stands in for message boxes.
#pragma once

#include <cstddef>

namespace qelsw {

// Copies src (UTF-8) into dst of dst_size bytes, always terminated; a text that
// does not fit is cut before the first UTF-8 character that does not fit whole.
// A null src gives an empty text.
void copy_bounded(char* dst, std::size_t dst_size, const char* src);

// Converts UTF-8 src to the character set charset, into dst of dst_size bytes,
// always terminated and cut at a character boundary. A character the set
// cannot hold (or a byte that is not UTF-8) becomes '?'.
void convert_text(char* dst, std::size_t dst_size, const char* src, const char* charset);

// convert_text to the character set of the current locale.
void utf8_to_ansi(char* dst, std::size_t dst_size, const char* src);

// Where store errors go. The default writes "error: <text>" to standard error.
using ErrorSink = void (*)(const char* text);
ErrorSink set_error_sink(ErrorSink sink);

// Formats at most 1024 bytes and hands them to the error sink.
void show_error_box(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qelsw
