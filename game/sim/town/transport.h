#pragma once
// Balloon transport set-up: a Balloon landing site's player picks where goods
// are taken from and where they are flown to.

// Choosing the origin at cell (x, y) for landing site `site` (map_tool::balloon_origin).
void balloon_origin(int site, int x, int y);
// Choosing the destination at cell (x, y): loads the cargo and sends a balloon
// (map_tool::balloon_destination).
void balloon_destination(int site, int x, int y);

// Building i holds goods a balloon could take away (the origin preview).
bool balloon_can_send(int i);
// Building i has room for goods a balloon brings (the destination preview).
bool balloon_can_receive(int i);
