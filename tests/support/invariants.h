#pragma once
// The bookkeeping every table of a played island keeps, checked from outside:
// a long run, a loaded file or a fuzzed one can be held to it at any moment
// between frames.
//
//   for (const std::string& f : world_faults()) ADD_FAILURE() << f;
//   EXPECT_EQ(island_round_trip_fault(), "");
#include <string>
#include <vector>

// Slots in use, for watching that nothing leaks over a long run.
struct TableCounts {
  int islanders = 0;  // named, dead bodies included
  int dead = 0;
  int things = 0;
  int buildings = 0;
  int sites = 0;  // buildings under construction
};
TableCounts count_tables();

struct FaultOptions {
  // The head counts of the islander loop (adults, children, women, wives) are
  // compared with a recount: true only right after a frame whose daily step
  // changed nobody after the loop counted (a frame with no new day).
  bool census = true;
  // Stop after this many faults (the first ones tell the story).
  int limit = 20;
};

// Every broken rule, one line each; empty when all hold:
// - an index kept in a record (an islander's house, workplace, spouse and what
//   he carries; a thing's carrier and building; a building's members, kinds,
//   link and extra, a map cell's building) names a slot in use of the right
//   table, or is that field's "none"; a building's and a thing's kind has a
//   row in its catalogue;
// - the ties run both ways (a spouse's spouse, a carried thing's carrier, a
//   member's home or workplace, a home's member);
// - a building lists an islander in one place at most, and nobody works at the
//   home he lives in (the two share that one place);
// - a cell that names a building lies in its footprint (footprint_of);
// - store amounts lie within 0..capacity where the stores cap them: a storage
//   area's cells, a finished store's slots, a site's materials, a home's food
//   and fuel (a home's garbage may pass its capacity; a treasure chest's find
//   is no store);
// - no islander is dead and still has a workplace;
// - the blank records (slot -1) and the unused slot 0 are still blank;
// - the census equals a recount (see FaultOptions::census).
std::vector<std::string> world_faults(const FaultOptions& options = {});

// The island file written (island_file_text) and read back (read_island_text)
// writes the same text again, and the load's mend finds nothing to mend in it.
// The world is left as it was before the read.
// Empty when it does; otherwise why, with the first line that differs.
std::string island_round_trip_fault();
