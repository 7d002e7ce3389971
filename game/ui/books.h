#pragma once
// The Books (the encyclopedia) as the menus see it.
#include <string>

extern int book_page_index;     // page inside the open Books page's list, 0-based
extern std::string book_title;  // name of the Books entry last chosen
