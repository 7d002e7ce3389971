// The Books: the page list (102), the open page (103) and the page picture the
// world view paints while a page is open. The entries count what the player has
// obtained, built or found over every island (the profile's book counters).
#include "game/core/resets.h"
#include "game/ui/menus/books.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/capped.h"
#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"
#include "game/core/title_picture.h"
#include "game/events/launcher.h"
#include "game/map/world_view.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/menus/refresh.h"
#include "game/core/ui_scale.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"
#include "platform/font.h"

// Reset together with book_page whenever game-scope state is reset.
BookGlobals book_globals;
int book_page = 0;

void reset_book_globals();
namespace {
// Registers the reset at static initialisation, so every game-scope reset clears the Books state.
[[maybe_unused]] const bool registered_reset = register_state_reset(StateScope::game, reset_book_globals);
}  // namespace

void reset_book_globals() {
  book_globals = BookGlobals{};
  book_page = 0;
}

namespace {
// Entry ranges: the list owns 2985..2996 (heading, ten choices 2986..2995, then Back), and the
// open page owns 2997..2998 (heading, Back).
constexpr int books_first = 2985, books_heading = 2985, books_back = 2996;
constexpr int page_first = 2997, page_heading = 2997, page_back = 2998;

// The page total divides the ten page rates by nine: all pages full give 111.
constexpr int book_total_divisor = 9;

struct book_choice {
  int entry;
  int page;
  const char* en;
  const char* ja;
};
// Each choice's page id becomes its entry's command, which on_books_menu reads back as book_page.
constexpr book_choice kChoices[] = {
    {2986, book_page_id::food, "Food book", "食べ物図鑑"},
    {2987, book_page_id::product, "Product book", "製品図鑑"},
    {2988, book_page_id::field, "Field book", "畑図鑑"},
    {2989, book_page_id::house, "House book", "家図鑑"},
    {2990, book_page_id::center, "Center book", "センター図鑑"},
    {2991, book_page_id::factory, "Factory book", "工場図鑑"},
    {2992, book_page_id::public_building, "Public building book", "公共施設図鑑"},
    {2993, book_page_id::event_building, "Event building book", "イベント建物図鑑"},
    {2994, book_page_id::treasure, "Treasure book", "宝物図鑑"},
    {2995, book_page_id::ruin, "Ruin book", "遺跡図鑑"},
};
}  // namespace

// Every entry of the range, heading and Back included, gets width 135 and no_dim.
void build_books_menu() {
  clear_menu_entries(books_first, books_back);
  set_menu_heading(books_heading, menu_id::books, "Books", "図鑑");
  for (const book_choice& b : kChoices) set_menu_entry(b.entry, menu_id::books, b.page, 30, b.en, b.ja);
  set_menu_back(books_back, menu_id::books);
  for (int k = books_first; k <= books_back; ++k) {
    menu_table[k].w = 135;
    menu_table[k].no_dim = 1;
  }
}

// A command from 1 up to just below the ranking id opens that page. Back returns to the title, and
// writes launcher files only when book_total changed since they were last written.
void on_books_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd >= 1 && e.cmd < menu_cmd::ranking) {
    clear_messages();
    // The building fill reads book_page: the Books list every kind.
    book_page = e.cmd;
    init_build_item_tables();
    // The clicked caption becomes the page menu's heading, and paging restarts at the first grid
    // page.
    book_title = e.caption;
    book_page_index = 0;
    open_menu(menu_id::books_page);
  } else if (e.cmd == menu_cmd::back) {
    book_page = 0;
    load_title_image("title.jpg");
    clear_messages();
    open_menu(menu_id::title);
    if (my.book_total != my.book_total_sent) {
      my.book_total_sent = my.book_total;
      write_launcher_files();
    }
  }
}

// The page menu holds only a heading, which shows book_title in both languages, and Back.
void build_books_page_menu() {
  clear_menu_entries(page_first, page_back);
  set_menu_heading(page_heading, menu_id::books_page, book_title, book_title);
  set_menu_back(page_back, menu_id::books_page);
  for (int k = page_first; k <= page_back; ++k) menu_table[k].w = 150;
}

// Leaving a page recomputes book_total from the page rates that draw_page_frame stores. Ten pages
// at 50 sum to 500, and 500 / 9 gives 55.
void on_books_page_menu(int k) {
  if (menu_table[k].cmd != menu_cmd::back) return;
  clear_messages();
  book_title.clear();
  book_page = 0;
  // The rates are 0..100 in play, but my.dat may hold anything its reader takes.
  int64_t sum = 0;
  // Summing in int64 keeps ten large rates from overflowing before the clamp.
  for (int p = 1; p <= book_page_id::last; ++p) sum += my.book_rate[p];
  my.book_total = clamp_to_int(sum / book_total_divisor, -profile_count_max, profile_count_max);
  open_menu(menu_id::books);
}

// ---------------------------------------------------------------------------
// The page picture
namespace {
// Colours of the page (0xBBGGRR).
constexpr Color kUnknown = 0x555555;
constexpr Color kName = 0xC0C0C0;
constexpr Color kCellFrame = colors::gray;
constexpr Color kMaker = 0x999999;
constexpr Color kFoodLabel = 0x808080;
constexpr Color kFoodValue = 0xBBAA99;
constexpr Color kDesc = 0x887766;
constexpr Color kRuinEffect = 0x676F78;

// Items whose food value is shown as a range (half to full).
bool food_value_is_range(int item) { return item == item_kind::herb || item == item_kind::mushroom; }

// Turns layout units into pixels; cell geometry stays in layout units until it is drawn.
int s(int v) { return scale_ui_by_2(v); }

// The item and "????" pictures' variant by screen mode (the header takes the window's).
int entry_variant() {
  switch (my.screen_mode) {
    case 0:
      return 12;
    case 2:
      return 16;
    default:
      return 17;
  }
}

// Font sizes go through get_font_size and then scale_ui_by_175. The clear brush draws text with no
// background.
void set_font(Canvas& c, int nominal, bool bold, Color color) {
  c.font.face = ui_font_face();
  c.font.size_pt = scale_ui_by_175(get_font_size(nominal));
  c.font.bold = bold;
  c.font.color = color;
  c.brush.clear = true;
}

// A text centred on x.
void text_centred(Canvas& c, int x, int y, const std::string& t) { c.text_out(x - c.text_width(t) / 2, y, t); }

// One cell of the grid, in layout units.
struct cell {
  int x, y, w, h;
};
struct grid {
  int cols, rows, w, h;
};
// Cells run row by row from layout (30, 30). In a 6-column grid of 82-unit cells, n 7 is column 1,
// row 1, at (112, 112).
cell cell_of(const grid& g, int n) { return {30 + (n % g.cols) * g.w, 30 + (n / g.cols) * g.h, g.w, g.h}; }

// Draws a 3-pixel frame filled black, then puts the pen width back to 1 for later drawing.
void draw_cell_frame(Canvas& c, const cell& b) {
  c.pen.visible = true;
  c.pen.color = kCellFrame;
  c.pen.width = 3;
  c.brush.clear = false;
  c.brush.color = colors::black;
  c.rectangle(s(b.x), s(b.y), s(b.x + b.w), s(b.y + b.h));
  c.pen.width = 1;
}

// A picture centred across the cell, 4 units above its middle.
void draw_centred_picture(Canvas& c, const cell& b, const Bitmap& pic) {
  // Cell sizes are scaled before centring because the picture's size is already in pixels.
  c.draw(s(b.x) + (s(b.w) - pic.width()) / 2, s(b.y) + (s(b.h) - pic.height()) / 2 - s(4), pic);
}

// The entry's name at the top of its cell ("????" before it is found).
int draw_entry_name(Canvas& c, const cell& b, const std::string& name, bool found, int top) {
  set_font(c, 8, false, found ? kName : kUnknown);
  const std::string shown = found ? name : "????";
  text_centred(c, s(b.x) + s(b.w) / 2, s(top), shown);
  return c.text_height(shown);
}

// A description wrapped to the cell, its last line s(6) above the cell's bottom.
void draw_cell_desc(Canvas& c, const cell& b, const std::string& desc) {
  set_font(c, 6, false, kDesc);
  // Lines are placed upward from the bottom: the first starts at the line height times the line
  // count above the s(6) margin.
  const std::vector<std::string> lines = wrap_text(desc, c.font, s(b.w));
  if (lines.empty()) return;
  const int lh = c.text_height("Ag");
  int y = s(b.y) + s(b.h) - s(6) - lh * static_cast<int>(lines.size());
  for (const std::string& l : lines) {
    text_centred(c, s(b.x) + s(b.w) / 2, y, l);
    y += lh;
  }
}

// Where a building or ruin picture of xw x yw cells stands in its cell (layout units).
Rect picture_box(const cell& b, int xw, int yw, bool ground) {
  // Starts from the cell less 16 units, keeps the xw:yw ratio, then shrinks small pieces. In an
  // 85x83 cell a 2x1 building gets 69x34. A 1x1 one goes 69x67, then 53x51 by the first rule and
  // 37x35 by the second.
  int S = b.w - 16, V = b.h - 16;
  if (yw < xw) V = yw * S / xw;
  if (xw < yw) S = xw * V / yw;
  if ((xw <= 1 && yw < 2) || (xw <= 2 && yw <= 2 && ground)) {
    S -= 16;
    V -= 16;
  }
  if (xw == yw && xw <= 2) {
    S -= 16;
    V -= 16;
  }
  return {b.x + (b.w - S) / 2, b.y + (b.h - V) / 2, b.x + (b.w + S) / 2, b.y + (b.h + V) / 2};
}

// Ground works are copied whole; other pictures keep their see-through colour.
void draw_in_box(Canvas& c, const Rect& box, const Bitmap& pic, bool ground) {
  const Rect dst{s(box.left), s(box.top), s(box.right), s(box.bottom)};
  if (ground)
    c.copy_rect(dst, pic, {0, 0, pic.width(), pic.height()});
  else
    c.stretch_draw(dst, pic);
}

// The completion figures of the page drawn.
struct completion {
  int total = 0;  // entries listed
  int found = 0;
};

// "33.33": the per cent with two decimals, '.' in every locale.
std::string percent_text(int found, int total) {
  // Rounds found*10000/total half up: 1 of 3 gives (20000+3)/6 = 3333, shown as 33.33. A fraction
  // of 5 is padded to 05. total must not be 0.
  const long long hundredths = (static_cast<long long>(found) * 20000 + total) / (2LL * total);
  const long long frac = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

// The page's header picture, completion line and hint; stores the page rate.
void draw_page_frame(Canvas& c, const char* header, completion done, const std::string& hint_en,
                     const std::string& hint_ja) {
  const Bitmap& pic = get_image(header, window_picture_variant());
  // The header and the completion line stand 15% and 17.5% of the window width from its right
  // edge. In an 800-wide window they sit at x 680 and 660.
  const int hx = window_w - static_cast<int>(std::trunc(window_w * 0.00125 * 120));
  c.draw(hx - pic.width() / 2, s(120), pic);

  // An empty page counts as 1 entry, which avoids a division by zero; the line then reads 0 / 1.
  const int total = done.total <= 1 ? 1 : done.total;
  const std::string line = pick_lang("Percent Complete: ", "達成率: ") + percent_text(done.found, total) + "% (" +
                           std::to_string(done.found) + " / " + std::to_string(total) + ")";
  const int lx = window_w - static_cast<int>(std::trunc(window_w * 0.00125 * 140));
  set_font(c, 14, true, kName);
  // The long line would run off the narrow window: it moves left to stay whole.
  text_centred(c, std::min(lx, window_w - s(4) - c.text_width(line) / 2), s(350), line);
  const int below = s(354) + c.text_height(line);
  set_font(c, 8, false, kName);
  text_centred(c, lx, below, pick_lang(hint_en, hint_ja));
  // The stored rate truncates: 7 found of 30 gives 23.
  my.book_rate[book_page] = done.found * 100 / total;
}

void set_paging(int listed) {
  // With 30 per page and 45 listed, page 0 shows Next only and page 1 shows Prev only.
  menu_prev_page_on = book_page_index > 0 ? 1 : 0;
  menu_next_page_on = book_per_page * (book_page_index + 1) < listed ? 1 : 0;
}

void clear_book_list() {
  for (int i = 0; i <= book_list.last; ++i) book_list.clear(i);
}

// Calls f(cell, entry) for the entries of the page shown: only the first
// books_drawn_max of a list are ever drawn.
template <class F>
void for_each_shown(Canvas& c, const grid& g, int listed, F f) {
  // i counts across pages. The frame is drawn before the callback so the cell contents cover it.
  for (int n = 0; n < book_per_page; ++n) {
    const int i = book_page_index * book_per_page + n;
    if (i >= listed || i >= books_drawn_max) break;
    const cell b = cell_of(g, n);
    draw_cell_frame(c, b);
    f(b, book_list[i]);
  }
}

// ---- item pages (food, product, treasure) ----
// The last non-storage building kind whose first product is the item, 0 none.
int food_maker(int item) {
  int maker = 0;
  for (int k = 0; k <= 300; ++k)
    if (build_table[k].store_item[0] == item && build_table[k].category != build_category::home_or_storage) maker = k;
  return maker;
}

// Which pass lists the item on the page (1 or 2), 0 when the page does not.
int item_pass(int page, const titem& t, int maker) {
  // Pass 1 lists first. Food without a maker comes before made food, products that are not home
  // goods before home goods, and treasures of use kind 1 before kind 3.
  switch (page) {
    case book_page_id::food:
      if (t.edible < 1 && t.book_food < 1) return 0;
      return maker == 0 ? 1 : 2;
    case book_page_id::product:
      if (t.edible >= 1 || t.book_food != 0 || t.store_build < 1) return 0;
      return t.home_good == 0 ? 1 : 2;
    default:  // treasure
      if (t.use_kind == 1) return 1;
      if (t.use_kind == 3) return 2;
      return 0;
  }
}

// The maker name sits s(3) above the cell's bottom. Above it, the small label and the bold value
// share the bottom line base, with the label left of the value and the pair centred. Herb and
// mushroom show a range: a value of 9 reads 4..9.
void draw_food_extras(Canvas& c, const cell& b, const tbook& e, bool found) {
  const int bottom = s(b.y) + s(b.h);
  const int mid = s(b.x) + s(b.w) / 2;
  set_font(c, 6, false, found ? kMaker : kUnknown);
  const int label_h = c.text_height("Ag");
  if (e.maker != 0) {
    const std::string maker = found ? get_build_name(e.maker) : "??????";
    text_centred(c, mid, bottom - c.text_height(maker) - s(3), maker);
  }
  const int v = item_table[e.id].value;
  const std::string label = found ? "Food value  " : "????";
  const std::string value = !found                      ? "??"
                            : food_value_is_range(e.id) ? std::to_string(v / 2) + ".." + std::to_string(v)
                                                        : std::to_string(v);
  set_font(c, 6, false, found ? kFoodLabel : kUnknown);
  const int lw = c.text_width(label);
  set_font(c, 9, true, found ? kFoodValue : kUnknown);
  const int vw = c.text_width(value), vh = c.text_height(value);
  const int base = bottom - label_h - s(6);
  const int x = mid - (lw + vw) / 2;
  c.text_out(x + lw, base - vh, value);
  set_font(c, 6, false, found ? kFoodLabel : kUnknown);
  c.text_out(x, base - label_h, label);
}

// Two passes over items 0..199 put pass-1 items first. Once book_list is full, further items are
// neither listed nor counted. Treasures use a 5x5 grid of 102x82 cells; other item pages use 6x5
// cells of 82x82.
void draw_book_items(Canvas& c) {
  const int page = book_page;
  clear_book_list();
  completion done;
  for (int pass = 1; pass <= 2; ++pass) {
    for (int id = 0; id < 200; ++id) {
      const titem& t = item_table[id];
      if (t.name.empty()) continue;
      const int maker = page == book_page_id::food ? food_maker(id) : 0;
      if (item_pass(page, t, maker) != pass || done.total > book_list.last) continue;
      tbook& e = book_list[done.total];
      e.name = pick_lang(t.name, t.name_jp);
      e.id = id;
      e.maker = maker;
      done.total += 1;
      if (my.item_book[id] > 0) done.found += 1;
    }
  }
  const bool treasure = page == book_page_id::treasure;
  book_per_page = treasure ? 25 : 30;
  const grid g = treasure ? grid{5, 5, 102, 82} : grid{6, 5, 82, 82};
  for_each_shown(c, g, done.total, [&](const cell& b, const tbook& e) {
    const bool found = my.item_book[e.id] > 0;
    const std::string& pic = item_table[e.id].pic;
    // A found item with no picture shows only its name.
    if (found && !pic.empty())
      draw_centred_picture(c, b, get_image(pic, entry_variant()));
    else if (!found)
      draw_centred_picture(c, b, get_image("hatena.bmp", entry_variant()));
    draw_entry_name(c, b, e.name, found, b.y + 2);
    if (page == book_page_id::food) draw_food_extras(c, b, e, found);
    if (page == book_page_id::treasure && found) draw_cell_desc(c, b, item_table[e.id].desc);
  });
  set_paging(done.total);
  const char* header = page == book_page_id::food      ? "book2.bmp"
                       : page == book_page_id::product ? "book3.bmp"
                                                       : "book4.bmp";
  draw_page_frame(c, header, done, "If you harvest and produce in the game, it will be shown.",
                  "ゲームの中で収穫したり作ったりすると、ここに載ります。");
}

// ---- building pages ----
bool english_name_has(const tbuild& b, const char* word) { return b.name.find(word) != std::string::npos; }

// Which pass lists the kind on the page (1..4), 0 when the page does not.
int build_pass(int page, int kind, const tbuild& b) {
  // Sets the listing order. The field page lists cropless ground works, cropped ones, animal
  // farms, then fruit trees. The house page lists houses, then farm storages, then ranch storages.
  // Factories making inedible goods come before food makers, and public buildings whose name
  // contains office come last. The event page takes every monument except the treasure chest.
  switch (page) {
    case book_page_id::field:
      if (b.category == build_category::ground_work) return b.crop == 0 ? 1 : 2;
      if (b.category == build_category::animal_farm) return 3;
      if (b.category == build_category::fruit_tree) return 4;
      return 0;
    case book_page_id::house:
      if (b.category != build_category::home_or_storage) return 0;
      if (b.is_house > 0) return 1;
      if (b.sub_list == storage_sub_list::farm) return 2;
      if (b.sub_list == storage_sub_list::ranch) return 3;
      return 0;
    case book_page_id::center:
      return b.category == build_category::gathering_centre ? 1 : 0;
    case book_page_id::factory:
      if (b.category != build_category::workshop) return 0;
      return item_table[b.store_item[0]].edible < 1 ? 1 : 2;
    case book_page_id::public_building:
      if (b.category != build_category::public_building) return 0;
      return english_name_has(b, "office") ? 2 : 1;
    default:  // event buildings
      return b.category == build_category::monument && kind != build_kind::treasure_chest ? 1 : 0;
  }
}

// A click on a building picture shows its construction stages in turn, then the
// finished look again.
std::string stage_picture(const tbuild& b, const Rect& box, const std::string& shown) {
  // Only a pending click inside the box acts, and it is consumed. One counter serves every
  // picture. Clicks show pic[1], pic[2] and pic[3], or pic[4] where a stage is empty; the fourth
  // click restores the finished look and resets the counter.
  if (MOUSE_ON <= 0 || mouse_x < box.left || mouse_x >= box.right || mouse_y < box.top || mouse_y >= box.bottom)
    return shown;
  MOUSE_ON = 0;
  if (book_stage_click > 2) {
    book_stage_click = 0;
    return shown;
  }
  const std::string& stage = b.pic[1 + book_stage_click];
  book_stage_click += 1;
  return stage.empty() ? b.pic[4] : stage;
}

// Four passes over every kind in table order, 30 to a page. A found building shows pic[7], or
// pic[4] when pic[7] is empty.
void draw_book_builds(Canvas& c) {
  const int page = book_page;
  clear_book_list();
  completion done;
  for (int pass = 1; pass <= 4; ++pass) {
    for (int kind = 0; kind <= build_table.last; ++kind) {
      const tbuild& b = build_table[kind];
      if (b.name.empty() || build_pass(page, kind, b) != pass || done.total > book_list.last) continue;
      tbook& e = book_list[done.total];
      e.name = get_build_name(kind);
      e.id = kind;
      done.total += 1;
      if (my.build_book[kind] > 0) done.found += 1;
    }
  }
  book_per_page = 30;
  for_each_shown(c, grid{6, 5, 85, 83}, done.total, [&](const cell& cl, const tbook& e) {
    const bool found = my.build_book[e.id] > 0;
    if (found) {
      const tbuild& b = build_table[e.id];
      const bool ground = b.category == build_category::ground_work;
      const Rect box = picture_box(cl, b.xw, b.yw, ground);
      const std::string pic = stage_picture(b, box, b.pic[7].empty() ? b.pic[4] : b.pic[7]);
      if (!pic.empty()) draw_in_box(c, box, get_image(pic, 1), ground);
    } else {
      draw_centred_picture(c, cl, get_image("hatena.bmp", entry_variant()));
    }
    draw_entry_name(c, cl, e.name, found, cl.y + 2);
  });
  set_paging(done.total);
  draw_page_frame(c, "book.bmp", done, "If you build in the game, it will be shown.",
                  "ゲームの中で建設すると、ここに載ります。");
}

// ---- ruin page ----
std::string ruin_effect_text(const truin& r) {
  // Effect 0 scales with area, so a 2x3 ruin gives +18. Any effect other than 0 and 1 reads as
  // fish catch.
  switch (r.effect) {
    case 0:
      return pick_lang("Environmental impact", "環境への効果") + " +" + std::to_string(r.xw * r.yw * 3);
    case 1:
      return pick_lang("Fertility", "土地の肥沃さ") + " +" + std::to_string(r.power);
    default:
      return pick_lang("Fish catcht", "漁獲量") + " +" + std::to_string(r.power);
  }
}

// Lists ruins in table order, 20 to a page. In modes above 2 the cells follow the window size:
// 1920x1080 gives 106x108 units.
void draw_book_ruins(Canvas& c) {
  clear_book_list();
  completion done;
  for (int id = 0; id <= ruin_table.last; ++id) {
    const truin& r = ruin_table[id];
    if (r.name.empty() || done.total > book_list.last) continue;
    tbook& e = book_list[done.total];
    e.name = r.name;
    e.id = id;
    done.total += 1;
    if (my.ruin_book[id] > 0) done.found += 1;
  }
  book_per_page = 20;
  const grid g = my.screen_mode <= 2 ? grid{5, 4, 100, 95} : grid{5, 4, window_w / 18, window_h / 10};
  for_each_shown(c, g, done.total, [&](const cell& cl, const tbook& e) {
    const truin& r = ruin_table[e.id];
    const bool found = my.ruin_book[e.id] > 0;
    if (found) {
      const bool sea = r.effect == 2;  // fish-catch ruins lie in the water, drawn whole
      draw_in_box(c, picture_box(cl, r.xw, r.yw, sea), get_image(r.pic, 1), sea);
    } else {
      draw_centred_picture(c, cl, get_image("hatena.bmp", entry_variant()));
    }
    const int name_h = draw_entry_name(c, cl, e.name, found, cl.y + 2);
    // Unfound ruins show no effect line or description.
    if (!found) return;
    set_font(c, 6, false, kRuinEffect);
    text_centred(c, s(cl.x) + s(cl.w) / 2, s(cl.y + 4) + name_h, ruin_effect_text(r));
    draw_cell_desc(c, cl, r.desc);
  });
  set_paging(done.total);
  draw_page_frame(c, "book5.bmp", done, "If you build in the game, it will be shown.",
                  "ゲームの中で建設すると、ここに載ります。");
}
}  // namespace

// Each draw starts from a copy of the title picture in the book-page pool slot, draws the page
// over it, restores the canvas pen and brush, and clears book_redraw. Food, product and treasure
// use the item pages, the ruin id uses its own page, and every other id uses the building pages.
void draw_book() {
  if (book_page == 0) return;
  Bitmap& page = surfaces.bmp_pool[pool_slot::book_page];
  page = surfaces.bmp_pool[pool_slot::title];
  Canvas& c = page.canvas();
  const Pen saved_pen = c.pen;
  const Brush saved_brush = c.brush;
  switch (book_page) {
    case book_page_id::food:
    case book_page_id::product:
    case book_page_id::treasure:
      draw_book_items(c);
      break;
    case book_page_id::ruin:
      draw_book_ruins(c);
      break;
    default:
      draw_book_builds(c);
      break;
  }
  c.pen = saved_pen;
  c.brush = saved_brush;
  book_redraw = 0;
}
