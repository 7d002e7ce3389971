#include "bridge/text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace qelsw {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the UTF-8 sequence starting at s (1 for a stray byte), never
// running past the terminating zero.
std::size_t sequence_length(const char* s) {
  auto lead = static_cast<unsigned char>(s[0]);
  std::size_t want = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  std::size_t n = 1;
  while (n < want && is_continuation(static_cast<unsigned char>(s[n]))) ++n;
  return n;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

void stderr_sink(const char* text) {
  std::fputs("error: ", stderr);
  std::fputs(text, stderr);
  std::fflush(stderr);
}

ErrorSink current_sink = stderr_sink;

}  // namespace

void copy_bounded(char* dst, std::size_t dst_size, const char* src) {
  if (!dst || dst_size == 0) return;
  if (!src) {
    dst[0] = 0;
    return;
  }
  std::size_t n = strnlen(src, dst_size);
  if (n >= dst_size) {
    n = dst_size - 1;
    // Back up to the start of the character that would be cut.
    if (is_continuation(static_cast<unsigned char>(src[n]))) {
      while (n > 0 && is_continuation(static_cast<unsigned char>(src[n]))) --n;
    }
  }
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

void convert_text(char* dst, std::size_t dst_size, const char* src, const char* charset) {
  if (!dst || dst_size == 0) return;
  dst[0] = 0;
  if (!src) return;
  Iconv cd(charset, "UTF-8");
  if (!cd.ok()) {
    copy_bounded(dst, dst_size, src);
    return;
  }
  char* in = const_cast<char*>(src);
  std::size_t in_left = std::strlen(src);
  char* out = dst;
  std::size_t out_left = dst_size - 1;
  while (in_left > 0) {
    if (iconv(cd.get(), &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
    if (errno != EILSEQ || out_left == 0)
      break;  // out of room (iconv stops before a character that does not fit) or a cut-off end
    std::size_t skip = sequence_length(in);
    *out++ = '?';
    --out_left;
    in += skip;
    in_left -= skip;
  }
  // Return a stateful set to its initial shift state; drop the text's tail if that cannot fit.
  char* before = out;
  if (iconv(cd.get(), nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) out = before;
  *out = 0;
}

void utf8_to_ansi(char* dst, std::size_t dst_size, const char* src) {
  convert_text(dst, dst_size, src, nl_langinfo(CODESET));
}

ErrorSink set_error_sink(ErrorSink sink) {
  ErrorSink old = current_sink;
  current_sink = sink ? sink : stderr_sink;
  return old;
}

void show_error_box(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  current_sink(text);
}

}  // namespace qelsw
