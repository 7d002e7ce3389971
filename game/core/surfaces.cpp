/*
 * Holds the one shared Surfaces; reset restores defaults but keeps the bound host.
 */
#include "game/core/surfaces.h"

Surfaces surfaces;

void Surfaces::reset() {
  Host* const keep = host;
  *this = Surfaces{};
  host = keep;
}
