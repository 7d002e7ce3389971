// The text lists: islander names, character texts and chip passability.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// Both spellings of a fragment are concatenated in parallel, so the roman and kanji forms stay
// paired on each output line.
struct Fragment {
  const char* roman;
  const char* kanji;
};

const Fragment male_heads[] = {
    {"Hiro", "博"}, {"Kazu", "和"}, {"Taka", "隆"}, {"Masa", "正"}, {"Yoshi", "義"}, {"Nobu", "信"},
    {"Toshi", "俊"}, {"Hide", "秀"}, {"Kiyo", "清"}, {"Shin", "真"}, {"Ken", "健"}, {"Tatsu", "達"},
    {"Yasu", "康"}, {"Nori", "典"}, {"Aki", "明"}, {"Haru", "春"}, {"Fumi", "文"}, {"Tomo", "友"},
    {"Sho", "翔"}, {"Yu", "悠"}, {"Ryo", "涼"}, {"Dai", "大"}, {"Kou", "航"}, {"Sei", "誠"},
    {"Mitsu", "光"}, {"Tetsu", "哲"}, {"Kei", "圭"}, {"Jun", "純"}, {"Tsuyo", "剛"}, {"Sora", "空"},
    {"Riku", "陸"}, {"Umi", "海"}, {"Kai", "快"}, {"Sen", "泉"}, {"Gen", "元"}, {"Isa", "勇"},
    {"Shige", "茂"}, {"Mune", "宗"}, {"Yoshi", "佳"}, {"Tada", "忠"}, {"Kuni", "邦"}, {"Nao", "直"},
    {"Masu", "益"}, {"Sada", "貞"}, {"Tomi", "富"},
};
const Fragment male_tails[] = {
    {"ta", "太"}, {"to", "人"}, {"ya", "也"}, {"ki", "樹"}, {"shi", "志"}, {"o", "夫"},
    {"hiko", "彦"}, {"taro", "太郎"}, {"jiro", "次郎"}, {"suke", "介"}, {"nori", "則"}, {"yuki", "幸"},
    {"hei", "平"}, {"kichi", "吉"}, {"maru", "丸"}, {"zo", "蔵"}, {"masa", "昌"}, {"haru", "晴"},
    {"naga", "長"}, {"michi", "道"}, {"kazu", "一"}, {"tomo", "朋"}, {"sato", "聡"}, {"go", "吾"},
};
const Fragment female_heads[] = {
    {"Aki", "明"}, {"Asa", "朝"}, {"Aya", "彩"}, {"Chi", "千"}, {"Fumi", "文"}, {"Hana", "花"},
    {"Haru", "春"}, {"Hina", "雛"}, {"Hiro", "裕"}, {"Kana", "佳"}, {"Kiyo", "清"}, {"Koto", "琴"},
    {"Mai", "舞"}, {"Mana", "愛"}, {"Mi", "美"}, {"Mitsu", "光"}, {"Miya", "宮"}, {"Mizu", "瑞"},
    {"Momo", "桃"}, {"Nao", "直"}, {"Nana", "七"}, {"Natsu", "夏"}, {"Nori", "紀"}, {"Rei", "玲"},
    {"Ri", "莉"}, {"Rin", "凛"}, {"Sa", "沙"}, {"Saki", "咲"}, {"Sayo", "小夜"}, {"Shizu", "静"},
    {"Sumi", "澄"}, {"Taka", "貴"}, {"Tama", "珠"}, {"Tomo", "智"}, {"Tsuki", "月"}, {"Ume", "梅"},
    {"Yasu", "康"}, {"Yoshi", "芳"}, {"Yu", "優"}, {"Yui", "結"}, {"Yuki", "雪"}, {"Yume", "夢"},
    {"Waka", "若"}, {"Kae", "楓"}, {"Shio", "汐"}, {"Matsu", "松"}, {"Kiku", "菊"}, {"Sachi", "幸"},
};
const Fragment female_tails[] = {
    {"ko", "子"}, {"mi", "美"}, {"ka", "香"}, {"na", "奈"}, {"e", "恵"}, {"yo", "代"},
    {"ri", "里"}, {"ho", "穂"}, {"no", "乃"}, {"sa", "紗"}, {"ki", "希"}, {"ne", "音"},
    {"ha", "葉"}, {"ya", "弥"}, {"hi", "妃"}, {"ru", "瑠"}, {"ra", "良"}, {"me", "芽"},
    {"nami", "波"}, {"yu", "由"}, {"se", "世"}, {"kaze", "風"},
};

// Builds every head-tail pair as "roman,kanji" and skips any pair whose romanised spelling is
// already taken; a repeated head such as "Yoshi" loses all its pairs. The list is then shuffled
// and cut to at most 1000. The male lists give 45 × 24 = 1080 pairs, and the repeated head drops
// 24 of them. write_data_file reports failure if fewer than 1000 remain.
template <size_t H, size_t T>
std::vector<std::string> names(const Fragment (&heads)[H], const Fragment (&tails)[T], uint64_t seed) {
  std::vector<std::string> out;
  std::set<std::string> roman_seen;
  for (const auto& h : heads)
    for (const auto& t : tails) {
      std::string roman = std::string(h.roman) + t.roman;
      if (!roman_seen.insert(roman).second) continue;
      out.push_back(roman + "," + h.kanji + t.kanji);
    }
  Rng r(seed);
  // A Fisher–Yates pass: each step swaps position i - 1 with a random index below i, so a given
  // seed always produces the same order.
  for (size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[static_cast<size_t>(r.next() % i)]);
  if (out.size() > 1000) out.resize(1000);
  return out;
}

const Fragment adjectives[] = {
    {"Cheerful", "陽気な"}, {"Quiet", "物静かな"}, {"Curious", "好奇心旺盛な"}, {"Easygoing", "のんびり屋の"},
    {"Brave", "勇敢な"},    {"Shy", "内気な"},     {"Clever", "賢い"},           {"Kind", "やさしい"},
    {"Stubborn", "頑固な"}, {"Lively", "元気な"},
};
const Fragment roles[] = {
    {"fisher", "漁師"},     {"cook", "料理人"},   {"dreamer", "夢想家"}, {"gardener", "庭師"}, {"sailor", "船乗り"},
    {"poet", "詩人"},       {"carpenter", "大工"}, {"singer", "歌い手"}, {"wanderer", "旅人"}, {"farmer", "農家"},
};
const Fragment traits[] = {
    {"who loves sunsets", "夕焼けが好きな"},  {"fond of cats", "猫好きの"},
    {"who hums all day", "一日中鼻歌を歌う"}, {"who fears thunder", "雷が苦手な"},
    {"who collects shells", "貝殻を集める"},  {"who naps often", "よく昼寝する"},
    {"who loves rain", "雨が好きな"},         {"who eats a lot", "よく食べる"},
    {"who rises early", "早起きの"},          {"who tells tall tales", "ほら話が得意な"},
};

// Line i of the English list is the translation of line i of the Japanese one.
std::vector<std::string> profiles(bool japanese) {
  // order holds 0–999, shuffled with a fixed seed. Both languages use the same seed and so the
  // same order, which keeps line i of one file aligned with line i of the other.
  std::vector<int> order(1000);
  for (int i = 0; i < 1000; ++i) order[static_cast<size_t>(i)] = i;
  Rng r(uint64_t{20240611});
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(r.next() % i)]);
  std::vector<std::string> out;
  for (int n : order) {
    // The digits of n pick the parts: units the adjective, tens the role, hundreds the trait, so
    // each of the 1000 combinations appears exactly once. Example: n 437 gives "Kind gardener who
    // collects shells".
    const Fragment& a = adjectives[n % 10];
    const Fragment& b = roles[(n / 10) % 10];
    const Fragment& c = traits[n / 100];
    // The Japanese line puts the trait first, then the adjective and role, with no spaces.
    if (japanese) out.push_back(std::string(c.kanji) + a.kanji + b.kanji);
    else out.push_back(std::string(a.roman) + " " + b.roman + " " + c.roman);
  }
  return out;
}

// Produces 600 lines: 100 ground-chip flags with "1" only for chips 0 and 6, 100 upper-chip flags
// with "1" for the listed chips, then 400 zeros.
std::vector<std::string> chip_attributes() {
  std::vector<std::string> out;
  for (int k = 0; k < 100; ++k) out.push_back((k == 0 || k == 6) ? "1" : "0");
  static const std::set<int> blocked_upper = {7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 21, 22, 29, 31};
  for (int k = 0; k < 100; ++k) out.push_back(blocked_upper.count(k) ? "1" : "0");
  for (int k = 0; k < 400; ++k) out.push_back("0");  // wall and grass flags (editor only)
  return out;
}

}  // namespace

bool write_data_file(const std::string& file, const std::string& stem) {
  std::vector<std::string> lines;
  // An unknown stem returns false before any file is opened.
  if (stem == "name") lines = names(male_heads, male_tails, 1);
  else if (stem == "name2") lines = names(female_heads, female_tails, 2);
  else if (stem == "profile") lines = profiles(true);
  else if (stem == "profile_e") lines = profiles(false);
  else if (stem == "chip") lines = chip_attributes();
  else return false;
  // Binary mode stops newline translation, so every line ends in exactly CR LF. The result is true
  // only if the stream is still good and the count is 600 for chip or 1000 for the other lists.
  // The file is written even when the count check fails.
  std::ofstream out(file, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
  return static_cast<bool>(out) && (stem == "chip" ? lines.size() == 600 : lines.size() == 1000);
}

}  // namespace ag
