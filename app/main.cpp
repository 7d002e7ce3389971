// The wrendle program: the game's main window on the SDL host.
#include <cstdio>

#include "game/shell/form.h"
#include "platform/sdl/sdl_host.h"

int main() {
  std::unique_ptr<Host> host = make_sdl_host();
  if (!host) {
    std::fprintf(stderr, "wrendle: no display could be opened\n");
    return 1;
  }
  Form1.attach(host.get());
  Form1.FormCreate();
  host->run(Form1);
  Form1.FormDestroy();
  Form1.attach(nullptr);
  return 0;
}
