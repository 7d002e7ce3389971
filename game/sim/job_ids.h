#pragma once
// Moved to the catalogues; kept until the last includer follows.
#include "game/catalogues/job_ids.h"
