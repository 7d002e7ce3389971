// The MANUAL (61) lists seven help groups; the manual page (60) lists the chosen
// group's topics. A topic's text shows in the talk window, the two key
// references in the message window, whose OK comes back to the page.
#include <string>
#include <vector>

#include "game/core/globals.h"
#include "game/core/text.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/option_menus.h"

namespace {
// Entry index ranges that each menu owns in menu_table. MANUAL uses 2050..2059, with its heading
// at 2050, its group buttons at 2051..2057 and Back at 2059. Both builders clear their whole range
// before filling it, so nothing left from an earlier build survives.
constexpr int manual_first = 2050, manual_back = 2059;
// page_first and page_heading share 2000, so the heading is the first index of the page's range.
// Topic entries (2001..2045) must stay inside 2001..2048; the sizing loop in
// build_manual_page_menu only reaches entries in this range.
constexpr int page_first = 2000, page_heading = 2000, page_back = 2049;

// The help groups (manual_topic).
namespace manual_group {
// These group ids become the commands of MANUAL's buttons and the value stored in manual_topic.
// on_manual_menu only accepts commands from 1 up to below menu_cmd::ranking, so every id must stay
// in that span. The numbers need not follow kGroups' order: etc is 4 but its row comes last.
constexpr int food = 1;
constexpr int build = 2;
constexpr int fuel = 3;
constexpr int etc = 4;
constexpr int gather = 5;
constexpr int drowning = 6;
constexpr int island_info = 7;
}  // namespace manual_group

// An English and a Japanese text. pick_lang chooses between them each time the text is shown, so
// switching language takes effect on the next build.
struct text_pair {
  const char* en;
  const char* ja;
};

// MANUAL's entries in their order: entry, group, caption.
struct group_entry {
  // The menu_table index of the group's button. It must lie in 2051..2058, between the heading and
  // Back.
  int entry;
  // Written both as the button's command and, on click, into manual_topic.
  int group;
  text_pair caption;
  text_pair heading;  // the manual page's heading
};
// build_manual_page_menu scans these rows for the one matching manual_topic to fill the page
// heading. A group with no row here would get a page whose heading stays cleared, so the heading
// entry would not exist.
constexpr group_entry kGroups[] = {
    {2051, manual_group::food, {"about food", "食べ物について"}, {"About Food", "食べ物について"}},
    {2052, manual_group::build, {"about building", "建設について"}, {"About Build", "建設について"}},
    {2053, manual_group::fuel, {"about fuel", "燃料について"}, {"About Fuel", "燃料について"}},
    {2054, manual_group::gather, {"about Gather", "採取について"}, {"About Gather", "採取について"}},
    {2055, manual_group::drowning, {"about Drowning", "住人のピンチ"}, {"About Drowning", "住人のピンチ"}},
    {2056,
     manual_group::island_info,
     {"about Info of Island", "島の情報について"},
     {"About Info of Island", "島の情報について"}},
    {2057, manual_group::etc, {"about etc", "その他"}, {"About Etc", "その他"}},
};

// A topic of the manual page and the lines it shows.
struct topic {
  // The page's menu_table index, within 2001..2048. Two topics with the same index would overwrite
  // each other, and the later one would win.
  int entry;
  // Copied into the entry's arg; the page blanks every topic whose arg differs from manual_topic.
  int group;
  // The entry's command, which find_topic looks up on click. It must be unique and must not equal
  // menu_cmd::back. It must also be at least 1 and below menu_cmd::ranking; otherwise the page's
  // group filter skips the entry and it shows under every group.
  int id;
  text_pair caption;
  const char* title_ja;  // the message window's title; nullptr: the talk window shows it
  // The topic's text, one entry per shown line, each picked by language when the topic is opened.
  std::vector<text_pair> lines;
};

// The function-local static is built once, on the first call, and the same vector is returned
// afterwards. The pointers that find_topic hands out therefore stay valid for the rest of the run.
const std::vector<topic>& topics() {
  static const std::vector<topic> kTopics = {
      {2001,
       manual_group::food,
       1,
       {"Food", "食べ物"},
       nullptr,
       {{"Meals are given when the people <go back> to their own [home]",
         "住人は、自分の[家]に<帰った>ときに食事をします。"},
        {"When there is not enough food in the house, we will procure food from the nearby warehouse where the food is "
         "stored.",
         "家の食べ物が足りないときは、食べ物がしまってある近くの倉庫から取ってきます。"},
        {"When there is no warehouse where food is stored, it can not procure food, it will remain <hunger> and harms "
         "health",
         "食べ物をしまう倉庫がないと食べ物が手に入らず、<空腹>のままで体をこわしてしまいます。"}}},
      {2002,
       manual_group::food,
       2,
       {"Storage of food", "食べ物の保管"},
       nullptr,
       {{"Food is stored in a dedicated [warehouse] for each type.",
         "食べ物は、種類ごとに専用の[倉庫]にしまわれます。"},
        {"For example, to store \"mushroom\", you need [mushroom storehouse]",
         "たとえば「キノコ」をしまうには、[キノコ倉庫]が必要です。"},
        {"Without such a warehouse, people can not take food home",
         "その倉庫がないと、住人は食べ物を家に持ち帰れません。"}}},
      {2003,
       manual_group::food,
       3,
       {"Gathering food", "食べ物を採る"},
       nullptr,
       {{"\"Hard\" and \"Mushroom\" can be gathering from nature",
         "「山菜」と「キノコ」は、自然の中から採ることができます。"},
        {"There are two ways to gathering", "採り方は2つあります。"},
        {"1.right-click \"person\" and instruct gathering", "1.「住人」を右クリックして、採取を指示する"},
        {"2.build a \"gathering center\" and hire employees", "2.「採取センター」を建てて、人を雇う"},
        {"By the way, even if it is got, it can not be stored or eaten without a dedicated warehouse",
         "ちなみに、採っても専用の倉庫がないと、しまうことも食べることもできません。"}}},
      {2004,
       manual_group::food,
       4,
       {"Hunger", "空腹"},
       nullptr,
       {{"If there is no food and you can not eat, the health of the people will be zero.",
         "食べ物がなくて食事ができないと、住人の健康は0になってしまいます。"},
        {"When the health reaches 0, the people die and the body disappears",
         "健康が0になると住人は死んでしまい、その姿も消えてしまいます。"},
        {"The more people there are, the more food they will need to eat and their storage will be",
         "住人が増えるほど、必要な食べ物も、それをしまう倉庫も多くなります。"}}},
      {2010,
       manual_group::build,
       10,
       {"Buold", "建設"},
       nullptr,
       {{"<BUILD menu> will open when you click [Right-click] where there is nothing",
         "何もない所を[右クリック]すると、<建設メニュー>が開きます。"},
        {"From the BUILD menu, you can build \"Material Storage\", \"House\", \"Gathering Center\", etc.",
         "建設メニューからは、「資材置き場」「家」「採取センター」などを建てられます。"},
        {"In order to construct, you will need the [Materials] decided for each and worker for construction.",
         "建てるには、建物ごとに決まった[資材]と、工事をする人が必要です。"},
        {"If they already exist, construction will proceed automatically just by specifying the construction location",
         "それがそろっていれば、建てる場所を決めるだけで、あとは自動で工事が進みます。"},
        {"You can view the progress of construction by right-clicking <place under construction>.",
         "<工事中の場所>を右クリックすると、工事の進み具合を見られます。"}}},
      {2011,
       manual_group::build,
       11,
       {"Material", "資材"},
       nullptr,
       {{"Materials are \"wood\", \"stone\", \"grass\", etc.", "資材とは、「木材」「石材」「草材」などのことです。"},
        {"Like food, they can be harvested from nature and need to be stored in a dedicated storage for each type.",
         "食べ物と同じように自然の中から採ることができ、種類ごとに専用の置き場にしまう必要があります。"},
        {"For example, \"wood\" is stored in [WOOD AREA],that is wood storage",
         "たとえば「木材」は、木材をしまう[木材置き場]に置かれます。"},
        {"People can use only materials stored in [Storage] for <construction>",
         "住人が<建設>に使えるのは、[置き場]にしまってある資材だけです。"}}},
      {2012,
       manual_group::build,
       12,
       {"Gather Material", "資材を採る"},
       nullptr,
       {{"Gathering of materials can be done in the same way as gathering of food",
         "資材も、食べ物と同じやり方で採ることができます。"},
        {"For example, to gathering \"wood\", there is a way to right-click \"person\" and instruct \"gathering wood\"",
         "たとえば「木材」を採るには、「住人」を右クリックして「木材の採取」を指示する方法があります。"},
        {"In addition, we can gathering even if we construct [Timber Collection Center] and hire employees.",
         "ほかにも、[木こり小屋]を建てて人を雇えば、採ってきてくれます。"},
        {"And it is necessary to be made [Storage] for every kind of material",
         "そして、資材の種類ごとに[置き場]を作っておく必要があります。"}}},
      {2013,
       manual_group::fuel,
       20,
       {"Fuel", "燃料"},
       nullptr,
       {{"Each house has a status of [fuel]", "それぞれの家には、[燃料]の量があります。"},
        {"If fuel is fully replenished, the indoor temperature of the house is maintained, and the residents can spend "
         "comfortably",
         "燃料がたっぷりあれば家の中は暖かく保たれ、住人は快適に過ごせます。"},
        {"On the contrary, if there is little [fuel], residents may be harmed their health",
         "反対に[燃料]が少ないと、住人が体をこわすことがあります。"}}},
      {2014,
       manual_group::fuel,
       21,
       {"Product fuel", "燃料を作る"},
       nullptr,
       {{"To obtain [Fuel], it is necessary to construct \"Firewood Factory\" in the construction menu of <Factory>.",
         "[燃料]を手に入れるには、<工場>の建設メニューから「薪割り場」を建てる必要があります。"},
        {"Once you have built \"Firewood Factory\", you can right-click on the building and hire employees",
         "「薪割り場」ができたら、建物を右クリックして人を雇えます。"},
        {"Employees of \"Firewood Factory\" can consume \"wood\" and produce \"firewood\"",
         "「薪割り場」で働く人は、「木材」を使って「薪」を作ります。"},
        {"For production, there must be a [storage place] where \"wood\" is stored, near \"Firewood Factory\"",
         "作るためには、「薪割り場」の近くに「木材」をしまってある[置き場]が必要です。"},
        {"Once the \"firewood\" is made in the \"Firewood Factory\", they will be transported to nearby homes and "
         "consumed",
         "「薪割り場」で「薪」ができると、近くの家に運ばれて使われます。"}}},
      {2021,
       manual_group::etc,
       30,
       {"Method of operation", "操作方法"},
       "操作方法",
       {{"Move map: Drag the mouse left button to move it", "マップの移動: マウスの左ボタンでドラッグすると動かせます"},
        {"Map scaling: Press the upper right [ + - button]", "マップの拡大・縮小: 右上の[ + - ボタン]を押します"},
        {"or use the [Page Up / Page Down] key or the [E / R] key",
         "[Page Up / Page Down]キーや[E / R]キーでもできます"},
        {"<BUILD menu>: Where there is nothing [Right click]", "<建設メニュー>: 何もない所を[右クリック]"},
        {"<Focus on the people & Individual menu>: Right click on the people",
         "<住人に注目 & 個人メニュー>: 住人を右クリック"},
        {"<Menu of building>: Right click on the building", "<建物のメニュー>: 建物を右クリック"},
        {"Close menu: Right click", "メニューを閉じる: 右クリック"}}},
      {2022,
       manual_group::etc,
       32,
       {"Shortcut key", "ショートカットキー"},
       "ショートカットキー",
       {{"A, W, D, S: Move the screen vertically and horizontally", "A, W, D, S: 画面を上下左右に動かします"},
        {"E, R: Shrink and enlarge the screen", "E, R: 画面を縮小・拡大します"},
        {"It works in conjunction with the direction key and PageUP PageDOWN key.",
         "方向キーや PageUP / PageDOWN キーでも同じように動かせます。"},
        {"Z : Select \"OK button\" while displaying TIPS or event messages",
         "Z : TIPSやイベントのメッセージが出ているときは「OKボタン」を押します"},
        {"Or, select the top item while the menu is displayed.",
         "メニューが出ているときは、いちばん上の項目を選びます。"},
        {"X : Same behavior as right-click", "X : 右クリックと同じ動きをします"},
        {"V : Destory tool", "V : 取り壊しツール"},
        {"1, 2, 3, 4: Change Speed mode", "1, 2, 3, 4: ゲームの速さを変えます"},
        {"Space key: Pause", "スペースキー: 一時停止"}}},
      {2023,
       manual_group::etc,
       33,
       {"Favorite people", "お気に入りの住人"},
       nullptr,
       {{"If you have a favorite people, you can mark it", "お気に入りの住人がいたら、印をつけられます。"},
        {"If you press the [F] key while selecting the people, the people will be starred",
         "住人を選んでいるときに[F]キーを押すと、その住人に星がつきます。"},
        {"It will be canceled if you press the [F] key again while selecting the people",
         "選んだまま、もう一度[F]キーを押すと外れます。"},
        {"This feature is only marked, there is no other effect", "印がつくだけで、ほかの効果はありません。"},
        {"Up to 10 people can be marked", "印は10人までつけられます。"}}},
      {2024,
       manual_group::etc,
       31,
       {"about SAVE", "セーブについて"},
       nullptr,
       {{"[Save] is done automatically", "[セーブ]は自動で行われます。"},
        {"You don't have to worry about it", "気にしなくても大丈夫です。"}}},
      {2030,
       manual_group::gather,
       40,
       {"Stone exhaustion", "石がなくなった？"},
       nullptr,
       {{"Do you know that [stone] that can be mined from the island is finite?",
         "島で採れる[石]には限りがあるのを、知っていますか？"},
        {"But , unless you play at the difficulty level \"Ultra Mode\", there is no stone to clear from the island.",
         "でも、難易度「Ultra Mode」で遊ばないかぎり、島から石がなくなってしまうことはありません。"},
        {"Perhaps that is exhaustion within your pioneering scope",
         "なくなったように見えるのは、きっと今開拓している範囲の中だけです。"},
        {"And that means the opportunity to expand the scope of development",
         "それは、開拓する範囲を広げるチャンスでもあります。"},
        {"This is not limited to stone, but if resources are exhausted, people need to be led to the location of "
         "resources",
         "石にかぎらず資源がなくなったら、住人を資源のある場所へ導いてあげましょう。"},
        {"In order to do that, you will need to develop houses, roads and food at the same timet",
         "そのためには、家や道路、食べ物もいっしょに整えていく必要があります。"},
        {"Now, if the resources are exhausted, let's travel to the unexplored land with the people!",
         "さあ、資源がなくなったら、住人といっしょにまだ見ぬ土地へ出かけましょう！"}}},
      {2040,
       manual_group::drowning,
       50,
       {"Why dying?", "どうして死んでしまうの？"},
       nullptr,
       {{"Huh? People are dying one after another?", "あれ？ 住人が次々と死んでしまいますか？"},
        {"The people need food depending on the number of people.", "住人には、人数に見合った食べ物が必要です。"},
        {"And in order to do so, we will need to keep supplying enough food, a warehouse to store it, and a house to "
         "use them.",
         "そのためには、十分な食べ物と、それをしまう倉庫、そして食事をする家を用意し続ける必要があります。"},
        {"In the early stage, you may be able to live only with surrounding mushrooms and wild plants",
         "はじめのうちは、まわりのキノコや山菜だけで暮らせるかもしれません。"},
        {"However, relying only on them is dangerous.", "でも、それだけに頼るのは危険です。"},
        {"If you get rid of it, people will lose food until they grow up next time",
         "採り尽くしてしまうと、次に生えてくるまで食べ物がなくなってしまいます。"},
        {"It is important to secure various food supply sources such as agricultural products and dairy farming",
         "畑の作物や酪農など、食べ物を手に入れる方法をいくつも用意しておくことが大切です。"},
        {"Now it is time to be your savior and save the people from drowning!",
         "さあ、あなたが救世主になって、住人をピンチから救いましょう！"}}},
      {2045,
       manual_group::island_info,
       60,
       {"number of unemployed", "無職の人の数"},
       nullptr,
       {{"There was a voice that wanted to know the number of unemployed",
         "無職の人の数を知りたい、という声がありました。"},
        {"Let's look at the numbers at the bottom right of the screen", "画面の右下の数字を見てみましょう。"},
        {"Please put mouse cursor on each number", "それぞれの数字にマウスカーソルをのせてみてください。"},
        {"Well, this solves your troubles, right?", "ほら、これで悩みは解決ですね？"},
        {"If resolved, that joy will surely lead to the happiness of the people of this island!",
         "解決できたら、その喜びはきっと、この島の住人の幸せにつながります！"}}},
  };
  return kTopics;
}

// Linear search over the 16 topics; the first topic with a matching id wins. Returns nullptr when
// no topic has the id, and on_manual_page_menu then does nothing.
const topic* find_topic(int id) {
  for (const topic& t : topics())
    if (t.id == id) return &t;
  return nullptr;
}

// A talk-window topic: its lines replace whatever the window still held.
void show_in_talk_window(const topic& t) {
  // Clearing first keeps an earlier topic's lines, or any other talk text, from mixing with this
  // topic's lines.
  talk_lines.clear();
  for (const text_pair& l : t.lines) add_talk_line(pick_lang(l.en, l.ja));
  hint_open = talk_state::changed;
}

// A key reference: the message window, whose OK reopens the manual page.
void show_in_message_window(const topic& t) {
  // Sets up an OK-only dialog tagged as the manual page's. dialog_return_menu names the menu
  // reopened once the dialog is answered.
  msgbox_state = 1;
  msgbox_id = msgbox_action::manual_page;
  msgbox_kind = msgbox_answer::ok;
  dialog_return_menu = menu_id::manual_page;
  // The Japanese title comes from title_ja, which the caller has already checked is not null. The
  // English title is one fixed string for every topic shown this way.
  msgbox_title = pick_lang("Short Cut Key", t.title_ja);
  // Emptied before filling, so the lines of any earlier dialog do not remain under the new title.
  msgbox_lines.clear();
  for (const text_pair& l : t.lines) msgbox_lines.push_back(pick_lang(l.en, l.ja));
}
}  // namespace

// Rebuilds MANUAL with a heading, one button per kGroups row and a Back entry. Each button has
// command = group id and height 33. Finally every index in the range, including the unused slot
// 2058, is given width 100.
void build_manual_menu() {
  constexpr int id = menu_id::manual;
  clear_menu_entries(manual_first, manual_back);
  // The manual's captions follow the language even when menus stay in English.
  auto caption = [](tmenu& e, const text_pair& p) {
    e.caption = pick_lang(p.en, p.ja);
    e.caption_en = p.en;
  };
  caption(set_menu_heading(manual_first, id, "", ""), {"MANUAL", "マニュアル"});
  for (const group_entry& g : kGroups) caption(set_menu_entry(g.entry, id, g.group, 33, "", ""), g.caption);
  set_menu_back(manual_back, id);
  // Width is forced after the blocks, overriding whatever they set. apply_default_sizes is
  // declared to fill only sizes left at 0, so a later pass keeps these 100s.
  for (int k = manual_first; k <= manual_back; ++k) menu_table[k].w = 100;
}

// k is the clicked entry's index. A command in 1..menu_cmd::ranking-1 is taken as a group, and
// manual_topic must be set before open_menu because the page's builder reads it. Example: entry
// 2053 has cmd 3 (fuel), so the page then shows only the topics with ids 20 and 21. Commands other
// than a group or back are ignored.
void on_manual_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd >= 1 && cmd < menu_cmd::ranking) {
    manual_topic = cmd;
    open_menu(menu_id::manual_page);
  } else if (cmd == menu_cmd::back) {
    // Back leaves the manual for the option menu.
    open_menu(menu_id::option);
  }
}

// Every topic is written into the page regardless of group. The final loop then clears the
// captions of the topics outside manual_topic, so those entries count as not existing. The heading
// is set only by the kGroups row whose group equals manual_topic.
void build_manual_page_menu() {
  constexpr int id = menu_id::manual_page;
  clear_menu_entries(page_first, page_back);
  for (const group_entry& g : kGroups)
    if (g.group == manual_topic) set_menu_heading(page_heading, id, g.heading.en, g.heading.ja);
  for (const topic& t : topics()) {
    // A height of 0 leaves the size open; the loop below gives these entries 29. arg carries the
    // group for that loop's filter.
    tmenu& e = set_menu_entry(t.entry, id, t.id, 0, t.caption.en, t.caption.ja);
    e.arg = t.group;
  }
  tmenu& back = set_menu_back(page_back, id);
  // Back's font size and height are set before the loop, so its h == 0 test leaves the 23 in
  // place.
  back.font_size = 9;
  back.h = 23;
  // Runs over the whole 2000..2049 range, blank slots included. It ties each entry to this menu,
  // sets width 100 and removes any icon. Entries that already have a height keep it: per its
  // declaration the heading is 17 high and Back is 23.
  for (int k = page_first; k <= page_back; ++k) {
    tmenu& e = menu_table[k];
    e.menu_id = id;
    e.w = 100;
    if (e.h == 0) e.h = 29;
    e.icon.clear();
    // Only the chosen group's topics are laid out.
    if (e.cmd >= 1 && e.cmd < menu_cmd::ranking && e.arg != manual_topic) e.caption.clear();
  }
}

// Back returns to MANUAL. Any other command is treated as a topic id, and title_ja decides the
// window. Example: "Shortcut key" (entry 2022, id 32) has a title_ja and opens in the message
// window, while "Hunger" (id 4) has none and goes to the talk window.
void on_manual_page_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == menu_cmd::back) {
    open_menu(menu_id::manual);
    return;
  }
  const topic* t = find_topic(cmd);
  // A command that names no topic, for instance from a blank slot, does nothing.
  if (t == nullptr) return;
  if (t->title_ja != nullptr)
    show_in_message_window(*t);
  else
    show_in_talk_window(*t);
}
