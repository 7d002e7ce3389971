#pragma once
// The rules of each kind of thing, as the thing loop runs them, what they
// share, and the steps each kind counts in its tman.koudou. Only the thing loop,
// the kind files and those who send a thing off include this.
#include <string>

// The steps of a thing (tman.koudou), counted by each kind on its own.
namespace thing_step {
constexpr int first = 0;  // where a new thing starts
}  // namespace thing_step

namespace cat_step {
constexpr int start = thing_step::first;  // heading home; at the house the round begins
constexpr int to_house = 1;
constexpr int rest_at_house = 2;
constexpr int stroll = 3;
constexpr int rest_after_stroll = 4;
constexpr int to_fish_storage = 5;
constexpr int rest_at_fish_storage = 6;
}  // namespace cat_step

namespace balloon_step {
constexpr int in_flight = thing_step::first;
constexpr int abandoned = 99;  // the transport is given up: the cargo drops where it is
}  // namespace balloon_step

namespace ufo_step {
constexpr int arriving = thing_step::first;
constexpr int choosing = 1;
constexpr int following = 2;
constexpr int start_hover = 4;
constexpr int hovering = 5;
constexpr int leaving = 6;
constexpr int gone = 99;
}  // namespace ufo_step

namespace hurricane_step {
constexpr int heading_in = thing_step::first;
constexpr int heading_out = 1;
constexpr int gone = 99;
}  // namespace hurricane_step

struct tman;

// What the thing loop keeps for one frame.
struct ThingFrame {
  double dt = 0.0;  // seconds since the loop last ran: the millisecond part only
  bool rail_heard = false;
  int rail_nearest = 99999999;
};
extern ThingFrame thing_frame;

// 1, 2, 4, 8 at game speed x1, x2, x4, x8.
int speed_factor();
// The slow period in frames: 30, 15, 8, 4 at game speed x1..x8.
int slow_period();
// Copies the blank record over thing i.
void remove_thing(int i);
// One axis of a smooth move: from toward to by at most step.
double approach(double from, double to, double step);
// Manhattan distance from a thing to its destination.
int distance_to_dest(const tman& t);
// Walkers that glide (the cat, ships): each axis toward the waypoint by at most
// `step` pixels where the thing may go, then the position from the exact one.
void glide_to_waypoint(int i, double step);
// Jitters thing i off a cell it may not stand on, a little further each try.
void nudge_off_blocked(int i);
// Fliers (UFO, hurricane): straight at the destination by at most `step` pixels
// on each axis, over anything.
void fly_straight(tman& t, double step);
// Frames "now" as a calendar time stamp (wait and idle times).
double thing_now();
// Whether a game-millisecond wait started at wait_time has run out.
bool wait_over(const tman& t);

// Animals and the cat.
void step_animal(int i);
void step_cat(int i);
// Trolleys.
void step_trolley(int i);
void trolley_slow(int i);
// The cargo label under a trolley's name, empty when it carries nothing.
std::string trolley_cargo_label(int i);
// Balloons.
bool balloon_moves_now(int i);
void balloon_slow(int i);
// The building a flying thing dips toward besides its destination (the origin of a
// balloon's transport), 0 for none.
int balloon_dip_building(int i);
// Ships and raft.
void step_vessel(int i);
// UFO.
void fly_ufo(int i);
void ufo_slow(int i);
// Hurricane.
void fly_hurricane(int i);
void hurricane_slow(int i);
// Clears the storm when no hurricane thing is left.
void end_hurricane_weather();
bool any_hurricane_left();
// Fire.
void fire_slow(int i);
