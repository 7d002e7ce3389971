// Runs a scenario file against libqelsw.so on the in-memory store:
//   qelsw_host_run <library> <scenario>
// The store starts with the contents a scenario is most likely to want: three
// achievements, an integer and a real statistic, and a leaderboard.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bridge/host/host.h"
#include "bridge/store/memory_store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <library> <scenario>\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[2]);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  std::stringstream script;
  script << file.rdbuf();

  store::memory::Config config;
  config.achievements = {{"ACH_FIRST_HOUSE", "First house", "Build a house.", false},
                         {"ACH_HARVEST", "Harvest", "Bring in a harvest.", false},
                         {"ACH_OLD_AGE", "Old age", "An islander reaches 80.", true}};
  config.int_stats = {{"houses", 3}};
  config.float_stats = {{"best_time", 12.5f}};
  config.boards = {
      {"island_score", store::sort_descending, store::display_numeric, {{config.user, 500}, {1001, 900}, {1002, 300}}}};
  config.friend_names = {{1001, "Tansy"}, {1002, "Rook"}};
  store::memory::reset(config);

  qelsw_host::Library lib(argv[1]);
  if (!lib.ok()) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], lib.error().c_str());
    for (auto& name : lib.unresolved()) std::fprintf(stderr, "  missing export %s\n", name.c_str());
    return 1;
  }
  qelsw_host::Host host(lib);
  std::cout << qelsw_host::run_scenario(host, script.str());
  host.call("steambye");
  return 0;
}
