#pragma once
// Helpers of the title menus.
#include <string>

// Commands of the title menu.
namespace title_cmd {
constexpr int continue_island = 1;
constexpr int new_island = 2;
constexpr int island_list = 3;
constexpr int chip_config = 4;
constexpr int option = 5;
constexpr int achievement = 6;
constexpr int exit_game = 9;
constexpr int developer = 10;
constexpr int challenge = 11;
constexpr int books = 12;
}  // namespace title_cmd

// Achievement ids 0..299 earned, and those defined (at least 1).
int count_achieved();
int count_achievements_defined();
// Asks whether to delete the island picked in the island list, deletes it on Yes
// and shows the list again.
void delete_picked_island();
// Loads island/<file> for playing. A refused file leaves the world cleared (so that
// later saves are not blocked and nothing of it is shown), the title state and
// menu back_to open, and returns false. The caller names the island and enters it.
bool load_island_or_return(const std::string& file, int back_to);
