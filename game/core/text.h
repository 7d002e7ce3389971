#pragma once
// Text pairs and the splitting helpers. Texts are UTF-8: a delimiter only counts
// where it is a one-byte (ASCII) character, never inside a multi-byte one.
#include <string>
#include <string_view>

// The Japanese text when my.lang is 1, else the English one (no fallback).
std::string pick_lang(const std::string& en, const std::string& ja);

// True when the byte at pos (1-based) is an ASCII character, not part of a
// multi-byte character.
bool is_single_byte_at(std::string_view text, int pos);
// 1-based position of the first single-byte occurrence of delim; 0 when none.
int find_delim(char delim, std::string_view text);
// Field n (from 0) of text split at delim; the last field runs to the end; empty
// when the text has fewer fields.
std::string get_text_field(std::string_view text, char delim, int n);
// Removes the characters refused in names: , ; \ " ? | < > : * & { # % $ ' @ / ` !
std::string strip_name_chars(std::string_view text);
// Number of code points (the 12-character name limit counts these).
int utf8_length(std::string_view text);
