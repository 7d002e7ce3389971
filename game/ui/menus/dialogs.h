#pragma once
// What the answers of the message window do.

// Newcomers an accepted request brings: how many, their ages (base + random
// 0..spread - 1), whether they are of one other race, and the Ark it costs.
struct newcomer_rule {
  int count = 0;
  int age_base = 0;
  int age_spread = 1;
  bool other_race = false;
  int ark = 0;
};
newcomer_rule newcomers_for_event(int id);
// Pays and brings the newcomers of an accepted request (nothing for other ids).
void bring_newcomers(int id);

// Logs the item as received ("You got a ...") and adds one to the player's stock.
void receive_item(int item);
// OK or a present's choice answers the pending event when the window says so.
void count_pending_event_done();
// Closes the event in the message window: its texts, choices, rewards and the
// pending event.
void clear_event_window();
// Nothing selected, no islander pick pending, the menu closed.
void leave_event_window();
