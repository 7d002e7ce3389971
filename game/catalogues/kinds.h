/*
 * Names numbers in six groups: building kinds and their categories, item kinds, how an item moves,
 * and ground and upper map chips. Only numbers that rules refer to by name are listed, so every
 * group skips values. Several also appear as bare numbers in the job rows of jobs_ruins.cpp, where
 * a job's item and chips must equal the values here.
 */
#pragma once
// Catalogue numbers the simulation's rules name: building kinds, item kinds and
// map chips. They are saved identities; never renumber.

namespace build_kind {
constexpr int iron_storage_area = 5;
constexpr int wheat_field = 7;
constexpr int flower_bed = 15;
constexpr int road = 16;
constexpr int brick_road = 17;
constexpr int paved_road = 18;
constexpr int rail_road = 19;
constexpr int bridge = 26;
constexpr int irrigation = 27;
constexpr int land_fill = 29;
constexpr int small_house = 30;
constexpr int big_house = 32;
constexpr int luxury_house = 33;
constexpr int huge_house = 34;
constexpr int lodge = 35;
constexpr int garden_house = 36;
constexpr int muddy_house = 37;
constexpr int cottage = 40;
constexpr int blue_roof_house = 42;
constexpr int herb_storage = 50;
constexpr int mushroom_storage = 51;
constexpr int wheat_storage = 60;
constexpr int corn_storage = 68;
constexpr int fish_storage = 70;
constexpr int precious_metal_storage = 81;
constexpr int dairy_farm_storage = 82;
constexpr int herb_pickers_center = 101;
constexpr int mushroom_hunt_center = 102;
constexpr int grass_cut_center = 110;
constexpr int lumber_jack_center = 111;
constexpr int plant_tree_center_ex = 131;
constexpr int balloon_site = 140;
constexpr int carry_center_ex = 145;
constexpr int gear_factory = 191;
constexpr int tool_factory = 192;
constexpr int ark_convert_factory = 199;
constexpr int rice_field = 200;
constexpr int bridge_vertical = 209;
constexpr int observatory = 254;
constexpr int port = 255;
constexpr int big_park = 257;
constexpr int station = 260;
constexpr int treasure_chest = 263;
constexpr int grass_moth = 264;
constexpr int cat_house = 268;
constexpr int fire_hydrant_2 = 269;
constexpr int mistery_circle = 270;
constexpr int fire_hydrant = 271;
constexpr int city_hall = 276;
constexpr int fire_tower = 280;
constexpr int government_office = 288;
constexpr int fire_reservoir = 289;
constexpr int odo_fire_protection = 295;
constexpr int raining_moth = 296;
constexpr int destroy_area = 299;
constexpr int straw_dried_monument = 301;
constexpr int dimension_gate = 304;
constexpr int cube = 305;
constexpr int island_stone_temple = 306;
constexpr int fire_hydrant_3 = 307;
constexpr int pumpkin_face = 308;
constexpr int dock = 338;
constexpr int public_office = 341;
constexpr int immigration_bureau = 343;
constexpr int hydroelectric_station = 344;
constexpr int thermal_power_plant = 345;
}  // namespace build_kind

namespace build_category {
// make_build_record copies these category numbers from a row into tbuild.category.
constexpr int islander = 0;
constexpr int home_or_storage = 1;
constexpr int ground_work = 2;
constexpr int gathering_centre = 3;
constexpr int tool = 4;
constexpr int workshop = 5;
constexpr int animal_farm = 7;
constexpr int fruit_tree = 8;
constexpr int monument = 13;
constexpr int public_building = 14;
}  // namespace build_category

namespace item_kind {
// This is Lumber Jack's item. Stone Mason, Herb Picker, Mushroom Hunter and Grass Cutter likewise
// carry items 2 to 5 in their job rows.
constexpr int wood = 1;
constexpr int stone = 2;
constexpr int herb = 3;
constexpr int mushroom = 4;
constexpr int grass = 5;
constexpr int wheat = 6;
constexpr int meat = 9;
constexpr int grass_mat = 12;
constexpr int bread = 13;
constexpr int egg = 14;
constexpr int wool_coat = 15;
constexpr int fish = 17;
// Clay Miner's job row carries this item number.
constexpr int clay = 18;
constexpr int boots = 29;
// IronMiner's job row carries this item number.
constexpr int iron = 30;
constexpr int burger = 36;
constexpr int copper = 39;
// This is G.Silver Miner's item, and that job works chip2 13.
constexpr int spirit_silver = 45;
constexpr int rice = 47;
constexpr int riceball = 48;
constexpr int sushi = 49;
constexpr int deer = 50;
constexpr int cat = 56;
constexpr int trolley = 59;
constexpr int balloon = 70;
constexpr int ship = 71;
constexpr int ufo = 72;
constexpr int raft = 73;
constexpr int ship2 = 74;
constexpr int hurricane = 75;
constexpr int fire = 80;
constexpr int water = 81;
constexpr int apple = 89;
constexpr int corn = 90;
constexpr int popcorn = 91;
constexpr int nachos = 92;
constexpr int carrot = 94;
constexpr int soylent_blue = 95;
}  // namespace item_kind

// How a thing moves (titem.move_kind).
namespace move_kind {
// Item rows carry these values in move_kind, which make_item_record copies into titem unchanged.
constexpr int ordinary = 0;
constexpr int fire = 1;
constexpr int balloon = 2;
constexpr int vessel = 3;
constexpr int ufo = 4;
constexpr int hurricane = 5;
}  // namespace move_kind

namespace ground_chip {
constexpr int sea = 0;
constexpr int land = 1;
constexpr int road = 3;
constexpr int flower_bed = 4;
constexpr int flower_shore = 5;
// Fruit Hunter's job row names this chip.
constexpr int field = 6;
constexpr int bridge_row = 7;
constexpr int bridge_column = 8;
constexpr int sand = 10;
// This is Clay Miner's chip_after: its job row turns shore (12) into this chip.
constexpr int shore_dug = 11;
constexpr int shore = 12;
constexpr int site = 19;
constexpr int burnt = 27;  // burnt ground and meteorite craters
constexpr int brick_road = 28;
constexpr int paved_road = 29;
constexpr int rail = 31;
}  // namespace ground_chip

namespace upper_chip {
// Herb Picker's chip2, with Mushroom Hunter's on the next line.
constexpr int herbs = 2;
constexpr int mushrooms = 3;
constexpr int tree_autumn = 7;  // the tree's autumn and winter looks
constexpr int tree_winter = 8;
// Lumber Jack works this chip and leaves tree2 (17) behind.
constexpr int tree = 9;
// IronMiner's job row names this chip as its chip2.
constexpr int iron_ore = 10;
constexpr int iron_ore_winter = 11;
constexpr int mountain_winter = 12;
constexpr int mountain = 13;  // near the island's edge; spirit silver
// Grass Cutter's job row names this chip as its chip2.
constexpr int grass = 16;
constexpr int tree2 = 17;  // a small or felled tree
constexpr int tree2_winter = 18;
// Stone Mason works this chip and leaves rock2 (31) behind.
constexpr int rock = 29;
constexpr int rock2 = 31;  // a small or broken rock
}  // namespace upper_chip
