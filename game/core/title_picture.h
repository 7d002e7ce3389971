#pragma once
// The title and background pictures shown while no island is: they fill picture
// pool slot 0 at window size.
#include <string>

// A title or background picture from cg/ into bitmap pool slot 0 at window size;
// "title.jpg" and "title0.jpg" pick the title variant in the current language,
// and a name with a 0 darkens the right side for the menus.
void load_title_image(const std::string& name);
// Darkens the right 30 percent of bitmap pool slot 0.
void fade_title_right();
