#pragma once
// The particles the weather is drawn with, and the plants that weather and
// seasons spread and wither.
#include "platform/color.h"
#include "platform/table.h"

// One particle of rain, hurricane rain, snow or cold-wave flakes.
struct tweather_drop {
  int origin_x = 0, origin_y = 0;  // map pixel where it started
  int angle = 0;                   // direction of travel, degrees (90 = straight down)
  Color colour = 0;
  int size = 0;  // streak length (rain), flake size (snow), ring half-width (splash)
  int x = 0, y = 0;  // map pixel now
  int travelled = 0;
  int speed = 0;
  int kind = 0;   // drop_kind
  int phase = 0;  // 0 falling; rain: splash frame counter; snow: 1 melting
  int age = 0;    // frames since spawn; 0 = spawn anew
};

namespace drop_kind {
constexpr int rain = 2;
constexpr int snow = 3;  // snow and cold-wave flakes
}  // namespace drop_kind

// One pool shared by every kind of weather.
extern Table<tweather_drop, 200, 0> weather_drop;

// Herbs (spread_plant2) and mushrooms (spread_plant3) spread from trees (and
// mushrooms from fields) onto a free neighbour; not in winter.
void spread_plant2();
void spread_plant3();
// Grass grows on free cells next to plants or fields, and now and then anywhere.
void grow_grass();
