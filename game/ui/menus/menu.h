#pragma once
// The menu entry table and the open menu. Every menu is a set of entries of one
// global table; each menu owns a fixed range of indices, so an entry index names
// the same button across rebuilds. At most one menu is open (menu_no).
#include <string>

#include "game/core/menu_ids.h"
#include "game/ui/ui.h"
#include "platform/table.h"
#include "game/world/records.h"  // get_build_name

// One menu entry. Sizes are in units of an 800-wide window; positions are window
// pixels.
struct tmenu {
  std::string icon;        // picture beside the caption; "icon_denkyuu.bmp" marks an unlock price
  std::string sub;         // small second line
  std::string price_text;  // price label at the right edge ("Ark-100")
  std::string value_text;  // value label at the right edge (a percentage, a count)
  std::string arg_str;     // string argument of the command (an island file name)
  std::string caption;     // the button's text; empty = the entry does not exist
  std::string caption_en;  // the English caption beside the picked one (the Back size rule reads it)
  std::string help;        // help line shown at the top right while hovered
  int price = 0;           // Ark the price label is coloured against
  int head = 0;            // 0 button, 1 heading, 2 sub-heading; headings never take clicks
  int unlock_price = 0;    // Ark a click pays to unlock the entry; 0 not locked by price
  int font_size = 0;       // nominal caption size, 0 = 12
  int align = 0;           // 0 centred, 1 right-aligned with a picture at the left, 2 left after the icon
  int cmd = 0;             // command id inside the menu (menu_cmd::back = Back)
  int visible = 0;         // laid out in the open menu
  int enabled = 0;         // clickable
  int arg = 0;             // integer argument: building kind, item kind, islander, page, level
  int value = 0;           // second integer argument
  int menu_id = 0;         // the menu the entry belongs to
  int x = 0, y = 0;        // drawn position, eased toward to_x, to_y
  int fix_x = 0;           // 0 stacked; else x in 1/800 of the window width
  int fix_y = 0;           // 0 stacked; else y in 800-wide units
  int to_x = 0, to_y = 0;  // layout target
  int w = 0, h = 0;        // size; 0 until make_menu gives the defaults
  int seen_build = 0;      // building kind marked seen by a click and announced when first listed
  int no_dim = 0;          // 1 = never brightened as new or never clicked
  int color = 0;           // caption colour preset 0..9
  int is_back = 0;         // 1 = the menu's Back entry (a right click runs it)
  int state = 0;           // 0 normal, 1 locked, 2..6 colour states of list entries
};

// Entries 0..3000; menu_table[-1] is the blank record (menu_blank).
constexpr int menu_entry_last = 3000;
extern Table<tmenu, menu_entry_last> menu_table;
// Copies the blank record over entries first..last.
void clear_menu_entries(int first, int last);

// Menu state.
extern int menu_page;           // page of the paged lists (65, 67, 69), 25 entries a page
extern int menu_prev_page_on;   // an earlier page exists (the renderer draws its button)
extern int menu_next_page_on;   // a later page exists
extern int menu_hover;          // entry under the mouse this frame, 0 none
extern int menu_laid_count;     // entries laid out by the last open_menu
extern int menu_stack_y;        // layout cursor: y of the next stacked entry
extern int menu_first_entry;    // first laid-out entry that is not a heading, 0 none
extern int achieve_percent;     // achievement percentage as the title menu last computed it
extern std::string island_pick;  // island chosen in the island list

// Entries a paged list shows on one page.
constexpr int menu_page_size = 25;

// Lays out one entry of the open menu (open_menu uses it).
void place_menu_entry(int k);
// Marks every entry as not laid out.
void hide_menu_entries();
// The caption text: Japanese when the language is Japanese and menus are not
// forced to English.
std::string pick_menu_lang(const std::string& en, const std::string& ja);
// True when pick_menu_lang picks the Japanese caption (widths and fonts follow it).
bool menu_captions_japanese();
// Sets an entry's caption from an (English, Japanese) pair, keeping the English.
void set_menu_caption(int k, const std::string& en, const std::string& ja);
// Entry k as a button of menu `menu` with command cmd and height h (0 = the default
// size), captioned by the pair; returns it for the block's other fields.
tmenu& set_menu_entry(int k, int menu, int cmd, int h, const std::string& en, const std::string& ja);
// Entry k as the heading of menu `menu` (17 high).
tmenu& set_menu_heading(int k, int menu, const std::string& en, const std::string& ja);
// Entry k as the Back entry of menu `menu` (">Back" with command cmd; a right click
// runs it).
tmenu& set_menu_back(int k, int menu, int cmd = menu_cmd::back);
struct tbuild;
// The requirements of a kind beyond its price: what must be built first, the
// population, past fires and illnesses.
bool build_kind_available(const tbuild& b, int population);
// True for the ids of the build lists (40, 41, 42, 52, 58, 59, 76, 91, 92, 93, 101).
bool is_build_list_menu(int id);
// Prices, locks, requirements and first-appearance notices of every captioned
// build-list entry (make_menu runs it for the build lists and the refresh).
void run_build_list_pass();
// The last pass of make_menu: width 150 and height 50 (440 / n when n captioned
// entries of 50 would not fit) where a block left them 0; Back entries 20 high.
void apply_default_sizes(int n);
// Lays out the captioned entries of menu id (the page of a paged list); open_menu
// runs it after rebuilding the entries.
void lay_out_menu(int id);
// The size of an entry as drawn: w or h scaled by the window width class.
int menu_scaled(int v);

// Every menu entry blank, no menu open, the message and talk windows closed and
// empty: the state of a fresh start.
void reset_menu_state();

// Saves the island and returns to the title picture with the world cleared.
void leave_island_to_title();
