#pragma once
// The message box (a modal box answered through menus 56, 57 or 90), the talk
// window (queued lines, one per OK) and the hint box (a tooltip over a rectangle).
// msgbox_state and hint_open live with the shell's globals.
#include <string>
#include <vector>

#include "game/events/requests.h"  // msgbox_answer, the event rows' answer kinds
#include "platform/table.h"

// Message box: fill msgbox_lines, set msgbox_title and msgbox_kind, then
// msgbox_state = 1; the answer menus close it.
extern std::string msgbox_title;              // empty draws "Message"
extern std::vector<std::string> msgbox_lines;
extern int msgbox_kind;    // answer menu: 0 OK (57), 1 Yes/No (56), 2 a present's choices (90)
extern int msgbox_height;  // content height in canvas pixels, written when the box is rendered
extern int msgbox_id;      // event shown; 197 a manual page, 198 an offering question, 199 a port request
extern Table<std::string, 3, 0> msgbox_result;  // answer lines: 0-1 after Yes, 2-3 after No
extern int msgbox_ark;                          // Ark paid by OK
extern int msgbox_item;                         // item given by OK
extern int msgbox_done;                         // OK counts the pending event as answered
// A present's choices 1..5 (the present menu 90 lays out one button per
// non-empty caption): msgbox_choice[c] is the caption shown (the item's name),
// msgbox_choice_item[c] the item kind it gives; entry 0 is unused.
extern Table<std::string, 5, 0> msgbox_choice;
extern Table<int, 5, 0> msgbox_choice_item;
extern int dialog_return_menu;                  // menu OK reopens after a manual page

// Message box action codes in msgbox_id.
namespace msgbox_action {
constexpr int manual_page = 197;
constexpr int offering = 198;
constexpr int port_request = 199;
constexpr int save_failed = -1;  // the island could not be saved on leaving; no event
constexpr int save_failed_on_close = -2;  // the same when the window was closed: closing again goes
}  // namespace msgbox_action

// Which answer menu the box opens (msgbox_kind).

// The states of the talk window (hint_open).
namespace talk_state {
constexpr int closed = 0;
constexpr int changed = 1;       // the front line is new: render it
constexpr int shown = 2;
constexpr int acknowledged = 3;  // OK was pressed: the next frame moves on
}  // namespace talk_state

// One talk line: its text, and a command run once when the line is first shown
// ("ark" adds the argument as Ark, "se" plays the argument as a sound). A line's
// text is never read as a command.
struct talk_line {
  std::string text;
  std::string cmd;
  std::string arg;
};
extern std::vector<talk_line> talk_lines;  // the queue; the front line is shown
extern int talk_topic;                     // hint topic that opened the window, 0 none
// The selection saved when a hint opened the window (-1 none), restored when it closes.
extern int talk_saved_man, talk_saved_obj, talk_saved_ruin;
extern int talk_slide;  // horizontal settle offset of the shown box

// Appends a plain line to the talk queue.
void add_talk_line(const std::string& text);
// Appends a line that runs a command when shown.
void add_talk_command(const std::string& text, const std::string& cmd, const std::string& arg);
// Replaces the talk queue with one line and opens the window.
void show_tip_line(const std::string& text);

// Draws the hint when the mouse lies inside the window rectangle [x1, x2] x [y1, y2]
// (bounds included); returns whether it did.
bool draw_hint_box(int x1, int y1, int x2, int y2, const std::string& text);
