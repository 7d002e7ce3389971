// The rows of the event table as written data: each row's family, condition,
// texts and answers. init_event_table turns them into records for the current
// language with the figures of the moment.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/catalogues/base_rows.h"
#include "game/catalogues/catalogues.h"
#include "game/core/capped.h"
#include "game/core/my.h"
#include "game/core/text.h"
#include "game/world/records.h"
#include "game/events/challenges.h"
#include "game/events/requests.h"
#include "game/world/census.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "platform/random.h"

// Holds one record per event, stored at the slot equal to its id. Request, notice and reward ids
// and the consecutive ids of every medal series are disjoint; population medals, for instance, use
// 49 to 69 and the road series starts at 70. A clash would not fail: the later fill would
// overwrite the slot, and medals are filled last.
Table<tevent, 300> event_table;

namespace {
namespace bk = build_kind;
namespace ik = item_kind;

// An English and Japanese pair. words() chooses one with pick_lang and fills in the figures.
struct Text {
  // Both texts default to empty, so any title, line or result a row leaves unset is filled as an
  // empty string.
  const char* en = "";
  const char* ja = "";
};

// The family fixes a row's icon, answer kind, and whether OK counts it as done.
enum class Family { request, idea, hint, notice, medal, ark_reward, present };

// One request, idea, hint, notice or present. Texts may hold "{value}" (the row's
// value), "{target}", "{ark}", "{island}" and "{level}" (the culture level a
// present celebrates, target + 1).
struct EventRow {
  // Used both as the event_table slot and as the index into my.event_state. That is how
  // answered(149) and the challenge pre-marks in init_event_table reach a row.
  int id = 0;
  // Copied into the record's name unchanged.
  const char* name = "";
  // Passed to look_of for the icon, answer kind and done_on_ok flag. fill_row also checks it for
  // the Ark reward and the request unlock line.
  Family family = Family::request;
  Text title;
  // Called once in every fill_row with no null check, so every row has to set it. Capture-free
  // lambdas and plain functions such as culture() both convert to this pointer.
  int (*value)() = nullptr;
  // Rows whose value comes from flag() keep the default 1, which is what flag() returns once its
  // condition holds.
  int target = 1;
  // Copied into the record as it stands.
  int min_years = 0;
  // Go into e.line[1] to e.line[5] in order. A blank entry in the middle, as in row 130, keeps the
  // later lines in their places.
  Text lines[5] = {};
  Text yes[2] = {};  // left empty by a request that unlocks buildings: they are named
  // Go into e.result[2] and e.result[3]; yes texts take e.result[0] and e.result[1].
  Text no[2] = {};
  // Go into e.choice_item[1] to e.choice_item[4]. Unset entries stay 0, and a medicine row uses
  // the fourth.
  int choices[4] = {};
  bool medicine_choice = false;  // a fourth choice drawn from the medicines at every fill
};

// Facts read once per fill.
int men_now = 0;

// Returns the count cached by init_event_table, so every row in one fill sees the same population.
// It does not count the islanders again for each row.
int men() { return men_now; }
// Buildings of a kind finished on this island (a kind chosen but never built
// keeps -1 there, which is no building).
int built(int kind) { return std::max(my.build_count[kind], 0); }
// Uses built(), so the -1 kept for a kind that was chosen but never built counts as having none.
bool has(int kind) { return built(kind) >= 1; }
// Buildings of several kinds together: each count may be as large as the island
// file allows, so they are summed wide.
int built_sum(std::initializer_list<int> kinds) {
  // Adding in 64 bits means several large counts cannot wrap around before clamp_to_int turns the
  // total back into an int.
  int64_t sum = 0;
  for (int kind : kinds) sum += built(kind);
  return clamp_to_int(sum);
}
// Reads the counter directly. Unlike built(), it does not raise negative values to 0.
int made(int item) { return my.item_made[item]; }
// Only challenge number 0 counts. The rows that bring drifters or immigrants also require it, so
// no one arrives that way on a challenge island.
bool normal_island() { return my.challenge == 0; }
// Returns 0 in the year the level rose. For example, year 150 with culture_up_year 140 gives 10.
int years_since_culture_rise() { return my.year - my.culture_up_year; }
// Turns a condition into 1 or 0 so that a row can compare it with its default target of 1.
int flag(bool b) { return b ? 1 : 0; }
// Any nonzero state counts, including the 1 that init_event_table writes for rows a challenge
// skips.
bool answered(int id) { return my.event_state[id] != 0; }

// Used as the third line of every row where newcomers ask to stay.
constexpr Text kAccept{"Do you accept them as residents of this island?", "この島の住民として受け入れますか？"};
// Used as the opening line of each recipe idea.
constexpr Text kNewRecipe{"The people came up with a new recipe", "民が新しい料理を思いつきました"};

// ---- Requests answered Yes or No ---------------------------------------------

const EventRow kRequests[] = {
    {.id = 1, .name = "墓地", .title = {"Appeal of sadness", "悲しみの訴え"}, .value = [] { return my.deaths; },
     .target = 10,
     .lines = {{"The number of deaths so far has exceeded {value}", "これまでの死者の数が{value}人を超えました"},
               {"People are suffering from the sadness of their dying family", "民は家族を亡くした悲しみに苦しんでいます"},
               {"Do you want to give them [Anamnesis of Tombs]?", "民に[墓の記憶]を与えますか？"}},
     .no = {{"The people were jealous of death and became material.", "民は死を受け入れ、たくましくなりました。"},
            {"Or the effect of mushrooms has risen slightly", "キノコの効果が少し上がったようです"}}},
    {.id = 2, .name = "神像", .title = {"Wishes from the people", "民からの願い"}, .value = [] { return my.births; },
     .target = 30,
     .lines = {{"{value} babies have been born on this island so far", "この島ではこれまでに{value}人の赤子が生まれました"},
               {"The people want to thank the god who watches over the island", "民は島を見守る神に感謝したいと願っています"},
               {"Do you give them [Anamnesis of God {island}]?", "民に[{island}神の記憶]を与えますか？"}},
     .yes = {{"God {island}'s statue was added to Event Build", "「{island}神の彫像」がイベント建築に追加されました"}},
     .no = {{"The people decided to pray to the land itself.", "民は大地そのものに祈ることにしました。"},
            {"The effect of herbs has risen slightly", "薬草の効果が少し上がったようです"}}},
    {.id = 3, .name = "ストーンヘンジ", .title = {"Wishes from the people", "民からの願い"},
     .value = [] { return my.deaths; }, .target = 100, .min_years = 2,
     .lines = {{"More than {value} people have died on this island", "この島で亡くなった民が{value}人を超えました"},
               {"The people want a place to remember all of them", "民は皆を偲ぶ場所を求めています"},
               {"Do you allow them to raise a [Stone henge]?", "[ストーンヘンジ]を建てることを許可しますか？"}},
     .no = {{"The people keep their memories in their hearts instead.", "民は思い出を胸にしまうことにしました。"},
            {"The effect of eggs has risen slightly", "卵の効果が少し上がったようです"}}},
    {.id = 4, .name = "神殿", .title = {"People's thanks", "民の感謝"}, .value = [] { return my.births; },
     .target = 55, .min_years = 2,
     .lines = {{"{value} children have been born on the island", "島で{value}人の子供が生まれました"},
               {"The people are grateful for the blessing of new life", "民は新しい命の恵みに感謝しています"},
               {"Do you build a [Shrine] to give thanks?", "感謝を捧げる[神殿]を建てますか？"}},
     .no = {{"The people give their thanks quietly at home.", "民は家で静かに感謝を捧げることにしました。"}}},
    {.id = 5, .name = "火の見櫓", .title = {"Wishes from the people", "民からの願い"}, .value = [] { return my.fires; },
     .target = 2, .min_years = 1,
     .lines = {{"Fires have broken out {value} times on the island", "島で火事が{value}回起きました"},
               {"The people want to find fires before they spread", "民は燃え広がる前に火事を見つけたいと願っています"},
               {"Do you give them a [Fire Tower]?", "民に[火の見櫓]を与えますか？"}},
     .no = {{"The people said they would keep watch themselves.", "民は自分たちで見張ると言いました。"}}},
    {.id = 6, .name = "公園", .title = {"People's rest", "民の休息"}, .value = [] { return my.culture_level; },
     .target = 1, .min_years = 1,
     .lines = {{"The island has grown into a real town", "島は立派な町になってきました"},
               {"The people want a place to rest on their days off", "民は休みの日にくつろげる場所を求めています"},
               {"Do you build a [Park] for them?", "民のために[公園]を作りますか？"}},
     .no = {{"The people gave up their rest and work a little harder.", "民は休みを減らし、少し多く働くようになりました。"}}},
    {.id = 7, .name = "鐘楼", .title = {"People's time", "民の時"}, .value = [] { return my.births; }, .target = 65,
     .min_years = 1,
     .lines = {{"The island grows busier every day", "島は日ごとに賑やかになっています"},
               {"The people want a bell to tell the time", "民は時を知らせる鐘を欲しがっています"},
               {"Do you build a [Bell tower]?", "[鐘楼]を建てますか？"}},
     .no = {{"The people live by the sun, slowly and calmly.", "民は日の光を頼りに、ゆったりと暮らしています。"},
            {"They seem to live a little longer", "少し長生きするようになったようです"}}},
    {.id = 8, .name = "地蔵", .title = {"Prayer of the people", "民の祈り"}, .value = [] { return my.births; },
     .target = 40, .min_years = 1,
     .lines = {{"{value} children have been born so far", "これまでに{value}人の子供が生まれました"},
               {"The people want to pray for the children to grow up healthy",
                "民は子供たちが元気に育つよう祈りたいと願っています"},
               {"Do you give them a [Jizo]?", "民に[お地蔵様]を与えますか？"}},
     .no = {{"The people were saddened that they had nowhere to pray.", "民は祈る場所がないことを悲しみました。"},
            {"Their lives seem a little shorter", "寿命が少し縮んだようです"}}},
    {.id = 9, .name = "火事除け", .title = {"Fear of the people", "民の恐れ"}, .value = [] { return my.fires; },
     .target = 5, .min_years = 1,
     .lines = {{"Fires have broken out {value} times", "火事が{value}回起きました"},
               {"The people are afraid of the next fire", "民は次の火事を恐れています"},
               {"Do you build an [Odo fireprotection] to keep fire away?", "火除けの[火事除けお堂]を建てますか？"}},
     .no = {{"The people live in fear of fire.", "民は火事に怯えながら暮らしています。"},
            {"Their lives seem a little shorter", "寿命が少し縮んだようです"}}},
    {.id = 10, .name = "雨乞い", .title = {"People's Rain", "民の雨"}, .value = [] { return my.births; },
     .target = 80, .min_years = 1,
     .lines = {{"The fields need rain to feed so many people", "多くの民を養うには畑に雨が必要です"},
               {"The people want a place to pray for rain", "民は雨乞いをする場所を求めています"},
               {"Do you build a [Raining Moth]?", "[雨乞いの祠]を建てますか？"}},
     .no = {{"The people worry about dry days.", "民は日照りの日を心配しています。"},
            {"Their lives seem a little shorter", "寿命が少し縮んだようです"}}},
    {.id = 11, .name = "かかし", .title = {"The wisdom of the people", "民の知恵"},
     .value = [] { return built_sum({bk::tomato_field, bk::grape_field, bk::potato_field}); },
     .target = 3, .min_years = 1,
     .lines = {{"Birds are eating the crops in the fields", "鳥が畑の作物を食べています"},
               {"The people have an idea to drive them away", "民は鳥を追い払う知恵を思いつきました"},
               {"Do you let them make a [Scarecrow]?", "[かかし]を作らせますか？"}},
     .no = {{"The people chase the birds themselves and get tired.", "民は自分で鳥を追い払い、疲れてしまいました。"},
            {"They seem to rest a little longer", "休む時間が少し長くなったようです"}}},
    {.id = 12, .name = "吊るし目玉", .title = {"The wisdom of the people", "民の知恵"},
     .value = [] { return built(bk::peanuts_field); }, .target = 3, .min_years = 1,
     .lines = {{"Animals keep digging up the peanuts", "動物が落花生を掘り返してしまいます"},
               {"The people know a charm that scares them off", "民は動物を怖がらせるまじないを知っています"},
               {"Do you let them hang a [Hanging Eye]?", "[吊るし目玉]を吊るさせますか？"}},
     .no = {{"The people guard the fields at night and get tired.", "民は夜通し畑を見張り、疲れてしまいました。"},
            {"They seem to rest a little longer", "休む時間が少し長くなったようです"}}},
    {.id = 13, .name = "集会場", .title = {"People's encounter", "民の出会い"}, .value = [] { return my.births; },
     .target = 100, .min_years = 5,
     .lines = {{"More than {value} children have been born on the island", "島で生まれた子供が{value}人を超えました"},
               {"The young people want a place to meet each other", "若い民は出会いの場所を求めています"},
               {"Do you build a [Meeting place]?", "[集会場]を建てますか？"}},
     .no = {{"The people meet at each other's houses instead.", "民はお互いの家で会うことにしました。"}}},
    {.id = 14, .name = "宿屋", .title = {"The wish of the people", "民の望み"}, .value = [] { return my.births; },
     .target = 120, .min_years = 5,
     .lines = {{"Many people now travel across the island", "今では多くの民が島を行き来しています"},
               {"They want a place to stay the night", "民は夜を過ごす場所を求めています"},
               {"Do you build an [Inn]?", "[宿屋]を建てますか？"}},
     .no = {{"The travelers sleep by the sea and eat what they catch.", "旅する民は海辺で眠り、獲った魚を食べています。"},
            {"The effect of fish has risen slightly", "魚の効果が少し上がったようです"}}},
    {.id = 15, .name = "50周年", .title = {"People's celebration", "民の祝い"}, .value = [] { return my.year; },
     .target = 50, .min_years = 1,
     .lines = {{"{value} years have passed since we came to the island", "島に来てから{value}年が経ちました"},
               {"The people want to celebrate this year", "民はこの年を祝いたいと願っています"},
               {"Do you raise a [50th anniv.Monument]?", "[50周年記念碑]を建てますか？"}},
     .no = {{"The people celebrated with a simple meal of bread.", "民はパンの質素な食事で祝いました。"},
            {"The effect of wheat has risen slightly", "小麦の効果が少し上がったようです"}}},
    {.id = 16, .name = "100周年", .title = {"People's celebration", "民の祝い"}, .value = [] { return my.year; },
     .target = 100, .min_years = 1,
     .lines = {{"{value} years have passed since we came to the island", "島に来てから{value}年が経ちました"},
               {"The people want to mark a hundred years of life here", "民はここでの百年を記念したいと願っています"},
               {"Do you raise a [100th anniv.Monument]?", "[100周年記念碑]を建てますか？"}},
     .no = {{"The people celebrated with a feast of tomatoes.", "民はトマトのごちそうで祝いました。"},
            {"The effect of tomatoes has risen slightly", "トマトの効果が少し上がったようです"}}},
    {.id = 17, .name = "10人誕生", .title = {"Wishes from the people", "民からの願い"},
     .value = [] { return my.births; }, .target = 10,
     .lines = {{"{value} babies have been born on the island", "島で{value}人の赤子が生まれました"},
               {"The people want to remember the first children", "民は最初の子供たちを記念したいと願っています"},
               {"Do you raise a [10 people birth monument]?", "[10人誕生記念碑]を建てますか？"}},
     .no = {{"The people keep the children's names in their hearts.", "民は子供たちの名前を胸に刻みました。"}}},
    {.id = 18, .name = "島の旗", .title = {"Wishes from the people", "民からの願い"},
     .value = [] { return my.births; }, .target = 20, .min_years = 1,
     .lines = {{"The island now has {value} children born here", "島で生まれた子供が{value}人になりました"},
               {"The people want a flag that shows their island", "民は自分たちの島の旗を欲しがっています"},
               {"Do you give them an [Island Flag]?", "民に[島の旗]を与えますか？"}},
     .no = {{"The people were a little disappointed.", "民は少しがっかりしました。"}}},
    {.id = 19, .name = "役場", .title = {"News from the people", "民からの知らせ"},
     .value = [] { return flag(years_since_culture_rise() >= 10 && my.culture_level >= 1 && has(bk::brickyard)); },
     .target = 1, .min_years = 1,
     .lines = {{"The town has grown and bricks are made on the island", "町が大きくなり、島でレンガも作られるようになりました"},
               {"The people want an office to run the island", "民は島を治める役場を求めています"},
               {"Do you build a [Government office]?", "[役場]を建てますか？"}},
     .no = {{"The people decided to talk things over by themselves.", "民は自分たちで話し合って決めることにしました。"}}},
    {.id = 20, .name = "漂流者3", .title = {"Drifter from the sea", "海からの漂流者"},
     .value = [] { return flag(men() <= 2 && normal_island()); },
     .lines = {{"Three drifters seem to have flowed out of the sea", "三人の漂流者が海から流れ着いたようです"},
               {"They are in trouble because they can not return", "彼らは帰ることができず困っています"},
               kAccept},
     .yes = {{"Three drifters joined the community", "三人の漂流者が仲間に加わりました"}},
     .no = {{"I threw a drifter into the sea", "漂流者を海に放り出しました"}}},
    {.id = 21, .name = "旅人4", .title = {"Traveler from another island", "他の島からの旅人"},
     .value = [] { return flag(my.year >= 10 && men() <= 6); }, .min_years = 1,
     .lines = {{"Four travelers from another island have arrived", "別の島から四人の旅人がやって来ました"},
               {"They say they would like to live here", "ここで暮らしたいと言っています"},
               kAccept},
     .yes = {{"Four travelers joined the community", "四人の旅人が仲間に加わりました"}},
     .no = {{"The travelers sailed away sadly", "旅人たちは寂しそうに去っていきました"}}},
    {.id = 22, .name = "移民8", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 20 && men() <= 12 && normal_island()); }, .min_years = 1,
     .lines = {{"Eight people from another island have come by boat", "別の島から八人の民が船でやって来ました"},
               {"Their island has become hard to live on", "彼らの島は暮らしにくくなってしまったそうです"},
               kAccept},
     .yes = {{"Eight immigrants joined the community", "八人の移民が仲間に加わりました"}},
     .no = {{"The immigrants left to look for another island", "移民たちは別の島を探しに去っていきました"}}},
    {.id = 23, .name = "防火貯水池", .title = {"Fear of the people", "民の恐れ"}, .value = [] { return my.fires; },
     .target = 9, .min_years = 1,
     .lines = {{"Fires have broken out {value} times already", "すでに{value}回も火事が起きています"},
               {"The people want water close at hand to put them out", "民は火を消す水を手近に置きたいと願っています"},
               {"Do you build a [Fire protection reservoir]?", "[防火貯水池]を作りますか？"}},
     .no = {{"The people carry water from the sea each time.", "民はそのたびに海から水を運ぶことにしました。"}}},
    {.id = 24, .name = "移民7", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 55 && men() <= 40 && normal_island()); }, .min_years = 1,
     .lines = {{"Seven people have come from another island with their children", "別の島から七人の民が子供を連れてやって来ました"},
               {"They lost their homes in a storm", "嵐で家を失ってしまったそうです"},
               kAccept},
     .yes = {{"Seven immigrants joined the community", "七人の移民が仲間に加わりました"}},
     .no = {{"The families left to look for another island", "家族たちは別の島を探しに去っていきました"}}},
    {.id = 25, .name = "移民9", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 105 && men() <= 80 && normal_island()); }, .min_years = 1,
     .lines = {{"Nine people have come from a faraway island", "遠い島から九人の民がやって来ました"},
               {"They heard that this island is a good place to live", "この島は暮らしやすいと聞いて来たそうです"},
               kAccept},
     .yes = {{"Nine immigrants joined the community", "九人の移民が仲間に加わりました"}},
     .no = {{"The immigrants went back to their boat sadly", "移民たちは寂しそうに船へ戻っていきました"}}},
    {.id = 26, .name = "移民10", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 155 && men() <= 120 && normal_island()); }, .min_years = 1,
     .lines = {{"Ten people have come from an island that sank into the sea", "海に沈んだ島から十人の民がやって来ました"},
               {"They have nowhere else to go", "他に行くあてがないそうです"},
               kAccept},
     .yes = {{"Ten immigrants joined the community", "十人の移民が仲間に加わりました"}},
     .no = {{"The immigrants sailed off with nowhere to go", "移民たちは行くあてもなく船出していきました"}}},
    {.id = 27, .name = "婦人会館", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(men() >= 50 || challenge_table[my.challenge].start_culture >= 1); }, .min_years = 3,
     .lines = {{"Women who came from other islands feel lonely", "他の島から来た女性たちが寂しがっています"},
               {"They want a hall where the women of the island can meet", "島の女性たちが集まれる会館を求めています"},
               {"Do you build a [Women's Hall]?", "[婦人会館]を建てますか？"}},
     .no = {{"The women still feel lonely.", "女性たちは寂しいままです。"},
            {"Babies seem to be born a little less often", "赤子が生まれることが少し減ったようです"}}},
    {.id = 28, .name = "研究所", .title = {"People's aspiration", "民の志"},
     .value = [] { return flag(my.culture_level >= 1 && my.year >= 80); }, .min_years = 2,
     .lines = {{"The people have long wondered how the world works", "民は長いあいだ世界の仕組みを不思議に思ってきました"},
               {"They want a place to study and try new things", "学び、新しいことを試す場所を求めています"},
               {"Do you build a [Laboratory]?", "[研究所]を建てますか？"}},
     .no = {{"The people went back to their usual work.", "民はいつもの仕事に戻りました。"}}},
    {.id = 29, .name = "200周年", .title = {"People's celebration", "民の祝い"},
     .value = [] { return has(bk::iron_storage_area) ? my.year : 0; }, .target = 200, .min_years = 1,
     .lines = {{"{value} years have passed since we came to the island", "島に来てから{value}年が経ちました"},
               {"The people want a tall iron tower to mark the years", "民はこの年月を記念する鉄の塔を求めています"},
               {"Do you raise a [200th anniv.Monument]?", "[200周年記念碑]を建てますか？"}},
     .no = {{"The people celebrated quietly.", "民は静かに祝いました。"}}},
    {.id = 33, .name = "市役所", .title = {"Politics of the people", "民の政治"},
     .value =
         [] {
           // Every condition must hold together. For example, year 150, culture level 2, a rise in
           // year 140 and at least one iron storage area give 1; any earlier year gives 0.
           return flag(my.year >= 150 && my.culture_level >= 2 && years_since_culture_rise() >= 10 &&
                       has(bk::iron_storage_area));
         },
     .min_years = 5,
     .lines = {{"The town has become a large city", "町は大きな都市になりました"},
               {"The people want a city hall to run it well", "民は都市をうまく治める市役所を求めています"},
               {"Do you build a [City Hall]?", "[市役所]を建てますか？"}},
     .no = {{"The people went on living freely without rules.", "民は決まりにしばられず自由に暮らしています。"},
            {"They seem to live longer", "長生きするようになったようです"}}},
    {.id = 34, .name = "結婚式場", .title = {"People's ceremony", "民の儀式"},
     .value = [] { return flag(my.year >= 125 && my.culture_level >= 2 && has(bk::iron_storage_area)); },
     .min_years = 3,
     .lines = {{"Young couples want to celebrate their weddings", "若い夫婦が結婚を祝いたいと願っています"},
               {"The people ask for a hall for the ceremony", "民は式を挙げる会場を求めています"},
               {"Do you build a [Wedding hall]?", "[結婚式場]を建てますか？"}},
     .no = {{"The couples were disappointed.", "夫婦たちはがっかりしました。"},
            {"Women seem able to have babies for fewer years", "女性が子供を授かれる年齢が少し狭まったようです"}}},
    {.id = 35, .name = "葬儀場", .title = {"People's ceremony", "民の儀式"}, .value = [] { return my.age_deaths; },
     .target = 200, .min_years = 3,
     .lines = {{"{value} people have died of old age", "老衰で亡くなった民が{value}人になりました"},
               {"The people want to see off the elders properly", "民はお年寄りをきちんと見送りたいと願っています"},
               {"Do you build a [Funeral hall]?", "[葬儀場]を建てますか？"}},
     .no = {{"The people decided to live long rather than mourn.", "民は悲しむより長く生きようと決めました。"},
            {"They seem to live a little longer", "少し長生きするようになったようです"}}},
    {.id = 36, .name = "双子地蔵", .title = {"Prayer of the people", "民の祈り"},
     .value = [] { return my.illness_deaths; }, .target = 10, .min_years = 2,
     .lines = {{"{value} people have died of illness", "病気で亡くなった民が{value}人になりました"},
               {"The people want to pray that no one else falls ill", "民はこれ以上病人が出ないよう祈りたいと願っています"},
               {"Do you give them a [Twins Jizo]?", "民に[双子地蔵]を与えますか？"}},
     .no = {{"The people prayed at home.", "民は家で祈ることにしました。"}}},
    {.id = 37, .name = "東屋", .title = {"People's wish", "民の願い"}, .value = [] { return flag(men() >= 100); },
     .min_years = 3,
     .lines = {{"The island now has more than 100 people", "島の民は100人を超えました"},
               {"They want a shady place to sit and talk", "座って話ができる日陰の場所を求めています"},
               {"Do you build a [pavilionl]?", "[東屋]を建てますか？"}},
     .no = {{"The people rest under the trees instead.", "民は木陰で休むことにしました。"}}},
    {.id = 38, .name = "消火栓", .title = {"Fear of the people", "民の恐れ"}, .value = [] { return my.fires; },
     .target = 14, .min_years = 3,
     .lines = {{"Fires have broken out {value} times", "火事が{value}回起きました"},
               {"The people want water wherever a fire starts", "民はどこで火事が起きてもすぐ水を使いたいと願っています"},
               {"Do you build a [Fire hydrant]?", "[消火栓]を作りますか？"}},
     .no = {{"The people keep buckets by their doors.", "民は戸口にバケツを置くことにしました。"}}},
    {.id = 39, .name = "捧げ物", .title = {"Offering of the people", "民の捧げ物"},
     .value = [] { return flag(my.offering_clears >= 2 && my.culture_level >= 2); }, .min_years = 3,
     .lines = {{"The people have been making offerings with all their heart", "民は心を込めて捧げ物をしてきました"},
               {"They also want to offer at the Grave, the god's statue and the birth monument",
                "お墓や神の像、誕生記念碑にも捧げ物をしたいと願っています"},
               {"Do you allow it?", "許可しますか？"}},
     .yes = {{"Offerings can now be made at the Grave, the god's statue", "お墓、神の像、10人誕生記念碑に"},
             {"and the 10 people birth monument", "捧げ物ができるようになりました"}},
     .no = {{"The people keep their offerings for the shrines.", "民は捧げ物を神殿に取っておくことにしました。"}}},
    {.id = 41, .name = "ミステリーサークル", .title = {"People's curiosity", "民の好奇心"},
     .value = [] { return flag(has(bk::observatory)); }, .min_years = 5,
     .lines = {{"Strange lights were seen in the night sky from the Observatory", "天文台から夜空に不思議な光が見えました"},
               {"The people want to draw a sign to call them down", "民はそれを呼び寄せる印を描きたいと願っています"},
               {"Do you let them make a [Mistery Circle]?", "[ミステリーサークル]を作らせますか？"}},
     .no = {{"The people forgot about the lights.", "民は光のことを忘れてしまいました。"}}},
    {.id = 42, .name = "奇跡10", .title = {"Prayer of the people", "民の祈り"},
     .value = [] { return flag(my.ark >= 60 && my.year >= 100 && men() <= 30 && my.culture_level >= 2); },
     .min_years = 5,
     .lines = {{"The people are sad about the small population of the island", "民は島の人口が少ないことを悲しんでいます"},
               {"The people no longer want you a miracle to increase their population", "民は人口を増やす奇跡を願っています"},
               {"I need 50 Arks, do you cause miracles?", "50Arkが必要です。奇跡を起こしますか？"},
               {"If you make a miracle, you can make 10 people appear on the island", "奇跡を起こせば、島に10人の民が現れます"}},
     .yes = {{"You made a miracle and 10 people were born !!", "奇跡が起き、10人の民が生まれました！！"}},
     .no = {{"People seem disappointed that no miracle happened", "奇跡が起きず、民はがっかりしているようです"}}},
    {.id = 43, .name = "奇跡15", .title = {"Prayer of the people", "民の祈り"},
     .value = [] { return flag(my.ark >= 80 && my.year >= 150 && men() <= 50 && my.culture_level >= 2); },
     .min_years = 5,
     .lines = {{"The people are sad about the small population of the island", "民は島の人口が少ないことを悲しんでいます"},
               {"The people no longer want you a miracle to increase their population", "民は人口を増やす奇跡を願っています"},
               {"I need 70 Arks, do you cause miracles?", "70Arkが必要です。奇跡を起こしますか？"},
               {"If you make a miracle, you can make 15 people appear on the island", "奇跡を起こせば、島に15人の民が現れます"}},
     .yes = {{"You made a miracle and 15 people were born !!", "奇跡が起き、15人の民が生まれました！！"}},
     .no = {{"People seem disappointed that no miracle happened", "奇跡が起きず、民はがっかりしているようです"}}},
    {.id = 44, .name = "奇跡20", .title = {"Prayer of the people", "民の祈り"},
     .value = [] { return flag(my.ark >= 100 && my.year >= 200 && men() <= 100 && my.culture_level >= 2); },
     .min_years = 5,
     .lines = {{"The people are sad about the small population of the island", "民は島の人口が少ないことを悲しんでいます"},
               {"The people no longer want you a miracle to increase their population", "民は人口を増やす奇跡を願っています"},
               {"I need 90 Arks, do you cause miracles?", "90Arkが必要です。奇跡を起こしますか？"},
               {"If you make a miracle, you can make 20 people appear on the island", "奇跡を起こせば、島に20人の民が現れます"}},
     .yes = {{"You made a miracle and 20 people were born !!", "奇跡が起き、20人の民が生まれました！！"}},
     .no = {{"People seem disappointed that no miracle happened", "奇跡が起きず、民はがっかりしているようです"}}},
    {.id = 45, .name = "消火栓2", .title = {"Fear of the people", "民の恐れ"}, .value = [] { return my.fires; },
     .target = 20, .min_years = 5,
     .lines = {{"Fires have broken out {value} times on the island", "島で火事が{value}回起きました"},
               {"The people fear one kind of hydrant is not enough", "民は消火栓一つでは足りないと恐れています"},
               {"Do you build more fire hydrants?", "消火栓を増やしますか？"}},
     .no = {{"The people pray there will be no more fires.", "民はもう火事が起きないよう祈っています。"}}},
    {.id = 46, .name = "猫の家", .title = {"Children's request", "子供たちのお願い"}, .value = [] { return my.births; },
     .target = 150, .min_years = 5,
     .lines = {{"The children found stray cats on the island", "子供たちが島で野良猫を見つけました"},
               {"They want a house where the cats can live", "猫たちが暮らせる家を欲しがっています"},
               {"Do you build a [Cat House]?", "[猫のおうち]を建てますか？"}},
     .no = {{"The children cried a little.", "子供たちは少し泣いてしまいました。"}}},
    {.id = 47, .name = "巫女", .title = {"People's wish", "民の願い"}, .value = [] { return my.births; },
     .target = 200, .min_years = 10,
     .lines = {{"{value} children have been born on the island", "島で{value}人の子供が生まれました"},
               {"The people want a shrine where a maiden prays for long life", "民は巫女が長寿を祈る神殿を求めています"},
               {"Do you build a [Maiden's Shrine]?", "[巫女の神殿]を建てますか？"}},
     .no = {{"The people pray for long life at home.", "民は家で長寿を祈ることにしました。"}}},
    {.id = 48, .name = "霞の像", .title = {"People's wish", "民の願い"},
     .value = [] { return my.year < 50 ? my.hunger_deaths : 0; }, .target = 10, .min_years = 1,
     .lines = {{"{value} people have died of hunger", "飢えで亡くなった民が{value}人になりました"},
               {"The people want to believe they can live on air", "民は霞を食べても生きられると信じたいのです"},
               {"Do you raise a [Statue of good eat the air]?", "[霞で空腹は満たせるの像]を建てますか？"}},
     .no = {{"The people tightened their belts.", "民はベルトを締め直しました。"}}},
    {.id = 105, .name = "食いしん坊", .title = {"People's wish", "民の願い"},
     .value = [] { return my.year < 100 ? my.hunger_deaths : 0; }, .target = 30, .min_years = 1,
     .lines = {{"{value} people have died of hunger", "飢えで亡くなった民が{value}人になりました"},
               {"The people want a statue that wishes for full stomachs", "民はお腹いっぱい食べられるよう願う像を求めています"},
               {"Do you raise a [Statue of a glutton]?", "[食いしん坊の像]を建てますか？"}},
     .no = {{"The people went hungry and sad.", "民はお腹を空かせて悲しみました。"}}},
    {.id = 106, .name = "牧場組合", .title = {"People's wish", "民の願い"},
     .value =
         [] {
           // Adds up the eight enlarged centre kinds. Two carry_center_ex and one fisher_center_ex
           // already reach the target of 3.
           return built_sum({bk::carry_center_ex, bk::herb_pickers_center_ex, bk::mushroom_hunt_center_ex,
                             bk::grass_cut_center_ex, bk::lumber_jack_center_ex, bk::plant_tree_center_ex,
                             bk::fisher_center_ex, bk::hunter_center_ex});
         },
     .target = 3, .min_years = 3,
     .lines = {{"The gathering centres have grown large", "採集センターが大きくなりました"},
               {"The people want an office to work together", "民は力を合わせるための組合所を求めています"},
               {"Do you build a [Ranch union office]?", "[牧場組合所]を建てますか？"}},
     .no = {{"The people work each on their own.", "民はそれぞれで働くことにしました。"}}},
    {.id = 109, .name = "草生す祠", .title = {"People's Grass", "民の草"}, .value = [] { return my.births; },
     .target = 300, .min_years = 5,
     .lines = {{"{value} children have been born on the island", "島で{value}人の子供が生まれました"},
               {"The people want to pray to the grass that feeds the island", "民は島を養う草に祈りたいと願っています"},
               {"Do you build a [Grass Moth]?", "[草生す祠]を建てますか？"}},
     .no = {{"The people thanked the grass in their hearts.", "民は心の中で草に感謝しました。"}}},
    {.id = 110, .name = "漂流者6", .title = {"Drifter from the sea", "海からの漂流者"},
     .value = [] { return flag(men() <= 10 && my.year >= 100 && normal_island()); }, .min_years = 10,
     .lines = {{"Six drifters have washed up on the shore", "六人の漂流者が浜に流れ着きました"},
               {"The island is quiet and they want to stay", "静かな島なので、ここに残りたいそうです"},
               kAccept},
     .yes = {{"Six drifters joined the community", "六人の漂流者が仲間に加わりました"}},
     .no = {{"The drifters went back to the sea", "漂流者たちは海へ戻っていきました"}}},
    {.id = 111, .name = "旅人8", .title = {"Traveler from another island", "他の島からの旅人"},
     .value = [] { return flag(men() <= 20 && my.year >= 150); }, .min_years = 10,
     .lines = {{"Eight travelers have come from another island", "別の島から八人の旅人がやって来ました"},
               {"They want to help the few people here", "数少ないこの島の民を手伝いたいそうです"},
               kAccept},
     .yes = {{"Eight travelers joined the community", "八人の旅人が仲間に加わりました"}},
     .no = {{"The travelers sailed on to another island", "旅人たちは別の島へ船出していきました"}}},
    {.id = 112, .name = "風車", .title = {"People's Power generation", "民の発電"},
     .value = [] { return my.culture_level; }, .target = 1, .min_years = 1,
     .lines = {{"The people are tired of grinding by hand", "民は手で粉をひくのに疲れています"},
               {"They want to use the power of the wind", "風の力を使いたいと願っています"},
               {"Do you build a [Windmill]?", "[風車]を建てますか？"}},
     .no = {{"The people keep grinding by hand.", "民は手で粉をひき続けることにしました。"}}},
    {.id = 122, .name = "灯台", .title = {"fisherman of the people", "民の漁師"},
     .value = [] { return built(bk::fisher_center); }, .target = 4, .min_years = 1,
     .lines = {{"Many fishing boats now go out to sea", "今では多くの漁船が海に出ています"},
               {"The fishermen want a light to guide them home at night", "漁師たちは夜に帰る道を照らす灯りを求めています"},
               {"Do you build a [Lighthouse]?", "[灯台]を建てますか？"}},
     .no = {{"The fishermen come home before dark.", "漁師たちは暗くなる前に帰ることにしました。"}}},
    {.id = 123, .name = "ヘイロール", .title = {"dairy farmers of the people", "民の酪農家"},
     .value =
         [] {
           // Counts all seven ranch kinds, the lovely farms included, against the target of 6.
           return built_sum({bk::chicken_farm, bk::goat_farm, bk::sheep_farm, bk::duck_farm, bk::cow_farm,
                             bk::lovely_chicken_farm, bk::lovely_cow_farm});
         },
     .target = 6, .min_years = 1,
     .lines = {{"The ranches have grown and the animals eat a lot", "牧場が増え、動物たちはたくさん食べます"},
               {"The farmers want to roll and dry grass for them", "民は草を丸めて干したいと願っています"},
               {"Do you let them make a [Heyroll]?", "[ヘイロール]を作らせますか？"}},
     .no = {{"The farmers carry grass every day.", "民は毎日草を運ぶことにしました。"}}},
    {.id = 124, .name = "漂流者6b", .title = {"Drifter from the sea", "海からの漂流者"},
     .value = [] { return flag(men() <= 10 && my.year >= 200 && normal_island()); }, .min_years = 10,
     .lines = {{"Six drifters have washed up on the lonely shore", "さびしい浜に六人の漂流者が流れ着きました"},
               {"They have lost their way home", "帰り道を見失ってしまったそうです"},
               kAccept},
     .yes = {{"Six drifters joined the community", "六人の漂流者が仲間に加わりました"}},
     .no = {{"The drifters drifted away again", "漂流者たちはまた流されていきました"}}},
    {.id = 125, .name = "漂流者6c", .title = {"Drifter from the sea", "海からの漂流者"},
     .value = [] { return flag(men() <= 10 && my.year >= 300 && normal_island()); }, .min_years = 10,
     .lines = {{"Six drifters have come ashore on a broken raft", "壊れたいかだで六人の漂流者が上陸しました"},
               {"They say they have drifted for many days", "何日も漂っていたそうです"},
               kAccept},
     .yes = {{"Six drifters joined the community", "六人の漂流者が仲間に加わりました"}},
     .no = {{"The drifters mended their raft and left", "漂流者たちはいかだを直して去っていきました"}}},
    {.id = 126, .name = "温泉", .title = {"relaxation of the people", "民のくつろぎ"},
     .value =
         [] {
           // The terms are weighted so that hospitals and illness deaths count far more than
           // single illnesses. For example, 400 illnesses, 1 hospital and 12 illness deaths give
           // 40 + 50 + 60 = 150, which is exactly the target. The products are taken in 64 bits
           // before the clamp.
           return clamp_to_int(my.illnesses / 10 + 50 * int64_t{built(bk::hospital)} + 5 * int64_t{my.illness_deaths});
         },
     .target = 150,
     .min_years = 2,
     .lines = {{"Many people have suffered from illness", "多くの民が病気に苦しんできました"},
               {"Hot water was found coming out of the ground", "地面から湧き出るお湯が見つかりました"},
               {"Do you build a [Hot spring] for them?", "民のために[温泉]を作りますか？"}},
     .no = {{"The people let the hot water flow into the sea.", "民はお湯を海へ流すことにしました。"}}},
    {.id = 127, .name = "藁干し", .title = {"prayer of the people", "民の祈り"},
     .value =
         [] {
           // Homes that hold at least 27 food per adult mean no shortage, so the row stays at 0.
           // For example, 20 adults with 540 or more food in homes return 0.
           if (27 * adults <= home_food_total) return 0;
           // While food is short, the number of wheat, rice and corn fields is measured against
           // the target of 10.
           return built_sum({bk::wheat_field, bk::rice_field, bk::corn_field});
         },
     .target = 10, .min_years = 1,
     .lines = {{"The homes are running short of food", "家の食べ物が足りなくなっています"},
               {"The people want to pray for a good harvest", "民は豊作を祈りたいと願っています"},
               {"Do you let them make a [Straw Dried Monument]?", "[藁干しのモニュメント]を作らせますか？"}},
     .no = {{"The people pray in the fields.", "民は畑で祈ることにしました。"}}},
    {.id = 128, .name = "稲俵", .title = {"prayer of the people", "民の祈り"},
     .value = [] { return built(bk::rice_field); }, .target = 5, .min_years = 1,
     .lines = {{"The rice fields have spread over the island", "島に田んぼが広がりました"},
               {"The people want to offer rice to give thanks", "民は感謝を込めて米を供えたいと願っています"},
               {"Do you let them make a [rice straw bag]?", "[稲俵]を作らせますか？"}},
     .no = {{"The people eat all the rice themselves.", "民は米を全部自分たちで食べることにしました。"}}},
    {.id = 131, .name = "漁業組合", .title = {"People's wish", "民の願い"},
     .value = [] { return has(bk::brickyard) && my.ark >= 80 ? built(bk::fisher_center) : 0; }, .target = 4,
     .min_years = 1,
     .lines = {{"The fishermen of the island have become many", "島の漁師が増えました"},
               {"They want an office to share the sea fairly", "海を公平に分け合うための組合所を求めています"},
               {"Do you build a [Fisheries union office]?", "[漁業組合所]を建てますか？"}},
     .no = {{"The fishermen fish each on their own.", "漁師たちはそれぞれで漁をすることにしました。"}}},
    {.id = 144, .name = "移民10b", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 75 && men() <= 30 && normal_island()); }, .min_years = 1,
     .lines = {{"Ten people from another island have come with their families", "別の島から十人の民が家族でやって来ました"},
               {"There is plenty of room on this island", "この島にはまだ十分な土地があります"},
               kAccept},
     .yes = {{"Ten immigrants joined the community", "十人の移民が仲間に加わりました"}},
     .no = {{"The immigrants left to look for another island", "移民たちは別の島を探しに去っていきました"}}},
    {.id = 145, .name = "移民20", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 125 && men() <= 25 && normal_island()); }, .min_years = 1,
     .lines = {{"Twenty people have come on a large ship", "大きな船で二十人の民がやって来ました"},
               {"Their island was struck by a great flood", "彼らの島は大洪水に襲われたそうです"},
               kAccept},
     .yes = {{"Twenty immigrants joined the community", "二十人の移民が仲間に加わりました"}},
     .no = {{"The big ship sailed away", "大きな船は去っていきました"}}},
    {.id = 146, .name = "移民30", .title = {"Immigrants from other islands", "他の島からの移民"},
     .value = [] { return flag(my.year >= 175 && men() <= 20 && normal_island()); }, .min_years = 1,
     .lines = {{"Thirty people of a whole village have come", "村ごと三十人の民がやって来ました"},
               {"They are looking for new land to live on", "新しく暮らす土地を探しているそうです"},
               kAccept},
     .yes = {{"Thirty immigrants joined the community", "三十人の移民が仲間に加わりました"}},
     .no = {{"The villagers sailed away to find other land", "村人たちは別の土地を探しに去っていきました"}}},
    {.id = 151, .name = "かぼちゃ", .title = {"prayer of the people", "民の祈り"},
     .value = [] { return built(bk::pumpkin_field); }, .target = 10, .min_years = 1,
     .lines = {{"The pumpkin fields gave a big harvest", "かぼちゃ畑が大豊作になりました"},
               {"The people want to carve a face to keep bad spirits away", "民は悪い霊を追い払う顔を彫りたいと願っています"},
               {"Do you let them make a [Pumpkin Face]?", "[かぼちゃの顔]を作らせますか？"}},
     .no = {{"The people ate all the pumpkins.", "民はかぼちゃを全部食べてしまいました。"}}},
};

// ---- Ideas, hints and the garbage notice (closed with OK) ---------------------

const EventRow kNotices[] = {
    {.id = 30, .name = "バーガー", .family = Family::idea, .title = {"Folk recipes", "民のレシピ"},
     .value =
         [] {
           // All eight conditions must hold at once for the burger idea. These include 200 breads
           // made and a paved road, tomato field, beast storage and precious metal storage already
           // built.
           return flag(men() >= 80 && my.culture_level >= 2 && years_since_culture_rise() >= 15 &&
                       made(ik::bread) >= 200 && has(bk::paved_road) && has(bk::tomato_field) &&
                       has(bk::beast_storage) && has(bk::precious_metal_storage));
         },
     .min_years = 2,
     .lines = {kNewRecipe,
               {"Meat and tomato between slices of bread taste wonderful", "パンに肉とトマトをはさむととてもおいしいようです"},
               {"The [Bread Bakers] can now Grade Up to [Burger shop]!",
                "[パン屋]を[ハンバーガー屋]にGrade Upできるようになりました！"}}},
    {.id = 31, .name = "グレープアイス", .family = Family::idea, .title = {"Folk recipes", "民のレシピ"},
     .value =
         [] {
           // This uses the same form as the burger row, but needs 90 people, 100 ices made and a
           // grape field instead of the tomato and beast conditions.
           return flag(men() >= 90 && my.culture_level >= 2 && years_since_culture_rise() >= 15 &&
                       made(ik::ice) >= 100 && has(bk::paved_road) && has(bk::grape_field) &&
                       has(bk::precious_metal_storage));
         },
     .min_years = 2,
     .lines = {kNewRecipe,
               {"Ice cream mixed with grapes tastes fresh and sweet",
                "ソフトクリームに葡萄を混ぜると甘くさわやかな味になるようです"},
               {"The [Icecream Shop] can now Grade Up to [GrapeIce shop]!",
                "[ソフトクリーム屋]を[グレープアイス屋]にGrade Upできるようになりました！"}}},
    {.id = 32, .name = "ケーキ", .family = Family::idea, .title = {"Folk recipes", "民のレシピ"},
     .value =
         [] {
           // This needs the most people of the three recipe ideas, 100, but only 50 tarts made,
           // and no field or beast storage.
           return flag(men() >= 100 && my.culture_level >= 2 && years_since_culture_rise() >= 15 &&
                       made(ik::tart) >= 50 && has(bk::paved_road) && has(bk::precious_metal_storage));
         },
     .min_years = 2,
     .lines = {kNewRecipe,
               {"Milk, eggs and strawberries make a fine cake", "牛乳と卵と苺ですてきなケーキが作れるようです"},
               {"The [Patisserie] can now Grade Up to [Cake Shop]!",
                "[パティスリー]を[ケーキ屋]にGrade Upできるようになりました！"}}},
    {.id = 40, .name = "倉庫の鍵", .family = Family::hint, .title = {"People's restrictions", "民の制限"},
     .value = [] { return flag(my.culture_level >= 2); }, .min_years = 3,
     .lines = {{"Some people take more food than they need", "必要以上に食べ物を持っていく民がいます"},
               {"A lock was added to the right-click menu of the food storages",
                "食料倉庫の右クリックメニューに鍵が追加されました"},
               {"A locked storage keeps its food from being taken", "鍵をかけた倉庫からは食べ物が持ち出されません"}}},
    {.id = 107, .name = "素敵な養鶏所", .family = Family::idea, .title = {"People's idea", "民のアイデア"},
     .value = [] { return built(bk::chicken_farm) >= 2 ? made(ik::egg) : 0; }, .target = 200, .min_years = 1,
     .lines = {{"The chicken farmers came up with an idea", "養鶏の民がある工夫を思いつきました"},
               {"Well-loved hens seem to lay even better eggs", "大切に育てた鶏はもっと良い卵を産むようです"},
               {"The [Chicken Farm] can now Grade Up to [Lovely Chicken Farm]!",
                "[養鶏所]を[素敵な養鶏所]にGrade Upできるようになりました！"}}},
    {.id = 108, .name = "素敵な牛牧場", .family = Family::idea, .title = {"People's idea", "民のアイデア"},
     .value = [] { return built(bk::cow_farm) >= 2 ? made(ik::milk) : 0; }, .target = 200, .min_years = 1,
     .lines = {{"The cattle farmers came up with an idea", "牛飼いの民がある工夫を思いつきました"},
               {"Well-loved cows seem to give richer milk", "大切に育てた牛はもっと濃い牛乳を出すようです"},
               {"The [Cow Farm] can now Grade Up to [Lovely Cow Farm]!",
                "[牛牧場]を[素敵な牛牧場]にGrade Upできるようになりました！"}}},
    {.id = 113, .name = "ゴミ", .family = Family::notice, .title = {"People's Power generation", "民の発電"},
     .value = [] { return my.culture_level; }, .target = 2, .min_years = 10,
     .lines = {{"As life gets richer, the homes have started to put out garbage", "暮らしが豊かになり、家からゴミが出るようになりました"},
               {"Build a place to gather it and keep the town clean", "ゴミを集める場所を作って町をきれいに保ちましょう"},
               {"[GARBAGE STORAGE AREA] was added to the FIELD menu!", "[ゴミ置き場]が FIELD メニューに追加されました！"}}},
    {.id = 114, .name = "草畑", .family = Family::idea, .title = {"Peaple's Idea", "民のアイデア"},
     .value = [] { return flag(built(bk::garbage_storage_area) >= 2 && has(bk::recycling_fuel_factory)); },
     .min_years = 10,
     .lines = {{"It seems that people came up with the idea of using trash", "民はゴミを使う方法を思いついたようです"},
               {"It is a method of cultivating resources, utilizing the nutritional expenses contained in waste.",
                "ゴミに含まれる養分を生かして資源を育てる方法です。"},
               {"[Grass Field] was added to the FIELD menu!", "[草畑]が FIELD メニューに追加されました！"}}},
    {.id = 120, .name = "寿司", .family = Family::idea, .title = {"Folk recipes", "民のレシピ"},
     .value =
         [] {
           // Unlike the first three recipes, this one does not look at the culture level or at how
           // long ago it rose.
           return flag(men() >= 80 && made(ik::riceball) >= 200 && has(bk::fish_storage) &&
                       has(bk::precious_metal_storage));
         },
     .min_years = 5,
     .lines = {kNewRecipe,
               {"Raw fish on a ball of rice seems to be delicious", "おにぎりに生の魚をのせるとおいしいようです"},
               {"The [Riceball Shop] can now Grade Up to [Sushi shop]!",
                "[おにぎり屋]を[寿司屋]にGrade Upできるようになりました！"}}},
    {.id = 121, .name = "ナチョス", .family = Family::idea, .title = {"Folk recipes", "民のレシピ"},
     .value =
         [] {
           // This needs a dairy farm storage and a lovely cow farm as well as 200 popcorns made.
           return flag(men() >= 80 && made(ik::popcorn) >= 200 && has(bk::dairy_farm_storage) &&
                       has(bk::lovely_cow_farm) && has(bk::precious_metal_storage));
         },
     .min_years = 5,
     .lines = {kNewRecipe,
               {"Corn chips with melted cheese make a great snack", "とろけるチーズをのせたコーンチップスは最高のおやつのようです"},
               {"The [Popcorn Shop] can now Grade Up to [Nachos shop]!",
                "[ポップコーン屋]を[ナチョス屋]にGrade Upできるようになりました！"}}},
    {.id = 130, .name = "牧場Lv", .family = Family::hint, .title = {"Farm field expansion", "牧場の拡張"},
     .value =
         [] {
           // Only the five basic farm kinds count here; lovely farms do not.
           const int farms = built_sum({bk::chicken_farm, bk::goat_farm, bk::sheep_farm, bk::duck_farm, bk::cow_farm});
           // Once three farms and culture level 1 are reached, the row follows the Ark held, so it
           // fires when my.ark reaches the target of 60.
           return farms >= 3 && my.culture_level >= 1 ? my.ark : 0;
         },
     .target = 60, .min_years = 2,
     .lines = {{"Added item to the ranch right-click menu to raise the product Lv.",
                "牧場の右クリックメニューに生産物Lvを上げる項目が追加されました。"},
               {},
               {"By paying Ark, you can upgrade the product Lv of the ranch by three levels.",
                "Arkを払うと、牧場の生産物Lvを3段階まで上げられます。"},
               {"As the product Lv increases, the product on the ranch will increase", "生産物Lvが上がると、牧場の生産物が増えます"},
               {"we're going to get a lot of products.", "たくさんの生産物が手に入るでしょう。"}}},
    {.id = 141, .name = "農業組合", .family = Family::hint, .title = {"Agricultural union office", "農業組合所"},
     .value = [] { return has(bk::brickyard) ? my.culture_level : 0; }, .target = 2, .min_years = 1,
     .lines = {{"The farmers have learned to make bricks", "農家の民はレンガ作りを覚えました"},
               {"They want to work together to grow more crops", "力を合わせてもっと作物を育てたいそうです"},
               {"[Agricultural union office] was added to the PUBLIC menu!",
                "[農業組合所]が PUBLIC メニューに追加されました！"}}},
    {.id = 142, .name = "公共事務所", .family = Family::hint, .title = {"Public office", "公共事務所"},
     .value =
         [] {
           // Both gates must pass before any transport is counted. Without them the value is 0,
           // however many ports or stations stand.
           if (my.culture_level < 2 || !has(bk::precious_metal_storage)) return 0;
           // Counts ports, docks, balloon sites and stations together against the target of 6. For
           // example, 2 ports, 2 docks and 2 stations reach it.
           return built_sum({bk::port, bk::dock, bk::balloon_site, bk::station});
         },
     .target = 6, .min_years = 1,
     .lines = {{"Ships, balloons and trains now carry goods around the island", "船や気球、列車が島じゅうに物を運んでいます"},
               {"The people want an office to manage the traffic", "民は行き来をまとめる事務所を求めています"},
               {"[Public office] was added to the PUBLIC menu!", "[公共事務所]が PUBLIC メニューに追加されました！"}}},
    {.id = 143, .name = "工場事務所", .family = Family::hint, .title = {"Factory office", "工場事務所"},
     .value = [] { return my.culture_level; }, .target = 3, .min_years = 1,
     .lines = {{"The factories of the island are getting busy", "島の工場が忙しくなってきました"},
               {"The workers want an office to run them well", "働く民は工場をうまく回す事務所を求めています"},
               {"[Factory Office] was added to the PUBLIC menu!", "[工場事務所]が PUBLIC メニューに追加されました！"}}},
    {.id = 147, .name = "水力発電", .family = Family::idea, .title = {"People's Power generation", "民の発電"},
     .value = [] { return my.culture_level; }, .target = 4, .min_years = 1,
     .lines = {{"The people noticed the power of flowing water", "民は流れる水の力に気づきました"},
               {"It could be used to make electricity", "その力で電気を作れるかもしれません"},
               {"[hydroelectric station] was added to the PUBLIC menu!", "[水力発電所]が PUBLIC メニューに追加されました！"}}},
    {.id = 148, .name = "火力発電", .family = Family::idea, .title = {"People's Power generation", "民の発電"},
     .value = [] { return my.culture_level; }, .target = 6, .min_years = 1,
     .lines = {{"The people found that burning fuel can turn wheels", "民は燃料を燃やすと車輪を回せることに気づきました"},
               {"With it they can make a lot of electricity", "それでたくさんの電気を作れます"},
               {"[thermal power plant] was added to the PUBLIC menu!", "[火力発電所]が PUBLIC メニューに追加されました！"}}},
    {.id = 149, .name = "りんご", .family = Family::idea, .title = {"Orchard", "果樹園"},
     .value = [] { return my.year; }, .target = 10, .min_years = 1,
     .lines = {{"The people found a sweet apple in the forest", "民は森で甘いりんごを見つけました"},
               {"They want to plant its seeds and grow trees", "その種をまいて木を育てたいそうです"},
               {"[Apple tree] was added to the FIELD menu!", "[りんごの木]が FIELD メニューに追加されました！"}}},
    {.id = 150, .name = "オレンジ", .family = Family::idea, .title = {"Orchard", "果樹園"},
     .value = [] { return answered(149) && has(bk::apple_tree) ? built(bk::fertilizer_plant) : 0; }, .min_years = 1,
     .lines = {{"The fertilizer made the apple trees grow well", "肥料のおかげでりんごの木がよく育ちました"},
               {"The people want to try oranges next", "民は次にオレンジを育ててみたいそうです"},
               {"[Orange tree] was added to the FIELD menu!", "[オレンジの木]が FIELD メニューに追加されました！"}}},
    {.id = 152, .name = "カカオ", .family = Family::idea, .title = {"Orchard", "果樹園"},
     .value = [] { return answered(150) && has(bk::orange_tree) ? built(bk::iron_storage_area) : 0; }, .min_years = 1,
     .lines = {{"The orange trees are bearing plenty of fruit", "オレンジの木がたくさん実をつけています"},
               {"A traveler brought cacao beans from a warm island", "旅人が暖かい島からカカオの豆を持ってきました"},
               {"[Cacao tree] was added to the FIELD menu!", "[カカオの木]が FIELD メニューに追加されました！"}}},
};

// ---- The Ark reward and the presents -----------------------------------------

constexpr Text kGift{"As celebration of achievement of culture Lv{level}, there seems to be gift from people",
                     "文化Lv{level}の達成を祝って、民から贈り物があるようです"};
// Used as the second line of every present.
constexpr Text kChoose{"Please choose your favorite item from the following", "次の中から好きなアイテムを選んで下さい"};
// Used as the title of every present.
constexpr Text kPresent{"Present", "プレゼント"};
// A plain function, so present rows can point .value straight at it.
int culture() { return my.culture_level; }

// Presents 115 to 119 use targets 1 to 5, so the culture level picks which one is ready. Row 129
// pays out the achievements counted at the start of the island.
const EventRow kRewards[] = {
    {.id = 115, .name = "贈り物1", .family = Family::present, .title = kPresent, .value = culture, .target = 1,
     .min_years = 2, .lines = {kGift, kChoose},
     .choices = {ik::grass_small_seeds, ik::tree_small_seeds, ik::stone_small_seeds}},
    {.id = 116, .name = "贈り物2", .family = Family::present, .title = kPresent, .value = culture, .target = 2,
     .min_years = 2, .lines = {kGift, kChoose},
     .choices = {ik::grass_seeds, ik::tree_seeds, ik::stone_seeds, ik::mushroom_seeds}},
    {.id = 117, .name = "贈り物3", .family = Family::present, .title = kPresent, .value = culture, .target = 3,
     .min_years = 2, .lines = {kGift, kChoose},
     .choices = {ik::grass_seeds, ik::tree_seeds, ik::stone_seeds, ik::herb_seeds}},
    {.id = 118, .name = "贈り物4", .family = Family::present, .title = kPresent, .value = culture, .target = 4,
     .min_years = 2, .lines = {kGift, kChoose}, .choices = {ik::grass_seeds, ik::tree_seeds, ik::stone_seeds},
     .medicine_choice = true},
    {.id = 119, .name = "贈り物5", .family = Family::present, .title = kPresent, .value = culture, .target = 5,
     .min_years = 2, .lines = {kGift, kChoose}, .choices = {ik::grass_seeds, ik::tree_seeds, ik::stone_seeds},
     .medicine_choice = true},
    // Achievements earned before this island began pay one Ark each.
    {.id = 129, .name = "実績報酬", .family = Family::ark_reward, .title = {"Reward of the Achievement", "実績の報酬"},
     .value = [] { return my.achieve_at_start; },
     .lines = {{"You have achieved {value} Achievements at the begining of this island",
                "この島を始めた時点で{value}個の実績を達成しています"},
               {"For the development of a new island, we will send ARK of that number.",
                "新しい島の発展のため、その数だけArkを送ります。"},
               {" ", " "},
               {"You got {value} Ark!", "{value} Arkを手に入れました！"}}},
};
// Medicine kinds are reached as an offset from this kind, so they must run in consecutive kind
// numbers from it.
constexpr int kMedicineFirst = ik::longevity_secrets;  // .. Medicine for wisdom Lv3
// Passed to random() to draw the offset from kMedicineFirst for the fourth present choice.
constexpr int kMedicines = 15;

// ---- Record medals -------------------------------------------------------------

struct Step {
  // The value the series counter is measured against. It is also shown as {target} and used in the
  // row name.
  int target;
  // Stored as reward_ark and shown as {ark} in the closing line.
  int ark;
};

// Successive medal rows over one counter, each with its target and Ark.
struct MedalSeries {
  // Id of the first step. Each later step takes the next id, so a series covers as many ids as it
  // has steps.
  int first;
  // Prefix of each row name. The step target is appended, so the road step 50 is named 道50.
  const char* label;
  // May use {target}, as the year series does.
  Text title;
  // Becomes the second line, after kCongratulations.
  Text record;
  // Always the last line, after any population advice.
  Text closing;
  // Gets the step's target, so a series can make its value depend on it. Only the year series
  // does; the others ignore it.
  int (*value)(int target);
  // Filled in this order, so the first step gets the id first.
  std::vector<Step> steps;
};

// The opening line of every medal.
constexpr Text kCongratulations{"congratulations!", "おめでとうございます！"};
// The closing line of most series; the year series has its own.
constexpr Text kCelebrate{"To celebrate the achievement, Ark +{ark}!", "達成を記念して、Ark +{ark}！"};

// The series sizes leave no gaps or overlaps: population 49 to 69, road 70 to 79, buildings 80 to
// 89, wells 90 to 94, parks 95 to 99, flowers 100 to 104, years 132 to 135 and rail 136 to 140. In
// the year series, target 20 keeps my.year as the value for years 20 to 29, and from year 30 on
// the value falls to 0.
const MedalSeries kMedals[] = {
    {49, "人口", {"Record achievement", "記録達成"},
     {"The total population of the people became more than {target} people!", "民の総人口が{target}人を超えました！"},
     kCelebrate, [](int) { return men(); },
     {{20, 3}, {30, 3}, {40, 3}, {50, 4}, {60, 5}, {70, 6}, {80, 7}, {90, 8}, {100, 9}, {120, 10}, {150, 11},
      {200, 11}, {250, 13}, {300, 13}, {400, 14}, {500, 14}, {600, 14}, {600, 14}, {700, 14}, {800, 14}, {1000, 14}}},
    {70, "道", {"Road length, record achievement", "道の長さ、記録達成"},
     {"The total length of the island road became more than {target} squares!", "島の道の総延長が{target}マスを超えました！"},
     kCelebrate, [](int) { return road_length; },
     {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {100, 6}, {150, 7}, {200, 8}, {300, 9}, {500, 10}}},
    {80, "建物", {"", "建物の数、記録達成"},
     {"The number of buildings (excluding FIELDs) became more than {target} builds!",
      "建物の数（畑を除く）が{target}を超えました！"},
     kCelebrate, [](int) { return buildings; },
     {{20, 3}, {40, 3}, {60, 3}, {80, 4}, {100, 5}, {200, 6}, {300, 7}, {500, 8}, {700, 9}, {1000, 10}}},
    {90, "井戸", {"Achievement of number and record of wells", "井戸の数、記録達成"},
     {"The number of wells on the island became more than {target}!", "島の井戸の数が{target}を超えました！"},
     kCelebrate, [](int) { return wells; }, {{5, 1}, {10, 2}, {15, 3}, {20, 4}, {30, 5}}},
    {95, "公園", {"Achievement of number and record of parks", "公園の数、記録達成"},
     {"The number of parks on the island became more than {target}!", "島の公園の数が{target}を超えました！"},
     kCelebrate, [](int) { return parks; }, {{5, 1}, {10, 2}, {15, 3}, {20, 4}, {30, 5}}},
    {100, "花壇", {"Record number of flower beds achieved", "花壇の数、記録達成"},
     {"The number of flower beds on the island became more than {target}!", "島の花壇の数が{target}を超えました！"},
     kCelebrate, [](int) { return flower_cells; }, {{5, 1}, {10, 2}, {15, 3}, {20, 4}, {30, 5}}},
    // A year medal can only fire within ten years of its year.
    {132, "周年", {"the anniversary of {target} years", "{target}周年記念"},
     {"Moew rthan {target} years have passed since we started to explore the island!",
      "島の開拓を始めてから{target}年以上が経ちました！"},
     {"To celebrate the year, Ark +{ark}!", "この年を記念して、Ark +{ark}！"},
     [](int target) { return my.year < target + 10 ? my.year : 0; }, {{10, 10}, {20, 10}, {30, 5}, {40, 6}}},
    {136, "線路", {"Rail length, record achievement", "線路の長さ、記録達成"},
     {"The total length of the Rail line became more than {target} squares!", "線路の総延長が{target}マスを超えました！"},
     kCelebrate, [](int) { return rail_length; }, {{10, 1}, {50, 3}, {100, 5}, {200, 7}, {300, 10}}},
};

// Population medals: the first three give advice; from row 58 on the record line
// stands in Japanese only.
constexpr int kPopulationFirst = 49;
// Id 58 is the tenth population step (49 + 9), the 120 people medal. From there on the English
// record line is cleared.
constexpr int kPopulationRecordJapaneseOnlyFrom = 58;
// Indexed by the medal id minus kPopulationFirst, so only ids 49, 50 and 51 (20, 30 and 40 people)
// get advice. The first medal gets three lines, the other two get one each.
const std::vector<std::vector<Text>> kPopulationAdvice = {
    {{"People are more likely to get pregnant if there is free space in any house",
      "どこかの家に空きがあると、民は子供を授かりやすくなります"},
     {"If your house is full, you should build it!", "家がいっぱいなら、新しく建てましょう！"},
     {"However, if there are too many vacant houses, people will be dispersed and it will be difficult to get "
      "married, so please be careful only there",
      "ただし空き家が多すぎると民が散らばって結婚しにくくなるので、そこだけは気をつけて下さい"}},
    {{"The people consume from the food near the house. The arrangement of food warehouses and homes is important "
      "for balance",
      "民は家の近くの食べ物から消費します。食料倉庫と家の配置のバランスが大切です"}},
    {{"The more people there are, the more they need food and fuel. Just be careful",
      "民が増えるほど、食べ物や燃料が多く必要になります。気をつけて下さい"}},
};

// ---- Filling -------------------------------------------------------------------

constexpr int kRowGarbageNotice = 113;
// The rows these constants name are marked as answered in my.event_state before any row is filled.
constexpr int kRowGrassField = 114;
constexpr int kRowWindmill = 112;
// Challenge numbers as they stand. When my.challenge equals one of them, init_event_table
// pre-marks the matching rows.
constexpr int kChallengeGarbage = 7;
constexpr int kChallengeNoWind = 10;

// The part of a record decided only by its family.
struct FamilyLook {
  // One of the event_icons values.
  const char* icon;
  // One of the msgbox_answer values: yes_no, ok or choices.
  int kind;
  // 1 for every family closed with OK or a choice; 0 only for requests, whose result depends on
  // Yes or No.
  int done_on_ok;
};

// Medals and the Ark reward share the medal look. Only requests get yes_no, and only presents get
// choices.
FamilyLook look_of(Family f) {
  switch (f) {
    case Family::request:
      return {event_icons::letter, msgbox_answer::yes_no, 0};
    case Family::idea:
      return {event_icons::idea, msgbox_answer::ok, 1};
    case Family::hint:
      return {event_icons::hint, msgbox_answer::ok, 1};
    case Family::notice:
      return {event_icons::letter, msgbox_answer::ok, 1};
    case Family::medal:
    case Family::ark_reward:
      return {event_icons::medal, msgbox_answer::ok, 1};
    case Family::present:
      return {event_icons::present, msgbox_answer::choices, 1};
  }
  // Reached only by a Family value outside the enum. It gives a null icon and zeros.
  return {};
}

// The figures of the row put into a text of the current language.
std::string words(const Text& t, const tevent& e) {
  // pick_lang chooses the text for the current language, so a fill shows only that language.
  std::string s = pick_lang(t.en, t.ja);
  // Lines without a brace need no substitution and go back unchanged.
  if (s.find('{') == std::string::npos) return s;
  // Reads e's fields, so the callers set value, target and reward_ark before any text is built.
  s = fill_in(s, "value", std::to_string(e.value));
  s = fill_in(s, "target", std::to_string(e.target));
  s = fill_in(s, "ark", std::to_string(e.reward_ark));
  // For presents this is the level shown. Row 115, with target 1, shows Lv2.
  s = fill_in(s, "level", std::to_string(e.target + 1));
  // The island name comes from the save, not from the row.
  return fill_in(s, "island", my.island_name);
}

// A blank record with the family's look.
tevent& start_row(int id, const std::string& name, Family family) {
  // A reference into the table. The caller fills the rest of the slot in place.
  tevent& e = event_table[id];
  // Resetting to the blank record first means no fields from a previous fill, such as old results
  // or choice items, stay in this slot.
  e = event_table.blank();
  const FamilyLook look = look_of(family);
  e.name = name;
  e.icon = look.icon;
  e.kind = look.kind;
  // Requests keep 0 here, so the Yes or No answer decides them rather than OK.
  e.done_on_ok = look.done_on_ok;
  return e;
}

// "Name" was added to Event Build, for every kind the row unlocks.
std::string unlocked_kinds_line(int id) {
  // Every build kind whose need_event equals this row id and that has a name goes into the line,
  // in kind order.
  std::vector<std::string> names;
  for (int k = 1; k <= build_table.last; ++k)
    if (build_table[k].need_event == id && !get_build_name(k).empty()) names.push_back(get_build_name(k));
  // An empty string leaves the request's Yes result empty.
  if (names.empty()) return {};
  std::string en, ja;
  // Two kinds A and B give "A" and "B" were added to Event Build. Each further name adds another "
  // and ".
  for (size_t i = 0; i < names.size(); ++i) {
    en += (i == 0 ? "" : " and ") + ("\"" + names[i] + "\"");
    ja += (i == 0 ? "" : "と") + ("「" + names[i] + "」");
  }
  // Only the English text needs singular or plural. The Japanese suffix is the same for any count.
  const bool several = names.size() > 1;
  return pick_lang(en + (several ? " were added to Event Build" : " was added to Event Build"),
                   ja + "がイベント建築に追加されました");
}

// Builds one record from a row. The figures go in first, then the texts, then the choices.
void fill_row(const EventRow& r) {
  tevent& e = start_row(r.id, r.name, r.family);
  // The row's condition is evaluated once per fill, so the record holds a snapshot of the moment.
  e.value = r.value();
  e.target = r.target;
  e.min_years = r.min_years;
  // The Ark reward pays its own value. For example, 7 achievements at the start give 7 Ark.
  if (r.family == Family::ark_reward) e.reward_ark = e.value;
  // Comes after value, target and reward_ark so that their placeholders are filled.
  e.title = words(r.title, e);
  // e.line[0] is left as the blank record set it.
  for (int i = 0; i < 5; ++i) e.line[i + 1] = words(r.lines[i], e);
  for (int i = 0; i < 2; ++i) {
    // Yes texts fill slots 0 and 1 and No texts fill slots 2 and 3 in the same pass.
    e.result[i] = words(r.yes[i], e);
    e.result[i + 2] = words(r.no[i], e);
  }
  // Only requests whose first Yes text is empty get the unlock line. Rows with their own Yes text,
  // such as the newcomers, keep it.
  if (r.family == Family::request && e.result[0].empty()) e.result[0] = unlocked_kinds_line(r.id);
  // The row's choices go into slots 1 to 4. Unset ones are 0.
  for (int c = 0; c < 4; ++c) e.choice_item[c + 1] = r.choices[c];
  if (r.medicine_choice) {
    // Drawn again in every fill, so the fourth choice can change from one fill to the next.
    const int medicine = kMedicineFirst + random(kMedicines);
    // Overwrites slot 4, which the medicine rows leave empty by listing only three seeds.
    e.choice_item[4] = medicine;
  }
}

// Writes one record per step at consecutive ids. Each gets its step's target and Ark, the
// counter's value and the assembled lines.
void fill_medals(const MedalSeries& s) {
  int id = s.first;
  for (const Step& step : s.steps) {
    // The row name joins the label and the target, for example 井戸10.
    tevent& e = start_row(id, s.label + std::to_string(step.target), Family::medal);
    e.target = step.target;
    e.reward_ark = step.ark;
    // Evaluated with this step's target. Only the year series gets a value that depends on it.
    e.value = s.value(step.target);
    e.title = words(s.title, e);
    // The record line is always at index 1, which is what the Japanese-only rule below relies on.
    std::vector<Text> lines = {kCongratulations, s.record};
    if (s.first == kPopulationFirst) {
      // Population ids start at 49, so n counts the steps from 0. Any n past the advice list adds
      // nothing.
      const size_t n = static_cast<size_t>(id - kPopulationFirst);
      if (n < kPopulationAdvice.size()) lines.insert(lines.end(), kPopulationAdvice[n].begin(), kPopulationAdvice[n].end());
      // Clears only the English text of the record line. The Japanese line stays.
      if (id >= kPopulationRecordJapaneseOnlyFrom) lines[1].en = "";
    }
    // The closing line comes after any advice, so the longest medal has 2 + 3 + 1 = 6 lines.
    lines.push_back(s.closing);
    // Copies at most ten lines into e.line[1] onward.
    for (size_t i = 0; i < lines.size() && i < 10; ++i) e.line[static_cast<int>(i) + 1] = words(lines[i], e);
    // Moves to the next id, so steps follow one another with no gaps.
    ++id;
  }
}
}  // namespace

// Counts the man slots from 1 to man.last that have a name. Slot 0 is never counted.
int count_men() {
  int n = 0;
  for (int i = 1; i <= man.last; ++i)
    if (!man[i].name.empty()) ++n;
  return n;
}

// Rebuilds every record from the rows with the current figures and the current language. The order
// of the steps below matters.
void init_event_table() {
  // Counted before any row is filled, because many row values call men().
  men_now = count_men();
  // Written to the save before filling, so answered() and the records already see these rows as
  // settled.
  if (my.challenge == kChallengeNoWind) my.event_state[kRowWindmill] = 1;
  if (my.challenge == kChallengeGarbage) {
    // On that challenge both the garbage notice and the grass field idea are marked as answered
    // together.
    my.event_state[kRowGarbageNotice] = 1;
    my.event_state[kRowGrassField] = 1;
  }
  // Requests, notices and rewards are written in turn. Row 150 reads answered(149) from
  // my.event_state, not from the table, so it does not depend on this order.
  for (const EventRow& r : kRequests) fill_row(r);
  for (const EventRow& r : kNotices) fill_row(r);
  for (const EventRow& r : kRewards) fill_row(r);
  // Medals are filled last. Their id ranges fit into the gaps between the rows.
  for (const MedalSeries& s : kMedals) fill_medals(s);
}
