#pragma once
// What a ship at a Port or a Dock asks the island for and offers in return.

// A kind to ask for, weighted by the island's stocks in one of five ways; -1 when none.
int pick_item_kind_random();
// A kind to ask for at a Dock; Mushroom (4) when none.
int pick_item_kind_weighted();
// A kind to offer, never a; -1 when none.
int pick_other_item_kind(int a);
// A kind to offer whose storage building the island has completed, never a;
// Stone (2) when none.
int pick_other_item_kind_in_class(int a);
