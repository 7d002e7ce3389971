#pragma once
// The main window TForm1: its images, panels, life cycle, frame loop and input
// handlers. One instance, Form1, bound to a Host (SDL in the program, headless in
// tests).
#include <memory>
#include <string>

#include "game/core/surfaces.h"
#include "game/core/title_picture.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/table.h"

class TForm1 : public AppHandler {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  // The window's surfaces and controls (game/core/surfaces.h) by their form names.
  Bitmap &cg0 = surfaces.cg0, &cg = surfaces.cg, &bak = surfaces.bak, &bak2 = surfaces.bak2,
         &haikei = surfaces.haikei;
  decltype(surfaces.bmp_pool)& bmp_pool = surfaces.bmp_pool;
  Widget &name_box = surfaces.name_box, &name_l = surfaces.name_l, &name_prompt = surfaces.name_prompt,
         &name_island_label = surfaces.name_island_label, &name_b = surfaces.name_b;
  Widget &name_box2 = surfaces.name_box2, &user_name_l = surfaces.user_name_l;
  Widget& map_box = surfaces.map_box;
  std::string& caption = surfaces.caption;

  void attach(Host* host);  // nullptr: no window (some tests)
  Host* host() const { return surfaces.host; }

  void FormCreate();
  // Saves the profile and the island before the window goes.
  void FormClose();
  void FormDestroy();
  // Closes the window once the exit question has saved the island: the profile
  // is saved, then the loop ends.
  void Close();
  // One pass of the idle-time loop: 1 ms sleep, frame pacing, one frame when due.
  void DXTimer1Timer();
  void FormKeyDown(int key);
  void FormKeyUp(int key);
  void cg0MouseDown(MouseButton button, int x, int y);
  void cg0MouseMove(int x, int y);
  void cg0MouseUp(MouseButton button);

  // The launcher we started, if any.
  ChildProcess& launcher() { return launcher_; }

  // AppHandler
  void on_idle() override;
  void on_key(const KeyEvent& e) override;
  void on_mouse(const MouseEvent& e) override;
  void on_text_input(const std::string& utf8) override;
  bool on_close_request() override;

  // Shows the window image through the host.
  void present();
  // Draws the shown panels (name boxes) over the window image.
  void draw_panels();
  // Back to a freshly constructed window (tests).
  void reset();

 private:
  // FormCreate's steps; FormCreate turns anything they throw into the failure screen.
  void create_window();
  // What closing saves; the island only when nobody saved it on the way here.
  void close_saving(bool island_too);
  // The drawn stand-ins for the window's child controls.
  struct Controls;
  void sync_controls();
  void settle_edit_texts();
  ChildProcess launcher_;
  std::unique_ptr<Controls> controls_;
  Bitmap wide_client_;  // screen mode 4's screen-wide picture, kept between frames
};

extern TForm1 Form1;

// Advances frame_no and composes the world view.
void step_frame();
// Paints the three-line start-up failure screen and makes the program inert.
void show_failure_screen();

// The click dispatcher (canvas pixels; right 0 or 1).
void handle_click(int x, int y, int right);
// Opens a building's command menu by its kind: 1 when one opened, else 0.
int open_obj_menu(int obj_index);
void clear_selection();

// Saves that rectangle of the window image as picture/<date-time>.jpg; false on failure.
bool save_screenshot(int x, int y, int w, int h);
// Starts dat2/tidewick_launcher.exe once (not in developer mode).
void start_launcher();
// Ends the launcher we started.
void close_launcher();
