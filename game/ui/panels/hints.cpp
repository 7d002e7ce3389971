// One-time hint windows: the narrator explains a first occurrence on the island in
// the talk window, one line per OK. Each topic shows once per island.
#include "game/ui/panels/hints.h"

#include <map>

#include "game/catalogues/catalogues.h"
#include "game/core/requests.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/events/challenges.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/ui.h"
#include "game/core/resets.h"

namespace {
// An English and a Japanese text of one line; line_list picks one of them through pick_lang.
struct text_pair {
  const char* en;
  const char* ja;
};

// Topics whose lines are fixed texts, key line first.
const std::map<int, std::vector<text_pair>>& fixed_topics() {
  // The map is built on the first call and kept, and the same reference is returned after that.
  // Each key is a hint topic. Its texts become talk lines in the order listed, and a topic found
  // here never reaches the culture or switch cases of lines_of.
  static const std::map<int, std::vector<text_pair>> topics = {
      {hint_topic::no_vacant_storage,
       {{"Materials were collected, but these is no vacant storage", "材料を集めましたが、空いている倉庫がありません"},
        {"Gathered things have nowhere to go and are left lying on the ground.",
         "集めた物の置き場がなく、地面に置かれたままになっています。"},
        {"Build a storage for that material from the <BUILD> menu, near where people work.",
         "<BUILD>メニューから、その材料の倉庫を人々の働く場所の近くに建ててあげましょう。"},
        {"A full storage can also be emptied by using it up in a workshop.",
         "いっぱいの倉庫は、工房で材料を使えば空きができます。"}}},
      {hint_topic::first_workplace,
       {{"The first workplace was completed on this island", "この島で初めての職場が完成しました"},
        {"A workplace needs workers before it can produce anything.", "職場は働き手がいないと何も生み出しません。"},
        {"Right-click the building and choose <Employ> to hire a free islander.",
         "建物を右クリックして<雇用>を選ぶと、手の空いた島民を雇えます。"},
        {"Keep an eye on its materials: a workplace without them stands still.",
         "材料にも気を配りましょう。材料のない職場は止まってしまいます。"}}},
      {hint_topic::person_info,
       {{"When you put the cursor on a person, that person's information is displayed in the upper left",
         "人にカーソルを合わせると、その人の情報が左上に表示されます"},
        {"You can see age, job, home and how hungry they are.", "年齢や仕事、家、お腹の具合がわかります。"},
        {"Right-click a person to give orders, such as gathering or changing jobs.",
         "人を右クリックすると、採集や転職などの指示ができます。"}}},
      {hint_topic::house_residents,
       {{"If you right-click a house, the residents of that house on the MAP will be marked.",
         "家を右クリックすると、MAP上でその家の住人に印がつきます。"},
        {"A house keeps food and firewood for the people who live in it.",
         "家には住人のための食べ物と薪が蓄えられます。"},
        {"When the stocks run low, build a Carry Center so that carriers bring more.",
         "蓄えが減ってきたら、運び屋が届けてくれるようにキャリーセンターを建てましょう。"}}},
      {hint_topic::house_entrance,
       {{"When building a house, let's build so that the entrance can be secured around",
         "家を建てるときは、まわりに出入り口を確保できるように建てましょう"},
        {"People cannot enter a house that is walled in by other buildings.",
         "ほかの建物に囲まれた家には、人が入れません。"},
        {"Leave at least one free cell around each house in the <HOUSE> menu's plans.",
         "<HOUSE>メニューの家は、まわりに最低1マスの空きを残しましょう。"}}},
      {hint_topic::road_range,
       {{"The construction of the road can be specified range with the cursor",
         "道の建設は、カーソルで範囲を指定できます"},
        {"Press the left button where the road starts and drag to where it ends.",
         "道の始まりで左ボタンを押し、終わりまでドラッグしてください。"},
        {"Roads let people walk faster between homes, storages and workplaces.",
         "道があると、家と倉庫と職場の間を速く歩けるようになります。"}}},
      {hint_topic::fisher_center_done,
       {{"The Fisher Center was completed", "漁業センターが完成しました"},
        {"Fishermen catch fish in the sea near the center.", "漁師はセンターの近くの海で魚をとります。"},
        {"Right-click the Fisher Center and hire workers to start fishing.",
         "漁業センターを右クリックして働き手を雇い、漁を始めましょう。"}}},
      {hint_topic::field_done,
       {{"The field was completed", "畑が完成しました"},
        {"Farmers sow, tend and harvest the crops of the field.", "農民が畑に種をまき、育て、収穫します。"},
        {"Right-click the field and hire a farmer; a storage for the harvest nearby helps.",
         "畑を右クリックして農民を雇いましょう。近くに収穫物の倉庫があると便利です。"}}},
      {hint_topic::chicken_ranch_done,
       {{"The chicken ranch was completed", "養鶏場が完成しました"},
        {"Chickens lay eggs that feed the people.", "ニワトリが産む卵は人々の食べ物になります。"},
        {"Right-click the ranch and hire a worker to look after the chickens.",
         "養鶏場を右クリックして、ニワトリの世話をする働き手を雇いましょう。"}}},
      {hint_topic::firewood_factory_done,
       {{"The firewood factory was completed", "薪工場が完成しました"},
        {"It turns wood into firewood that keeps the homes warm in winter.",
         "木材を、冬に家を暖める薪に変えます。"},
        {"Hire workers there and make sure wood is gathered for it.",
         "働き手を雇い、木材が集められるようにしておきましょう。"}}},
      {hint_topic::bakery_done,
       {{"The bakery was completed", "パン屋が完成しました"},
        {"Bakers make bread from wheat, a food that keeps people full for long.",
         "パン職人は小麦からパンを作ります。パンは腹持ちのよい食べ物です。"},
        {"Hire bakers and keep a wheat field working for them.", "パン職人を雇い、小麦畑を動かし続けましょう。"}}},
      {hint_topic::rug_workshop_done,
       {{"The rug workshop was completed", "じゅうたん工房が完成しました"},
        {"Rugs made here make the homes more comfortable.", "ここで作られるじゅうたんは、家を快適にします。"},
        {"Hire workers and bring them the wool or grass they need.",
         "働き手を雇い、必要な羊毛や草を届けましょう。"}}},
      {hint_topic::clay_miner_done,
       {{"The clay miner was completed", "粘土採掘場が完成しました"},
        {"Miners dig clay, the material of bricks.", "採掘者はレンガの材料になる粘土を掘ります。"},
        {"Hire workers there; a brickyard nearby will turn the clay into bricks.",
         "働き手を雇いましょう。近くにレンガ工場があれば粘土をレンガに変えられます。"}}},
      {hint_topic::brickyard_done,
       {{"The brickyard was completed", "レンガ工場が完成しました"},
        {"Bricks build sturdier houses and brick roads.", "レンガでより丈夫な家やレンガの道が作れます。"},
        {"Hire workers and keep clay and firewood coming to the brickyard.",
         "働き手を雇い、粘土と薪をレンガ工場に届け続けましょう。"}}},
      {hint_topic::brick_road,
       {{"Explain how to lay a brick road", "レンガの道の敷き方を説明します"},
        {"A brick road is laid over an existing road, cell by cell.", "レンガの道は、今ある道の上に1マスずつ敷きます。"},
        {"Choose it in the <FIELD> menu and drag along the road; bricks must be in a storage.",
         "<FIELD>メニューで選び、道に沿ってドラッグします。倉庫にレンガが必要です。"},
        {"People walk even faster on brick roads.", "レンガの道の上では、人々はさらに速く歩けます。"}}},
      {hint_topic::goat_farm_done,
       {{"The goat farm was completed", "ヤギ牧場が完成しました"},
        {"Goats give milk and wool to the island.", "ヤギは島にミルクと羊毛をもたらします。"},
        {"Right-click the goat farm and hire a worker to tend the goats.",
         "ヤギ牧場を右クリックして、ヤギの世話をする働き手を雇いましょう。"}}},
      {hint_topic::brewery_done,
       {{"The brewery was completed", "醸造所が完成しました"},
        {"Drinks brewed here cheer the people up.", "ここで造られる飲み物は、人々を元気づけます。"},
        {"Hire brewers and keep the fields that feed it working.",
         "醸造職人を雇い、材料を作る畑を動かし続けましょう。"}}},
      {hint_topic::carry_center_done,
       {{"The Carry Center was completed", "キャリーセンターが完成しました"},
        {"Carriers bring food and firewood from the storages to the homes.",
         "運び屋が倉庫から家へ食べ物と薪を届けます。"},
        {"Hire carriers there; the farther the homes, the more carriers you need.",
         "運び屋を雇いましょう。家が遠いほど、多くの運び屋が必要です。"}}},
      {hint_topic::starved,
       {{"Unfortunately, right now, one of the people died hungry ....",
         "残念ながら、たった今、島民の一人が飢えて亡くなりました...."},
        {"Homes need food brought to them before the people's stomachs are empty.",
         "お腹が空になる前に、家に食べ物が届いている必要があります。"},
        {"Gather herbs and mushrooms, build fields and a Carry Center to feed everyone.",
         "薬草やキノコを集め、畑とキャリーセンターを作って皆に食べ物を行き渡らせましょう。"}}},
      {hint_topic::died_of_age,
       {{"Now, one person has reached the end of life and has taken a breath ....",
         "今、一人の島民が寿命を迎え、息を引き取りました...."},
        {"Everyone on the island grows old one day.", "島の誰もが、いつかは年をとります。"},
        {"Help young couples to marry and have children, so the island lives on.",
         "若い二人が結ばれ子供が生まれるよう助け、島の命をつないでいきましょう。"}}},
      {hint_topic::developer_island,
       {{"Plese use mouse", "マウスを使ってください"},
        {"Everything on this island is moved with the mouse.", "この島のすべてはマウスで動かせます。"},
        {"Right-click the ground to open the main menu.", "地面を右クリックするとメインメニューが開きます。"}}},
      {hint_topic::cold_wave,
       {{"It is serious. A cold wave occurred", "大変です。寒波が来ました"},
        {"Homes burn firewood much faster while the cold lasts.", "寒さが続く間、家では薪がずっと早く減ります。"},
        {"Make firewood at the firewood factory and let carriers take it to the homes.",
         "薪工場で薪を作り、運び屋に家へ届けてもらいましょう。"}}},
      {hint_topic::drought,
       {{"It is serious. Drought has occurred", "大変です。干ばつが起きました"},
        {"Crops and grasses grow poorly while the rain stays away.", "雨が降らない間、作物や草の育ちが悪くなります。"},
        {"Wells help the people; keep food stocks in the storages until the rain returns.",
         "井戸が人々を助けます。雨が戻るまで倉庫に食べ物を蓄えておきましょう。"}}},
      {hint_topic::ruin_found,
       {{"It seems that the people have found the ruins", "人々が遺跡を見つけたようです"},
        {"Ruins hold traces of the people who lived here long ago.", "遺跡には、昔ここに住んでいた人々の痕跡が残っています。"},
        {"Right-click the ruin to see what was found and what it does for the island.",
         "遺跡を右クリックすると、見つかった物と島への効果がわかります。"}}},
      {hint_topic::balloon_site_done,
       {{"The balloon landing site was completed", "気球の発着場が完成しました"},
        {"Balloons carry people and goods over the island quickly.", "気球は人や物を島の上空ですばやく運びます。"},
        {"Build a second landing site far away to link the two places.",
         "遠くに2つ目の発着場を作ると、2つの場所が結ばれます。"}}},
      {hint_topic::level_maniac_unlocked,
       {{"Finally you have achieved 100 people with VERY HARD!", "ついに VERY HARD で100人を達成しました！"},
        {"A harder play level, MANIAC, is now open.", "さらに難しい難易度 MANIAC が解放されました。"},
        {"Choose it under <Difficulty> when you make a NEW Island.",
         "NEW Island を作るときに<難易度>で選べます。"}}},
      {hint_topic::good_harvest,
       {{"It has been a good harvest how the recent climate was suitable",
         "最近の気候に恵まれて、豊作になりました"},
        {"Fields and grasses give more this season.", "この季節は畑や草の実りが多くなります。"},
        {"Build storages so that nothing of the harvest is lost.", "収穫を無駄にしないよう、倉庫を建てておきましょう。"}}},
      {hint_topic::gear_factory_done,
       {{"The gear factory was completed", "歯車工場が完成しました"},
        {"Gears are parts of the island's machines.", "歯車は島の機械の部品になります。"},
        {"Hire workers and bring them iron.", "働き手を雇い、鉄を届けましょう。"}}},
      {hint_topic::tool_factory_done,
       {{"The tool factory was completed", "道具工場が完成しました"},
        {"Tools make every worker faster at his job.", "道具があると、働き手の仕事が速くなります。"},
        {"Hire workers there and keep its materials coming.", "働き手を雇い、材料を届け続けましょう。"}}},
      {hint_topic::seismic_station_done,
       {{"The seismic station was completed", "地震観測所が完成しました"},
        {"It watches the ground and warns the island before disasters.", "大地を見張り、災害の前に島に知らせます。"},
        {"Hire an observer to keep it working.", "観測員を雇って動かし続けましょう。"}}},
      {hint_topic::double_speed,
       {{"This is double speed mode.", "倍速モードです。"},
        {"Time on the island runs faster, the people too.", "島の時間が速く流れ、人々も速く動きます。"},
        {"Click the speed button again to change the speed or return to normal.",
         "速度ボタンをもう一度押すと、速度を変えたり元に戻したりできます。"}}},
      {hint_topic::windmill_done,
       {{"The windmill was completed", "風車が完成しました"},
        {"The windmill grinds wheat into flour.", "風車は小麦をひいて小麦粉にします。"},
        {"Hire a miller and keep a wheat field working.", "粉屋を雇い、小麦畑を動かし続けましょう。"}}},
      {hint_topic::level_stoic_unlocked,
       {{"Finally you have achieved 150 people with MANIAC!", "ついに MANIAC で150人を達成しました！"},
        {"A harder play level, STOIC, is now open.", "さらに難しい難易度 STOIC が解放されました。"},
        {"Choose it under <Difficulty> when you make a NEW Island.",
         "NEW Island を作るときに<難易度>で選べます。"}}},
      {hint_topic::ark_convert_factory_done,
       {{"The Ark convert factory was completed", "アーク変換工場が完成しました"},
        {"It turns goods of the island into Ark.", "島の品物をアークに変えます。"},
        {"Hire workers there and bring the goods you can spare.", "働き手を雇い、余っている品物を届けましょう。"}}},
      {hint_topic::fruit_trees_done,
       {{"The fruit trees were completed", "果樹園が完成しました"},
        {"Fruit trees give fruit every season once they have grown.", "果樹は育つと季節ごとに実をつけます。"},
        {"Hire a fruit picker and keep a food storage nearby.", "果物を摘む人を雇い、近くに食料倉庫を置きましょう。"}}},
      {hint_topic::hurricane,
       {{"Oh, no. There was a hurricane.", "ああ、ハリケーンが来ました。"},
        {"The storm can damage buildings and crops on its way.", "嵐は通り道の建物や作物を壊すことがあります。"},
        {"Wait for it to pass, then rebuild what was lost.", "通り過ぎるのを待って、失われた物を建て直しましょう。"}}},
      {hint_topic::level_ultra_unlocked,
       {{"Finally you have achieved 200 people with STOIC!", "ついに STOIC で200人を達成しました！"},
        {"The ultimate play level, ULTRA, is now open.", "究極の難易度 ULTRA が解放されました。"},
        {"Choose it under <Difficulty> when you make a NEW Island.",
         "NEW Island を作るときに<難易度>で選べます。"}}},
  };
  return topics;
}

// An islander who lost work because the resource in range ran out, from
// hint_topic::lost_work_trees on.
const text_pair lost_work_resource[] = {
    {"trees", "木"}, {"herbs", "薬草"}, {"mushrooms", "キノコ"}, {"grass", "草"}, {"stone", "石"}};

// Culture-level topics: the level they set and the Ark they give.
struct culture_rise {
  // topic is the hint it belongs to, level the value stored in my.culture_level when the hint
  // opens, and ark the amount granted by its last line.
  int topic, level, ark;
};
// The stored level is one below the level shown: culture_lv2 stores 1, and culture_lines prints it
// as 2. lines_of and show_hint both scan this table, so a topic listed here gets both its text and
// its level change.
constexpr culture_rise culture_rises[] = {
    {hint_topic::culture_lv2, 1, 20}, {hint_topic::culture_lv3, 2, 15}, {hint_topic::culture_lv4, 3, 20},
    {hint_topic::culture_lv5, 4, 25}, {hint_topic::culture_lv6, 5, 30}, {hint_topic::culture_lv7, 6, 30},
    {hint_topic::culture_lv8, 7, 30}};

// Topics that select their islander (hint_arg1) while open.
constexpr int man_topics[] = {hint_topic::married,           hint_topic::pregnant,
                              hint_topic::born,              hint_topic::no_vacant_storage,
                              hint_topic::stuck,             hint_topic::lost_work_trees,
                              hint_topic::lost_work_herbs,   hint_topic::lost_work_mushrooms,
                              hint_topic::lost_work_grass,   hint_topic::illness,
                              hint_topic::unreachable};
// Topics that select their building (hint_arg1).
constexpr int obj_topics[] = {hint_topic::first_workplace,        hint_topic::fisher_center_done,
                              hint_topic::field_done,             hint_topic::chicken_ranch_done,
                              hint_topic::firewood_factory_done,  hint_topic::bakery_done,
                              hint_topic::rug_workshop_done,      hint_topic::clay_miner_done,
                              hint_topic::brickyard_done,         hint_topic::goat_farm_done,
                              hint_topic::brewery_done,           hint_topic::carry_center_done,
                              hint_topic::balloon_site_done,      hint_topic::gear_factory_done,
                              hint_topic::tool_factory_done,      hint_topic::seismic_station_done,
                              hint_topic::windmill_done,          hint_topic::ark_convert_factory_done,
                              hint_topic::fruit_trees_done,       hint_topic::building_completed};

// A linear scan over any range of ints; it is used with the fixed topic arrays above.
template <class C>
bool contains(const C& c, int v) {
  for (int x : c)
    if (x == v) return true;
  return false;
}

// An index outside 1..last gives an empty name, so the sentence is still built, only with a blank
// where the name would be.
std::string man_name(int m) { return m >= 1 && m <= man.last ? get_man_name(m) : ""; }
std::string obj_name(int o) { return o >= 1 && o <= obj.last ? get_obj_name(o) : ""; }
// Kind 0 stands for an invalid index, so building_completed then reads build_table[0].
int obj_kind(int o) { return o >= 1 && o <= obj.last ? obj[o].build : 0; }

// Collects the talk lines of one hint. The language is chosen as each line is added, so the text
// is fixed when the hint is built.
class line_list {
 public:
  // Plain lines carry an empty command and argument, so nothing happens when the window reaches
  // them.
  void add(const std::string& en, const std::string& ja) { lines_.push_back({pick_lang(en, ja), "", ""}); }
  // A line that acts when the window reaches it.
  void add_cmd(const std::string& en, const std::string& ja, const std::string& cmd, const std::string& arg) {
    lines_.push_back({pick_lang(en, ja), cmd, arg});
  }
  // Turns the amount into its decimal text, so 3 becomes the argument "3" of an "ark" command.
  void ark(const std::string& en, const std::string& ja, int n) { add_cmd(en, ja, "ark", std::to_string(n)); }
  // Hands the collected lines over by moving them out; each list in this file is taken only once.
  std::vector<talk_line> take() { return std::move(lines_); }

 private:
  std::vector<talk_line> lines_;
};

// An out-of-range challenge index gives an empty rule, and the failure line then quotes an empty
// condition.
std::string challenge_rule() {
  const int c = my.challenge;
  return c >= 0 && c <= challenge_table.last ? challenge_table[c].rule : "";
}

// Counts the islander slots 1..man.last whose name is not empty, so freed slots are left out.
int islanders_in_use() {
  int n = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) n += 1;
  return n;
}

// The island name and the head count are read once, so every welcome line uses the same values.
void welcome_lines(line_list& l) {
  const std::string island = my.island_name;
  const std::string n = std::to_string(islanders_in_use());
  l.add("Welcome to " + island + " Island!", island + " 島へようこそ！");
  l.add("Your soul has just fallen on this island.", "あなたの魂は、たった今この島に降り立ちました。");
  l.add("You still don't know anything.", "あなたはまだ何も知りません。");
  l.add("But that's the same as " + n + " people who were born on this island ....",
        "でもそれは、この島に生まれた " + n + " 人も同じです....");
  l.add("Your mission is to guide them, develop this island and bring happiness",
        "あなたの使命は、彼らを導き、この島を発展させ、幸せをもたらすことです");
  l.add("Let us know how to move this world.", "この世界の動かし方をお伝えしましょう。");
  l.add("Everything in the world can be moved by your mouse", "世界のすべてはマウスで動かせます");
  l.add("You can move <field of view> freely with [Drag] of [Left Button].",
        "[左ボタン]の[ドラッグ]で<視界>を自由に動かせます。");
  l.add("[Right-click] on a building to open its menu: hire workers, see its stock.",
        "建物を[右クリック]するとメニューが開き、働き手を雇ったり在庫を見たりできます。");
  l.add("[Right-click] on people or buildings to give them orders.",
        "人や建物を[右クリック]すると指示を出せます。");
  l.add("[Right-click] anywhere else to close the open menu, or to open the main menu.",
        "それ以外の場所で[右クリック]すると、開いているメニューを閉じたり、メインメニューを開いたりできます。");
  l.add("First, right-click a person and order them to gather herbs or mushrooms.",
        "まずは人を右クリックして、薬草やキノコの採集を指示してみましょう。");
  l.add("Well, there are many more ways, but you have to try and find out for yourself",
        "ほかにもたくさんの方法がありますが、それはご自分で試して見つけてください");
  l.add("This island is yours: how it grows is up to you.", "この島はあなたのものです。どう育てるかはあなた次第です。");
  l.add("Surely I believe that guidance that you do not have in others can make people happy",
        "ほかの誰にもないあなたの導きが、きっと人々を幸せにできると信じています");
  l.add("Bless " + island + " Island!", island + " 島に祝福を！");
}

// Builds the lines of one culture rise. Only culture_lv2 opens with a congratulation, and only lv7
// and lv8 add a population line, using adults + children.
void culture_lines(line_list& l, const culture_rise& c) {
  // culture_lv3 stores level 2, so its line reads "> 3".
  const std::string shown = std::to_string(c.level + 1);
  if (c.topic == hint_topic::culture_lv2) l.add("congratulations!", "おめでとうございます！");
  l.add("People's [culture Lv] has risen! > " + shown, "人々の[文化レベル]が上がりました！ > " + shown);
  if (c.topic == hint_topic::culture_lv8 || c.topic == hint_topic::culture_lv7) {
    const std::string n = std::to_string(adults + children);
    l.add("Finally, there are over " + n + " people on this island.", "ついに、この島の人口は " + n + " 人を超えました。");
  }
  l.add("New buildings may now be found in the <BUILD> menu.", "<BUILD>メニューに新しい建物が加わったかもしれません。");
  l.add("Look at the Evolution List in OPTION to see what the next level asks for.",
        "次のレベルに必要なことは、OPTIONの進化リストで確かめられます。");
  const std::string n = std::to_string(c.ark);
  // The Ark line comes last, so its amount is granted only when the window reaches the end of the
  // hint.
  l.ark("Ark +" + n, "アーク +" + n, c.ark);
}

// Looks the topic up first in the fixed table, then in culture_rises, then in the switch. A topic
// found in none of them adds no lines, which hint_topic_defined and show_hint take to mean the
// topic does not exist.
void lines_of(int t, line_list& l) {
  const std::string Q = "\"";
  if (const auto it = fixed_topics().find(t); it != fixed_topics().end()) {
    for (const text_pair& p : it->second) l.add(p.en, p.ja);
    return;
  }
  for (const culture_rise& c : culture_rises)
    if (c.topic == t) {
      culture_lines(l, c);
      return;
    }
  switch (t) {
    case hint_topic::welcome:
      welcome_lines(l);
      return;
    case hint_topic::married: {
      // Names are read from hint_arg1 and hint_arg2 as they stand when the lines are built; an
      // invalid index gives an empty name.
      const std::string a = man_name(hint_arg1), b = man_name(hint_arg2);
      l.add("congratulations! The first " + Q + "marriage" + Q + " occurred on this island",
            "おめでとうございます！この島で初めての「結婚」がありました");
      l.add("Two people got married, " + a + " and " + b, a + " と " + b + " の二人が結婚しました");
      l.add("A married couple lives together and may soon have children.",
            "夫婦は一緒に暮らし、やがて子供を授かるかもしれません。");
      l.add("Make sure there are free houses, so that new families have a home.",
            "新しい家族が住めるよう、空いている家を用意しておきましょう。");
      // Each event hint with an Ark reward grants it through its last line: 3 for a marriage or a
      // pregnancy, 5 for a birth.
      l.ark("* Celebrate the love of two people, " + a + " and " + b + " > Ark +3",
            "* " + a + " と " + b + " の二人の愛を祝って > アーク +3", 3);
      return;
    }
    case hint_topic::pregnant: {
      const std::string a = man_name(hint_arg1);
      l.add("congratulations! " + a + " is pregnant", "おめでとうございます！" + a + " が妊娠しました");
      l.add("The baby will be born in a while, if the mother stays fed and healthy.",
            "お母さんが元気で食べ物に困らなければ、しばらくして赤ちゃんが生まれます。");
      l.add("Keep food in her home so that she does not go hungry.", "お腹を空かせないよう、家に食べ物を届けましょう。");
      l.ark("* Celebrate " + a + " pregnancy > Ark +3", "* " + a + " の妊娠を祝って > アーク +3", 3);
      return;
    }
    case hint_topic::born: {
      const std::string a = man_name(hint_arg1);
      l.add("congratulations! The first baby was born on this island", "おめでとうございます！この島で初めての赤ちゃんが生まれました");
      l.add("Baby name is " + a, "赤ちゃんの名前は " + a + " です");
      l.add("Children grow up and can work from the age of 12.", "子供は成長し、12歳から働けるようになります。");
      l.ark("* Celebrate the birth of " + a + " > Ark +5", "* " + a + " の誕生を祝って > アーク +5", 5);
      return;
    }
    case hint_topic::unlocked: {
      const int k = hint_arg1;
      // A menu index outside menu_table gives an empty caption.
      const std::string caption = k >= 0 && k <= menu_table.last ? menu_table[k].caption : "";
      l.add("The item " + caption + " has been unlocked", caption + " が解放されました");
      l.add("Some <BUILD menu> consumes such ARK and can be unlocked.",
            "<BUILD メニュー>の一部は、このようにアークを使って解放できます。");
      l.add("ARK can be obtained when a new child is born or when a new construction is built for the first time",
            "アークは、子供が生まれたときや、新しい建物を初めて建てたときに手に入ります");
      return;
    }
    // Both topics share the advice lines and differ only in their first line.
    case hint_topic::stuck:
    case hint_topic::unreachable: {
      const std::string a = man_name(hint_arg1);
      if (t == hint_topic::stuck)
        l.add(a + " is stuck without getting to the destination", a + " は目的地にたどり着けず、立ち往生しています");
      else
        l.add("It seems that the destination was a place where people could not reach",
              "目的地は人がたどり着けない場所だったようです");
      l.add("Sea, rocks, trees and buildings can close the way.", "海や岩、木、建物が道をふさぐことがあります。");
      l.add("Open a path with a road, or build what he needs closer to him.",
            "道を作って通り道をあけるか、必要な物を近くに建ててあげましょう。");
      return;
    }
    case hint_topic::lost_work_trees:
    case hint_topic::lost_work_herbs:
    case hint_topic::lost_work_mushrooms:
    case hint_topic::lost_work_grass:
    case hint_topic::lost_work_stone: {
      // The topic number picks the resource: lost_work_grass is three past lost_work_trees and
      // gives "grass". This needs the five topics to be consecutive and in this order.
      const text_pair& r = lost_work_resource[t - hint_topic::lost_work_trees];
      const std::string a = man_name(hint_arg1);
      l.add(a + " lost work because the " + r.en + " in range ran out",
            "範囲内の" + std::string(r.ja) + "がなくなったため、" + a + " は仕事を失いました");
      l.add("Gatherers only work within reach of their workplace.", "採集する人は、職場から届く範囲でしか働きません。");
      l.add(std::string("Build a new workplace where ") + r.en + " are left, or give him another job.",
            std::string(r.ja) + "が残っている場所に新しい職場を建てるか、別の仕事を与えましょう。");
      return;
    }
    case hint_topic::illness: {
      const std::string a = man_name(hint_arg1);
      l.add("It is serious. " + a + " got sick", "大変です。" + a + " が病気になりました");
      l.add("A sick person cannot work and may pass the illness on.", "病人は働けず、病気をうつすこともあります。");
      l.add("Herbs and a hospital help the sick get well again.", "薬草や病院が、病人の回復を助けます。");
      return;
    }
    case hint_topic::challenge_failed: {
      // Lines with the "se" command play their sound when the window reaches them, not when the
      // hint opens.
      l.add_cmd("I failed to challenge....", "チャレンジに失敗しました....", "se", "fugoukaku.wav");
      l.add("Condition: You have deviated from " + Q + challenge_rule() + Q + ".",
            "条件：「" + challenge_rule() + "」から外れてしまいました。");
      l.add("You can play as it is, but there is no reward.", "このまま遊べますが、報酬はありません。");
      l.add("Try a new challenge or try another one.", "もう一度挑戦するか、ほかのチャレンジに挑みましょう。");
      return;
    }
    case hint_topic::challenge_cleared: {
      const int c = my.challenge;
      const std::string name = get_challenge_name(c);
      l.add("Congratulations!", "おめでとうございます！");
      l.add("The challenge Cleared!!", "チャレンジクリア!!");
      // Challenge 8 reports three structures instead of a population target; every other challenge
      // quotes get_challenge_target.
      if (c == 8)
        l.add("You have successfully and completed three huge structures in " + name,
              name + " で3つの巨大建造物を完成させました");
      else
        l.add("You have successfully achieved population " + std::to_string(get_challenge_target(c)) + " in " + name,
              name + " で人口 " + std::to_string(get_challenge_target(c)) + " 人を達成しました");
      const std::string reward = get_challenge_reward(c);
      l.add_cmd(reward + " were opened to all islands!", reward + " がすべての島で解放されました！", "se", "lvcap.wav");
      // Only challenge 9 adds the line about the curse.
      if (c == 9)
        l.add("And thanks to you, the curse of this island was lifted and peace came!",
              "そしてあなたのおかげで島の呪いが解け、平和が訪れました！");
      l.add("You can continue to play on this island or try other new challenges!",
            "この島で遊び続けることも、ほかの新しいチャレンジに挑むこともできます！");
      l.add_cmd("Thank you for the wonderful challenge!!", "素晴らしい挑戦をありがとう!!", "se", "map_clear.wav");
      return;
    }
    case hint_topic::item_obtained: {
      const int item = hint_arg1;
      const std::string name = get_item_name(item);
      // An item outside item_table gives an empty effect text.
      const std::string desc = item >= 0 && item <= item_table.last ? item_table[item].desc : "";
      l.add("You got a ITEM[ " + name + " ] !", "アイテム[ " + name + " ]を手に入れました！");
      l.add("Effect:" + desc, "効果:" + desc);
      return;
    }
    case hint_topic::building_completed: {
      const int o = hint_arg1;
      // With an invalid hint_arg1, kind is 0 and the name is empty, so the lines describe
      // build_table[0].
      const int kind = obj_kind(o);
      const tbuild& b = build_table[kind];
      l.add(obj_name(o) + " is completed!", b.name_jp + " が完成しました！");
      l.add("Effect:" + b.desc, "効果:" + b.desc);
      // The offering lines appear only for builds whose offer_item is at least 1.
      if (b.offer_item >= 1) {
        l.add("In addition, this facility can make [offerings] by right-clicking on the building",
              "さらに、この施設は建物を右クリックして[お供え]ができます");
        l.add("Offerings bring Ark to the island when the people bring what is asked.",
              "求められた物をお供えすると、島にアークがもたらされます。");
      }
      l.add_cmd("The people are pleased with this completion", "人々はこの完成を喜んでいます", "se", "crap.wav");
      // For this topic hint_arg2 is the Ark amount granted by the last line.
      const std::string n = std::to_string(hint_arg2);
      l.ark("Ark +" + n, "アーク +" + n, hint_arg2);
      return;
    }
    default:
      return;
  }
}
}  // namespace

// Builds the lines of a topic from the current hint_arg1 and hint_arg2 and the game state.
// Building them changes no state, so it can also be used only to test a topic.
std::vector<talk_line> hint_lines(int topic) {
  line_list l;
  lines_of(topic, l);
  return l.take();
}

// A topic counts as defined when it yields at least one line with the current arguments.
bool hint_topic_defined(int topic) { return !hint_lines(topic).empty(); }

// Opens hint topic t once per island. It fills the talk lines, marks the topic as seen, saves the
// current selections and then selects what the topic points at. Culture topics also raise the
// culture level at this point.
void show_hint(int t) {
  // Topics outside the hint_seen range are ignored, which also keeps the later hint_seen[t] access
  // in bounds.
  if (t < 0 || t > my.hint_seen.last) return;
  // The hint is refused while a message box or another hint is open, in creative mode, on the
  // people menu, or once already seen. A refused topic is not marked, so a later call can still
  // show it.
  if (msgbox_state >= 1 || hint_open >= 1 || my.hint_seen[t] >= 1 || creative_mode >= 1 ||
      menu_no == menu_id::people)
    return;
  std::vector<talk_line> lines = hint_lines(t);
  // A topic without text opens no empty window.
  if (lines.empty()) return;
  play_bgm("not");
  // The topic is marked only after its lines proved non-empty, so a topic without text can never
  // be used up.
  my.hint_seen[t] += 1;
  hint_open = talk_state::changed;
  talk_lines.clear();

  // The selections in place before the hint are kept in talk_saved_* and then cleared, so while
  // the window is open only what the topic chooses below is selected.
  talk_saved_man = sel_man;
  talk_saved_obj = sel_obj;
  talk_saved_ruin = sel_ruin;
  talk_topic = t;
  sel_man = -1;
  sel_obj = -1;
  sel_ruin = -1;
  item_pick = 0;
  pick_man_mode = 0;
  play_se("tip.wav");

  talk_lines = std::move(lines);

  // The culture level and the year it rose change as soon as the hint opens, while the Ark comes
  // only with the last line.
  for (const culture_rise& c : culture_rises)
    if (c.topic == t) {
      my.culture_level = c.level;
      my.culture_up_year = my.year;
      play_se("syougou2.wav");
    }
  if (contains(man_topics, t)) sel_man = hint_arg1;
  if (contains(obj_topics, t)) sel_obj = hint_arg1;
  if (t == hint_topic::lost_work_stone) sel_obj = hint_arg2;  // the islander's workplace
  // house_residents selects again the house that was selected when the hint opened, so its
  // residents stay marked.
  if (t == hint_topic::house_residents) sel_obj = talk_saved_obj;
  // ruin_found likewise selects the ruin that was selected when the hint opened.
  if (t == hint_topic::ruin_found) sel_ruin = talk_saved_ruin;
}

// The arguments of the next hint: islander, building, item or amount depending on the topic. They
// are read both when the lines are built and when the selections are set.
int hint_arg1 = 0, hint_arg2 = 0;

namespace {
// Cleared on each game-scope reset, so arguments from an earlier game are not reused.
void reset_hint_args() { hint_arg1 = hint_arg2 = 0; }
// The registration runs during static initialisation; the stored result only makes that call
// happen.
[[maybe_unused]] const bool hint_args_registered = register_state_reset(StateScope::game, reset_hint_args);
}  // namespace

namespace {
// The hints the simulation, the map and the events ask for, with the arguments
// the asker gave (one it did not give keeps its last value, as a direct call
// would see it).
int answer_hint(const Request& r) {
  // r.a is the topic, and r.b and r.c are the arguments, copied only as far as r.given says: with
  // given 1 only hint_arg1 changes.
  if (r.given >= 1) hint_arg1 = r.b;
  if (r.given >= 2) hint_arg2 = r.c;
  // The answer is 0 whether the hint opened or was refused.
  show_hint(r.a);
  return 0;
}
// Makes answer_hint the handler for show_hint requests; this runs during static initialisation.
[[maybe_unused]] const bool answers = answer_requests(request_kind::show_hint, answer_hint);
}  // namespace
