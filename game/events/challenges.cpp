/*
 * Holds the island challenge records and the step that marks the current challenge failed.
 * init_challenge_table copies the bilingual rows of kRows into challenge_table by id, picking each
 * text in the current language. The accessors read that table after a range check on the id.
 * fail_challenge records a failure of my.challenge, and it also runs through the answer registered
 * at load time when a fail_challenge request arrives.
 */
#include "game/events/challenges.h"

#include "game/core/my.h"
#include "game/core/requests.h"
#include "game/core/resets.h"
#include "game/core/text.h"
#include "game/core/hint_topics.h"
#include "game/core/menu_ids.h"

Table<tchallenge, 100> challenge_table;

namespace {
// Empty until the window fills it.
void reset_challenges() { challenge_table.reset_all(); }
// Registered during static initialisation with the game scope, so the table is cleared along with
// the rest of the game state.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_challenges);
}  // namespace

namespace {
struct Pair {
  const char* en;
  const char* ja;
};

// One challenge in both languages; start_culture, difficulty and target are copied unchanged into
// tchallenge.
struct ChallengeRow {
  int id;
  Pair name, rule, desc, reward;
  int start_culture, difficulty, target;
};

// The shared description for challenges 6, 7 and 14, the three rows with start_culture 2 that use
// it.
constexpr Pair kStartLv2{"Start with Culture Lv2.", "文化レベル2から始まる。"};

// Ids 3 and 4 have no row, so init_challenge_table never writes those entries.
const ChallengeRow kRows[] = {
    {1,
     {"Great nature island", "大自然の島"},
     {"Living with only edible herbs and mushrooms", "食べられる薬草とキノコだけで暮らす"},
     {"The price of food other than edible herbs and mushrooms is zero.",
      "食べられる薬草とキノコ以外の食べ物の価値はゼロになる。"},
     {"Reward: storage of mushroom,herb capacity x2", "報酬: キノコと薬草の倉庫の容量が2倍"},
     0, 7, 200},
    {2,
     {"Fisherman island", "漁師の島"},
     {"Living with only edible fishes", "食べられる魚だけで暮らす"},
     {"The price of food other than edible fishes is zero.", "食べられる魚以外の食べ物の価値はゼロになる。"},
     {"Reward: Fish storage capacity x2", "報酬: 魚の倉庫の容量が2倍"},
     0, 5, 200},
    {5,
     {"Flower island", "花の島"},
     {"100 flowerbeds built", "花壇を100マス作る"},
     {"Achieve the number of people with 100 flower beds built.", "花壇を100マス作った上で目標の人口を達成する。"},
     {"Reward: Poteto,Peanut storage cap.+10", "報酬: ポテトとピーナッツの倉庫の容量+10"},
     0, 3, 100},
    {6,
     {"Fire Island", "火の島"},
     {"Living on an island with 10 times the fire rate", "火事が10倍起こる島で暮らす"},
     kStartLv2,
     {"Reward: Event Buildings \"Fire Hydrant 3rd\"", "報酬: イベント建物「消火栓Ⅲ」"},
     2, 8, 200},
    {7,
     {"Garbage Island", "ゴミの島"},
     {"Living on an island with a waste generation rate of 11 times", "ゴミが11倍出る島で暮らす"},
     kStartLv2,
     {"Reward: Recycled fuel,SoylentBlue Base-value x1.5", "報酬: 再生燃料とソイレントブルーの基本価値が1.5倍"},
     2, 6, 200},
    {8,
     {"TimeLimit Island", "時間制限の島"},
     {"3 Event Huge Buildings to be Built in 50 Years", "50年以内にイベント巨大建造物を3つ建てる"},
     {"Start with Culture Lv3.", "文化レベル3から始まる。"},
     {"Reward: 3 event huge buildings", "報酬: イベント巨大建造物3種"},
     3, 7, 10},
    {9,
     {"Cursed island", "呪われた島"},
     {"Life short and living in illness", "短い寿命と病気の中で暮らす"},
     {"Life span is short, diseases occur frequently. Start with C.Lv2",
      "寿命が短く、病気がよく起こる。文化レベル2から始まる"},
     {"Reward: \"Hospital\" effect range +3, Event \"Hot spring\"+1", "報酬: 「病院」の効果範囲+3、イベント「温泉」+1"},
     2, 3, 40},
    {10,
     {"No wind island", "風のない島"},
     {"Living without a balloon,windmill", "気球と風車なしで暮らす"},
     {"the balloon would be disabled..", "気球が使えなくなる.."},
     {"Reward: Muddy House", "報酬: 泥の家"},
     0, 6, 200},
    {11,
     {"Decrepit island", "衰えた島"},
     {"Ark not available at birth or construction", "誕生や建設でArkが得られない"},
     {"Ark availability will be limited.", "Arkの入手が限られる。"},
     {"Reward: Max Ark +1000", "報酬: Arkの上限+1000"},
     0, 5, 200},
    {12,
     {"Immortal island", "不死の島"},
     {"Living without a single death", "一人も死なせずに暮らす"},
     {"there's no accidental death during construction. Start with C.Lv2",
      "建設中の事故死は起こらない。文化レベル2から始まる"},
     {"Reward: Wheat,rice,corn storage cap.+10", "報酬: 小麦と米とトウモロコシの倉庫の容量+10"},
     2, 5, 40},
    {13,
     {"Small house island", "小さな家の島"},
     {"Living in a house of one square", "1マスの家で暮らす"},
     {"Houses of two or more squares cannot be built.", "2マス以上の家は建てられない。"},
     {"Reward: Cottage", "報酬: コテージ"},
     0, 1, 100},
    {14,
     {"Beanlike island", "豆粒の島"},
     {"Living on a very, very small island", "とても、とても小さな島で暮らす"},
     kStartLv2,
     {"Reward: Unlock \"Very,very small\" option on New Island", "報酬: 新しい島で「とても、とても小さい」が選べる"},
     2, 2, 100},
};

// Only this challenge gets goal text. Every other row's goal is set to empty, so the list states
// its target population instead.
constexpr int kTimeLimitChallenge = 8;
constexpr Pair kTimeLimitGoal{
    "Let's complete buildings \"Dimention Gate\",\"Cube\",\"Island stone temple\" within 50 years",
    "50年以内に「次元ゲート」「キューブ」「島石神殿」を完成させよう"};

// Any id from 1 to the table's last passes, including ids with no row; outside that range the
// accessors return empty text or 0.
bool is_challenge_id(int id) { return id >= 1 && id <= challenge_table.last; }
}  // namespace

// Writes every field of each listed row, goal included, so calling it again after a language
// change replaces all texts and leaves none in the previous language.
void init_challenge_table() {
  for (const ChallengeRow& r : kRows) {
    tchallenge& c = challenge_table[r.id];
    c.name = pick_lang(r.name.en, r.name.ja);
    c.rule = pick_lang(r.rule.en, r.rule.ja);
    c.desc = pick_lang(r.desc.en, r.desc.ja);
    c.reward = pick_lang(r.reward.en, r.reward.ja);
    c.goal = r.id == kTimeLimitChallenge ? pick_lang(kTimeLimitGoal.en, kTimeLimitGoal.ja) : "";
    c.start_culture = r.start_culture;
    c.difficulty = r.difficulty;
    c.target = r.target;
  }
}

std::string get_challenge_name(int id) { return is_challenge_id(id) ? challenge_table[id].name : ""; }

int get_challenge_target(int id) { return is_challenge_id(id) ? challenge_table[id].target : 0; }

std::string get_challenge_reward(int id) { return is_challenge_id(id) ? challenge_table[id].reward : ""; }

void fail_challenge() {
  // A cleared challenge stays cleared; an ordinary island has nothing to fail.
  if (!is_challenge_id(my.challenge) || my.hint_seen[hint_topic::challenge_cleared] >= 1) return;
  // Asks for the failure hint first, then raises my.challenge_failed along with the challenge's
  // state.
  ask_hint(hint_topic::challenge_failed);
  my.challenge_failed = 1;
  my.challenge_state[my.challenge] = 3;
}

namespace {
// Ignores the request's contents and always answers 0.
int answer_fail_challenge(const Request&) {
  fail_challenge();
  return 0;
}
// Registered during static initialisation, so a fail_challenge request reaches fail_challenge.
[[maybe_unused]] const bool answers = answer_requests(request_kind::fail_challenge, answer_fail_challenge);
}  // namespace
