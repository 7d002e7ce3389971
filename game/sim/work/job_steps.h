#pragma once
// What the job branches share beyond the job chain's own steps.
#include <string>

#include "game/catalogues/catalogues.h"

// The preamble's verdict: true when the branch runs a turn; otherwise `answer`
// is what the branch returns (0 a work state holds him, 1 the step ends).
bool branch_runs(int i, int& answer);
// A branch that serves two jobs: after the preamble, one turn of first_turn for
// an islander in first_job, of other_turn for anyone else; what the branch returns.
int run_two_job_branch(int i, int first_job, void (*first_turn)(int), void (*other_turn)(int));

// The kind of islander i's workplace.
const tbuild& workplace_kind(int i);

// Step 0 without its lines: the work cleared, what he carries dropped, heading
// for the nearest cell of the workplace he can reach (true) or for its centre.
bool head_for_workplace(int i);

// Arrival at the workplace, without a word: 0 still walking, 1 beside it, -1
// arrived somewhere it is not.
int workplace_arrival(int i);
// The line of an arrival that found no workplace.
void log_no_workplace(int i);
// Arrived where the workplace is not: that line, and step 0 again after a second.
void retry_workplace(int i);

// One more step in the skill of his job; true when the hunger it costs starved
// him, and the branch must leave him alone.
bool starved_by_work(int i, int n);

// A building of `kind` stands within its own radius of cell (x, y).
bool in_reach_of(int kind, int x, int y);

// n units of item kind k made on this island: the island's count and the Books.
void count_made(int k, int n);

// He sets out to fetch kind k for his workplace (the fetch state, back at step 0
// after it); the English line opens with opening_en.
void fetch_for_workplace(int i, int k, const std::string& opening_en);

// Building o holds at least one unit of kind k (no slot for it holds none).
bool holds(int o, int k);

// The extra units of a good (+1..3) and a great (another +1..2) harvest year.
int harvest_bonus();

// n things of kind k around (x, y), each moved by random(sx) - random(sx),
// random(sy) - random(sy) pixels.
void drop_things(int k, int n, int x, int y, int sx, int sy);
