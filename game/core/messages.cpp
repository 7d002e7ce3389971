/*
 * Builds the message log: add_message_ex picks the text in the player's language, gives it to the
 * message watcher, wraps it to the log's width and pushes up to three lines into msg_log, newest
 * at index 0. The two shorter adders pass "silver" with no icon and no islander or building to
 * select.
 */
#include "game/core/messages.h"

#include <utility>
#include <vector>

#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/watch.h"
#include "platform/font.h"

Table<tmoji_efe, 40, 0> msg_log;

namespace {
struct NamedCode {
  const char* name;
  int code;
};
constexpr NamedCode kColorCodes[] = {
    {"green", 301},       {"yellow", 302},     {"blue", 303},      {"pink", 304},       {"purple", 305},
    {"aqua", 306},        {"red", 307},        {"yellow2", 308},   {"orange", 309},     {"pink2", 310},
    {"rainbow", 312},     {"gray", 313},       {"green2", 314},    {"red2", 315},       {"silver", 316},
    {"red3", 317},        {"orange2", 318},    {"pink3", 319},     {"pink4", 320},      {"blue2", 321},
    {"yellow3", 322},     {"blue3", 323},      {"smallgray", 324}, {"smallgray2", 325}, {"pink5", 326},
    {"green3", 327},      {"aqua_light", 328}, {"green_light", 329}, {"pink_light", 330}, {"syougou2", 332},
    {"syougou", 333},     {"purple2", 334},    {"purple3", 335},   {"purple4", 336},    {"gray2", 337},
    {"pink6", 338},       {"yellow4", 339},    {"aqua2", 340},     {"green4", 341},     {"orange3", 342},
    {"purple5", 343},     {"purple6", 344},    {"aqua3", 345},     {"chat", 346},       {"red4", 347},
    {"red5", 348},        {"chat2", 349},      {"white", 350},
};

// The hidden memo the log measured its lines with: the Japanese Gothic, bold,
// 12 pixels, 500 pixels wide.
const FontSpec& log_wrap_font() {
  static const FontSpec f{kFaceJapanese, 9, true, colors::black};
  return f;
}
constexpr int kLogWrapWidth = 500;

void push_line(const std::string& text, const std::string& icon, int code, int man, int obj) {
  // Copies from the bottom up so no line is overwritten before it moves; the line at the last
  // index is lost.
  for (int k = msg_log.last - 1; k >= 0; --k) msg_log[k + 1] = msg_log[k];
  tmoji_efe& e = msg_log[0];
  e.icon = icon;
  e.text = text;
  e.man = man;
  e.obj = obj;
  e.color = code;
  e.life = 20;
}
}  // namespace

int message_color_code(const std::string& name) {
  for (const auto& c : kColorCodes)
    if (name == c.name) return c.code;
  return 4;
}

void add_message(const std::string& en, const std::string& ja) { add_message_ex(en, ja, "silver", "", 0, 0); }

void add_message_color(const std::string& en, const std::string& ja, const std::string& color) {
  add_message_ex(en, ja, color, "", 0, 0);
}

void add_message_ex(const std::string& en, const std::string& ja, const std::string& color,
                    const std::string& icon, int man, int obj) {
  // Each language falls back to the other when empty, so a message given in one language only
  // still shows in both.
  std::string e = en.empty() ? ja : en;
  std::string j = ja.empty() ? en : ja;
  const std::string& text = my.lang == 1 ? j : e;
  if (call_watch.message) call_watch.message(text);
  int code = message_color_code(color);

  std::vector<std::string> lines;
  // Colours whose name contains "small" are never wrapped and always make a single line.
  if (color.find("small") == std::string::npos) lines = wrap_text(text, log_wrap_font(), kLogWrapWidth);
  if (lines.size() < 2) {
    push_line(text, icon, code, man, obj);
  } else if (lines.size() == 2) {
    push_line(lines[0], icon, code, man, obj);
    push_line(" " + lines[1], "", code, man, obj);
  } else {
    push_line(lines[0], icon, code, man, obj);
    push_line("\u3000" + lines[1], "", code, man, obj);
    push_line("\u3000" + lines[2], "", code, man, obj);
  }
}

void clear_messages() {
  if (input_latch == -1) return;
  // Only indices 0 to 19 are blanked and nothing is shifted; icon, man and obj stay as they were.
  for (int k = 0; k < 20; ++k) {
    msg_log[k].text.clear();
    msg_log[k].color = 0;
    msg_log[k].life = 0;
  }
}
