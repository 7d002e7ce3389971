// Jobs, costume styles and ruins: fixed data. Jobs and styles are written once
// and hold both languages; ruins keep one language and are rewritten on a change.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/text.h"

namespace {

// One job as written in source. It has English and Japanese names, the item kind tied to the job,
// ground and upper map chips before and after the work, a facility flag, and sound stems without
// extension. Any field a row leaves out keeps the zero or empty default given below.
struct JobRow {
  int id = 0;
  const char* name = "";
  const char* name_jp = "";
  // The item kind the job is tied to. Lumber Jack's 1 is item_kind::wood, Clay Miner's 18 is
  // item_kind::clay, IronMiner's 30 is item_kind::iron and G.Silver Miner's 45 is
  // item_kind::spirit_silver.
  int item = 0;
  // The ground chip the job works on and the one it leaves behind. Clay Miner turns 12
  // (ground_chip::shore) into 11 (shore_dug). Fruit Hunter names only 6 (field), so its chip_after
  // stays 0.
  int chip = 0, chip_after = 0;
  // The same pair for upper chips. Lumber Jack turns 9 (upper_chip::tree) into 17 (tree2), and
  // Stone Mason turns 29 (rock) into 31 (rock2). Rows with only chip2, such as Herb Picker's 2 or
  // Grass Cutter's 16, leave chip2_after at 0.
  int chip2 = 0, chip2_after = 0;
  // Set to 1 for jobs done inside a building, such as Chopper, Baker and the food makers. Every
  // job row that names an item leaves this at 0.
  int in_facility = 0;
  // Sound stems without extension. wav() adds ".wav" and keeps an empty stem empty, so a job
  // without a sound gets an empty name.
  const char* se_work = "";
  const char* se_done = "";
  const char* se_make = "";
};

// The ids run from 0 to 50 with no gap and no repeat. Each row is written at its own id, so
// reordering rows would not move them in job_table. Designated initializers must follow JobRow's
// member order, so a row that sets se_make lists it after se_work and se_done.
const JobRow kJobs[] = {
    {.id = 0, .name = "Free Man", .name_jp = "無職"},
    {.id = 1, .name = "Carpenter", .name_jp = "大工"},
    {.id = 2, .name = "Lumber Jack", .name_jp = "木こり", .item = 1, .chip2 = 9, .chip2_after = 17, .se_work = "ono", .se_done = "tree_down"},
    {.id = 3, .name = "Digger", .name_jp = "土方"},
    {.id = 4, .name = "Stone Mason", .name_jp = "石工", .item = 2, .chip2 = 29, .chip2_after = 31, .se_work = "stone", .se_done = "stone_break"},
    {.id = 5, .name = "Herb Picker", .name_jp = "山菜取り", .item = 3, .chip2 = 2, .se_work = "farm", .se_done = "farm2"},
    {.id = 6, .name = "Mushroom Hunter", .name_jp = "キノコ取り", .item = 4, .chip2 = 3, .se_work = "farm", .se_done = "farm2"},
    {.id = 7, .name = "Carrier", .name_jp = "運送屋"},
    {.id = 8, .name = "Grass Cutter", .name_jp = "草刈師", .item = 5, .chip2 = 16, .se_work = "grass2", .se_done = "grass"},
    {.id = 9, .name = "Farmer", .name_jp = "農夫"},
    {.id = 10, .name = "Afforester", .name_jp = "植林師"},
    {.id = 11, .name = "Chopper", .name_jp = "薪割り師", .in_facility = 1, .se_work = "maki", .se_done = "maki_drop"},
    {.id = 12, .name = "Hunter", .name_jp = "猟師"},
    {.id = 13, .name = "GrassCrafter", .name_jp = "敷物職人", .in_facility = 1, .se_work = "wing2", .se_done = "hasami"},
    {.id = 14, .name = "Baker", .name_jp = "パン職人", .in_facility = 1},
    {.id = 15, .name = "Diary Farmer", .name_jp = "酪農家"},
    {.id = 16, .name = "Seamstress", .name_jp = "仕立て屋", .in_facility = 1, .se_work = "saihou2", .se_done = "soubi_manto"},
    {.id = 17, .name = "Fisher", .name_jp = "釣り師"},
    {.id = 18, .name = "ClayMiner", .name_jp = "粘土採掘師", .item = 18, .chip = 12, .chip_after = 11, .se_work = "scop", .se_done = "nendo"},
    {.id = 19, .name = "BeerMaker", .name_jp = "造酒師", .in_facility = 1, .se_work = "donburi", .se_done = "bear"},
    {.id = 20, .name = "Brick crafter", .name_jp = "レンガ職人", .in_facility = 1, .se_work = "donburi", .se_done = "renga0", .se_make = "renga2"},
    {.id = 21, .name = "Shoemaker", .name_jp = "靴職人", .in_facility = 1, .se_work = "make_boot", .se_done = "make_boot2"},
    {.id = 22, .name = "IronMiner", .name_jp = "鉄採掘師", .item = 30, .chip2 = 10, .se_work = "iron_get", .se_done = "stone_break"},
    {.id = 23, .name = "Gather", .name_jp = "採取家"},
    {.id = 24, .name = "Glacier", .name_jp = "アイス職人", .in_facility = 1},
    {.id = 25, .name = "Oatissier", .name_jp = "パティシエ", .in_facility = 1, .se_done = "sara2"},
    {.id = 26, .name = "Astronomer", .name_jp = "天文学者"},
    {.id = 27, .name = "FertilizerMaker", .name_jp = "肥料職人", .in_facility = 1, .se_work = "dig4", .se_done = "dig3"},
    {.id = 28, .name = "Driller", .name_jp = "地下掘削工"},
    {.id = 29, .name = "Balloon mechanic", .name_jp = "気球整備士"},
    {.id = 30, .name = "Trader", .name_jp = "港貿易商"},
    {.id = 31, .name = "Offering Manager", .name_jp = "供物管理人"},
    {.id = 32, .name = "Gear Craftsman", .name_jp = "歯車職人", .in_facility = 1},
    {.id = 33, .name = "Tool Craftsman", .name_jp = "道具職人", .in_facility = 1},
    {.id = 34, .name = "Seismologist", .name_jp = "地震学者"},
    {.id = 35, .name = "R.fuel Maker", .name_jp = "再生工場職員", .in_facility = 1},
    {.id = 36, .name = "G.Silver Miner", .name_jp = "霊銀採掘師", .item = 45, .chip2 = 13, .se_work = "iron_get", .se_done = "stone_break"},
    {.id = 37, .name = "Mithril Maker", .name_jp = "ミスリル職人", .in_facility = 1, .se_work = "donburi", .se_done = "renga0", .se_make = "renga2"},
    {.id = 38, .name = "Ricefood Maker", .name_jp = "米料理職人", .in_facility = 1, .se_done = "peta"},
    {.id = 39, .name = "Popcorn Maker", .name_jp = "ポップコーン職人", .in_facility = 1, .se_done = "popcorn"},
    {.id = 40, .name = "Nachos Maker", .name_jp = "ナチョス職人", .in_facility = 1, .se_done = "nachos"},
    {.id = 41, .name = "Station worker", .name_jp = "駅員"},
    {.id = 42, .name = "Ark Maker", .name_jp = "Ark製造職人"},
    {.id = 43, .name = "Food Maker", .name_jp = "食品工場職員", .in_facility = 1},
    {.id = 44, .name = "Juce Maker", .name_jp = "ジュース職人", .in_facility = 1, .se_done = "juce", .se_make = "cook_cut"},
    {.id = 45, .name = "Curry Hero", .name_jp = "カレーヒーロー", .in_facility = 1, .se_done = "cook_niru", .se_make = "cook_cut"},
    {.id = 46, .name = "Soup Maker", .name_jp = "スープ職人", .in_facility = 1, .se_done = "cook_niru"},
    {.id = 47, .name = "Fried Maker", .name_jp = "揚げ物職人", .in_facility = 1, .se_done = "fry"},
    {.id = 48, .name = "immigration inspector", .name_jp = "入島審査官"},
    {.id = 49, .name = "PowerStation staff", .name_jp = "発電所職員"},
    {.id = 50, .name = "Fruit Hunter", .name_jp = "フルーツハンター", .chip = 6, .se_work = "farm", .se_done = "farm2"},
};

// These are the only style ids that receive a picture name: 0 to 14 and 95 to 99. Any other id
// keeps whatever pic style_table already holds.
const int kStyles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 95, 96, 97, 98, 99};

// One ruin with texts in both languages. Only one language survives when init_ruin_table copies
// it.
struct RuinRow {
  int id = 0;
  const char* name = "";
  const char* name_jp = "";
  const char* pic = "";
  // Width and height. init_ruin_table also multiplies them to derive the ruin's radius.
  int xw = 0, yw = 0;
  // Rows that set effect use 1 or 2, with power from 1 to 3. Rows that leave them out have both at
  // 0.
  int effect = 0, power = 0;
  const char* desc = "";
  const char* desc_jp = "";
};

// Ruin ids run from 1 to 40, each appearing once, and id 0 has no row. As with the jobs, the row
// order does not decide where a record lands.
const RuinRow kRuins[] = {
    {.id = 1, .name = "Pyramid", .name_jp = "ピラミッド", .pic = "piramid", .xw = 2, .yw = 2, .effect = 1, .power = 1, .desc = "The tomb of the king of the great dynasty who ruled large people", .desc_jp = "大規模な民を統べた巨大王朝の王の墓"},
    {.id = 2, .name = "Excalibur", .name_jp = "エクスカリバー", .pic = "exken", .xw = 1, .yw = 1, .desc = "A sword that never gets stuck in the earth", .desc_jp = "大地に突き刺された抜けることのない剣"},
    {.id = 3, .name = "Mermaid Harp", .name_jp = "人魚の竪琴", .pic = "harp", .xw = 1, .yw = 1, .desc = "I feel like I can hear the tone of inviting me to sleep near it ......", .desc_jp = "近づくと眠りに誘う音色が聞こえてくるような気がする……"},
    {.id = 4, .name = "Suzaku bone", .name_jp = "朱雀の骨", .pic = "hone2", .xw = 2, .yw = 2, .effect = 1, .power = 1, .desc = "One eye bird bone larger than the forest", .desc_jp = "森よりも巨大な一つ目の鳥人の骨"},
    {.id = 5, .name = "Ancient tomb", .name_jp = "古代人の墓", .pic = "haka_ruin", .xw = 1, .yw = 1, .effect = 1, .power = 2, .desc = "Obsidian seems to be used for tombs and tombstones of the ancients", .desc_jp = "古代人の墓、墓石には黒曜石が使われているようだ"},
    {.id = 6, .name = "Zerosen", .name_jp = "零戦", .pic = "zerosen", .xw = 2, .yw = 2, .desc = "It looks like an aircraft of ancient civilization", .desc_jp = "古代文明の航空機のようだ"},
    {.id = 7, .name = "Earthen pipe", .name_jp = "土管", .pic = "drumkan", .xw = 2, .yw = 1, .desc = "If you look inside, it seems to be going into the ground quite deep ...", .desc_jp = "中をのぞくと地中のかなり深くへと続いているようだ……"},
    {.id = 8, .name = "Ancient people's armor", .name_jp = "古代人の甲冑", .pic = "yoroi", .xw = 1, .yw = 2, .desc = "It seems to be made using gold, bamboo, lacquer etc.", .desc_jp = "金や竹、漆などを使って作られているようだ"},
    {.id = 9, .name = "manhole", .name_jp = "マンホール", .pic = "manholl", .xw = 1, .yw = 1, .desc = "It is hard and does not open, but there is a slight noise from inside.", .desc_jp = "硬くて開かないが、中からコンコンという音がかすかに聞こえる"},
    {.id = 10, .name = "Wivasia fossils", .name_jp = "ウィワクシアの化石", .pic = "wiwakusia", .xw = 1, .yw = 1, .effect = 1, .power = 3, .desc = "A genus of Burgess animal groups considered as mollusks that lived in the Middle Paleozoic Cambrian Sea.", .desc_jp = "古生代カンブリア紀中期の海に生息していた、軟体動物として考えられるバージェス動物群の1属。"},
    {.id = 11, .name = "Mini UFO", .name_jp = "ミニUFO", .pic = "ufo_mini", .xw = 1, .yw = 1, .desc = "Like a vehicle, but I can't get inside", .desc_jp = "乗り物のようだが、どうやっても中に入れない"},
    {.id = 12, .name = "Tetrapod", .name_jp = "テトラポット", .pic = "tetora", .xw = 1, .yw = 1, .effect = 2, .power = 2, .desc = "Shellfish shell attached", .desc_jp = "藤壺の抜け殻が付着している"},
    {.id = 13, .name = "Huge wall clock", .name_jp = "巨大な柱時計", .pic = "big_tokei", .xw = 1, .yw = 2, .desc = "The hand is still ticking", .desc_jp = "針はまだ時を刻み続けている"},
    {.id = 14, .name = "Ancient video machine", .name_jp = "古代の映像機", .pic = "tv", .xw = 1, .yw = 1, .desc = "Charged with static electricity", .desc_jp = "静電気を帯びている"},
    {.id = 15, .name = "Huge rib", .name_jp = "巨大な骸骨", .pic = "gaikotu", .xw = 1, .yw = 2, .effect = 1, .power = 1, .desc = "It's like the bones of a giant.A little warm when touched", .desc_jp = "巨人の骨のようだ。触ると少し暖かい"},
    {.id = 16, .name = "Tree robot", .name_jp = "木のロボット", .pic = "robot_wood", .xw = 1, .yw = 1, .desc = "It is made of wood but has no sign of movement", .desc_jp = "木でできているが、動く気配はない"},
    {.id = 17, .name = "Giant's skull", .name_jp = "巨人のシャレコウベ", .pic = "dokuro", .xw = 1, .yw = 1, .effect = 1, .power = 2, .desc = "A skull that is likely to contain a single person", .desc_jp = "人が一人入れそうなくらいの頭蓋骨"},
    {.id = 18, .name = "A ghost ship buried in the earth", .name_jp = "土埋まっていた幽霊船", .pic = "ghost_ship", .xw = 2, .yw = 4, .effect = 2, .power = 1, .desc = "A ship with a spirit of reminiscence as if I had crossed the sea", .desc_jp = "先ほどまで海を渡っていたかのような霊気を宿す船"},
    {.id = 19, .name = "Moai statue", .name_jp = "モアイ像", .pic = "moai", .xw = 1, .yw = 2, .effect = 1, .power = 1, .desc = "The face of the statue looks sad somewhere", .desc_jp = "像の顔は、どこか悲しげに見える"},
    {.id = 20, .name = "UFO", .name_jp = "UFO", .pic = "ufo", .xw = 1, .yw = 1, .desc = "No crack enters the outer wall no matter how much you hit it", .desc_jp = "どんなに叩いてもひび一つ入らない外壁"},
    {.id = 21, .name = "HAJIME Robot", .name_jp = "ハジメロボ", .pic = "hajime", .xw = 1, .yw = 2, .desc = "Like a bipedal weapon, but I do not know how to start it", .desc_jp = "二足歩行の兵器のようだが、どうやって起動させるのかはわからない"},
    {.id = 22, .name = "Huge iron cage", .name_jp = "巨大な鉄の鎧", .pic = "yoroi2", .xw = 1, .yw = 2, .desc = "I wonder if the giants were crawling ...", .desc_jp = "巨人が纏っていた鎧だろうか……"},
    {.id = 23, .name = "Snow man", .name_jp = "雪だるま", .pic = "snow_man", .xw = 1, .yw = 1, .desc = "It seems to be made of unmeltable snow ......", .desc_jp = "溶けない雪で作られているようだ……"},
    {.id = 24, .name = "Golden mask", .name_jp = "黄金の仮面", .pic = "golden_mask", .xw = 1, .yw = 1, .desc = "A mask imitating an ancient king. It looks like I'm jealous of me, probably because of the reflection of light", .desc_jp = "古代の王を象った仮面。光の反射具合のせいか、こっちを睨んでいるように見える"},
    {.id = 25, .name = "Ancient particle accelerator", .name_jp = "古代の粒子加速器", .pic = "kasokuki", .xw = 3, .yw = 2, .desc = "I have no idea what kind of mechanism it is", .desc_jp = "どんな仕組みなのか、皆目検討もつかない"},
    {.id = 26, .name = "Holy mountain Yugdrasil", .name_jp = "聖山ユグドラシル", .pic = "yama", .xw = 5, .yw = 4, .desc = "The legendary mountain. A cloud of flames dances on its top", .desc_jp = "伝説上の山。その頂には炎の雲が舞う"},
    {.id = 27, .name = "Arthur who became salt", .name_jp = "塩になったアーサー", .pic = "ahsa", .xw = 3, .yw = 5, .desc = "One wise man catman Arthur says that it has been salted by touching Octavian's anger", .desc_jp = "七賢者の一人猫人アーサーはオクタビアンの怒りに触れ塩にされてしまったと言う"},
    {.id = 28, .name = "Mysterious machine", .name_jp = "謎の機械", .pic = "nazo_kikai", .xw = 1, .yw = 1, .desc = "I do not know at all what function the machine has", .desc_jp = "何の機能を持つ機械なのか、まったくわからない"},
    {.id = 29, .name = "Ammonite fossil", .name_jp = "アンモナイトの化石", .pic = "kaseki", .xw = 1, .yw = 1, .effect = 1, .power = 3, .desc = "One of the cephalopod taxa that thrived in the sea from about the last Paleozoic Silurian to the last Mesozoic Cretaceous, around 350 million years", .desc_jp = "古生代シルル紀末期から中生代白亜紀末までのおよそ3億5000万年前後の間に海で繁栄した、頭足類の分類群の一つ"},
    {.id = 30, .name = "Ancient vehicle", .name_jp = "古代の乗り物", .pic = "track", .xw = 2, .yw = 1, .desc = "Like an ancient civilization ride, no one on the island could move it", .desc_jp = "古代文明の乗り物のようだが、島の誰も、これを動かすことはできなかった"},
    {.id = 31, .name = "Ancient fish fossil", .name_jp = "古代魚の化石", .pic = "fish_bone", .xw = 2, .yw = 1, .effect = 2, .power = 3, .desc = "It is about five times larger than humans.", .desc_jp = "人間の5倍ほどの大きさだ。"},
    {.id = 32, .name = "Radioactive waste", .name_jp = "放射能廃棄物", .pic = "kaku", .xw = 1, .yw = 1, .desc = "The sound is loud", .desc_jp = "チリチリと音が鳴っている"},
    {.id = 33, .name = "Broken earth tower", .name_jp = "折れた地球塔", .pic = "tower_earth", .xw = 1, .yw = 3, .desc = "It is no longer collapsed above 10m", .desc_jp = "10m付近より上が倒壊しなくなっている"},
    {.id = 34, .name = "T tower", .name_jp = "Ｔタワー", .pic = "t_tower", .xw = 1, .yw = 4, .desc = "There is nothing like an entrance anywhere", .desc_jp = "どこにも入り口らしきものがない"},
    {.id = 35, .name = "Dinosaur fossil", .name_jp = "恐竜の化石", .pic = "kaseki2", .xw = 3, .yw = 1, .desc = "I feel like I'm starting to move now", .desc_jp = "今にも動き出しそうな感じがする"},
    {.id = 36, .name = "Oxalis' Tomb", .name_jp = "オキザリスの墓", .pic = "haka_sumire", .xw = 1, .yw = 2, .effect = 1, .power = 3, .desc = "The tombstone has a character that someone thought was engraved, but it can not be deciphered because it is unclear what the language is", .desc_jp = "墓石には誰かが刻んだと思しき文字があるが、何語なのか不明のため解読できない"},
    {.id = 37, .name = "Black ruined", .name_jp = "黒い遺跡", .pic = "kuroiseki", .xw = 1, .yw = 1, .effect = 1, .power = 2, .desc = "It looks just like a rectangular parallelepiped, but when the wall surface is shaved, black shining obsidian is exposed.", .desc_jp = "ただの直方体のようだが、壁面を削ると黒く光る黒曜石が露出する"},
    {.id = 38, .name = "Statue of Ramses", .name_jp = "ラムセス像", .pic = "ramses", .xw = 1, .yw = 2, .effect = 1, .power = 3, .desc = "It is like a king who built an ancient empire.", .desc_jp = "古代帝国を築いた王の像ようだ"},
    {.id = 39, .name = "Sphinx", .name_jp = "スフィンクス", .pic = "sfincs", .xw = 2, .yw = 1, .effect = 1, .power = 2, .desc = "It is like a statue of a beast of the sun protecting the land.", .desc_jp = "土地を守る太陽の獣を模した像のようだ"},
    {.id = 40, .name = "Wall of the devil bird", .name_jp = "魔鳥の壁", .pic = "kabe_matyou", .xw = 1, .yw = 1, .effect = 2, .power = 1, .desc = "Purple Wall, Big Birds Swirl in the Sky, Nobody Sees", .desc_jp = "紫の壁、上空には巨大な鳥が旋回するというが観た者はいない"},
};

// An empty stem gives an empty string, and any other stem gets ".wav" appended, so "ono" becomes
// "ono.wav".
std::string wav(const char* stem) { return *stem ? std::string(stem) + ".wav" : std::string(); }

// Three ids have fixed picture names. Every other id becomes "style" plus its number, with a zero
// added below 10: 5 gives style05.bmp, 14 gives style14.bmp and 97 gives style97.bmp.
std::string style_picture(int id) {
  switch (id) {
    case 0:
      return "human.bmp";
    case 98:
      return "seven.bmp";
    case 99:
      return "parpalas.bmp";
    default:
      // From kStyles, ids 1 to 14, 95, 96 and 97 reach this branch.
      return std::string("style") + (id < 10 ? "0" : "") + std::to_string(id) + ".bmp";
  }
}

}  // namespace

// Copies every job row into job_table at the row's id, turning each sound stem into a file name,
// then names the picture of each style in kStyles. Job ids with no row and styles not in the list
// are left untouched.
void init_job_style_tables() {
  for (const JobRow& r : kJobs) {
    // The index is the row's own id, which stays between 0 and 50.
    tjob& j = job_table[r.id];
    // Resetting the record first means a second run keeps nothing from an earlier fill. Any tjob
    // field that JobRow has no column for returns to its default.
    j = tjob{};
    j.se_make = wav(r.se_make);
    j.se_work = wav(r.se_work);
    j.se_done = wav(r.se_done);
    j.name_jp = r.name_jp;
    j.name = r.name;
    j.in_facility = r.in_facility;
    j.chip = r.chip;
    j.chip_after = r.chip_after;
    j.chip2 = r.chip2;
    j.chip2_after = r.chip2_after;
    j.item = r.item;
  }
  // Picture names come from style_picture, so the same id always gets the same file name.
  for (int id : kStyles) style_table[id].pic = style_picture(id);
}

// Job setup consists only of filling the job and style tables.
void init_job_data() { init_job_style_tables(); }

// No islander is given a style other than 0.
std::string get_style_image_name(int) { return style_table[0].pic; }

// Writes each ruin row into ruin_table at its id, keeping the name and description in whichever
// language pick_lang selects, then gives every record from 1 to 99 a radius. clear_island_ruins in
// tables.cpp clears the table before calling this, so records from an earlier island do not
// remain.
void init_ruin_table() {
  for (const RuinRow& r : kRuins) {
    // Row ids 1 to 40 are the only records filled with data. Ids from 41 to 99 are reached only by
    // the radius loop below.
    truin& ruin = ruin_table[r.id];
    ruin.name = pick_lang(r.name, r.name_jp);
    ruin.desc = pick_lang(r.desc, r.desc_jp);
    // Every row names a picture stem, so each filled record gets a file name such as piramid.bmp.
    ruin.pic = std::string(r.pic) + ".bmp";
    ruin.xw = r.xw;
    ruin.yw = r.yw;
    ruin.effect = r.effect;
    ruin.power = r.power;
  }
  // The radius grows with the footprint: the 2 by 2 Pyramid gets 2*2+3 = 7, the 5 by 4 Yugdrasil
  // gets 23, and a 1 by 1 ruin gets 4. Ids without a row are included too, taking xw*yw plus 3
  // from whatever size their record already holds.
  for (int id = 1; id <= 99; ++id) ruin_table[id].radius = ruin_table[id].xw * ruin_table[id].yw + 3;
}
