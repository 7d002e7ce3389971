// wrendle as a new player reaches the island-name box: the real window, host and
// game, with the box put up once the title has been clicked through, where the
// title menu's new-island entry puts it (that menu is not built yet). Prints where
// the OK button lies when the box comes up and, at the end, the island name the
// game took, for the script that drives it.
#include <cstdio>

#include "game/shell/shell.h"
#include "platform/sdl/sdl_host.h"

namespace {

class NameWalk : public AppHandler {
 public:
  void on_idle() override {
    Form1.on_idle();
    if (box_up_ || scene < 0 || halt != 0) return;
    box_up_ = true;
    Form1.name_l.text.clear();
    Form1.name_box.visible = true;
    const Widget& ok = Form1.name_b;
    std::printf("ok button at %d %d\n", Form1.name_box.left + ok.left + ok.width / 2,
                Form1.name_box.top + ok.top + ok.height / 2);
    std::fflush(stdout);
  }
  void on_key(const KeyEvent& e) override { Form1.on_key(e); }
  void on_mouse(const MouseEvent& e) override { Form1.on_mouse(e); }
  void on_text_input(const std::string& utf8) override { Form1.on_text_input(utf8); }
  bool on_close_request() override { return Form1.on_close_request(); }

 private:
  bool box_up_ = false;
};

}  // namespace

int main() {
  std::unique_ptr<Host> host = make_sdl_host();
  if (!host) {
    std::fprintf(stderr, "name walk: no display could be opened\n");
    return 1;
  }
  Form1.attach(host.get());
  Form1.FormCreate();
  NameWalk walk;
  host->run(walk);
  std::printf("island name: %s\n", my.island_name.c_str());
  Form1.FormDestroy();
  Form1.attach(nullptr);
  return 0;
}
