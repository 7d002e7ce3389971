#pragma once
// Employment: taking islanders out of their workplaces.

// The worker in building i's highest place leaves and becomes a Free Man; his
// index, or -1 when i has no worker.
int remove_obj_worker(int i);
// Islander m loses his job and workplace.
void release_man_job(int m);
