#pragma once
// What the reader fuzz targets share: the input as lines, the way the game's
// line reader splits a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> fuzz_lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Stops the run with a message libFuzzer keeps beside the input.
[[noreturn]] void fuzz_fail(const std::string& why);
