#pragma once
// The menu catalogue: one row per menu, in the order make_menu runs the menu
// blocks. A row names the menu (or a run of ids sharing one block), the entries it
// owns, when its block runs, the block that fills its entries and the handler of
// its commands.
#include <span>

// When a block runs during make_menu.
enum class build_when {
  always,      // every build (the main menu)
  when_open,   // while the menu is open
  build_list,  // while it or the build categories are open, or the tables are refreshing
  recipe,      // while the production facility or the recipe list is open
};

struct menu_row {
  int id;             // menu id
  int id_last;        // last id served by the same block (= id for one menu)
  int first, last;    // entry range the menu owns
  int more_first;     // a second range (0 none): a shared Back slot or a further block
  int more_last;
  build_when when;
  void (*build)();            // fills the entries
  void (*command)(int entry);  // runs a clicked entry's command
};

// The rows in builder order.
std::span<const menu_row> menu_rows();
// The row that serves a menu id; nullptr when none does.
const menu_row* find_menu_row(int id);
// True when the row's block runs in this build.
bool menu_row_due(const menu_row& row);

// Island list, title, main menu, new-island settings, play level (title_menus.cpp,
// new_island.cpp).
void build_menu_1();
void on_menu_1(int entry);
void build_menu_3();
void on_menu_3(int entry);
void build_menu_5();
void on_menu_5(int entry);
void build_menu_8();
void on_menu_8(int entry);
void build_menu_50();
void on_menu_50(int entry);
void build_menu_51();
void on_menu_51(int entry);
void build_menu_63();
void on_menu_63(int entry);
void build_menu_77();
void on_menu_77(int entry);
void build_menu_78();
void on_menu_78(int entry);
void build_menu_79();
void on_menu_79(int entry);
// Answers and confirmations (dialogs.cpp), the language page (language_menu.cpp).
void build_menu_56();
void on_menu_56(int entry);
void build_menu_57();
void on_menu_57(int entry);
void build_menu_62();
void on_menu_62(int entry);
void build_menu_95();
void on_menu_95(int entry);
void build_menu_97();
void on_menu_97(int entry);

// Build categories and build lists.
void build_menu_4();
void on_menu_4(int entry);
void build_menu_40();
void on_menu_40(int entry);
void build_menu_41();
void on_menu_41(int entry);
void build_menu_42();
void on_menu_42(int entry);
void build_menu_52();
void on_menu_52(int entry);
void build_menu_58();
void on_menu_58(int entry);
void build_menu_59();
void on_menu_59(int entry);
void build_menu_76();
void on_menu_76(int entry);
void build_menu_91();
void on_menu_91(int entry);
void build_menu_92();
void on_menu_92(int entry);
void build_menu_93();
void on_menu_93(int entry);
void build_menu_101();
void on_menu_101(int entry);

// OPTION and its pages.
void build_menu_13();
void on_menu_13(int entry);
void build_menu_61();
void on_menu_61(int entry);
void build_menu_64();
void on_menu_64(int entry);
void build_menu_70();
void on_menu_70(int entry);
void build_menu_71();
void on_menu_71(int entry);
void build_menu_94();
void on_menu_94(int entry);
void build_menu_96();
void on_menu_96(int entry);
void build_menu_98();
void on_menu_98(int entry);

// Lists: achievements, challenges, people, Books, creative lists.
void build_menu_65();
void on_menu_65(int entry);
void build_menu_66();
void on_menu_66(int entry);
void build_menu_67();
void on_menu_67(int entry);
void build_menu_69();
void on_menu_69(int entry);
void build_menu_99();
void on_menu_99(int entry);
void build_menu_100();
void on_menu_100(int entry);
void build_menu_102();
void on_menu_102(int entry);
void build_menu_103();
void on_menu_103(int entry);

// Islander, item, treasure, destroy and recipe menus.
void build_menu_43();
void on_menu_43(int entry);
void build_menu_44();
void on_menu_44(int entry);
void build_menu_45();
void on_menu_45(int entry);
void build_menu_68();
void on_menu_68(int entry);
void build_menu_72();
void on_menu_72(int entry);
void build_menu_73();
void on_menu_73(int entry);
void build_menu_74();
void on_menu_74(int entry);
void build_menu_75();
void on_menu_75(int entry);
void build_menu_104();
void on_menu_104(int entry);
void build_menu_105();
void on_menu_105(int entry);

// Facility menus of buildings.
void build_menu_47();
void on_menu_47(int entry);
void build_menu_48();
void on_menu_48(int entry);
void build_menu_49();
void on_menu_49(int entry);
void build_menu_53();
void on_menu_53(int entry);
void build_menu_55();
void on_menu_55(int entry);

// Manual page, Evolution List and its culture-level pages, present choice.
void build_menu_60();
void on_menu_60(int entry);
void build_menu_80();
void on_menu_80(int entry);
void build_menu_81_87();
void on_menu_81_87(int entry);
void build_menu_90();
void on_menu_90(int entry);
