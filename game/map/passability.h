#pragma once
// Whether islanders and things may walk on a cell.

// 0 when cell (x, y) is passable, 1 or more when it is blocked.
int map_tuuka(int x, int y);
