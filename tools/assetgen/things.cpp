// Items, emotes, icons, ruins and the small interface pictures.
#include <cstring>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace ag {

namespace {

// A case-sensitive substring test, so "Wood" does not match "Firewood".
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// 5x7 capitals and digits for the few words drawn into pictures.
const char* glyph(char c) {
  // Each pattern is 35 characters, which art_tile_text reads as seven rows of five with '1'
  // meaning a lit cell. Characters without a case, including letters not listed, get the all-zero
  // pattern and draw as a blank that still advances the pen.
  switch (c) {
    case 'A': return "01110100011000111111100011000110001";
    case 'B': return "11110100011111010001100011000111110";
    case 'C': return "01111100001000010000100001000001111";
    case 'D': return "11110100011000110001100011000111110";
    case 'E': return "11111100001111010000100001000011111";
    case 'F': return "11111100001111010000100001000010000";
    case 'G': return "01111100001000010011100011000101111";
    case 'H': return "10001100011111110001100011000110001";
    case 'I': return "11111001000010000100001000010011111";
    case 'K': return "10001100101010011000101001001010001";
    case 'L': return "10000100001000010000100001000011111";
    case 'M': return "10001110111010110001100011000110001";
    case 'N': return "10001110011010110011100011000110001";
    case 'O': return "01110100011000110001100011000101110";
    case 'P': return "11110100011000111110100001000010000";
    case 'R': return "11110100011000111110101001001010001";
    case 'S': return "01111100001000001110000010000111110";
    case 'T': return "11111001000010000100001000010000100";
    case 'U': return "10001100011000110001100011000101110";
    case 'V': return "10001100011000110001100010101000100";
    case 'W': return "10001100011000110101101011010101010";
    case 'X': return "10001100010101000100010101000110001";
    case 'Y': return "10001100010101000100001000010000100";
    case '0': return "01110100011001110101110011000101110";
    case '1': return "00100011000010000100001000010001110";
    case '2': return "01110100010000100010001000100011111";
    case '3': return "11110000010000101110000010000111110";
    case '4': return "00010001100101010010111110001000010";
    case '5': return "11111100001111000001000010000111110";
    case '6': return "01110100001000011110100011000101110";
    case '7': return "11111000010001000100010000100001000";
    case '8': return "01110100011000101110100011000101110";
    case '9': return "01110100011000101111000010000101110";
    case '?': return "01110100010000100110001000000000100";
    case '!': return "00100001000010000100001000000000100";
    case '+': return "00000001000010011111001000010000000";
    case '-': return "00000000000000011111000000000000000";
    case '<': return "00010001000100010000010000010000010";
    case '>': return "01000001000001000001000100010001000";
    default: return "00000000000000000000000000000000000";
  }
}

Img bubble_base(int w, int h) {
  // On a KEY background, the ink oval leaves the bottom two rows free for the tail, whose tip
  // reaches row h - 1 at the centre. The smaller pale triangle fills the tail's inside, so ink
  // shows only on its edges.
  Img img(w, h, KEY);
  img.reserved = KEY;
  img.oval(0, 0, w, h - 2, pal::ink);
  img.oval(1, 1, w - 2, h - 4, rgb(252, 252, 246));
  img.tri(w / 2 - 3, h - 4, w / 2, h - 1, w / 2 + 1, h - 4, pal::ink);
  img.tri(w / 2 - 2, h - 5, w / 2, h - 2, w / 2, h - 5, rgb(252, 252, 246));
  return img;
}

void potion(Img& img, int w, int h, Color c) {
  // A cork, a pale neck and flask, the liquid colour inset inside the flask, and one white glint
  // at (5,7).
  img.rect(w / 2 - 1, 1, 3, 3, pal::wood_lt);
  img.rect(w / 2 - 2, 3, 5, 2, rgb(220, 236, 244));
  img.oval(2, 4, w - 4, h - 5, rgb(220, 236, 244));
  img.oval(3, 6, w - 6, h - 8, c);
  img.put(5, 7, rgb(250, 250, 250));
}

void bottle(Img& img, int w, int h, Color c) {
  // A cap in a darker shade of the liquid, the body, a cream label and a lighter left edge.
  img.rect(w / 2 - 1, 1, 2, 4, shade(c, 70));
  img.rect(w / 2 - 3, 5, 6, h - 6, c);
  img.rect(w / 2 - 2, 8, 4, 4, pal::cream);
  img.vline(w / 2 - 3, 5, h - 2, lighten(c, 40));
}

void fruit(Img& img, int w, int h, Color c, bool leaf) {
  // A body oval with a lighter highlight, a trunk-coloured stem centred on top, and an optional
  // leaf beside the stem.
  img.oval(2, 3, w - 4, h - 4, c);
  img.oval(4, 5, 4, 3, lighten(c, 50));
  img.vline(w / 2, 1, 3, pal::trunk);
  if (leaf) img.rect(w / 2 + 1, 1, 3, 2, pal::leaf);
}

void plate(Img& img, int w, int h, Color food, Color top) {
  // A plate rim in the bottom rows, the food heap above it and a topping band across its top.
  img.oval(1, h - 6, w - 2, 5, rgb(236, 240, 244));
  img.oval(3, h - 11, w - 6, 8, food);
  img.oval(5, h - 11, w - 10, 3, top);
}

}  // namespace

void art_tile_text(Img& img, int x, int y, const std::string& text, Color c, int scale) {
  // Each character is upper-cased before lookup, and every lit cell becomes a scale-by-scale
  // square. The pen moves 6 * scale per character: five columns plus one gap. Example: "OK" at
  // scale 2 draws O in 10x14 pixels and starts K 12 pixels to the right.
  for (char ch : text) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const char* g = glyph(u);
    for (int j = 0; j < 7; ++j)
      for (int i = 0; i < 5; ++i)
        if (g[j * 5 + i] == '1') img.rect(x + i * scale, y + j * scale, scale, scale, c);
    x += 6 * scale;
  }
}

// Item look by its English name.
Img paint_item_named(const std::string& n, int w, int h, Color bg) {
  // The keyword tests run top to bottom and the first match wins, so order matters. "GrassMat" is
  // tested before "Grass" and "WoolCoat" before "Wool", and guards such as !is("Coat") or
  // !is("seeds") steer compound names to later branches.
  Img img(w, h, bg);
  img.reserved = bg;
  // Seeding from the name makes the specks, seed dots and fallback colours repeat for the same
  // name.
  Rng r(n);
  auto is = [&](const char* word) { return has(n, word); };
  if (is("Wood") && !is("Coat")) {
    for (int i = 0; i < 3; ++i) {
      // Three logs, the middle one shifted right, each with a light top edge and a pale cut end on
      // the right.
      int y = 4 + i * 3 + (i == 2 ? 0 : 0);
      int x = i == 1 ? 4 : 1;
      img.rect(x, y, 10, 3, pal::wood);
      img.hline(x, x + 9, y, pal::wood_lt);
      img.oval(x + 9, y, 3, 3, rgb(230, 190, 130));
    }
  } else if (is("Firewood")) {
    // Four slanted sticks in alternating shades, held by a light band.
    for (int i = 0; i < 4; ++i) img.line(2 + i * 3, 13, 6 + i * 2, 4, i % 2 ? pal::wood : pal::wood_dk);
    img.hline(2, 13, 12, pal::wood_lt);
  } else if (is("Stone") && !is("seeds")) {
    art_rock(img, 1, 3, 14, 11, pal::stone, r);
  } else if (is("Herb")) {
    for (int i = 0; i < 4; ++i) { img.line(7, 14, 2 + i * 4, 3 + (i % 2) * 2, pal::leaf); img.put(2 + i * 4, 3 + (i % 2) * 2, pal::leaf_lt); }
    img.rect(5, 11, 5, 2, pal::wood_lt);
  } else if (is("Mushroom")) {
    img.rect(6, 8, 4, 6, pal::cream);
    img.oval(2, 3, 12, 7, pal::red);
    img.put(5, 5, pal::cream); img.put(9, 4, pal::cream); img.put(11, 6, pal::cream);
  } else if (is("GrassMat")) {
    img.rect(2, 4, 12, 9, rgb(200, 190, 110));
    for (int y = 5; y < 13; y += 2) img.hline(2, 13, y, rgb(170, 150, 80));
  } else if (is("Grass")) {
    for (int i = 0; i < 6; ++i) img.line(4 + i, 14, 2 + i * 2, 2 + (i % 3), i % 2 ? rgb(170, 180, 80) : rgb(140, 170, 70));
    img.hline(4, 10, 10, pal::wood_lt);
  } else if (is("Wheat")) {
    for (int i = 0; i < 3; ++i) { img.line(7, 14, 4 + i * 3, 4, rgb(200, 170, 70)); img.rect(3 + i * 3, 2, 2, 4, rgb(236, 200, 90)); }
  } else if (is("WoolCoat")) {
    img.rect(3, 3, 10, 11, rgb(200, 90, 80));
    img.rect(1, 4, 3, 7, rgb(200, 90, 80)); img.rect(12, 4, 3, 7, rgb(200, 90, 80));
    img.vline(8, 3, 13, pal::cream);
    img.hline(5, 10, 3, pal::cream);
  } else if (is("Wool")) {
    img.oval(1, 4, 14, 10, rgb(244, 244, 236));
    img.oval(3, 2, 8, 6, rgb(250, 250, 244));
  } else if (is("Chicken") || is("FriedChicken")) {
    img.oval(2, 3, 10, 9, is("Fried") ? rgb(210, 140, 60) : rgb(240, 200, 170));
    img.rect(10, 10, 4, 2, rgb(250, 244, 230));
  } else if (is("Meat")) {
    img.oval(1, 3, 12, 10, rgb(200, 70, 70));
    img.oval(3, 5, 6, 5, rgb(240, 140, 140));
    img.rect(11, 10, 4, 2, rgb(250, 244, 230));
  } else if (is("Bone")) {
    img.line(3, 12, 12, 3, rgb(246, 240, 220));
    img.line(4, 12, 12, 4, rgb(246, 240, 220));
    img.disc(3, 12, 2, rgb(246, 240, 220)); img.disc(12, 3, 2, rgb(246, 240, 220));
  } else if (is("Ectplazm")) {
    img.oval(3, 2, 10, 10, rgb(170, 230, 250));
    img.tri(3, 8, 8, 14, 12, 8, rgb(170, 230, 250));
    img.put(6, 6, pal::ink); img.put(9, 6, pal::ink);
  } else if (is("Croissant")) {
    img.oval(1, 5, 14, 8, rgb(220, 150, 60)); img.oval(4, 4, 8, 5, rgb(240, 180, 90));
  } else if (is("Sandwich")) {
    img.tri(1, 13, 14, 13, 14, 3, rgb(240, 220, 170));
    img.hline(4, 14, 10, pal::leaf); img.hline(6, 14, 8, pal::red);
  } else if (is("CornBread") || is("Bread")) {
    img.oval(1, 4, 14, 10, is("Corn") ? rgb(236, 190, 70) : rgb(210, 150, 80));
    for (int x = 4; x < 13; x += 3) img.line(x, 6, x + 1, 9, rgb(250, 220, 150));
  } else if (is("Egg")) {
    img.oval(4, 2, 8, 12, rgb(250, 244, 230)); img.put(6, 5, rgb(252, 252, 250));
  } else if (is("Tomato")) fruit(img, w, h, rgb(220, 50, 40), true);
  else if (is("Apple") && !is("Pie")) fruit(img, w, h, rgb(210, 40, 40), true);
  else if (is("Orange")) fruit(img, w, h, rgb(250, 150, 30), true);
  else if (is("Pumpkin") && !is("Soup")) { fruit(img, w, h, pal::orange, true); img.vline(w / 2, 4, h - 2, shade(pal::orange, 80)); }
  else if (is("Strawberry")) { img.tri(3, 4, 12, 4, 8, 14, rgb(230, 40, 60)); img.rect(5, 2, 6, 2, pal::leaf); }
  else if (is("Grape") && !is("Ice")) {
    // Grapes form a downward triangle: row j has 4 - j discs, each row shifted one pixel right,
    // giving 4, 3, 2 and 1.
    for (int j = 0; j < 4; ++j) for (int i = 0; i <= 3 - j; ++i) img.disc(4 + i * 2 + j, 5 + j * 2, 1, pal::purple);
    img.vline(8, 1, 4, pal::trunk);
  } else if (is("Fish")) {
    // A body oval, a tail triangle on the right, an ink eye and a pale belly line.
    img.oval(1, 5, 11, 6, rgb(90, 150, 220)); img.tri(11, 8, 15, 4, 15, 12, rgb(70, 120, 200));
    img.put(3, 7, pal::ink); img.hline(3, 9, 9, rgb(200, 230, 250));
  } else if (is("Clay")) {
    img.oval(1, 5, 14, 9, rgb(190, 110, 80)); img.oval(3, 6, 6, 3, rgb(220, 150, 110));
  } else if (is("Brick")) {
    img.rect(1, 6, 14, 7, rgb(190, 80, 60)); img.hline(1, 14, 9, rgb(150, 60, 50)); img.vline(8, 6, 9, rgb(150, 60, 50));
  } else if (is("Peanut")) {
    img.oval(3, 2, 8, 7, rgb(210, 170, 110)); img.oval(5, 8, 8, 7, rgb(210, 170, 110));
  } else if (is("Milk")) bottle(img, w, h, rgb(236, 240, 248));
  else if (is("RedBeer")) { img.rect(4, 4, 8, 10, rgb(220, 140, 40)); img.rect(4, 2, 8, 3, rgb(250, 250, 240)); img.vline(12, 6, 11, pal::stone_lt); }
  else if (is("Wine")) bottle(img, w, h, rgb(140, 30, 70));
  else if (is("Vodka")) bottle(img, w, h, rgb(190, 220, 240));
  else if (is("CarrotJuice")) bottle(img, w, h, pal::orange);
  else if (is("Fertilizer")) { img.rect(3, 3, 10, 11, rgb(180, 150, 90)); img.rect(5, 6, 6, 4, pal::leaf); }
  else if (is("Poteto")) { img.oval(2, 4, 12, 9, rgb(190, 150, 90)); img.put(5, 7, rgb(150, 110, 60)); img.put(10, 9, rgb(150, 110, 60)); }
  else if (is("Leather")) { img.rect(2, 3, 12, 10, rgb(150, 90, 50)); img.frame(3, 4, 10, 8, rgb(200, 140, 90)); }
  else if (is("Boots")) { img.rect(4, 2, 5, 10, rgb(120, 80, 50)); img.rect(4, 10, 10, 4, rgb(120, 80, 50)); img.hline(4, 13, 13, pal::ink); }
  else if (is("Iron") || is("Copper") || is("Gold") || is("SpiritSilver") || is("Mithril")) {
    // The chain ends in a pale blue-grey when none of Iron, Copper, Gold or Mithril matched, which
    // here means SpiritSilver. Each ingot is a body with shaded slanted ends and a bright top
    // line.
    Color c = is("Iron") ? pal::iron : is("Copper") ? rgb(200, 120, 70) : is("Gold") ? pal::gold : is("Mithril") ? rgb(120, 220, 230) : rgb(200, 220, 240);
    img.tri(1, 12, 4, 6, 4, 12, shade(c, 80));
    img.rect(4, 6, 8, 7, c);
    img.tri(12, 6, 15, 12, 12, 12, shade(c, 70));
    img.hline(4, 11, 6, lighten(c, 60));
  } else if (is("Ice") && !is("Grape")) { img.tri(4, 8, 8, 15, 12, 8, rgb(220, 170, 100)); img.oval(3, 2, 10, 8, rgb(250, 240, 250)); }
  else if (is("GrapeIce")) { img.tri(4, 8, 8, 15, 12, 8, rgb(220, 170, 100)); img.oval(3, 2, 10, 8, rgb(190, 140, 220)); }
  else if (is("Tart") || is("ApplePie")) { img.oval(1, 5, 14, 9, rgb(220, 160, 80)); img.oval(3, 6, 10, 5, is("Apple") ? rgb(240, 200, 110) : pal::pink); }
  else if (is("Cristal")) { img.tri(8, 1, 3, 7, 13, 7, rgb(170, 230, 250)); img.tri(3, 7, 8, 15, 13, 7, rgb(110, 190, 240)); }
  else if (is("Burger")) { img.oval(2, 3, 12, 6, rgb(220, 150, 70)); img.rect(2, 8, 12, 2, rgb(110, 60, 40)); img.rect(2, 7, 12, 1, pal::leaf); img.rect(2, 10, 12, 3, rgb(220, 150, 70)); }
  else if (is("Cake")) { img.rect(2, 6, 12, 8, rgb(250, 236, 220)); img.rect(2, 6, 12, 2, pal::pink); img.rect(7, 3, 2, 3, pal::red); }
  else if (is("Gear")) { img.disc(8, 8, 6, pal::stone); img.disc(8, 8, 2, pal::stone_dk); for (int a = 0; a < 8; ++a) img.rect(8 + static_cast<int>(6.5 * std::cos(a * 0.785)) - 1, 8 + static_cast<int>(6.5 * std::sin(a * 0.785)) - 1, 2, 2, pal::stone_dk); }
  else if (is("Tool")) { img.line(3, 13, 11, 5, pal::wood); img.rect(9, 2, 5, 4, pal::iron); }
  else if (is("Cheese")) { img.tri(1, 12, 14, 12, 14, 4, rgb(250, 210, 70)); img.rect(1, 12, 14, 2, rgb(230, 180, 50)); img.put(10, 9, rgb(220, 170, 40)); }
  else if (is("Recycled")) { img.rect(3, 3, 10, 11, rgb(90, 170, 120)); img.tri(5, 11, 8, 5, 11, 11, pal::yellow); }
  else if (is("Rice") && !is("ball")) { img.oval(1, 6, 14, 8, rgb(200, 180, 120)); img.oval(3, 4, 10, 5, rgb(244, 240, 226)); }
  else if (is("Riceball")) { img.tri(2, 13, 8, 2, 14, 13, rgb(250, 250, 244)); img.rect(5, 9, 6, 4, pal::ink); }
  else if (is("Sushi")) { img.oval(2, 7, 12, 6, rgb(250, 250, 244)); img.oval(1, 4, 14, 5, rgb(240, 110, 90)); }
  else if (is("Chocorate")) { img.rect(2, 3, 12, 10, rgb(110, 60, 40)); for (int x = 5; x < 14; x += 4) img.vline(x, 3, 12, rgb(80, 40, 30)); img.hline(2, 13, 8, rgb(80, 40, 30)); }
  else if (is("Cacao")) { img.oval(3, 2, 10, 12, rgb(160, 90, 40)); img.vline(8, 3, 12, rgb(120, 60, 30)); }
  else if (is("Corn")) { img.oval(4, 1, 8, 14, pal::yellow); img.tri(2, 14, 4, 5, 7, 14, pal::leaf); img.tri(9, 14, 12, 5, 14, 14, pal::leaf); }
  else if (is("Popcorn")) { img.rect(4, 7, 8, 8, pal::red); img.vline(6, 7, 14, pal::cream); img.vline(9, 7, 14, pal::cream); for (int i = 0; i < 6; ++i) img.disc(4 + r.range(0, 8), 4 + r.range(0, 3), 1, rgb(250, 246, 220)); }
  else if (is("Nachos")) { for (int i = 0; i < 4; ++i) img.tri(1 + i * 3, 13, 4 + i * 3, 4 + (i % 2) * 2, 7 + i * 3, 13, rgb(240, 200, 80)); }
  else if (is("Carrot")) { img.tri(3, 5, 12, 5, 7, 15, pal::orange); img.tri(5, 5, 7, 0, 9, 5, pal::leaf); }
  else if (is("SoylentBlue")) { img.rect(3, 4, 10, 9, rgb(70, 120, 220)); img.hline(3, 12, 6, rgb(120, 170, 250)); }
  else if (is("Curry")) plate(img, w, h, rgb(250, 250, 244), rgb(200, 140, 40));
  else if (is("PumpkinSoup")) plate(img, w, h, rgb(240, 150, 60), rgb(250, 190, 110));
  else if (is("Longevity")) potion(img, w, h, mix(pal::gold, pal::red, (n.back() - '0') / 6.0));
  else if (is("Aging")) potion(img, w, h, pal::purple);
  else if (is("Time")) potion(img, w, h, rgb(90, 200, 200));
  else if (is("Slowly")) potion(img, w, h, rgb(90, 90, 120));
  else if (is("Stomach")) potion(img, w, h, pal::leaf_lt);
  else if (is("wisdom")) potion(img, w, h, pal::blue);
  else if (is("seeds")) {
    // Seed packets take their dot colour from the plant also named (Mushroom, Herb, Tree, Stone or
    // Mountain), with straw for anything else. Names with "big" get three radius-1 dots; the rest
    // get five discs of radius 0.
    Color c = is("Mushroom") ? pal::red : is("Herb") ? pal::leaf : is("Tree") ? pal::trunk : is("Stone") ? pal::stone : is("Mountain") ? pal::stone_dk : rgb(190, 180, 90);
    img.rect(3, 3, 10, 11, rgb(236, 220, 170));
    img.hline(3, 12, 5, pal::wood_dk);
    for (int i = 0; i < (is("big") ? 3 : 5); ++i) img.disc(5 + r.range(0, 6), 8 + r.range(0, 3), is("big") ? 1 : 0, c);
  } else if (is("Water")) {
    // A stone basin with a strip of water at its top and a ring above it.
    img.rect(3, 5, 10, 9, pal::stone);
    img.rect(4, 5, 8, 2, pal::sea_lt);
    img.ring(2, 1, 12, 9, pal::stone_dk);
  } else if (is("Garbage")) {
    img.oval(2, 4, 12, 10, rgb(80, 90, 100));
    img.rect(6, 2, 4, 3, rgb(80, 90, 100));
  } else if (is("Fire")) {
    img.tri(3, 14, 8, 1, 13, 14, pal::red);
    img.tri(5, 14, 8, 5, 11, 14, pal::orange);
    img.tri(7, 14, 8, 9, 9, 14, pal::yellow);
  } else if (is("Hurricane")) {
    img.ring(1, 1, 14, 14, rgb(120, 150, 200));
    img.ring(4, 4, 8, 8, rgb(150, 180, 220));
    img.disc(8, 8, 1, rgb(90, 110, 160));
  } else if (is("Torokko")) {
    img.rect(2, 5, 12, 6, pal::iron);
    img.disc(5, 12, 1, pal::ink); img.disc(11, 12, 1, pal::ink);
  } else if (is("Balloon")) {
    img.oval(3, 1, 10, 9, pal::red); img.rect(6, 11, 4, 3, pal::wood);
  } else if (is("Ship")) {
    img.rect(2, 8, 12, 4, pal::red); img.rect(5, 4, 6, 4, rgb(240, 240, 250));
  } else if (is("UFO")) {
    img.oval(1, 6, 14, 5, pal::stone_lt); img.oval(5, 3, 6, 5, pal::sky);
  } else if (is("Raft")) {
    img.rect(2, 8, 12, 5, pal::wood); img.vline(8, 2, 8, pal::wood_dk); img.rect(9, 3, 4, 4, pal::cream);
  } else {
    // Animals and anything else: a plump little figure in a colour from its name.
    Color c = rgb(r.range(140, 240), r.range(120, 220), r.range(100, 220));
    // The random colour drawn from the name is kept unless an animal keyword below replaces it.
    // The farm animals all share one off-white. The figure is a body oval, a head at top right
    // with an ink eye, and two legs in a darker shade.
    if (is("deer")) c = rgb(180, 120, 70);
    if (is("cow") || is("Calf") || is("sheep") || is("chicken") || is("duck") || is("goat")) c = rgb(244, 244, 236);
    if (is("Cat")) c = rgb(236, 160, 70);
    if (is("Chick")) c = rgb(250, 226, 80);
    img.oval(2, 5, 10, 8, c);
    img.oval(9, 2, 6, 6, c);
    img.put(12, 4, pal::ink);
    img.vline(4, 12, 14, shade(c, 60)); img.vline(9, 12, 14, shade(c, 60));
  }
  // Runs after every branch, with the background colour and ink.
  img.outline(bg, pal::ink);
  return img;
}

Img paint_item(const Entry& e) {
  // The name is the text after "item picture: " in e.use, cut at " - " and then at ';', with its
  // first word dropped. Example: "item picture: 12 Tomato; sold" gives "Tomato". If there is no
  // marker, the stem is used, and torokko stems always become "Torokko".
  std::string use = e.use;
  std::string name;
  auto p = use.find("item picture: ");
  if (p != std::string::npos) {
    std::string rest = use.substr(p + 14);
    rest = rest.substr(0, rest.find(" - "));
    rest = rest.substr(0, rest.find(';'));
    auto sp = rest.find(' ');
    name = sp == std::string::npos ? rest : rest.substr(sp + 1);
  }
  std::string s = e.stem();
  if (s.starts_with("torokko")) name = "Torokko";
  if (name.empty()) name = s;
  Img img = paint_item_named(name, e.w, e.h, KEY);
  // A loaded cart, whose stem ends in 'a', gets a stone heap.
  if (s.starts_with("torokko") && s.back() == 'a') img.rect(4, 3, 8, 3, pal::stone_lt);  // loaded
  if (s.starts_with("torokko2")) {
    // torokko2 stems are mirrored across the main diagonal: pixel (x,y) takes the original's
    // (y,x).
    Img rot(e.w, e.h, KEY);
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) rot.raw(x, y, img.get(y, x));
    img = rot;
  }
  // The bottom-left pixel is forced to KEY after the transpose, which could have moved art into
  // it.
  img.raw(0, e.h - 1, KEY);
  return img;
}

Img paint_ruin(const Entry& e) {
  // Seeded from the path. Stems that match no branch below become a carved slab in stone, dark or
  // brick-brown colours.
  Rng r(e.path);
  std::string s = e.stem();
  Img img(e.w, e.h, KEY);
  img.reserved = KEY;
  int w = e.w, h = e.h;
  Color st = rgb(190, 176, 150);
  if (s == "piramid" || s == "yama") {
    // The first triangle spans the whole base in the lit colour, and the second repaints the right
    // half darker from the apex, giving two faces. "yama" also gets a size-14 tree centred at the
    // top.
    img.tri(0, h - 2, w / 2, 1, w - 1, h - 2, s == "yama" ? rgb(110, 150, 90) : rgb(226, 196, 120));
    img.tri(w / 2, 1, w - 1, h - 2, w / 2, h - 2, s == "yama" ? rgb(80, 120, 70) : rgb(196, 164, 96));
    if (s == "yama") art_tree(img, w / 2 - 7, 0, 14, TREE_ROUND, SUMMER, r);
  } else if (s == "moai" || s == "ramses" || s == "hajime" || s == "yoroi" || s == "ahsa") {
    // The colour is chosen per stem, with the sandstone st as default. The figure is a centred
    // block half the width, with a shaded brow band, a nose line and an oval head on top.
    Color c = s == "hajime" ? pal::stone_lt : (s == "ahsa" ? rgb(240, 240, 236) : (s == "yoroi" ? pal::iron : st));
    img.rect(w / 2 - w / 4, h / 5, w / 2, h - h / 5 - 1, c);
    img.rect(w / 2 - w / 4 + 1, h / 5 + 2, w / 2 - 2, 2, shade(c, 70));
    img.vline(w / 2, h / 5 + 4, h / 5 + 8, shade(c, 70));
    img.oval(w / 2 - w / 4, 1, w / 2, h / 4, c);
  } else if (s.starts_with("ufo")) {
    img.oval(1, h / 2 - 2, w - 2, 6, pal::stone_lt);
    img.oval(w / 2 - 3, h / 2 - 5, 7, 5, pal::sky);
  } else if (s == "dokuro" || s == "gaikotu" || s == "hone2" || s.starts_with("kaseki") || s == "fish_bone" || s == "wiwakusia") {
    Color bone = rgb(240, 232, 210);
    // "dokuro" is a skull and the exact stem "kaseki" is a disc with two rings. Every other stem
    // here, including other kaseki ones, draws a spine with ribs every 3 pixels and a head oval on
    // the right.
    if (s == "dokuro") { img.oval(2, 2, 12, 10, bone); img.rect(5, 11, 6, 3, bone); img.disc(5, 7, 1, pal::ink); img.disc(10, 7, 1, pal::ink); }
    else if (s == "kaseki") { img.disc(w / 2, h / 2, 6, st); img.ring(w / 2 - 4, h / 2 - 4, 8, 8, shade(st, 70)); img.ring(w / 2 - 2, h / 2 - 2, 4, 4, shade(st, 70)); }
    else {
      img.hline(2, w - 3, h / 2, bone);
      for (int x = 4; x < w - 3; x += 3) img.vline(x, h / 2 - h / 4, h / 2 + h / 4, bone);
      img.oval(w - 8, h / 2 - 3, 7, 6, bone);
    }
  } else if (s == "tower_earth" || s == "t_tower" || s == "big_tokei") {
    // A tall body: wood with a clock face for big_tokei, a crossbar for t_tower, and a dark course
    // line every 5 rows for all three.
    img.rect(3, 2, w - 6, h - 3, s == "big_tokei" ? pal::wood : pal::stone);
    if (s == "big_tokei") { img.disc(w / 2, 7, 4, pal::cream); img.vline(w / 2, 4, 7, pal::ink); img.hline(w / 2, w / 2 + 2, 7, pal::ink); }
    if (s == "t_tower") img.rect(0, 2, w, 3, pal::stone_dk);
    for (int y = 6; y < h - 2; y += 5) img.hline(3, w - 4, y, pal::stone_dk);
  } else if (s == "ghost_ship") {
    // A hull, a mast and two pale sails.
    img.rect(2, h / 2, w - 4, h / 3, rgb(90, 70, 60));
    img.vline(w / 2, 3, h / 2, pal::wood_dk);
    img.rect(w / 2 - 8, 6, 16, 12, rgb(200, 200, 190));
    img.rect(w / 2 - 6, 22, 12, 8, rgb(200, 200, 190));
  } else if (s == "snow_man") {
    img.disc(8, 10, 4, pal::snow); img.disc(8, 4, 3, pal::snow); img.put(9, 4, pal::orange); img.put(7, 3, pal::ink);
  } else if (s == "golden_mask") {
    img.oval(3, 1, 10, 14, pal::gold); img.rect(5, 5, 2, 1, pal::ink); img.rect(9, 5, 2, 1, pal::ink); img.hline(6, 9, 10, shade(pal::gold, 70));
  } else if (s == "zerosen" || s == "track" || s == "drumkan") {
    Color c = s == "zerosen" ? rgb(120, 140, 100) : (s == "track" ? rgb(150, 110, 80) : rgb(170, 110, 80));
    // The three share a 7-row body through the middle; the plane adds wings and a red roundel, the
    // truck two wheels, and the drums a shaded hoop every 6 pixels.
    img.rect(2, h / 2 - 3, w - 4, 7, c);
    if (s == "zerosen") { img.rect(w / 2 - 2, 3, 5, h - 6, c); img.disc(w / 2, h / 2, 2, pal::red); }
    if (s == "track") { img.disc(6, h - 4, 2, pal::ink); img.disc(w - 7, h - 4, 2, pal::ink); }
    if (s == "drumkan") for (int x = 6; x < w - 3; x += 6) img.vline(x, h / 2 - 3, h / 2 + 3, shade(c, 70));
  } else if (s == "tv" || s == "nazo_kikai" || s == "kasokuki" || s == "robot_wood" || s == "manholl") {
    Color c = s == "robot_wood" ? pal::wood : (s == "manholl" ? pal::iron : rgb(140, 140, 150));
    // The manhole is a ridged disc; the other machines are a box with a screen (green for tv) and
    // a red light at the lower right.
    if (s == "manholl") { img.disc(w / 2, h / 2, 6, c); img.hline(4, 11, 6, pal::stone_dk); img.hline(4, 11, 9, pal::stone_dk); }
    else {
      img.rect(2, 3, w - 4, h - 5, c);
      img.rect(4, 5, w - 8, h / 2 - 2, s == "tv" ? rgb(120, 200, 160) : rgb(90, 90, 110));
      img.disc(w - 5, h - 5, 1, pal::red);
    }
  } else if (s == "exken") {
    img.vline(8, 1, 11, pal::stone_lt); img.vline(7, 1, 11, rgb(220, 226, 236)); img.hline(4, 11, 11, pal::gold); img.rect(7, 12, 2, 3, pal::wood);
  } else if (s == "harp") {
    img.ring(2, 1, 12, 14, pal::gold); for (int x = 5; x < 12; x += 2) img.vline(x, 3, 12, pal::cream);
  } else if (s == "tetora") {
    img.line(8, 8, 2, 13, pal::stone); img.line(8, 8, 14, 13, pal::stone); img.line(8, 8, 8, 1, pal::stone); img.disc(8, 8, 2, pal::stone);
  } else if (s == "kaku") {
    img.rect(4, 3, 8, 11, pal::yellow); img.disc(8, 8, 2, pal::ink);
  } else if (s.starts_with("haka")) {
    img.rect(4, 3, 8, 11, pal::stone); img.rect(5, 4, 6, 6, pal::stone_lt);
    if (s == "haka_sumire") art_flowers(img, 2, h - 8, 12, 6, pal::purple, pal::yellow, 4, r);
  } else if (s == "sfincs") {
    img.rect(2, h / 2, w - 4, h / 2 - 1, rgb(226, 196, 120)); img.rect(w - 10, 2, 8, h - 3, rgb(226, 196, 120)); img.put(w - 5, 5, pal::ink);
  } else {
    // Ancient stones with carvings.
    Color c = s == "kuroiseki" ? rgb(50, 50, 60) : (s == "kabe_matyou" ? rgb(150, 120, 100) : st);
    img.rect(2, 2, w - 4, h - 3, c);
    for (int i = 0; i < 4; ++i) img.put(r.range(3, w - 4), r.range(3, h - 3), shade(c, 60));
    img.line(4, 4, w - 5, h - 4, shade(c, 75));
  }
  // The ink outline and the KEY bottom-left pixel are applied to every ruin after its branch.
  img.outline(KEY, pal::ink);
  img.raw(0, h - 1, KEY);
  return img;
}

namespace {

Color badge_colour(const std::string& s) {
  // Seeding from the string fixes each stem to one of the six colours.
  Rng r(s);
  static const Color choices[] = {pal::blue, rgb(60, 150, 150), pal::orange, pal::purple, rgb(80, 160, 80), pal::red};
  return choices[r.range(0, 5)];
}

void star_shape(Img& img, int cx, int cy, int rad, Color c) {
  // Starts at the top (-1.5708 rad) and steps by a fifth of a turn. Each triangle joins the centre
  // to one point and to the point two steps on (2.5133 rad), so the five overlap into a star, and
  // the disc fills the middle. Example, radius 7: the first triangle reaches (cx, cy - 7) and
  // about (cx + 4, cy + 6).
  for (int k = 0; k < 5; ++k) {
    double a = -1.5708 + k * 1.2566, b = a + 2.5133;
    img.tri(cx, cy, cx + static_cast<int>(std::lround(rad * std::cos(a))), cy + static_cast<int>(std::lround(rad * std::sin(a))),
            cx + static_cast<int>(std::lround(rad * std::cos(b))), cy + static_cast<int>(std::lround(rad * std::sin(b))), c);
  }
  img.disc(cx, cy, std::max(1, rad / 3), c);
}

void heart_shape(Img& img, int w, int h, Color c) {
  // Two discs a third of the width in from each side, and a triangle from just below them to the
  // bottom centre.
  img.disc(w / 3, h / 3, w / 4, c);
  img.disc(w - 1 - w / 3, h / 3, w / 4, c);
  img.tri(1, h / 3 + 1, w / 2, h - 2, w - 2, h / 3 + 1, c);
}

void panel(Img& img, Color fill) {
  int w = img.w, h = img.h;
  // Two crossing rects leave the four corner pixels unpainted, rounding the border. The fill sits
  // one pixel in, with a lighter line on row 1.
  img.rect(1, 0, w - 2, h, pal::wood_dk);
  img.rect(0, 1, w, h - 2, pal::wood_dk);
  img.rect(1, 1, w - 2, h - 2, fill);
  img.hline(2, w - 3, 1, lighten(fill, 20));
}

}  // namespace

Img paint_icon(const Entry& e) {
  std::string s = e.stem();
  int w = e.w, h = e.h;
  Rng r(e.path);
  // Icons whose key is "bottomleft" start on KEY and the others on ink; star and star0 instead
  // start on WHITE.
  bool keyed = e.key == "bottomleft";
  Color bg = keyed ? KEY : pal::ink;
  if (s == "star" || s == "star0") bg = WHITE;  // keyed white at half size, bottom-left otherwise
  Img img(w, h, bg);
  img.reserved = bg;
  int cx = w / 2, cy = h / 2;
  // Branches are tried in order and the first match wins. A broad keyword further down only sees
  // stems that every earlier branch passed over, so a stem starting with "book" never reaches the
  // later is("book") test.
  auto is = [&](const char* word) { return has(s, word); };

  // Emote bubbles: a 16x16 picture is fitted into the 10x10 area at (3,2) of the bubble.
  // Capitalised names and the listed farm animals go through paint_item_named, so "mark_deer"
  // draws the animal figure in deer brown. Other names use fixed pictures or chip art, and unknown
  // names show a red "!".
  if (s.starts_with("mark_")) {
    std::string what = s.substr(5);
    Img b = bubble_base(w, h);
    Img inner(16, 16, KEY);
    bool item_like = !what.empty() && (std::isupper(static_cast<unsigned char>(what[0])) ||
                                       what == "deer" || what == "chicken" || what == "goat" || what == "duck" ||
                                       what == "cow" || what == "sheep");
    if (item_like) {
      inner = paint_item_named(what, 16, 16, KEY);
    } else {
      inner.reserved = KEY;
      if (what == "home") { inner.tri(2, 8, 8, 2, 14, 8, pal::red); inner.rect(4, 8, 8, 6, pal::cream); inner.rect(7, 10, 2, 4, pal::wood_dk); }
      else if (what == "fire") { inner.tri(3, 14, 8, 1, 13, 14, pal::red); inner.tri(6, 14, 8, 7, 10, 14, pal::yellow); }
      else if (what == "water") { inner.tri(8, 1, 3, 10, 13, 10, pal::sea_lt); inner.disc(8, 10, 5, pal::sea_lt); }
      else if (what == "way") { art_tile_text(inner, 3, 2, "?", pal::red, 2); }
      else if (what == "no_storage") { inner.rect(2, 5, 12, 9, pal::wood); inner.line(2, 2, 14, 14, pal::red); inner.line(3, 2, 14, 13, pal::red); }
      else if (what == "food") { inner = paint_item_named("Bread", 16, 16, KEY); inner.line(2, 2, 14, 14, pal::red); }
      else if (what.starts_with("chip")) {
        // chip-named emotes reuse the chip art: tree, rock, rusty rock, herb, mushroom, grass
        // tuft, clay or apple. Any other chip name shows a grey "?".
        if (what == "chip2_9") art_tree(inner, 2, 1, 12, TREE_ROUND, SUMMER, r);
        else if (what == "chip2_29" || what == "chip2_13") art_rock(inner, 2, 4, 12, 10, pal::stone, r);
        else if (what == "chip2_10") { art_rock(inner, 2, 4, 12, 10, pal::stone_dk, r); inner.rect(6, 7, 3, 2, rgb(196, 120, 80)); }
        else if (what == "chip2_2") inner = paint_item_named("Herb", 16, 16, KEY);
        else if (what == "chip2_3") inner = paint_item_named("Mushroom", 16, 16, KEY);
        else if (what == "chip2_16") inner = paint_item_named("Grass", 16, 16, KEY);
        else if (what == "chip_12") inner = paint_item_named("Clay", 16, 16, KEY);
        else if (what == "chip_6") inner = paint_item_named("Apple", 16, 16, KEY);
        else art_tile_text(inner, 3, 2, "?", pal::stone_dk, 2);
      } else {
        art_tile_text(inner, 3, 2, "!", pal::red, 2);
      }
    }
    b.blit_fit(inner, 3, 2, 10, 10, KEY);
    // The bubble returns here with its own KEY corner and so skips the outline step at the end.
    b.raw(0, h - 1, KEY);
    return b;
  }

  // Only icons at least 60 wide and at most 40 high get the panel look; the same stems at other
  // sizes fall through to later branches. The info panels get three coloured dots at x 8, 52 and
  // 96.
  if (w >= 60 && h <= 40 && (s == "menu_info" || s == "menu_info2" || s == "menu_ark" || s == "menu_people")) {
    panel(img, rgb(250, 244, 226));
    if (s == "menu_ark") { img.rect(4, 5, 9, 6, pal::wood); img.tri(3, 5, 8, 2, 13, 5, pal::wood_dk); }
    if (s == "menu_people") { img.disc(8, 5, 2, rgb(230, 180, 150)); img.rect(6, 8, 5, 4, pal::blue); img.disc(15, 6, 2, rgb(230, 180, 150)); img.rect(13, 9, 5, 3, pal::pink); }
    if (s.starts_with("menu_info")) for (int i = 0; i < 3; ++i) img.disc(8 + i * 44, h / 2, 3, i == 0 ? pal::gold : (i == 1 ? pal::leaf : pal::blue));
  } else if (s.starts_with("book")) {
    // Cover colour and word come from the stem. book2 to book5 have their own; any other book stem
    // is green and reads "BUILD".
    Color cover = s == "book2" ? pal::orange : s == "book3" ? pal::blue : s == "book4" ? pal::gold : s == "book5" ? rgb(150, 120, 90) : pal::leaf;
    img.rect(4, 4, w - 8, h - 8, shade(cover, 70));
    img.rect(6, 4, w - 12, h - 10, cover);
    img.rect(8, 6, w - 16, h - 16, rgb(250, 244, 226));
    std::string word = s == "book2" ? "FOOD" : s == "book3" ? "GOODS" : s == "book4" ? "TREASURE" : s == "book5" ? "RUINS" : "BUILD";
    // Scale 2 needs 12 pixels per letter to fit within w - 20; "TREASURE" needs 96 < w - 20, so w
    // must exceed 116, otherwise scale 1 is used. The x start subtracts half of size * 6 * scale,
    // which centres the word.
    int scale = (static_cast<int>(word.size()) * 12 < w - 20) ? 2 : 1;
    art_tile_text(img, w / 2 - static_cast<int>(word.size()) * 3 * scale, h / 2 - 4 * scale, word, shade(cover, 60), scale);
  } else if (s == "page" || s == "page0" || s == "page1") {
    panel(img, rgb(250, 244, 226));
    if (s == "page0") img.tri(w / 2 + 8, 6, w / 2 - 10, h / 2, w / 2 + 8, h - 7, pal::wood_dk);
    if (s == "page1") img.tri(w / 2 - 8, 6, w / 2 + 10, h / 2, w / 2 - 8, h - 7, pal::wood_dk);
  } else if (s == "hatena") {
    // A pale disc with a blue "?" at scale 2.
    img.disc(cx, cy, 7, pal::stone_lt);
    art_tile_text(img, 3, 1, "?", pal::blue, 2);
  } else if (s == "verup") {
    star_shape(img, cx, cy, 7, pal::gold);
  } else if (!keyed && e.group == "A") {
    // Loaded but never shown: a plain tile.
    img.clear(rgb(60, 70, 90));
    img.frame(0, 0, w, h, rgb(90, 100, 130));
  } else if (s == "star" || s == "star0" || is("star_blue") || s == "icon_star" || s == "icon_star2") {
    // Star stems containing "blue" are blue and the rest gold; a trailing '0' greys them. The
    // radius is half the shorter side minus one.
    Color c = is("blue") ? rgb(90, 150, 250) : pal::gold;
    if (s.back() == '0') c = rgb(170, 170, 180);
    star_shape(img, cx, cy, std::min(w, h) / 2 - 1, c);
  } else if (is("heart")) {
    heart_shape(img, w, h, s.back() == '0' ? rgb(190, 180, 190) : rgb(240, 70, 110));
  } else if (s == "suisei3") {
    // Ten lines from the top-left corner fan into the centre, blending from yellow to red, under a
    // brown rock.
    for (int i = 0; i < 10; ++i) img.line(2 + i, 2, cx + i / 2, cy, mix(pal::yellow, pal::red, i / 10.0));
    img.disc(cx + 4, cy + 4, 7, rgb(130, 100, 90));
    img.disc(cx + 2, cy + 2, 3, rgb(170, 140, 120));
  } else if (s == "hare" || s == "hare2" || s == "hare3") {
    // The sun is an orange disc with eight ray pixels at radius 10 in 45° steps and a yellow core.
    // hare2 and hare3 add a cloud.
    img.disc(cx, cy, 6, pal::orange);
    for (int k = 0; k < 8; ++k) img.put(cx + static_cast<int>(10 * std::cos(k * 0.785)), cy + static_cast<int>(10 * std::sin(k * 0.785)), pal::orange);
    img.disc(cx, cy, 5, pal::yellow);
    if (s != "hare") img.oval(cx, cy, 10, 6, rgb(236, 240, 248));
  } else if (s == "ame") {
    img.oval(2, 3, w - 4, 10, rgb(170, 180, 200));
    for (int i = 0; i < 4; ++i) img.line(5 + i * 5, 15, 3 + i * 5, 21, pal::sea_lt);
  } else if (is("yuki")) {
    img.oval(2, 3, w - 4, 10, rgb(220, 226, 236));
    for (int i = 0; i < 4; ++i) img.disc(5 + i * 5, 17 + (i % 2) * 3, 1, rgb(250, 250, 252));
  } else if (s == "hariken") {
    img.ring(2, 2, w - 4, h - 4, rgb(120, 150, 200));
    img.ring(6, 6, w - 12, h - 12, rgb(150, 180, 220));
    img.disc(cx, cy, 2, rgb(90, 110, 160));
  } else if (s == "icon_exit" || s == "icon_stop" || s == "icon_play" || s == "icon_fast" || s == "icon_play2") {
    // The top strip's buttons stand 12 canvas pixels apart and are drawn half,
    // 0.8 or full size, one pixel further right while hovered: the round button
    // keeps a see-through margin (two columns left, four right) so neighbours
    // never touch and the rightmost stays inside the window.
    const int bw = w * 3 / 4, bh = h * 3 / 4, bx = bw / 2, by = bh / 2;
    // The button is three quarters of the icon and is blitted a twelfth in. For w 24 that makes it
    // 18 wide at x 2, leaving 2 columns on the left and 4 on the right.
    Img b(bw, bh, bg);
    b.reserved = bg;
    b.oval(0, 0, bw, bh, rgb(70, 90, 130));
    b.oval(1, 1, bw - 2, bh - 2, rgb(100, 130, 180));
    Color c = rgb(250, 250, 244);
    // The cross is drawn twice, one pixel apart, for a two-pixel stroke. Stop is two bars, play a
    // right-pointing triangle, and fast two triangles meeting at bx.
    if (s == "icon_exit") { b.line(5, 5, bw - 6, bh - 6, c); b.line(bw - 6, 5, 5, bh - 6, c); b.line(6, 5, bw - 5, bh - 6, c); b.line(bw - 5, 5, 6, bh - 6, c); }
    if (s == "icon_stop") { b.rect(5, 5, 3, bh - 10, c); b.rect(bw - 8, 5, 3, bh - 10, c); }
    if (s == "icon_play" || s == "icon_play2") b.tri(6, 4, bw - 4, by, 6, bh - 5, c);
    if (s == "icon_fast") { b.tri(3, 5, bx, by, 3, bh - 6, c); b.tri(bx, 5, bw - 3, by, bx, bh - 6, c); }
    img.blit(b, w / 12, h / 12, bg);
  } else if (is("lock")) {
    // A shackle ring over the top half and the body over the lower half: grey when the stem ends
    // in '0', gold otherwise.
    img.ring(w / 4, 0, w / 2, h / 2 + 2, pal::stone_dk);
    img.rect(1, h / 2 - 1, w - 2, h / 2, s.back() == '0' || s == "icon_lock0" ? pal::stone : pal::gold);
  } else if (is("check")) {
    // A trailing '0' leaves the box empty; otherwise a two-stroke tick is drawn.
    bool off = s.back() == '0';
    img.rect(1, 1, w - 2, h - 2, rgb(250, 250, 244));
    img.frame(1, 1, w - 2, h - 2, pal::stone_dk);
    if (!off) { img.line(3, cy, cx - 1, h - 4, pal::leaf_dk); img.line(cx - 1, h - 4, w - 3, 3, pal::leaf_dk); img.line(3, cy + 1, cx - 1, h - 3, pal::leaf_dk); }
  } else if (s == "batu" || s == "batu2") {
    Color c = s == "batu" ? pal::red : pal::stone_dk;
    // Each diagonal is drawn twice, one pixel apart.
    img.line(0, 0, w - 1, h - 1, c); img.line(w - 1, 0, 0, h - 1, c); img.line(1, 0, w - 1, h - 2, c); img.line(w - 2, 0, 0, h - 2, c);
  } else if (is("leaf")) {
    // A leaf oval with a dark midrib, darker green for leaf_work.
    img.oval(2, 6, w - 4, h - 12, s == "leaf_work" ? pal::leaf : rgb(110, 190, 90));
    img.line(4, h - 6, w - 5, 6, pal::leaf_dk);
  } else if (s == "full" || s == "icon_worker_non") {
    // A disc with a white bar across it, red for "full" and grey for the idle worker.
    img.disc(cx, cy, w / 2 - 1, s == "full" ? pal::red : pal::stone);
    img.hline(2, w - 3, cy, rgb(250, 250, 244));
  } else if (is("haguruma")) {
    // The gear item is scaled to the icon, and a trailing 'b' swaps its stone grey for gold.
    Img g = paint_item_named("Gear", 16, 16, KEY);
    if (s.back() == 'b') g.replace(pal::stone, pal::gold);
    img.blit_fit(g, 0, 0, w, h, KEY);
  } else if (is("food") || s == "housaku" || s == "housaku2") {
    img.blit_fit(paint_item_named(s == "housaku2" ? "Wheat" : "Bread", 16, 16, KEY), 0, 0, w, h, KEY);
  } else if (is("wood")) img.blit_fit(paint_item_named("Wood", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("stone")) img.blit_fit(paint_item_named("Stone", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("herb")) img.blit_fit(paint_item_named("Herb", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("mush")) img.blit_fit(paint_item_named("Mushroom", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("grass") || is("wakaba")) {
    // A sprout: two leaf ovals on a stem, grey when the stem ends in '0'.
    bool dim = s.back() == '0';
    img.line(cx, h - 1, cx, cy, pal::leaf_dk);
    img.oval(1, 2, cx, cy, dim ? pal::stone : pal::leaf_lt);
    img.oval(cx, 1, cx - 1, cy, dim ? pal::stone_dk : pal::leaf);
  } else if (is("katiku")) {
    // The farm-animal figure; a trailing '0' replaces its off-white with stone grey.
    Img a = paint_item_named("cow", 16, 16, KEY);
    if (s.back() == '0') a.replace(rgb(244, 244, 236), pal::stone);
    img.blit_fit(a, 0, 0, w, h, KEY);
  } else if (is("house") || s == "icon_island" || s == "icon_immi") {
    // A house: the roof is green for the island icon, blue for immigration and red otherwise.
    Color roofc = s == "icon_island" ? pal::leaf : (s == "icon_immi" ? pal::blue : pal::red);
    img.tri(0, cy, cx, 1, w - 1, cy, roofc);
    img.rect(2, cy, w - 4, h / 2 - 1, pal::cream);
    img.rect(cx - 1, h - 6, 3, 5, pal::wood_dk);
  } else if (is("factory") || is("center") || is("public") || is("area") || is("farm") || is("shop") || is("dest")) {
    // Buildings get a wall and a roof band in a colour fixed per stem. Factories add a chimney and
    // "dest" stems a red cross.
    Color c = badge_colour(s);
    img.rect(1, cy - 1, w - 2, h / 2, pal::cream);
    img.rect(1, 2, w - 2, cy - 2, c);
    if (is("factory")) img.rect(w - 5, 0, 3, cy, rgb(150, 80, 60));
    if (is("dest")) { img.line(2, 2, w - 3, h - 3, pal::red); img.line(w - 3, 2, 2, h - 3, pal::red); }
    img.rect(cx - 1, h - 5, 3, 4, pal::wood_dk);
  } else if (is("people") || s == "baby" || s == "marry" || is("ninsin") || s == "icon_bra") {
    Color shirt = s == "baby" ? pal::yellow : (s == "marry" ? pal::pink : pal::blue);
    // The head radius is w / 6 but at least 2, and the body oval fills the rest. marry adds a
    // heart in the top-left quarter and ninsin a small bump low on the right.
    int hr = std::max(2, w / 6);
    img.disc(cx, hr + 1, hr, rgb(250, 210, 180));
    img.oval(cx - w / 4, hr * 2 + 2, w / 2, h - hr * 2 - 3, shirt);
    if (s == "marry") heart_shape(img, w / 2, h / 2, pal::red);
    if (is("ninsin")) img.disc(cx + 2, h - 5, 2, shirt);
  } else if (is("die")) {
    // A grave stone with a dark cross.
    img.rect(3, 2, w - 6, h - 3, pal::stone);
    img.rect(cx - 1, 4, 2, 7, pal::stone_dk);
    img.rect(cx - 3, 6, 6, 2, pal::stone_dk);
  } else if (s == "cure" || s == "ill" || s == "icon_ill") {
    // cure is a red cross; the illness icons are a green face.
    if (s == "cure") { img.rect(cx - 2, 2, 4, h - 4, pal::red); img.rect(2, cy - 2, w - 4, 4, pal::red); }
    else { img.disc(cx, cy, w / 2 - 1, rgb(170, 210, 120)); img.put(cx - 3, cy - 2, pal::ink); img.put(cx + 3, cy - 2, pal::ink); img.hline(cx - 2, cx + 2, cy + 3, pal::ink); }
  } else if (s == "build" || s == "icon_build" || s == "icon_build2" || is("kaji") || is("tool")) {
    // A hammer: a two-pixel handle and an iron head at the top right.
    img.line(2, h - 3, w - 5, 4, pal::wood);
    img.line(3, h - 3, w - 4, 4, pal::wood);
    img.rect(w - 7, 1, 6, 4, pal::iron);
  } else if (is("field")) {
    // Soil across the lower half with sprouts every 4 columns.
    img.rect(1, cy, w - 2, h / 2 - 1, pal::soil);
    for (int x = 3; x < w - 2; x += 4) { img.vline(x, cy - 3, cy, pal::leaf); img.put(x - 1, cy - 3, pal::leaf_lt); }
  } else if (is("balloon")) img.blit_fit(paint_item_named("Balloon", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("port")) img.blit_fit(paint_item_named("Ship", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("osonae")) { img.rect(2, h - 5, w - 4, 3, pal::wood); img.disc(cx, h - 8, 4, rgb(250, 250, 244)); img.disc(cx, h - 12, 2, pal::orange); }
  else if (is("relief")) { img.rect(2, 4, w - 4, h - 6, rgb(200, 160, 100)); img.rect(cx - 1, 4, 3, h - 6, pal::red); }
  else if (is("danboru")) { img.rect(2, 4, w - 4, h - 6, rgb(200, 160, 100)); img.hline(2, w - 3, 7, rgb(160, 120, 70)); }
  else if (is("present")) { img.rect(3, 8, w - 6, h - 10, pal::red); img.rect(cx - 1, 8, 3, h - 10, pal::yellow); img.rect(3, 6, w - 6, 3, shade(pal::red, 80)); img.disc(cx - 3, 4, 2, pal::yellow); img.disc(cx + 3, 4, 2, pal::yellow); }
  else if (is("letter")) { img.rect(2, 5, w - 4, h - 10, rgb(250, 246, 236)); img.line(2, 5, cx, cy + 2, pal::stone_dk); img.line(w - 3, 5, cx, cy + 2, pal::stone_dk); }
  else if (is("info") || is("hint") || is("sirusi")) {
    img.disc(cx, cy, std::min(w, h) / 2 - 1, is("hint") ? pal::yellow : pal::blue);
    // The glyph starts at (cx - 2, cy - 3), which centres its 5x7 cells on the disc at scale 1.
    art_tile_text(img, cx - 2, cy - 3, is("hint") ? "?" : "!", rgb(250, 250, 244), 1);
  } else if (is("denkyuu")) {
    img.disc(cx, cy - 2, std::min(w, h) / 3, pal::yellow);
    img.rect(cx - 2, h - 6, 5, 4, pal::stone);
  } else if (is("kunsyou") || s == "grand_cap" || s == "fish_rank_cup" || is("syougou") || is("suvival")) {
    // A red ribbon at the top, a gold medal, and a lighter star on the medal.
    img.tri(cx - 4, 0, cx, 6, cx + 4, 0, pal::red);
    img.disc(cx, cy + 2, std::min(w, h) / 3, pal::gold);
    star_shape(img, cx, cy + 2, std::min(w, h) / 5, lighten(pal::gold, 50));
  } else if (is("book") || s == "recipi") {
    img.rect(2, 2, w - 4, h - 4, s == "recipi" ? pal::orange : pal::leaf);
    img.rect(4, 3, w - 7, h - 6, rgb(250, 244, 226));
    img.vline(3, 2, h - 3, shade(pal::leaf, 70));
  } else if (is("item")) img.blit_fit(paint_item_named("Apple", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("cry")) { img.disc(cx, cy, w / 2 - 1, pal::yellow); img.vline(cx - 3, cy, cy + 4, pal::sky); img.put(cx - 3, cy - 2, pal::ink); img.put(cx + 3, cy - 2, pal::ink); }
  else if (is("energy")) { img.tri(cx + 2, 1, 3, cy + 1, cx, cy + 1, pal::yellow); img.tri(cx, cy - 1, w - 4, cy - 1, cx - 2, h - 2, pal::yellow); }
  else if (is("flug")) { img.vline(3, 1, h - 2, pal::stone_dk); img.rect(4, 2, w - 6, 6, pal::red); }
  else if (is("option")) img.blit_fit(paint_item_named("Gear", 16, 16, KEY), 0, 0, w, h, KEY);
  else if (is("scop") || is("pip")) { img.line(3, h - 3, w - 5, 5, pal::wood); img.oval(w - 8, 1, 7, 6, pal::iron); }
  else if (is("event")) star_shape(img, cx, cy, std::min(w, h) / 2 - 1, pal::pink);
  else if (is("action") || is("auto")) { img.disc(cx, cy, w / 2 - 1, pal::blue); img.tri(cx - 2, 4, cx + 4, cy, cx - 2, h - 5, rgb(250, 250, 244)); }
  else {
    // Unmatched stems get a disc in the stem's badge colour with a lighter highlight.
    Color c = badge_colour(s);
    img.disc(cx, cy, std::min(w, h) / 2 - 1, c);
    img.disc(cx - 1, cy - 1, std::min(w, h) / 4, lighten(c, 60));
  }
  // Keyed icons other than the stars get an ink outline against KEY and a KEY bottom-left pixel.
  // star and star0 get the same treatment against WHITE, their background.
  if (keyed && s != "star" && s != "star0") {
    img.outline(KEY, pal::ink);
    img.raw(0, h - 1, KEY);
  }
  if (s == "star" || s == "star0") { img.outline(WHITE, pal::ink); img.raw(0, h - 1, WHITE); }
  return img;
}

}  // namespace ag
