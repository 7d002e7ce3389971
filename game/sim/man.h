#pragma once
// Islanders and things: the one person-like record, the two tables that hold it,
// and the routines that create islanders and things and name them.
#include <string>

#include "platform/table.h"

// One islander (table `man`) or one thing (table `thing`). An islander is in use
// while `name` is not empty, a thing while `tick` >= 1. Positions are map pixels.
struct tman {
  std::string emote;               // picture over the head, empty = none
  Table<std::string, 11, 0> log;  // history; 1 newest .. 10 oldest
  double fx = 0.0;                 // exact position while walking (0 = not set yet)
  double fy = 0.0;
  int tool_life = 0;
  int se_wait = 0;
  int draw_dy = 0;
  int ill = 0;    // days of illness left
  int intel = 0;  // 0..99
  int build_pose = 0;
  int life_span = 0;
  int ring = 0;
  int lost = 0;
  int route_fail = 0;
  int boots_life = 0;
  int coat_life = 0;
  int dead = 0;
  int decay = 0;  // things: age on the ground
  int near = 0;   // arrival distance
  int dir_x = 0;  // 0 right, 1 left
  int birth_day = 0;
  int birth_season = 0;
  int spouse = 0;
  int pregnant = 0;
  int back_x = 0;
  int back_y = 0;
  int house = 0;    // home building, 0 homeless
  int stomach = 0;  // satiety 0..100
  int work_item = 0;
  int age = 0;
  int sex = 0;  // 0 male, 1 female
  int life_obj = 0;
  int wait_s = 0;
  int wait_ms = 0;
  int work = 0;  // generic work state
  int work_n = 0;
  int work_cx = 0;
  int work_cy = 0;
  int work_r = 0;
  int profile = 0;
  int life_bonus = 0;
  int dir_y = 0;
  int flag_bonus = 0;
  int monument_bonus = 0;
  int favourite = 0;
  int away = 0;  // 0 present, 1 drawn to a UFO, 2 taken away
  int children = 0;
  int pass_wait = 0;
  int kind = 0;  // lineage 0..4
  int order = 0;
  int pose = 0;
  int route_stuck = 0;
  int carry = 0;    // carried thing, 0 or -1 none
  int carrier = 0;  // things: the islander carrying it
  int speed = 0;    // -2..2
  int ate = 0;
  int path_ok = 0;
  int path_goal_x = 0;
  int path_goal_y = 0;
  int draw_x = 0;
  int draw_y = 0;
  int step_x = 0;
  int step_y = 0;
  int home = 0;  // home-life state
  int koudou = 0;
  int main = 0;    // forced action
  int target = 0;  // workplace building
  int job = 0;
  int tick = 0;
  double last_fx = 0.0;
  double last_fy = 0.0;
  Table<int, 199, 0> path_x;
  Table<int, 199, 0> path_y;
  double meal_time = 0.0;
  double route_fail_time = 0.0;
  double emote_time = 0.0;
  double eat_time = 0.0;
  double home_time = 0.0;
  double wait_time = 0.0;
  double hunger_time = 0.0;
  double path_time = 0.0;
  double idle_time = 0.0;
  Table<int, 99, 0> skill_exp;
  Table<int, 99, 0> skill_lv;
  std::string sprite;  // things: sprite file
  std::string name;
  std::string name_j;
  int uid = 0;
  int reserve = 0;
  int size = 0;
  int item = 0;  // things: item kind
  int x = 0;
  int y = 0;
  int alt = 0;
  int work_x = 0;
  int work_y = 0;
  int dest_x = 0;
  int dest_y = 0;
  int anime = 0;
  int animal = 0;
  int target_thing = 0;
};

// A name pair of a new islander: romanized, Japanese.
struct t2string {
  std::string s1;
  std::string s2;
};

// man[-1] is man_blank, thing[-1] is thing_blank.
extern Table<tman, 999> man;
extern Table<tman, 999> thing;

// Islanders.
int add_man(int x, int y, int age, int kind);  // cell x, y; slot 1..999 or -1
t2string pick_man_name(int sex);
std::string get_man_name(int m);
std::string get_obj_name(int i);
std::string get_item_name(int k);
std::string get_job_name(int j);
void add_man_log(int m, const std::string& en, const std::string& jp);
void set_man_emote(int m, const std::string& picture);
void nudge_man_dest(int m);
int find_man_by_id(int key);

// Things.
int add_thing(int k, int x, int y);  // map pixel; slot 1..999 or -1
void scatter_thing(int i, int x, int y);
void drop_man_thing(int m);
void play_item_se(int k, int x, int y);
// Drops a loose thing of kind k near (x, y): random(spread) - random(spread) on
// each axis. The thing, or -1 when none could be made.
int drop_item_near(int k, int x, int y, int spread_x, int spread_y);
