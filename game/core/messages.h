#pragma once
// The message log: lines the game tells the player in passing, newest first.
#include <string>

#include "platform/table.h"

struct tmoji_efe {
  std::string icon;  // picture shown before the line, empty = none
  std::string text;
  int man = 0;    // islander a click on the line selects, 0 = none
  int obj = 0;    // building a click on the line selects, 0 = none
  int color = 0;  // colour code (message_color_code)
  int life = 0;   // 20 when added, counted down by the display
};

// 41 lines, index 0 the newest.
extern Table<tmoji_efe, 40, 0> msg_log;

// Colour code of a colour name ("silver" 316, "red" 307 ...); 4 for an unknown name.
int message_color_code(const std::string& name);

void add_message(const std::string& en, const std::string& ja);
void add_message_color(const std::string& en, const std::string& ja, const std::string& color);
void add_message_ex(const std::string& en, const std::string& ja, const std::string& color,
                    const std::string& icon, int man, int obj);
// Blanks the 20 newest lines (not while the window is closing).
void clear_messages();
