#include "game/world/event_globals.h"

// Reset with the event table by reset_event_globals (game/events/requests.h).
EventGlobals event_globals;
