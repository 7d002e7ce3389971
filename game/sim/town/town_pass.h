#pragma once
// What one town evaluation pass counts once and keeps current while it hires,
// where asking per building would scan the 999 islanders (or the map) again for
// each of the 2000 building slots. Each answer equals the game's own routine's:
// count_obj_workers, count_obj_residents, find_near_free_man(x, y, 0, 0, 0) and
// the near-counts of the power buildings.
#include <array>
#include <vector>

#include "game/sim/town/obj.h"

// Workers and residents of every building.
class PassHeads {
 public:
  PassHeads() { recount(); }
  void recount();
  int workers(int b) const;
  int residents(int b) const;
  // Islander m's workplace or home may have changed from these.
  void moved(int m, int old_target, int old_house);

 private:
  ObjHeadCounts heads_;
};

// Adult Free Men without a workplace, the only islanders the town hires.
class FreeMen {
 public:
  // The islander find_near_free_man(x, y, 0, 0, 0) gives, or -1; with
  // `not_living_in`, none of that home's residents.
  int find(int x, int y, int not_living_in = 0);
  // Islander m was just hired (or tried): he may be free no more.
  void hired(int m);
  // Someone lost his workplace: list the Free Men again.
  void released() { listed_ = false; }

 private:
  void list();
  std::vector<int> list_;  // highest slot first, as the search scans
  bool listed_ = false;
};

// The fuel floor power buildings give: 25 within a Windmill's reach, 20 within a
// hydroelectric station's (by the sea), 30 within a thermal power plant's (running
// and staffed); 0 without any.
class PowerSupply {
 public:
  explicit PowerSupply(const PassHeads& heads) : heads_(heads) {}
  int floor_for(int b);
  // A building finished, changed the ground or got a worker: look again.
  void changed() { listed_ = false; }

 private:
  struct SourceCell {
    int source;  // 0 windmill, 1 hydroelectric, 2 thermal
    int x, y;
  };
  void list();
  const PassHeads& heads_;
  std::vector<SourceCell> cells_;
  bool listed_ = false;
};
