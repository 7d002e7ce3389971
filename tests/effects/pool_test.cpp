// The pool: which slot a spawn takes, which spawns are refused, the order and
// pace of the frame's pass, and clearing it with the island.
#include "game/core/dev.h"
#include "game/map/island_list.h"
#include "tests/effects/fixture.h"

namespace {

using Pool = EffectTest;

// A kind that lives long and draws nothing visible at the map's corner.
constexpr int quiet = effect::unreachable_mark;

// Each spawn moves the cursor one slot on, wrapping from 99 to 0, and takes the first slot that is
// not live. When none is free the cursor stays, so with only slot 40 free from cursor 10, the
// first spawn takes 40 and the next two replace it.
TEST_F(Pool, SpawnsTakeTheNextFreeSlotRoundTheRing) {
  struct Case {
    const char* what;
    int cursor;
    std::vector<int> live;   // slots already taken
    std::vector<int> slots;  // the slots three spawns take
  };
  std::vector<int> all_but_40;
  for (int i = 0; i < 100; ++i)
    if (i != 40) all_but_40.push_back(i);
  std::vector<int> all(100);
  for (int i = 0; i < 100; ++i) all[i] = i;
  const Case cases[] = {
      {"an empty pool from the start", 0, {}, {1, 2, 3}},
      {"round from 99 to 0", 98, {}, {99, 0, 1}},
      {"live slots are skipped", 0, {1, 2, 4}, {3, 5, 6}},
      {"the one free slot, then the newest is replaced", 10, all_but_40, {40, 40, 40}},
      {"a full pool replaces its newest effect", 37, all, {37, 37, 37}},
  };
  for (const Case& c : cases) {
    clear_effects();
    // An age above zero marks a slot live; these tests read an age below 1 as free.
    for (int i : c.live) slot(i).age = 5;
    effect_pool.next = c.cursor;
    for (int want : c.slots) {
      add_effect(100, 100, quiet, "");
      EXPECT_EQ(effect_pool.next, want) << c.what;
      EXPECT_EQ(slot(want).age, 1) << c.what;
    }
  }
}

TEST_F(Pool, ASpawnFillsItsSlotAfresh) {
  const int i = spawn(effect::smoke_ring, 120, 130, "16");
  effect_slot& s = slot(i);
  s.work.part[19].life = 7;
  s.work.spare[6] = 9;
  s.aux1 = s.aux2 = 3;
  s.age = -1;
  // Setting the cursor just before the slot makes the next spawn land on it again.
  effect_pool.next = i - 1;
  EXPECT_EQ(spawn(effect::dust, 300, 310, "x"), i);
  EXPECT_EQ(s.age, 1);
  EXPECT_EQ(s.kind, effect::dust);
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.x0, 300);
  EXPECT_EQ(s.y0, 310);
  EXPECT_EQ(s.aux1, 0);
  EXPECT_EQ(s.text, "x");
  EXPECT_EQ(s.work.ready, 0);
  // Nothing of the slot's last effect is left in its work block.
  EXPECT_EQ(s.work.part[19].life, 0);
  EXPECT_EQ(s.work.spare[6], 0);
}

// A screen spawn is taken for x from -10 to canvas_w + 9 and y from -10 to canvas_h + 20. A map
// spawn is taken for x from -10 to 3200 and y from -10 to 1920, both ends included.
TEST_F(Pool, SpawnsOutsideTheirBoundsOrWithNoIslandAreRefused) {
  canvas_w = 960;
  canvas_h = 540;
  struct Case {
    bool screen;
    int x, y;
    bool taken;
  };
  const Case cases[] = {
      {true, 960 + 9, 0, true}, {true, 960 + 10, 0, false}, {true, 0, 540 + 20, true}, {true, 0, 540 + 21, false},
      {true, -10, -10, true},   {true, -11, 0, false},      {true, 0, -11, false},     {false, 3200, 1920, true},
      {false, 3201, 0, false},  {false, 0, 1921, false},    {false, -10, -10, true},   {false, -11, 0, false},
      {false, 0, -11, false},
  };
  for (const Case& c : cases) {
    clear_effects();
    effect_pool.next = 50;
    if (c.screen)
      add_screen_effect(c.x, c.y, quiet, "");
    else
      add_effect(c.x, c.y, quiet, "");
    // With the cursor at 50, a taken spawn lands in slot 51.
    const bool taken = slot(51).age == 1;
    EXPECT_EQ(taken, c.taken) << (c.screen ? "screen " : "map ") << c.x << "," << c.y;
    // A refused spawn leaves the cursor where it was.
    EXPECT_EQ(effect_pool.next, c.taken ? 51 : 50);
  }
  my.game_state = 0;
  clear_effects();
  add_effect(100, 100, quiet, "");
  add_screen_effect(100, 100, quiet, "");
  EXPECT_EQ(effect_pool.next, 0);
  for (int i = 0; i < 100; ++i) EXPECT_LT(slot(i).age, 1);
  // Both spawners still tell the harness first.
  EXPECT_EQ(effects().size(), 7u);
  EXPECT_EQ(screen_effects().size(), 8u);
}

// With frame_no at 1 the passes fall on frames 2, 3 and so on. Age rises only on odd frames: 1
// after frame 2, 2 after frame 3, then the 50 odd frames among frames 4 to 103 give 52.
TEST_F(Pool, ArkPopupsAgeOnOddFramesOnly) {
  const int loss = spawn(effect::ark_loss, 100, 100, "x");
  effect_pool.next = 10;
  add_screen_effect(100, 100, effect::ark_gain, "y");
  const int gain = effect_pool.next;
  frame_no = 1;  // the first pass falls on frame 2
  pass();
  EXPECT_EQ(slot(loss).age, 1);
  EXPECT_EQ(slot(gain).age, 1);
  pass();
  EXPECT_EQ(slot(loss).age, 2);
  pass(100);
  EXPECT_EQ(slot(loss).age, 52);
  EXPECT_EQ(slot(gain).age, 52);
}

// Puffs placed above the spawner's slot (11 to 22 after slot 10) are reached later in the same
// pass and step once. Those that wrap from slot 99 to 0 and up were already passed and keep age 1.
TEST_F(Pool, AnEffectSpawnedInThePassIsSteppedThereOnlyAboveItsSpawner) {
  // The smoke ring starts twelve puffs on its one step.
  effect_pool.next = 9;
  const int low = spawn(effect::smoke_ring, 400, 300, "16");
  ASSERT_EQ(low, 10);
  pass();
  for (int i = 11; i <= 22; ++i) {
    EXPECT_EQ(slot(i).kind, effect::smoke);
    EXPECT_EQ(slot(i).age, 2) << "stepped in the same pass: " << i;
  }
  clear_effects();
  effect_pool.next = 98;
  const int high = spawn(effect::smoke_ring, 400, 300, "16");
  ASSERT_EQ(high, 99);
  pass();
  EXPECT_EQ(slot(0).kind, effect::smoke);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(slot(i).age, 1) << "waits for the next pass: " << i;
}

// Age rises by one each pass whatever game_speed or paused hold: 1 + 10 = 11, then 21.
TEST_F(Pool, EffectsKeepTheirPaceAtAnySpeedAndWhilePaused) {
  const int i = spawn(effect::dust, 400, 300);
  game_speed = 3;
  pass(10);
  EXPECT_EQ(slot(i).age, 11);
  paused = 1;
  pass(10);
  EXPECT_EQ(slot(i).age, 21);
}

// clear_world frees all hundred slots and puts the cursor at 0, so the first spawn after it takes
// slot 1.
TEST_F(Pool, ClearingFreesEverySlotAndTheNextIslandStartsAtSlotOne) {
  for (int k = 0; k < 30; ++k) add_effect(100, 100, quiet, "");
  clear_world();
  for (int i = 0; i < 100; ++i) EXPECT_LT(slot(i).age, 1);
  EXPECT_EQ(effect_pool.next, 0);
  EXPECT_EQ(spawn(quiet, 100, 100), 1);
}

// An unknown kind frees its slot at its first step, so even over three passes dev mode logs it
// just once.
TEST_F(Pool, AnUnknownKindEndsAtItsFirstStep) {
  const int plain = spawn(12345, 100, 100);
  pass();
  EXPECT_LT(slot(plain).age, 1);
  EXPECT_TRUE(log_texts().empty());

  my.player_id = developer_code();
  ASSERT_TRUE(is_dev_mode());
  const int shown = spawn(12345, 100, 100);
  pass(3);
  EXPECT_LT(slot(shown).age, 1);
  EXPECT_EQ(log_texts().size(), 1u);
  EXPECT_TRUE(log_has("effect kind 12345 is unknown"));
}

// Only a plain decimal within int range is read. A plus sign, a leading space, a trailing letter,
// hex, or a value past either end of int gives the default 7.
TEST_F(Pool, NumbersInTextsAreDecimalsOrTheKindsDefault) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"16", 16}, {"-5", -5},  {"0", 0},           {"2147483647", 2147483647}, {"", 7},
      {"abc", 7}, {"12x", 7},  {" 5", 7},          {"2147483648", 7},          {"-2147483649", 7},
      {"+5", 7},  {"0x10", 7}, {"99999999999", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(text_number(c.text, 7), c.value) << c.text;
}

}  // namespace
