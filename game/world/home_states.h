/*
 * Names the values of tman.home, grouped in tens: 0 to 4 going home and eating, the 10s food, the
 * 20s fuel, the 30s hospital and 40 garbage, with 98 and 99 for retrying or giving up a home.
 */
#pragma once
// The home-life states of an islander (tman.home).

namespace home_state {
constexpr int idle = 0;
constexpr int go_home = 1;
constexpr int walk_home = 2;
constexpr int at_home = 3;
constexpr int meal = 4;
constexpr int choose_food = 10;
constexpr int to_food_store = 11;
constexpr int home_with_food = 12;
constexpr int eat_out = 13;
constexpr int ate_out = 14;
constexpr int to_dropped_food = 15;
constexpr int choose_fuel = 20;
constexpr int to_bunker = 21;
constexpr int home_with_fuel = 22;
constexpr int home_empty_handed = 23;
constexpr int to_hospital = 30;
constexpr int at_hospital = 31;
constexpr int to_garbage_store = 40;
constexpr int try_home_again = 98;
constexpr int give_home_up = 99;
}  // namespace home_state
