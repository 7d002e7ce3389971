#include "game/events/requests.h"
#include "game/ui/panels/status_bar.h"
#include "game/shell/compose.h"
