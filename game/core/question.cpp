/*
 * Asks Yes/No questions through the host in the shared surfaces, answering No with a one-time log
 * line when there is no host.
 */
#include "game/core/question.h"

#include "game/core/messages.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"

bool ask_yes_no(const std::string& title, const std::string& text) {
  Host* host = surfaces.host;
  if (host == nullptr) {
    note_question_refused(text);
    return false;
  }
  return host->ask_yes_no(title, text, {pick_lang("Yes", "はい"), pick_lang("No", "いいえ")});
}

void note_question_refused(const std::string& text) {
  if (surfaces.question_refusal_logged) return;
  // Set before logging and never cleared here, so every later refusal stays silent.
  surfaces.question_refusal_logged = true;
  add_message_color("No window to ask \"" + text + "\" in: answered No",
                    "「" + text + "」を尋ねる画面がないため、いいえとしました", "red");
}
