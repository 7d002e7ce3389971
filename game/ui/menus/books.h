#pragma once
// The Books (the encyclopedia): the page list the Books menus choose from and the
// page picture draw_book paints (book_page, the page shown, lives in ui.h).
#include <string>

#include "platform/table.h"

// One entry of a Books page.
struct tbook {
  std::string name;  // in the current language
  int maker = 0;     // food page: the building kind that makes the item, 0 none
  int id = 0;        // item id, building kind or ruin id
};

// Entries a page may list; only the first books_drawn_max are ever drawn.
constexpr int book_list_last = 301;
constexpr int books_drawn_max = 99;

struct BookGlobals {
  int page_index = 0;                 // page inside the open Books page's list, 0-based
  std::string title;                  // name of the Books entry last chosen
  int per_page = 30;                  // entries a page of the page drawn holds (30, 25 or 20)
  int stage_click = 0;                // 0..3: which construction stage a click on a building picture shows next
  Table<tbook, book_list_last> list;  // the open page's entries from 0, blank at -1
};
extern BookGlobals book_globals;

inline int& book_page_index = book_globals.page_index;
inline std::string& book_title = book_globals.title;
inline int& book_per_page = book_globals.per_page;
inline int& book_stage_click = book_globals.stage_click;
inline Table<tbook, book_list_last>& book_list = book_globals.list;

// The Books closed and every value above at its start.
void reset_book_globals();

// The pages of the Books (book_page).
namespace book_page_id {
constexpr int food = 1;
constexpr int field = 2;
constexpr int house = 3;
constexpr int center = 4;
constexpr int factory = 5;
constexpr int public_building = 6;
constexpr int event_building = 7;
constexpr int product = 8;
constexpr int treasure = 9;
constexpr int ruin = 10;
constexpr int last = 10;
}  // namespace book_page_id
