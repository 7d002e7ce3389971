#pragma once
// The weather and the seasons by name, as `my` holds them.

// Values of my.weather.
namespace weather_kind {
constexpr int clear = 0;
constexpr int rain = 2;
constexpr int snow = 3;
constexpr int cold_wave = 5;
constexpr int drought = 6;
constexpr int hurricane = 7;  // hurricane rain
}  // namespace weather_kind

// Seasons of my.season.
namespace season {
constexpr int spring = 1;
constexpr int summer = 2;
constexpr int autumn = 3;
constexpr int winter = 4;
}  // namespace season
