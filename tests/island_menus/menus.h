#pragma once
// What the island's command menus tests share: the open menu as the player sees
// it, and clicks on its entries by caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/menus/menu.h"

namespace island_menus {

// The English captions of the laid-out entries of the open menu, in order.
inline std::vector<std::string> shown_captions() {
  std::vector<std::string> out;
  for (int k = 0; k < menu_entry_last; ++k)
    if (menu_table[k].visible == 1) out.push_back(menu_table[k].caption_en);
  return out;
}

// The laid-out entry whose English caption is `caption`, or -1.
inline int shown_entry(const std::string& caption) {
  for (int k = 0; k < menu_entry_last; ++k)
    if (menu_table[k].visible == 1 && menu_table[k].caption_en == caption) return k;
  return -1;
}

// Clicks the laid-out entry captioned `caption` as the menu renderer would run it
// (an unlocked, enabled entry); fails the test when there is none.
inline void click(const std::string& caption) {
  const int k = shown_entry(caption);
  ASSERT_GE(k, 0) << "no entry \"" << caption << "\" in menu " << menu_no;
  ASSERT_EQ(menu_table[k].state, 0) << "\"" << caption << "\" is dimmed";
  run_menu_command(k);
}

}  // namespace island_menus
