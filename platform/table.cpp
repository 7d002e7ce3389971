/*
 * Sends out-of-range table reports to the hook installed by set_out_of_range_reporter, or to
 * stderr when no hook is set.
 */
#include "platform/table.h"

namespace table_detail {
namespace {
std::function<void(const char*, int, int, int)>& reporter() {
  static std::function<void(const char*, int, int, int)> fn;
  return fn;
}
}  // namespace

void set_out_of_range_reporter(std::function<void(const char*, int, int, int)> fn) {
  reporter() = std::move(fn);
}

void report_out_of_range(const char* what, int index, int first, int last) {
  // Installing an empty function brings back the stderr fallback.
  if (reporter()) {
    reporter()(what, index, first, last);
    return;
  }
  std::fprintf(stderr, "table %s: index %d outside %d..%d\n", what, index, first, last);
}
}  // namespace table_detail
