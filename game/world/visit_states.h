#pragma once
// The visit state of a Port, Dock or Immigration Bureau (tobj.lv): the daily
// arrivals send a vessel, the vessel moors, the trader or inspector and the
// player's answer to a request move the visit on, the vessel leaves.

namespace visit_state {
constexpr int none = 0;  // no visit; a vessel on its way (tobj.link) is approaching
constexpr int moored = 1;
constexpr int suspended = 2;  // Port, Dock: the player suspended the deal; the Bureau: migrants wait
constexpr int request = 3;    // a request is open (the player accepted it)
constexpr int unload = 4;     // goods to unload; the vessel is gone
constexpr int broken = 5;     // the deal is broken (the player refused the request)
constexpr int ending = 6;
constexpr int leaving = 7;     // the vessel sails away
constexpr int completed = 10;  // the request is done; the player collects the reward
}  // namespace visit_state
