#include "game/ui/ui.h"

int hint_arg1 = 0, hint_arg2 = 0;
int book_page = 0;
int env_overlay = 0;
int options_from_title = 0;

// Not built yet: the information panels.
void draw_info_panel() {}

#include "game/ui/world_layers.h"

// Not built yet: the Books page.
void draw_book() {}


#include "game/ui/menu_blocks.h"

// Menu blocks whose menus are not built yet: they fill no entries (the menu
// opens empty) and their commands do nothing.

// Not built yet: the OPTION menus.
void build_menu_13() {}
void on_menu_13(int) {}
void build_menu_61() {}
void on_menu_61(int) {}
void build_menu_64() {}
void on_menu_64(int) {}
void build_menu_70() {}
void on_menu_70(int) {}
void build_menu_71() {}
void on_menu_71(int) {}
void build_menu_94() {}
void on_menu_94(int) {}
void build_menu_96() {}
void on_menu_96(int) {}
void build_menu_98() {}
void on_menu_98(int) {}

// Not built yet: the achievement, challenge, people, Books and creative lists.
void build_menu_65() {}
void on_menu_65(int) {}
void build_menu_66() {}
void on_menu_66(int) {}
void build_menu_67() {}
void on_menu_67(int) {}
void build_menu_69() {}
void on_menu_69(int) {}
void build_menu_99() {}
void on_menu_99(int) {}
void build_menu_100() {}
void on_menu_100(int) {}
void build_menu_102() {}
void on_menu_102(int) {}
void build_menu_103() {}
void on_menu_103(int) {}

// Not built yet: the islander, item, treasure, destroy and recipe menus.
void build_menu_43() {}
void on_menu_43(int) {}
void build_menu_44() {}
void on_menu_44(int) {}
void build_menu_45() {}
void on_menu_45(int) {}
void build_menu_68() {}
void on_menu_68(int) {}
void build_menu_72() {}
void on_menu_72(int) {}
void build_menu_73() {}
void on_menu_73(int) {}
void build_menu_74() {}
void on_menu_74(int) {}
void build_menu_75() {}
void on_menu_75(int) {}
void build_menu_104() {}
void on_menu_104(int) {}
void build_menu_105() {}
void on_menu_105(int) {}

// Not built yet: the facility menus of buildings.
void build_menu_47() {}
void on_menu_47(int) {}
void build_menu_48() {}
void on_menu_48(int) {}
void build_menu_49() {}
void on_menu_49(int) {}
void build_menu_53() {}
void on_menu_53(int) {}
void build_menu_55() {}
void on_menu_55(int) {}

// Not built yet: the manual page.
void build_menu_60() {}
void on_menu_60(int) {}

// Not built yet: the Evolution List.
void build_menu_80() {}
void on_menu_80(int) {}

// Not built yet: the present choice.
void build_menu_90() {}
void on_menu_90(int) {}

// Not built yet: the culture-level condition pages.
void build_menu_81_87() {}
void on_menu_81_87(int) {}

#include "game/ui/books.h"

int book_page_index = 0;
std::string book_title;
