#pragma once
// Yes/No questions to the player, in the box the host draws over the window.
#include <string>

// Asks through the window's host, with the buttons in the game's language ("Yes"
// and "No", or "はい" and "いいえ"); true = Yes. Without a window nobody can
// answer: the answer is No and the refusal is logged (note_question_refused).
bool ask_yes_no(const std::string& title, const std::string& text);

// A question went unasked for want of a window: one red line in the message log,
// the first time only, so a game that keeps asking does not flood it.
void note_question_refused(const std::string& text);
