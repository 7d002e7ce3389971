/*
 * Splits and cleans UTF-8 text on one-byte delimiters, using 1-based positions throughout;
 * find_delim is the scan that get_text_field and strip_name_chars build on.
 */
#include "game/core/text.h"

#include "game/core/my.h"

std::string pick_lang(const std::string& en, const std::string& ja) { return my.lang == 1 ? ja : en; }

bool is_single_byte_at(std::string_view text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return false;
  return static_cast<unsigned char>(text[pos - 1]) < 0x80;
}

int find_delim(char delim, std::string_view text) {
  // A byte below 0x80 is never part of a UTF-8 multi-byte character.
  for (int p = 1; p <= static_cast<int>(text.size()); ++p)
    if (text[p - 1] == delim && is_single_byte_at(text, p)) return p;
  return 0;
}

std::string get_text_field(std::string_view text, char delim, int n) {
  if (n < 0) return {};
  std::string_view rest = text, field;
  // Runs n+1 passes, each cutting one field off rest; e.g. "a,b,c" with n 1 gives "a" on pass 0
  // and "b" on pass 1, and once rest is empty every further pass yields an empty field.
  for (int pass = 0; pass <= n; ++pass) {
    int p = find_delim(delim, rest);
    if (p == 0) {
      field = rest;
      rest = {};
    } else {
      field = rest.substr(0, p - 1);
      rest = rest.substr(p);
    }
  }
  return std::string(field);
}

std::string strip_name_chars(std::string_view text) {
  static constexpr char kRefused[] = {',', ';', '\\', '"', '?', '|', '<', '>', ':', '*',
                                      '&', '{', '#',  '%', '$', '\'', '@', '/', '`', '!'};
  std::string s(text);
  for (char c : kRefused) {
    // Rescans from the start after each erase, so every occurrence of the character goes.
    for (int p = find_delim(c, s); p != 0; p = find_delim(c, s)) s.erase(p - 1, 1);
  }
  return s;
}

int utf8_length(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
