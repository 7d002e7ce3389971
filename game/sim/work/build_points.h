#pragma once
// Construction progress of a building as the panels and pictures show it.

// Construction points already done for building i.
int get_obj_build_done(int i);
// Construction points building i needs to be finished.
int get_obj_build_need(int i);
