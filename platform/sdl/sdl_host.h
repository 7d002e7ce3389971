#pragma once
// The real window, input, idle loop and sound, on SDL2. The program's main()
// is the one place that asks for it.
#include <memory>

#include "platform/host.h"

// Initialises SDL video (and audio when a device exists); nullptr when no display
// can be opened.
std::unique_ptr<Host> make_sdl_host();
