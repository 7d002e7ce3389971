#pragma once
// Island-wide stock queries over the building stores.

// Total amount of item kind k kept in all finished buildings, leaving out houses,
// monuments and what production buildings keep as their own inputs.
int count_item_in_objs(int k);
