#include "game/sim/islanders/man.h"
#include "game/ui/panels/message_box.h"
