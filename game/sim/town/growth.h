#pragma once
// Production and growth times.

// Growth time of the crop on field cell (x, y), at least 2.
int get_crop_grow_time(int x, int y);
// Production or growth time of building i, at least 2.
int get_obj_work_time(int i);
