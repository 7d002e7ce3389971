#pragma once
// Play for the reader fuzz targets: the window started once on the headless host
// with the stand-in pictures, in a temporary game folder under a fixed clock;
// every input starting again from the state right after that start-up; an island
// file loaded the way LOAD loads it; real frames at x8; the save read back.
#include <string>
#include <vector>

// A temporary game folder with the stand-ins (the harness's), made the base
// folder for the run; the folders of earlier fuzz runs stopped by a finding go.
void use_fuzz_folder(const std::string& label);

// The window's start-up (FormCreate) as on a first run, in a fuzz folder. Call
// once, from LLVMFuzzerInitialize.
void start_fuzz_game();

// Everything as it was right after start_fuzz_game: every subsystem's state
// reset, then the player record, the shell globals, catalogues, fonts and the
// window's canvases as the start-up left them; a fresh host; the clock and the
// generator at their start. An input that starts here plays the same whatever
// ran before it.
void fresh_fuzz_state();

// The island file's text as island/fuzz.dat, loaded as LOAD loads an island (the
// reader, its repairs, then into play). False when the reader refuses it, the
// world left as the reader left it.
bool load_fuzz_island(const std::string& text);

// Real frames at x8, the clock a game hour further each, so that a frame runs
// the clock's next hour besides the islander and thing loops and the town
// evaluation, until the clock has run 25 game hours, at most 60 frames: every
// hourly and daily step (birthdays, culture, deaths of age, the event check,
// marriages, pregnancies, then births with the new day) runs once. An open
// hint, message box or menu gets a Z press before the next frame, as a player
// answers it (OK, Yes, the first choice; a line a frame), holding the clock
// meanwhile; a clock that does not run ends the day at 60 frames.
void play_fuzz_day();

// The text of a real saved island: the seeded regression run's, a small town
// after a year of play (tests/regression/expected/island.dat).
const std::string& regression_island();

// Real frames, nothing answered, until the open menu's entries have eased into
// their places (at most a second).
void settle_menu();

// Clicks the middle of the open menu's entry with that English caption, as the
// player's mouse does; false (nothing clicked) when the menu shows none. The
// next frame acts on it: settle_menu() after.
bool click_menu_entry(const std::string& caption);

// Saves the island as leaving it does and reads the file written back: the reader
// must take it, and what it read must write the same file. Stops the run
// otherwise.
void save_and_read_back_island();

// Seed inputs for the run, written into the game folder and added to the command
// line (-seed_inputs), so the fuzzer starts from valid files, and a dictionary
// of words to insert (-dict) when there are any; a corpus folder is written to
// only when it is named first and empty. Call from LLVMFuzzerInitialize.
void add_fuzz_seeds(int* argc, char*** argv, const std::vector<std::string>& seeds,
                    const std::vector<std::string>& words = {});

// Numbers at and next to the bounds the file readers take, for a dictionary:
// what play adds to a value at its bound is what pushes it past.
const std::vector<std::string>& fuzz_limit_words();
