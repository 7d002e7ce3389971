// The simulation's rules the map pictures follow, handed to the renderer.
#include "game/map/renderer.h"
#include "game/sim/town/growth.h"
#include "game/sim/town/obj.h"

namespace {

ObjLook look(int i, const ObjHeadCounts* heads) { return heads != nullptr ? get_obj_look(i, *heads) : get_obj_look(i); }

[[maybe_unused]] const bool registered =
    (picture_rules = PictureRules{look, get_obj_image_name, get_crop_grow_time}, true);

}  // namespace
