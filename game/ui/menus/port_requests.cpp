// Port requests and Dock reliefs: a docked ship asks for goods in the worker
// facility menu (47), the message box shows the offer, the trader delivers it
// and the player collects the reward.
#include <array>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/effects/spawn.h"
#include "game/map/renderer.h"
#include "game/sim/islanders/home.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/sim/town/trade.h"
#include "game/world/visit_states.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "platform/random.h"

namespace {
// Menu slots that request_entries fills for the open Port or Dock; request_command acts on the cmd
// stored in the clicked slot and checks the building state again before acting.
constexpr int request_entry = 1405, cancel_entry = 1406, reward_entry = 1407;

// Count of the reward item a Port offer pays; open_request stores it in item_num[4], and
// receive_reward copies it into item_num[0].
constexpr int port_reward = 12;
// Count of the reward item a Dock offer pays, kept in the same slots as port_reward.
constexpr int dock_reward = 8;
// Energy that open_request takes from the building each time it shows an offer, before the player
// answers.
constexpr int request_fuel = 10;
// Arks that receive_reward grants for a Dock; the Dock window and the reward message write the
// number 2 in their own text, so those strings do not follow this value.
constexpr int dock_reward_ark = 2;
// Where a ship heads once rewarded: off the north edge for a Port's ship, off
// the south edge for a Dock's raft (map pixels).
constexpr int leave_x = 1600;
// Target y for a Port's ship; receive_reward starts from this value and switches to dock_leave_y
// only for a Dock.
constexpr int port_leave_y = 16;
constexpr int dock_leave_y = 1904;
constexpr int extra_culture = 4;  // the culture level from which Copper is offered

// A double quote, put around item names and the adventurer's speech in the English texts only.
const std::string Q = "\"";

// One line in both languages; add_line passes both to pick_lang, which picks the one shown.
struct text_pair {
  const char* en;
  const char* ja;
};

// What a stranded adventurer says first, one picked at random.
constexpr std::array<text_pair, 51> dock_lines = {{
    {"I am adventuring to save my hometown.", "故郷を救うために冒険してるんだ。"},
    {"I am on an adventure to investigate this sea area", "この海域を調べる冒険の途中なんだ"},
    {"Please help me. I just had a bad storm.", "助けてくれ。ひどい嵐にあったばかりなんだ。"},
    {"Please help me. The raft was overturned by a high wave.", "助けてくれ。高波で筏がひっくり返っちまった。"},
    {"I'm on my way back home to the family", "家族のもとへ帰る途中なんだ"},
    {"I'm traveling to study marine life.", "海の生き物を調べる旅をしてるんだ。"},
    {"I'm on an adventure to go round the star", "この星をぐるっと一周する冒険の途中さ"},
    {"This is a nice island. It's the most beautiful thing I've ever been to.",
     "いい島だな。今まで寄った中で一番きれいだ。"},
    {"there is an island here and it has survived", "こんなところに島があって、ちゃんと生き残ってるとはな"},
    {"I'm the best adventurer in the world! We're going around the ocean.",
     "俺は世界一の冒険家！海をぐるっと回ってるところだ。"},
    {"I'm alive. Not a program!", "俺は生きてるぞ。プログラムなんかじゃない！"},
    {"...! (I can't speak.)", "...！（しゃべれないらしい）"},
    {"How far does this sea go...", "この海はどこまで続いてるんだろう..."},
    {"How many islands does this star have", "この星にはいくつ島があるんだろうな"},
    {"I've been travelling and I've only seen islands", "ずっと旅してるけど、島しか見たことがない"},
    {"There may be no land in this world, only islands", "この世界には大陸なんてなくて、島しかないのかもな"},
    {"There are many islands. This is an interesting island.", "島はたくさんあるけど、ここは面白い島だな。"},
    {"This is a very late island. The next island was much more developed.",
     "ずいぶん遅れてる島だな。隣の島はもっと発展してたぞ。"},
    {"Come on! I'm in trouble!", "おーい！困ってるんだ！"},
    {"Can you help me?", "助けてくれないか？"},
    {"I want to travel by sea for 50 years... I want to go back to my hometown before I die",
     "海を旅して50年...死ぬ前に故郷へ帰りたいなあ"},
    {"I lost my home island... I've been drifting", "故郷の島をなくして...ずっと漂流してるんだ"},
    {"I passed a big ship near this island. I wonder which island the ship is on.",
     "この島の近くで大きな船とすれ違ったよ。どこの島の船だろうな。"},
    {"It was nice to be able to stop by before the sea weather got bad", "海が荒れる前に寄れてよかったよ"},
    {"Would you please help me?", "助けてもらえないかな？"},
    {"There are islands of various shapes, and this is also an island of unique shapes",
     "いろんな形の島があるけど、ここも変わった形の島だな"},
    {"It's a perfect day for adventure!", "絶好の冒険日和だ！"},
    {"The island I just visited has a unique shape of inlet", "さっき寄った島には変わった形の入り江があったよ"},
    {"How many years have passed since I got out into the ocean...", "海に出てから何年たったんだろう..."},
    {"I've been adventuring and now I'm blind", "冒険を続けてたら、目が見えなくなっちまった"},
    {"I hurt my leg and can't get supplies myself...", "足をけがして、自分じゃ物資を集められないんだ..."},
    {"What year and month is it now? I'VE BEEN ON THE SEA...", "今は何年の何月だ？ずっと海の上にいたんだ..."},
    {"How is life on land? I can only live in the sea now", "陸の暮らしはどうだい？俺はもう海でしか生きられない"},
    {"I wish this island had a gentle people...", "この島の人たちが優しいといいんだが..."},
    {"Oh... Hick... Oh, I'm drunk", "うぃ...ヒック...おっと、酔っぱらっちまった"},
    {"This bald head is because a seagull has eaten my hair", "このハゲ頭はな、カモメに髪を食われたせいなんだ"},
    {"I'd come to this island if I'd been on the course of a seagull", "カモメの後を追ってたら、この島に着いたんだ"},
    {"Hey, look at me, hey, hey, hey, hey, hey, hey", "おーい、こっち見てくれ、おーい、おーい、おーい、おーい"},
    {"I was about to be attacked by a shark!", "サメに襲われるところだった！"},
    {"where he escaped from the belly of a whale a few days ago", "数日前にクジラの腹から逃げ出してきたところさ"},
    {"You're not alone, Wilson the Ball", "お前がいるから独りじゃないよな、ボールのウィルソン"},
    {"There were five people on this raft at first. But now I'm alone.",
     "最初はこの筏に5人乗ってたんだ。でも今は俺ひとりさ。"},
    {"traveling alone on a raft... it's not that easy", "筏でひとり旅...そう楽じゃないね"},
    {"huh huh huh huh", "はあ、はあ、はあ、はあ"},
    {"The poop leaked! But I'm alone in the ocean, so I don't care", "うんこ漏れた！でも海の上でひとりだから気にしない"},
    {"There is no law on the sea, and it invites me", "海に法律なんてない。それが俺を呼ぶのさ"},
    {"Wow, that's so great!", "うわあ、すごいなあ！"},
    {"pirates attacked me! But somehow I managed to escape... ", "海賊に襲われた！なんとか逃げ切ったけど... "},
    {"I saw a ghost ship! No kidding! ", "幽霊船を見たんだ！本当だって！ "},
    {"Do you know Sargasso? I was locked up there. ", "サルガッソーって知ってるか？あそこに閉じ込められてたんだ。 "},
    {"There was a UFO flying through the sky! Am I wrong?", "空をUFOが飛んでたんだ！見間違いかな？"},
}};

std::string num(int n) { return std::to_string(n); }

// Both tests read the build kind of object slot i, which callers take from sel_obj.
bool is_port(int i) { return obj[i].build == build_kind::port; }
bool is_dock(int i) { return obj[i].build == build_kind::dock; }

// The state in which each request entry is offered, and its command acts.
bool request_open(const tobj& o) { return o.done != 0 && o.link != 0 && o.lv == visit_state::moored; }
// request_open and request_running need the same done and link values and differ only in lv, so at
// most one of them holds; reward_waiting checks lv alone and does not look at the link.
bool request_running(const tobj& o) { return o.done != 0 && o.link != 0 && o.lv == visit_state::request; }
bool reward_waiting(const tobj& o) { return o.lv == visit_state::completed; }

// Used when make_offer finds nothing to trade: it plays a refusal sound, explains in the message
// log and reopens the worker facility menu so the player stays on the building.
void refuse_offer() {
  play_se("no.wav");
  add_message("There is nothing to trade now", "今は取引できる品がありません");
  open_menu(menu_id::worker_facility);
}

// A drawn offer; make_offer fills every field, and open_request copies the fields into the
// building's item slots.
struct offer {
  int asked = 0, amount = 0, reward = 0, reward_amount = 0;
};

// The other island or the adventurer: the English text takes the romanized name
// of the second pair drawn, the Japanese text the Japanese name of the first.
struct party_name {
  std::string en, ja;
};
// The two names are drawn separately, each with its own random sex, so the English and Japanese
// windows name different people.
party_name draw_party_name() {
  const int sex1 = random(2);
  const t2string first = pick_man_name(sex1);
  const int sex2 = random(2);
  const t2string second = pick_man_name(sex2);
  return {second.s1, first.s2};
}

void add_line(const std::string& en, const std::string& ja) { msgbox_lines.push_back(pick_lang(en, ja)); }

// Fills the message box for a Port; it runs after open_request has written o.item[2] and
// o.item_num[5], which decide whether an extra reward is shown. msgbox_result[0] holds the text
// for accepting and [2] the text for declining.
void write_port_window(const tobj& o, const offer& f, const party_name& s) {
  const std::string a = get_item_name(f.asked), r = get_item_name(f.reward);
  const std::string n = num(f.amount);
  msgbox_title = pick_lang("Request from " + s.en + " island", s.ja + "島からの依頼");
  add_line("It seems that " + a + " is missing on " + s.en + " island", s.ja + "島では" + a + "が足りないようです");
  add_line("Do you want to export " + Q + a + Q + " " + n + " pieces,", "『" + a + "』を" + n + "個、輸出しますか？");
  // The count shown is how much of the asked kind the island holds now, so the player can see
  // whether the amount can be carried.
  const std::string held_a = num(count_item_in_objs(f.asked));
  add_line("(" + a + " on this island: " + held_a + ")", "(この島の" + a + ": " + held_a + ")");
  msgbox_lines.emplace_back();
  const std::string rn = num(f.reward_amount);
  const std::string held_r = num(count_item_in_objs(f.reward));
  // The extra reward exists only when open_request drew crystal, gold or copper for a Port;
  // otherwise the window lists one reward.
  if (o.item[2] > 0) {
    const std::string x = get_item_name(o.item[2]);
    const std::string xn = num(o.item_num[5]);
    const std::string held_x = num(count_item_in_objs(o.item[2]));
    add_line("Reward : " + Q + r + Q + " x" + rn + " & " + Q + x + Q + " x" + xn,
             "報酬 : 『" + r + "』 x" + rn + " & 『" + x + "』 x" + xn);
    add_line("(" + r + " x" + held_r + " , " + x + " x" + held_x + " on this island)",
             "(この島の" + r + " x" + held_r + " , " + x + " x" + held_x + ")");
  } else {
    add_line("Reward : " + Q + r + Q + " x" + rn, "報酬 : 『" + r + "』 x" + rn);
    add_line("(" + r + " on this island: " + held_r + ")", "(この島の" + r + ": " + held_r + ")");
  }
  msgbox_lines.emplace_back();
  add_line("Do you accept this request?", "この依頼を引き受けますか？");
  msgbox_result[0] = pick_lang("Accepted request. Employees will carry " + Q + a + Q + "x" + n + " from nearby storage",
                               "依頼を引き受けました。従業員が近くの倉庫から『" + a + "』x" + n + " を運びます");
  msgbox_result[2] = pick_lang("I declined the request", "依頼を断りました");
}

// Fills the message box for a Dock: a random opening line, the need, the reward and the question.
// The speech opens with a quote here and closes at the end of the next line, with 「 and 」 in
// Japanese.
void write_dock_window(const offer& f, const party_name& s) {
  const std::string a = get_item_name(f.asked), r = get_item_name(f.reward);
  const std::string n = num(f.amount);
  msgbox_title = pick_lang("The Adventurer " + s.en + "'s call for help", "冒険者" + s.ja + "の救援要請");
  // The index is drawn over the whole table, so a line added to dock_lines becomes a candidate
  // without any change here.
  const text_pair& said = dock_lines[static_cast<size_t>(random(static_cast<int>(dock_lines.size())))];
  add_line(Q + said.en, std::string("「") + said.ja);
  add_line("I'm in trouble with the shortage of " + a + " necessary for the voyage..." + Q,
           "航海に必要な" + a + "が足りなくて困ってるんだ...」");
  msgbox_lines.emplace_back();
  add_line("help with " + Q + a + Q + " x" + n, "『" + a + "』 x" + n + " で助ける");
  const std::string held_a = num(count_item_in_objs(f.asked));
  add_line("(" + a + " on this island: " + held_a + ")", "(この島の" + a + ": " + held_a + ")");
  msgbox_lines.emplace_back();
  const std::string rn = num(f.reward_amount);
  add_line("Reward : Ark +2 / " + r + Q + " x" + rn, "報酬 : アーク +2 / 『" + r + "』 x" + rn);
  const std::string held_r = num(count_item_in_objs(f.reward));
  add_line("(" + r + " on this island: " + held_r + ")", "(この島の" + r + ": " + held_r + ")");
  msgbox_lines.emplace_back();
  add_line("Do you want to carry out this rescue?", "この救援を引き受けますか？");
  msgbox_result[0] = pick_lang("I will start rescue. Employees will carry " + Q + a + Q + "x" + n + " from nearby storage",
                               "救援を始めます。従業員が近くの倉庫から『" + a + "』x" + n + " を運びます");
  msgbox_result[2] = pick_lang("turned down a call for help.", "救援要請を断りました。");
}

// The Port's or Dock's offer; false when the island has nothing a ship would
// trade (the Port's pickers found no kind).
bool make_offer(int i, offer& f) {
  // A Port asks for any kind, 10 + random(30) pieces, and pays another kind. A Dock asks for a
  // weighted kind, 4 + random(10) pieces, and pays another kind of the same class, so Dock
  // requests are smaller.
  if (is_port(i)) {
    f.asked = pick_item_kind_random();
    if (f.asked < 1) return false;
    f.amount = 10 + random(30);
    f.reward = pick_other_item_kind(f.asked);
    f.reward_amount = port_reward;
  } else {
    f.asked = pick_item_kind_weighted();
    if (f.asked < 1) return false;
    f.amount = 4 + random(10);
    f.reward = pick_other_item_kind_in_class(f.asked);
    f.reward_amount = dock_reward;
  }
  // The offer also fails when no reward kind could be picked, even if an asked kind was found.
  return f.reward >= 1;
}

// Runs only after make_offer succeeds, so a refusal leaves the building, its energy and the open
// menu untouched. After that it closes the menu, drops the active tool and selections, stores the
// offer in the building, takes fuel, parks the visit and writes the yes/no window.
void open_request() {
  const int i = sel_obj;
  offer f;
  // A kind of -1 stored in the building would make the island file unloadable
  // and send the trader after an item that does not exist: no offer at all.
  if (!make_offer(i, f)) {
    refuse_offer();
    return;
  }
  play_se("conga.wav");
  close_menu();
  tool_mode = 0;
  tool_active = 0;
  sel_man = -1;
  sel_ruin = -1;
  msgbox_lines.clear();
  msgbox_state = 1;
  msgbox_id = msgbox_action::port_request;
  // Slot layout kept until receive_reward: item[0] is the reward kind with its amount waiting in
  // item_num[4], item[1] is the asked kind with its amount in item_num[3], and item[2] is the
  // extra kind with its amount in item_num[5]. item_num[0], [1] and [2] start at zero.
  tobj& o = obj[i];
  o.item[0] = f.reward;
  o.item_num[0] = 0;
  o.item_num[4] = f.reward_amount;
  o.item[1] = f.asked;
  o.item_num[1] = 0;
  o.item_num[3] = f.amount;
  o.item[2] = 0;
  o.item_num[5] = 0;
  // Only a Port can add an extra. A draw of 0 gives one crystal and 1 gives one gold. Otherwise a
  // coin flip of 0 at culture level 4 or above gives one copper; any other case gives nothing, so
  // item[2] stays 0.
  if (is_port(i)) {
    const int extra = random(3);
    if (extra == 0) {
      o.item[2] = item_kind::crystal;
      o.item_num[5] = 1;
    } else if (extra == 1) {
      o.item[2] = item_kind::gold;
      o.item_num[5] = 1;
    } else {
      const int coin = random(2);
      if (coin == 0 && my.culture_level >= extra_culture) {
        o.item[2] = item_kind::copper;
        o.item_num[5] = 1;
      }
    }
  }
  o.item_num[2] = 0;
  home_energy_add(i, -request_fuel);
  // While the window is open, suspended matches none of request_open, request_running or
  // reward_waiting, so the building shows no request entries and request_command refuses these
  // commands.
  o.lv = visit_state::suspended;
  const party_name s = draw_party_name();
  // All result texts are cleared because the two windows set only [0] and [2], and a text left
  // from an earlier window would show otherwise.
  for (int r = msgbox_result.first; r <= msgbox_result.last; ++r) msgbox_result[r].clear();
  if (is_port(i))
    write_port_window(o, f, s);
  else
    write_dock_window(f, s);
  msgbox_kind = msgbox_answer::yes_no;
}

void cancel_request() {
  play_se("push_r.wav");
  // broken also matches none of the three entry states, so the Cancel entry is gone when the menu
  // is next built.
  obj[sel_obj].lv = visit_state::broken;
  close_menu();
}

// Pays out what open_request stored, clears the asked fields, announces the reward, sends the
// linked vessel away and moves the visit to unload, which stops the reward from being collected
// twice.
void receive_reward() {
  const int i = sel_obj;
  tobj& o = obj[i];
  // For a Port with a gold extra, item_num[0] becomes 12 and item_num[2] becomes 1; with no extra,
  // item_num[5] is 0, so item_num[2] stays 0.
  o.item_num[0] = o.item_num[4];
  o.item_num[2] = o.item_num[5];
  o.item_num[3] = 0;
  o.item_num[1] = 0;
  o.item[1] = 0;
  play_se("clear_bell3.wav");
  play_se("travel_Clear.wav");
  const std::string name = get_obj_name(i);
  const std::string r = get_item_name(o.item[0]);
  add_message_ex(name + "got reward " + r + " x" + num(o.item_num[0]),
                 name + "は報酬の" + r + " x" + num(o.item_num[0]) + "を受け取りました", "yellow2", "icon_port.bmp", 0,
                 i);
  // The second message appears only when an extra kind was drawn.
  if (o.item[2] > 0) {
    const std::string x = get_item_name(o.item[2]);
    add_message_ex(name + "got reward " + x + " x" + num(o.item_num[2]),
                   name + "は報酬の" + x + " x" + num(o.item_num[2]) + "を受け取りました", "yellow2", "icon_port.bmp",
                   0, i);
  }
  int leave_y = port_leave_y;
  if (is_port(i)) {
    add_effect(o.cx, o.cy, effect::hopping_letters, "COMPLETED!");
  } else {
    add_effect(o.cx, o.cy, effect::hopping_letters, "THANK YOU!");
    add_message_ex(name + "got reward 2 Arks", name + "は報酬の2アークを受け取りました", "yellow2", "icon_relief.bmp", 0,
                   i);
    add_ark(pick_lang("Reward of relief", "救援の報酬"), dock_reward_ark);
    leave_y = dock_leave_y;
  }
  // Only a vessel still afloat is sent off: the slot of one gone may hold another thing.
  if (o.link >= 1 && o.link <= thing.last && thing[o.link].tick >= 1 &&
      item_table[thing[o.link].item].move_kind == move_kind::vessel) {
    thing[o.link].dest_x = leave_x;
    thing[o.link].dest_y = leave_y;
  }
  // After this, reward_waiting is false, so the Receive entry disappears and a repeated click
  // reaches refuse_stale_command.
  o.lv = visit_state::unload;
  redraw_obj_cells(i);
  open_menu(menu_id::worker_facility);
}
}  // namespace

// Fills only the entry that fits the building's current state: Request or Relief when moored,
// Cancel while running and Receive when completed. A building that is neither a Port nor a Dock
// gets none.
void request_entries() {
  const int i = sel_obj;
  if (!is_port(i) && !is_dock(i)) return;
  const tobj& o = obj[i];
  if (request_open(o)) {
    tmenu& e = menu_table[request_entry];
    e.cmd = facility_cmd::request;
    e.h = 25;
    if (is_port(i)) {
      set_lang_caption(request_entry, "Request", "依頼");
      e.icon = "kaji.bmp";
    } else {
      set_lang_caption(request_entry, "Relief", "救援");
      e.icon = "flug.bmp";
    }
  }
  if (request_running(o)) {
    tmenu& e = menu_table[cancel_entry];
    e.cmd = facility_cmd::cancel_request;
    e.h = 25;
    if (is_port(i))
      set_lang_caption(cancel_entry, "Cancel request", "依頼を取り消す");
    else
      set_lang_caption(cancel_entry, "Cancel Relief", "救援を取り消す");
  }
  if (reward_waiting(o)) {
    tmenu& e = menu_table[reward_entry];
    e.cmd = facility_cmd::reward;
    e.h = 35;
    e.icon = "danboru4.bmp";
    e.color = 1;
    set_lang_caption(reward_entry, "Receive a reward", "報酬を受け取る");
  }
}

// Checks that the building still exists, then checks that the command still matches the building's
// kind and state before acting. Any other command is refused.
void request_command(int k) {
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  const tobj& o = obj[i];
  const int cmd = menu_table[k].cmd;
  // The visit may have moved on while the menu stood open.
  const bool port_or_dock = is_port(i) || is_dock(i);
  if (cmd == facility_cmd::request && port_or_dock && request_open(o)) {
    open_request();
  } else if (cmd == facility_cmd::cancel_request && port_or_dock && request_running(o)) {
    cancel_request();
  } else if (cmd == facility_cmd::reward && port_or_dock && reward_waiting(o)) {
    receive_reward();
  } else {
    refuse_stale_command();
  }
}
