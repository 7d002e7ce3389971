/*
 * Prints the reason after "FUZZ FAULT" on stderr and aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz_readers/fuzz_input.h"

void fuzz_fail(const std::string& why) {
  std::fprintf(stderr, "FUZZ FAULT: %s\n", why.c_str());
  std::abort();
}
