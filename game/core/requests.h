#pragma once
// What a lower layer asks of a higher one (the route search of the islanders,
// the simulation of the menus and hints, the island file of the catalogues)
// without including it. The higher layer registers the answer to each kind
// beside the routine that answers, with a namespace-scope initialiser:
//   [[maybe_unused]] const bool answers = answer_requests(request_kind::close_menu, on_close_menu);
// A request with an answer registered is answered at once, inside the call
// that asks, so a frame plays exactly as a direct call would. One asked before
// any answer is registered (a program without that layer) waits in a fixed
// list, which drain_requests answers once a frame; when the list is full the
// newest is dropped.

enum class request_kind : unsigned char {
  show_hint,                 // a: topic; b, c: the hint's arguments, given as `given` says
  open_menu,                 // a: menu id (menu_ids.h)
  close_menu,                //
  refresh_catalogues,        // refill the building and item catalogues for the island
  refresh_tables_and_menus,  // the catalogues, the menus and the held usable items
  islander_lost,             // a: islander; b, c: his cell; d, e: the goal cell the route search gave up on
  unreachable_mark,          // a, b: the map pixel the developer view marks as out of reach
  fail_challenge,            // the challenge being played has failed (a death on a no-death island)
  place_ruins,               // place the ruins, then the treasures, the island lacks
  meteorite_impact,          // a, b: the struck cell; c: 1 the Astronomer's crater (radius 2), 0 the fire challenge's
  start_fire,                // a, b: the cell; answers 1 when a fire started
  mend_loaded_island,        // ties and amounts of a loaded island play never makes, mended
  count,
};

struct Request {
  request_kind kind = request_kind::count;
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  int given = 0;  // show_hint: how many of the hint's arguments the asker set (0..2)
};

// An answer returns what the asker needs back (0 when nothing).
using RequestAnswer = int (*)(const Request&);

bool answer_requests(request_kind kind, RequestAnswer answer);
// The answer registered for a kind, nullptr none.
RequestAnswer registered_answer(request_kind kind);
// The answer's result; 0 for a request left waiting.
int ask(const Request& r);
// Answers what waits, in the order asked; the frame calls it after the loops.
void drain_requests();
// Requests waiting for an answer.
int waiting_requests();

// The hint windows: a topic, with the arguments its text and selection use
// (hint_topics.h).
inline void ask_hint(int topic) { ask({request_kind::show_hint, topic}); }
inline void ask_hint(int topic, int arg1) { ask({request_kind::show_hint, topic, arg1, 0, 0, 0, 1}); }
inline void ask_hint(int topic, int arg1, int arg2) { ask({request_kind::show_hint, topic, arg1, arg2, 0, 0, 2}); }
inline void ask_close_menu() { ask({request_kind::close_menu}); }
inline void ask_open_menu(int id) { ask({request_kind::open_menu, id}); }
