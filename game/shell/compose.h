#pragma once

// One frame of the world into the back buffer `cg`, in the frame's order
// (ARCHITECTURE.md, "The frame").
void compose_world_view();
