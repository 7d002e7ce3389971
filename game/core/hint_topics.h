#pragma once
// Hint topics: the one-time hint windows (show_hint) and their seen counts
// (tmy.hint_seen), which some rules also read as flags. Saved with the island;
// never renumber.

namespace hint_topic {
constexpr int welcome = 1;   // Game Start
constexpr int married = 2;   // the first marriage
constexpr int pregnant = 3;  // the first pregnancy
constexpr int born = 4;      // the first birth
constexpr int no_vacant_storage = 5;
constexpr int first_workplace = 6;
constexpr int person_info = 7;  // the cursor on a person shows who they are
constexpr int house_residents = 8;
constexpr int house_entrance = 10;
constexpr int road_range = 11;       // a road is laid by dragging
constexpr int unlocked = 13;         // an entry bought with Ark
constexpr int stuck = 14;            // an islander stuck on his way
constexpr int lost_work_trees = 15;  // 15..19: the resource in range ran out
constexpr int lost_work_herbs = 16;
constexpr int lost_work_mushrooms = 17;
constexpr int lost_work_grass = 18;
constexpr int lost_work_stone = 19;
constexpr int fisher_center_done = 20;  // 20..27, 31..33, 42, 47..49, 51, 55, 58: a workplace completed
constexpr int field_done = 21;
constexpr int chicken_ranch_done = 22;
constexpr int firewood_factory_done = 23;
constexpr int bakery_done = 24;
constexpr int rug_workshop_done = 25;
constexpr int clay_miner_done = 26;
constexpr int brickyard_done = 27;
constexpr int brick_road = 28;
constexpr int culture_lv2 = 29;
constexpr int illness = 30;
constexpr int goat_farm_done = 31;
constexpr int brewery_done = 32;
constexpr int carry_center_done = 33;
constexpr int starved = 34;
constexpr int died_of_age = 35;
constexpr int unreachable = 36;  // a destination nobody can reach
constexpr int developer_island = 37;
constexpr int cold_wave = 38;
constexpr int drought = 39;
constexpr int culture_lv3 = 40;
constexpr int ruin_found = 41;
constexpr int balloon_site_done = 42;
constexpr int culture_lv4 = 43;
constexpr int level_maniac_unlocked = 44;
constexpr int good_harvest = 45;
constexpr int culture_lv5 = 46;
constexpr int gear_factory_done = 47;
constexpr int tool_factory_done = 48;
constexpr int seismic_station_done = 49;
constexpr int double_speed = 50;
constexpr int windmill_done = 51;
constexpr int culture_lv6 = 53;
constexpr int level_stoic_unlocked = 54;
constexpr int ark_convert_factory_done = 55;
constexpr int fruit_trees_done = 58;
constexpr int hurricane = 59;
constexpr int culture_lv8 = 93;
constexpr int culture_lv7 = 94;
constexpr int level_ultra_unlocked = 95;
constexpr int challenge_failed = 96;
constexpr int challenge_cleared = 97;  // its count also marks the island's challenge as cleared
constexpr int item_obtained = 98;
constexpr int building_completed = 99;
constexpr int last = 99;
}  // namespace hint_topic
