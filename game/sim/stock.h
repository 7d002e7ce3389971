#pragma once
// Island-wide stock queries over the building stores.

// Total amount of item kind k kept in all buildings.
int count_item_in_objs(int k);
