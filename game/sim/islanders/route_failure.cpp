// What an islander does when the route search gives his goal up: rest, a mark
// over his head, the hints, and after many failures a new start or a warp home.
#include <string>

#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/hint_topics.h"
#include "game/core/messages.h"
#include "game/core/requests.h"
#include "game/core/surfaces.h"
#include "game/core/view.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/sim/islanders/rest.h"
#include "game/world/action_steps.h"
#include "game/world/home_states.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "game/world/work_states.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Parks the islander where he stands and counts the failure. Three failures, each within 60 game
// seconds of the one before, add a long rest and may reset his job step. At ten failures a man
// with a house is warped to the house centre and the count restarts.
void man_search_failed(int i, int cx, int cy, int tx, int ty) {
  tman& m = man[i];
  add_man_log(i, "I can not reach that destination", "その目的地には到達できません....");
  set_man_rest(i, 5000);
  // An idle islander with a work state but no target gets the longer rest and the unreachable
  // hint. This set_man_rest replaces the 5000 set above, because each call restarts wait_time and
  // wait_ms.
  if (m.target <= 0 && m.home == home_state::idle && m.work > work_state::none) {
    set_man_rest(i, 10000);
    set_man_emote(i, "mark_way.bmp");
    ask_hint(hint_topic::unreachable, i);
  }
  if (sel_man == i) add_effect(m.dest_x, m.dest_y, effect::unreachable_mark, "");
  m.pass_wait = 150;
  if (dev_view) {
    // A destination read from a file may lie past the margin: nothing stands there.
    const int at = MapCells::in_array(tx, ty) ? map_d[tx][ty].flug : 0;
    std::string line = get_man_name(i) + " 到達できない場所(" + std::to_string(m.route_fail) + "回目) xy=" +
                       std::to_string(cx) + "," + std::to_string(cy) + " xny=" + std::to_string(tx) + "," +
                       std::to_string(ty) + " obj " + obj[at].name;
    add_message_ex(line, line, "aqua", "", i, 0);
    Canvas& c = surfaces.cg.canvas();
    Brush saved = c.brush;
    c.brush.clear = true;
    c.ellipse(canvas_x(m.x) - 10, canvas_y(m.y) - 10, canvas_x(m.x) + 10, canvas_y(m.y) + 10);
    c.brush = saved;
  }
  // His destination and waypoint become his own spot and the path is emptied, so nothing moves him
  // on toward the failed goal.
  m.dest_x = m.step_x = m.x;
  m.dest_y = m.step_y = m.y;
  m.path_x[0] = m.path_y[0] = 0;
  m.lost = 1;
  // A gap of 60 game seconds since the last failure starts the count again from 1.
  if (get_game_sec_since(m.route_fail_time) >= 60) m.route_fail = 0;
  m.route_fail += 1;
  m.route_fail_time = now_days();
  if (m.route_fail >= 3) {
    set_man_rest(i, 10000);
    set_man_emote(i, "mark_way.bmp");
    ask_hint(hint_topic::stuck, i);
    // When random(4) is 0 his job step goes back to go, home and work states are cleared, and
    // home_time is set either to now or to 0.
    if (random(4) == 0) {
      m.koudou = job_step::go;
      m.home = home_state::idle;
      m.work = work_state::none;
      m.work_n = 0;
      set_man_rest(i, 3000);
      set_man_emote(i, "mark_way.bmp");
      m.home_time = random(2) == 0 ? now_days() : 0.0;
    }
    if (m.route_fail >= 10 && m.house >= 1) {
      m.route_fail = 0;
      add_man_log(i, "Unable to escape, warp to home", "脱出不可能にて、家へワープ");
      const tobj& h = obj[m.house];
      // Both the float and the integer positions move, or move_man would carry him back from the
      // old fx and fy.
      m.fx = h.cx;
      m.fy = h.cy;
      m.x = m.dest_x = h.cx;
      m.y = m.dest_y = h.cy;
    }
  }
}

int answer_islander_lost(const Request& r) {
  man_search_failed(r.a, r.b, r.c, r.d, r.e);
  return 0;
}
// Handler for islander_lost requests; fields a to e are passed on as the islander, his cell and
// the target cell.
[[maybe_unused]] const bool answers = answer_requests(request_kind::islander_lost, answer_islander_lost);

}  // namespace
