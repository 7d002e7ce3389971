#pragma once
// Building stock: the only readers and writers of what a building holds.
// A storage area keeps its stock in the `grow` of its footprint cells; every
// other building in ten (kind, amount) slots; a house takes any kind into a free
// slot.

// True for a finished ground work without a crop: its stock lies in its cells.
bool is_storage_area(int o);

// Puts n units of kind k into building o: 0 accepted, -1 refused or not all stored.
int obj_item_add(int o, int k, int n);
// Takes n units of kind k out of building o: 0 taken, -1 not (enough) there.
int obj_item_dec(int o, int k, int n);
// Takes n units out of store slot j of building o: 0 taken, -1 not there. For
// goods that sit in a fixed slot, where another slot may hold the same kind.
int obj_slot_dec(int o, int j, int n);
// What a finished slot store keeps of one kind (its capacity, raised by offerings);
// a caller about to add compares the stock with it, as obj_item_add clamps to it.
int get_obj_store_limit(int o);
// Amount of kind k held by building o (0 for a house without it, -1 otherwise).
int get_obj_item_stock(int o, int k);

// Capacity of the whole building: per cell or per slot, times cells or five.
int get_obj_capacity(int o);
// Everything building o holds; 0 while it is under construction.
int get_obj_stock_total(int o);
// The same sum, but only while it is under construction (0 once finished).
int get_obj_stock_total_unfinished(int o);
// Stock of the first, second and third kind the building keeps.
int get_obj_product1_stock(int o);
int get_obj_product2_stock(int o);
int get_obj_product3_stock(int o);
// The same by position: n 0, 1 or 2 for the first, second or third kind.
int get_obj_product_stock(int o, int n);
// Food held outside the building's own inputs, and the room for it.
int get_obj_food_stock(int o);
int get_obj_food_capacity(int o);

// Islander m takes one unit of kind k out of building b and carries it. The
// thing is made first, so a full thing table never destroys goods: the thing,
// or -1 with nothing taken.
int carry_from_store(int m, int b, int k);
