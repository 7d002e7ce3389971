#pragma once
// The stand-in asset generator: one painter per family of files, all driven by
// the manifest so no name is forgotten.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/gfx.h"

namespace ag {

struct Entry {
  std::string path;   // "cg/x.bmp"
  std::string group;  // manifest group letter
  std::string format;
  int w = 0, h = 0, frames = 0;
  std::string key;  // bottomleft, white, groundtile, opaque, perchip, -
  std::string use;  // what the game uses it for (free text)
  std::string stem() const;  // file name without folder and extension
};

// Building kind and picture slot read from the use text ("12 Chicken Farm pic[4]").
struct UseRef {
  int kind = -1;
  std::string name;
  int pic = -1;
};
UseRef first_use(const std::string& use);

// The background a painter starts from for this entry's see-through rule.
Color background_of(const Entry& e);

// Painters. Each returns a finished picture of the entry's size.
Img paint_terrain(const Entry& e);    // chips, autotiles, trees, flowers, map image
Img paint_building(const Entry& e);   // building pictures and their animation strips
Img paint_item(const Entry& e);       // item pictures
Img paint_item_named(const std::string& english, int w, int h, Color bg);
Img paint_ruin(const Entry& e);
Img paint_icon(const Entry& e);       // icons, emotes, marks, panels, books
Img paint_sprite(const Entry& e);     // islanders, animals, vehicles, fire
Img paint_screen(const Entry& e);     // title and Books backgrounds

// Shared pieces of art (drawn on top of whatever is there).
enum Season { SPRING = 0, SUMMER = 1, AUTUMN = 2, WINTER = 3 };
enum TreeLook { TREE_ROUND, TREE_PINE, TREE_APPLE, TREE_ORANGE, TREE_CACAO, TREE_SMALL };
void art_tree(Img& img, int x, int y, int size, TreeLook look, Season season, Rng& r);
void art_rock(Img& img, int x, int y, int w, int h, Color base, Rng& r);
void art_flowers(Img& img, int x, int y, int w, int h, Color petal, Color centre, int count, Rng& r);
void art_grass_tile(Img& img, int x, int y, int w, int h, Rng& r);
void art_tile_text(Img& img, int x, int y, const std::string& text, Color c, int scale);

// Sounds and music.
struct Pcm {
  int rate = 44100;
  std::vector<int16_t> samples;
};
Pcm synth_sound(const Entry& e);
bool write_wav(const std::string& file, const Pcm& pcm);
bool write_music(const std::string& file, int track, bool big);

// Text lists.
bool write_data_file(const std::string& file, const std::string& stem);

}  // namespace ag
