// The morning weather roll: disasters strike well-stocked islands, harvests come
// to hungry ones, each at its thresholds.
#include <functional>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/core/hint_topics.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "tests/calendar/calendar_fixture.h"

namespace {

class WeatherRollTest : public CalendarTest {
 protected:
  WeatherRollTest() { ground = '~'; }  // no free land: no grass draws on rainy mornings
};

// One roll case. setup runs after the world is reset and the season is set. roll is the second
// scripted draw, and 0 lets the event happen. The cold_wave, drought and harvest columns read 0
// for none, 1 for the ordinary event and 2 for the great one.
struct RollCase {
  const char* name;
  int season;
  std::function<void()> setup;
  int roll;  // the event's own draw, where it has one
  int cold_wave, drought, harvest, weather;
};

TEST_F(WeatherRollTest, EachEventAtItsThresholdAndOneBelow) {
  // Stocks as percentages of a capacity of 100.
  auto homes = [](int p) {
    home_food_capacity_total = home_energy_capacity_total = 100;
    home_food_total = home_energy_total = p;
  };
  // storages(p) does the same for island food: a room of 100 holding p.
  auto storages = [](int p) {
    island_food_room = 100;
    island_food_stock = p;
  };
  // Cases show the thresholds. A great cold wave needs year 100, homes at 75%, a draw of 0, the
  // cold-wave hint seen and a challenge other than 10. If any of these fails, the ordinary wave
  // still comes from year 30 with homes at 66%. A gap under 6 years blocks both kinds.
  auto great_cold = [homes](int year, int stock, int gap, bool hint, int challenge) {
    return [=] {
      my.year = year;
      homes(stock);
      my.cold_wave_year = year - gap;
      my.hint_seen[hint_topic::cold_wave] = hint ? 1 : 0;
      my.challenge = challenge;
    };
  };
  // A hurricane needs year 50, storages at 66%, a gap of 8 years, a wheat field, a draw of 0, and
  // either the hurricane setting on or a challenge. When the year, draw or setting fails, an
  // ordinary drought comes instead. A great drought needs year 120, storages at 75%, the hurricane
  // setting off and the drought hint seen. Without a wheat field, neither comes.
  auto summer = [storages](int year, int stock, int gap, bool wheat, int hurricane_off, int challenge, bool dry_seen) {
    return [=] {
      my.year = year;
      storages(stock);
      my.drought_year = year - gap;
      my.build_count[build_kind::wheat_field] = wheat ? 1 : 0;
      my.hurricane_off = hurricane_off;
      my.challenge = challenge;
      my.hint_seen[hint_topic::drought] = dry_seen ? 1 : 0;
    };
  };
  // The harvest uses home food and storage. A great harvest needs year 100, home food under 200
  // (199 passes), a gap of 20 years, a draw of 0 and the hint seen. A good harvest needs year 50
  // and storages under 20%. With storages at 50%, a failed great harvest gives nothing.
  auto autumn = [homes, storages](int year, int home_food, int stock, int gap, bool harvest_seen) {
    return [=] {
      my.year = year;
      adults = 10;
      homes(50);
      home_food_total = home_food;
      storages(stock);
      my.harvest_year = year - gap;
      my.build_count[build_kind::wheat_field] = 1;
      my.hint_seen[hint_topic::good_harvest] = harvest_seen ? 1 : 0;
    };
  };
  constexpr int snow = weather_kind::snow, cold = weather_kind::cold_wave, dry = weather_kind::drought,
              storm = weather_kind::hurricane, rain = weather_kind::rain;
  const RollCase cases[] = {
      // Great cold wave; where it fails the ordinary one may still come.
      {"great cold wave", season::winter, great_cold(100, 75, 6, true, 0), 0, 2, 0, 0, cold},
      {"great: year 99", season::winter, great_cold(99, 75, 6, true, 0), 0, 1, 0, 0, cold},
      {"great: homes 74%", season::winter, great_cold(100, 74, 6, true, 0), 0, 1, 0, 0, cold},
      {"great: 5 years since", season::winter, great_cold(100, 75, 5, true, 0), 0, 0, 0, 0, snow},
      {"great: draw fails", season::winter, great_cold(100, 75, 6, true, 0), 1, 1, 0, 0, cold},
      {"great: cold-wave hint unseen", season::winter, great_cold(100, 75, 6, false, 0), 0, 1, 0, 0, cold},
      {"great: challenge 10", season::winter, great_cold(100, 75, 6, true, 10), 0, 0, 0, 0, snow},
      {"cold wave", season::winter, great_cold(30, 66, 6, false, 0), 0, 1, 0, 0, cold},
      {"cold: year 29", season::winter, great_cold(29, 66, 6, false, 0), 0, 0, 0, 0, snow},
      {"cold: homes 65%", season::winter, great_cold(30, 65, 6, false, 0), 0, 0, 0, 0, snow},
      {"cold: challenge 10", season::winter, great_cold(30, 66, 6, false, 10), 0, 0, 0, 0, snow},
      // Hurricane; where it fails the ordinary drought may still come.
      {"hurricane", season::summer, summer(50, 66, 8, true, 0, 0, false), 0, 0, 0, 0, storm},
      {"hurricane: year 49", season::summer, summer(49, 66, 8, true, 0, 0, false), 0, 0, 1, 0, dry},
      {"hurricane: storages 65%", season::summer, summer(50, 65, 8, true, 0, 0, false), 0, 0, 0, 0, rain},
      {"hurricane: 7 years since", season::summer, summer(50, 66, 7, true, 0, 0, false), 0, 0, 0, 0, rain},
      {"hurricane: draw fails", season::summer, summer(50, 66, 8, true, 0, 0, false), 1, 0, 1, 0, dry},
      {"hurricane: setting off", season::summer, summer(50, 66, 8, true, 1, 0, false), 0, 0, 1, 0, dry},
      {"hurricane: setting off, challenge", season::summer, summer(50, 66, 8, true, 1, 3, false), 0, 0, 0, 0,
       storm},
      {"hurricane: no wheat field", season::summer, summer(50, 66, 8, false, 0, 0, false), 0, 0, 0, 0, rain},
      {"great drought", season::summer, summer(120, 75, 8, true, 1, 0, true), 0, 0, 2, 0, dry},
      {"great drought: year 119", season::summer, summer(119, 75, 8, true, 1, 0, true), 0, 0, 1, 0, dry},
      {"great drought: storages 74%", season::summer, summer(120, 74, 8, true, 1, 0, true), 0, 0, 1, 0, dry},
      {"great drought: draw fails", season::summer, summer(120, 75, 8, true, 1, 0, true), 1, 0, 1, 0, dry},
      {"great drought: drought hint unseen", season::summer, summer(120, 75, 8, true, 1, 0, false), 0, 0, 1, 0, dry},
      {"drought", season::summer, summer(40, 66, 8, true, 1, 0, false), 0, 0, 1, 0, dry},
      {"drought: year 39", season::summer, summer(39, 66, 8, true, 1, 0, false), 0, 0, 0, 0, rain},
      {"drought: storages 65%", season::summer, summer(40, 65, 8, true, 1, 0, false), 0, 0, 0, 0, rain},
      {"drought: 7 years since", season::summer, summer(40, 66, 7, true, 1, 0, false), 0, 0, 0, 0, rain},
      {"great harvest", season::autumn, autumn(100, 199, 50, 20, true), 0, 0, 0, 2, rain},
      {"great harvest: year 99", season::autumn, autumn(99, 199, 50, 20, true), 0, 0, 0, 0, rain},
      {"great harvest: home food 200", season::autumn, autumn(100, 200, 50, 20, true), 0, 0, 0, 0, rain},
      {"great harvest: 19 years since", season::autumn, autumn(100, 199, 50, 19, true), 0, 0, 0, 0, rain},
      {"great harvest: draw fails", season::autumn, autumn(100, 199, 50, 20, true), 1, 0, 0, 0, rain},
      {"great harvest: good-harvest hint unseen", season::autumn, autumn(100, 199, 50, 20, false), 0, 0, 0, 0, rain},
      {"good harvest", season::autumn, autumn(50, 500, 19, 20, false), 0, 0, 0, 1, rain},
      {"good harvest: year 49", season::autumn, autumn(49, 500, 19, 20, false), 0, 0, 0, 0, rain},
      {"good harvest: storages 20%", season::autumn, autumn(50, 500, 20, 20, false), 0, 0, 0, 0, rain},
      {"good harvest: 19 years since", season::autumn, autumn(50, 500, 19, 19, false), 0, 0, 0, 0, rain},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    my.season = c.season;
    c.setup();
    // The first draw of 0 makes the day wet. When no event comes, the day's weather is the
    // season's wet kind: snow in winter, rain otherwise.
    script_draws({0 /* a wet day */, c.roll});
    run_hour(5);
    EXPECT_EQ(my.cold_wave, c.cold_wave);
    EXPECT_EQ(my.drought, c.drought);
    EXPECT_EQ(my.harvest, c.harvest);
    EXPECT_EQ(my.weather, c.weather);
    // hurricane_on is set exactly when the day's weather is the hurricane.
    EXPECT_EQ(my.hurricane_on, c.weather == storm ? 1 : 0);
  }
}

// A disaster only cuts stomachs at or above its threshold, by a fraction from the divisor column.
// A great cold wave takes 50 down to 50 - 50 / 3 = 34, and a full 100 down to 67. One below the
// threshold (49) keeps its value.
TEST_F(WeatherRollTest, DisastersCutSatietyFromTheirThreshold) {
  struct Case {
    const char* name;
    int season;
    std::function<void()> setup;
    int from, divisor;
    const char* line;
  };
  const Case cases[] = {
      {"great cold wave", season::winter,
       [] {
         my.year = 100;
         my.hint_seen[hint_topic::cold_wave] = 1;
       },
       50, 3, "Attention: Great cold wave occurrence"},
      {"cold wave", season::winter, [] { my.year = 30; }, 60, 5,
       "Attention: Cold wave occurrence"},
      {"great drought", season::summer,
       [] {
         my.year = 120;
         my.hint_seen[hint_topic::drought] = 1;
         my.hurricane_off = 1;
         my.build_count[build_kind::wheat_field] = 1;
       },
       30, 3,
       "Attention: Great sunburn occurs"},
      {"drought", season::summer, [] {
         my.year = 40;
         my.hurricane_off = 1;
         my.build_count[build_kind::wheat_field] = 1;
       },
       60,
       4, "Attention: Sunburn occurs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_world(ground);
    play();
    my.season = c.season;
    c.setup();
    // Three islanders are placed: one at the threshold, one just below it, and one full.
    const int at = place_man(10, 10);
    const int below = place_man(11, 10);
    const int full = place_man(12, 10);
    man[at].stomach = c.from;
    man[below].stomach = c.from - 1;
    man[full].stomach = 100;
    // Both draws are 0: a wet day, then the event's own draw succeeding.
    script_draws({0, 0});
    run_hour(5);
    EXPECT_EQ(man[at].stomach, c.from - c.from / c.divisor);
    EXPECT_EQ(man[below].stomach, c.from - 1);
    EXPECT_EQ(man[full].stomach, 100 - 100 / c.divisor);
    EXPECT_TRUE(log_has(c.line));
    // Each disaster line is logged at msg_log[0] in pink2.
    EXPECT_EQ(msg_log[0].color, message_color_code("pink2"));
  }
}

// While a cold wave or drought lasts, the morning sets its weather without drawing. In creative
// mode the day turns clear instead. The world is not reset between cases, so each case sets every
// field it depends on.
TEST_F(WeatherRollTest, ALastingDisasterSetsTheDaysWeatherWithoutARoll) {
  struct Case {
    const char* name;
    int cold_wave, drought, creative;
    int weather;
  };
  for (const Case& c : {Case{"cold wave", 1, 0, 0, weather_kind::cold_wave},
                        Case{"drought", 0, 2, 0, weather_kind::drought},
                        Case{"creative mode", 1, 0, 1, weather_kind::clear}}) {
    SCOPED_TRACE(c.name);
    my.season = season::winter;
    my.cold_wave = c.cold_wave;
    my.drought = c.drought;
    creative_mode = c.creative;
    my.weather = weather_kind::rain;
    script_draws({0});
    run_hour(5);
    EXPECT_EQ(my.weather, c.weather);
    // The single scripted draw is left over, which shows that no roll took place. The script is
    // emptied so that the leftover draw does not reach the next case.
    EXPECT_EQ(rng().scripted(), true) << "no roll while a disaster lasts";
    rng().script({});
  }
}

}  // namespace
