#include "game/shell/form.h"
#include "platform/sdl/sdl_host.h"
#include <SDL2/SDL.h>
