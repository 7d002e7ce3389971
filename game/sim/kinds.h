/*
 * Catalogue numbers as namespace-scoped constexpr ints, so a rule can write build_kind::road
 * rather than a bare number and use it as a switch label or array bound. The namespaces keep equal
 * names apart: flower_bed is 15 as a building kind but 4 as a ground chip, and fire is 80 as an
 * item kind but 1 as a move kind.
 */
#pragma once
// Catalogue numbers the simulation's rules name: building kinds, item kinds and
// map chips. They are saved identities; never renumber.

namespace build_kind {
// Only kinds the rules name are listed, so gaps such as 6, between iron_storage_area 5 and
// wheat_field 7, have no constant here.
constexpr int iron_storage_area = 5;
// The crop fields wheat through poteto sit at 7..11, but rice, corn and pumpkin fields sit at
// 200..202, so a test for every field kind cannot be one range.
constexpr int wheat_field = 7;
constexpr int tomato_field = 8;
constexpr int peanuts_field = 9;
constexpr int grape_field = 10;
constexpr int poteto_field = 11;
constexpr int chicken_farm = 12;
constexpr int goat_farm = 13;
constexpr int sheep_farm = 14;
constexpr int flower_bed = 15;
// The four road kinds, road through rail_road, run 16..19 without a gap.
constexpr int road = 16;
constexpr int brick_road = 17;
constexpr int paved_road = 18;
constexpr int rail_road = 19;
constexpr int duck_farm = 20;
constexpr int cow_farm = 21;
constexpr int lovely_chicken_farm = 23;
constexpr int lovely_cow_farm = 24;
constexpr int bridge = 26;
constexpr int irrigation = 27;
constexpr int garbage_storage_area = 28;
constexpr int land_fill = 29;
constexpr int small_house = 30;
constexpr int luxury_house = 33;
constexpr int huge_house = 34;
constexpr int lodge = 35;
constexpr int muddy_house = 37;
constexpr int cottage = 40;
constexpr int blue_roof_house = 42;
constexpr int herb_storage = 50;
constexpr int mushroom_storage = 51;
constexpr int wheat_storage = 60;
constexpr int corn_storage = 68;
constexpr int fish_storage = 70;
constexpr int beast_storage = 80;
constexpr int precious_metal_storage = 81;
constexpr int dairy_farm_storage = 82;
constexpr int herb_pickers_center = 101;
constexpr int mushroom_hunt_center = 102;
constexpr int grass_cut_center = 110;
constexpr int lumber_jack_center = 111;
constexpr int fisher_center = 129;
constexpr int plant_tree_center_ex = 131;
constexpr int fisher_center_ex = 132;
constexpr int hunter_center_ex = 133;
constexpr int balloon_site = 140;
constexpr int carry_center_ex = 145;
constexpr int herb_pickers_center_ex = 146;
constexpr int mushroom_hunt_center_ex = 147;
constexpr int grass_cut_center_ex = 148;
constexpr int lumber_jack_center_ex = 149;
constexpr int recycling_fuel_factory = 154;
constexpr int brewery = 160;
constexpr int wine_factory = 161;
constexpr int vodka_factory = 162;
constexpr int fertilizer_plant = 180;
constexpr int brickyard = 190;
constexpr int ark_convert_factory = 199;
constexpr int rice_field = 200;
constexpr int corn_field = 201;
constexpr int pumpkin_field = 202;
constexpr int orange_tree = 207;
constexpr int apple_tree = 208;
// bridge_vertical is 209, far from bridge at 26; a test meant to match both must name both kinds.
constexpr int bridge_vertical = 209;
constexpr int hospital = 253;
constexpr int observatory = 254;
constexpr int port = 255;
constexpr int station = 260;
constexpr int treasure_chest = 263;
constexpr int cat_house = 268;
// There are three hydrant kinds, and their numbers do not follow their suffixes: fire_hydrant_2 is
// 269, fire_hydrant 271 and fire_hydrant_3 307.
constexpr int fire_hydrant_2 = 269;
constexpr int mistery_circle = 270;
constexpr int fire_hydrant = 271;
constexpr int city_hall = 276;
constexpr int fire_tower = 280;
constexpr int government_office = 288;
constexpr int fire_reservoir = 289;
constexpr int odo_fire_protection = 295;
constexpr int destroy_area = 299;
constexpr int straw_dried_monument = 301;
constexpr int fire_hydrant_3 = 307;
constexpr int pumpkin_face = 308;
constexpr int dock = 338;
constexpr int immigration_bureau = 343;
constexpr int hydroelectric_station = 344;
}  // namespace build_kind

namespace build_category {
// Categories group building kinds. Values 9 to 12 have no name here.
constexpr int islander = 0;
constexpr int home_or_storage = 1;
constexpr int ground_work = 2;
constexpr int gathering_centre = 3;
constexpr int tool = 4;
constexpr int workshop = 5;
constexpr int category6 = 6;  // no catalogue kind has it; its buildings open menu_id::category6_facility
constexpr int animal_farm = 7;
constexpr int fruit_tree = 8;
constexpr int monument = 13;
constexpr int public_building = 14;
}  // namespace build_category

// The storage sub-list a storage building is listed in (tbuild.sub_list).
namespace storage_sub_list {
// 0 marks a storage building listed in neither sub-list.
constexpr int none = 0;
constexpr int farm = 1;   // FARM STORAGE
constexpr int ranch = 2;  // RANCH STORAGE
}  // namespace storage_sub_list

namespace item_kind {
constexpr int bread = 13;
constexpr int egg = 14;
constexpr int milk = 21;
constexpr int ice = 32;
constexpr int tart = 33;
constexpr int chicken = 42;
constexpr int riceball = 48;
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
constexpr int popcorn = 91;
constexpr int longevity_secrets = 100;
constexpr int mushroom_seeds = 150;
// seeds_first shares 150 with mushroom_seeds, and seeds_last shares 159 with stone_small_seeds.
// Together they bound the seed kinds. The inclusive range 150..159 spans ten numbers, but only
// eight have names here, so 155 and 156 lie inside it unnamed.
constexpr int seeds_first = 150;  // Mushroom seeds ..
constexpr int herb_seeds = 151;
constexpr int grass_seeds = 152;
constexpr int tree_seeds = 153;
constexpr int stone_seeds = 154;
constexpr int grass_small_seeds = 157;
constexpr int tree_small_seeds = 158;
constexpr int stone_small_seeds = 159;
constexpr int seeds_last = 159;   // .. Stone small seeds
}  // namespace item_kind

// How a thing moves (titem.move_kind).
namespace move_kind {
// Move kinds are numbered apart from item kinds: move_kind::balloon is 2 while item_kind::balloon
// is 70, so the two must not be compared.
constexpr int ordinary = 0;
constexpr int fire = 1;
constexpr int balloon = 2;
constexpr int vessel = 3;
constexpr int ufo = 4;
constexpr int hurricane = 5;
}  // namespace move_kind

namespace ground_chip {
// sea is 0, so a zero ground value reads as sea.
constexpr int sea = 0;
constexpr int land = 1;
constexpr int flower_bed = 4;
constexpr int flower_shore = 5;
constexpr int field = 6;
constexpr int bridge_row = 7;
constexpr int bridge_column = 8;
constexpr int sand = 10;
constexpr int shore_dug = 11;
constexpr int shore = 12;
constexpr int site = 19;
constexpr int burnt = 27;  // burnt ground and meteorite craters
constexpr int rail = 31;
}  // namespace ground_chip

namespace upper_chip {
constexpr int none = 0;
constexpr int herbs = 2;
constexpr int mushrooms = 3;
// Trees and rocks each have two chips, 9 and 17 for trees and 29 and 31 for rocks.
// find_near_upper_chip_cell takes a pair a, b, so one search can cover both chips of a pair.
constexpr int tree = 9;
constexpr int grass = 16;
constexpr int tree2 = 17;
constexpr int rock = 29;
constexpr int rock2 = 31;
}  // namespace upper_chip
