#pragma once
// Hint topics the calendar requests or reads as flags (tmy.hint_seen).

namespace hint_topic {
constexpr int married = 2;
constexpr int pregnant = 3;
constexpr int born = 4;
constexpr int illness = 30;
constexpr int starved = 34;
constexpr int died_of_age = 35;
constexpr int culture_lv2 = 29;
constexpr int cold_wave = 38;
constexpr int drought = 39;
constexpr int culture_lv3 = 40;
constexpr int culture_lv4 = 43;
constexpr int good_harvest = 45;
constexpr int culture_lv5 = 46;
constexpr int culture_lv6 = 53;
constexpr int hurricane = 59;
constexpr int culture_lv8 = 93;
constexpr int culture_lv7 = 94;
constexpr int challenge_failed = 96;
constexpr int challenge_cleared = 97;  // its count also marks the island's challenge as cleared
}  // namespace hint_topic
