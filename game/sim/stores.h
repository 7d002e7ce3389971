#pragma once
// Building stock: the only readers and writers of what a building holds.

// Amount of kind k held by building o (0 for a house without it, -1 otherwise).
int get_obj_item_stock(int o, int k);
// Takes n units of kind k out of building o: 0 taken, -1 not (enough) there.
int obj_item_dec(int o, int k, int n);
