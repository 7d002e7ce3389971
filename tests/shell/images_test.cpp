// The picture cache, its variants, the sprite cache and colour shifting.
#include "tests/shell/shell_fixture.h"

using ImageTest = ShellTest;

namespace {
// One expected centre colour per picture variant of an 8 x 8 grey bitmap.
struct ColourCase {
  int variant;
  Color expected;
};
// Expected size of a 20 x 10 bitmap under each size variant.
struct SizeCase {
  int variant;
  int w, h;
};
}  // namespace

TEST_F(ImageTest, ColourVariants) {
  write_bmp("plain.bmp", 8, 8, rgb(100, 100, 100));
  // Variants 0, 1 and 42 keep the grey; 2, 4 and 7 tint it, 8 darkens and 15 lightens, and each
  // picture stays transparent.
  const ColourCase cases[] = {
      {0, rgb(100, 100, 100)}, {1, rgb(100, 100, 100)}, {2, rgb(110, 50, 50)},   {4, rgb(70, 70, 110)},
      {7, rgb(160, 160, 50)},  {8, rgb(70, 70, 70)},    {15, rgb(125, 125, 125)}, {42, rgb(100, 100, 100)},
  };
  for (const auto& c : cases) {
    Bitmap& b = get_image("plain.bmp", c.variant);
    EXPECT_EQ(b.pixel(3, 3), c.expected) << "variant " << c.variant;
    EXPECT_TRUE(b.transparent);
  }
  // Variant 11 widens the 8-pixel picture to 12 and brightens grey 100 to 150.
  Bitmap& bright = get_image("plain.bmp", 11);
  EXPECT_EQ(bright.width(), 12);
  EXPECT_EQ(bright.pixel(3, 3), rgb(150, 150, 150));
  // Each of variants 20 to 29 leaves the red channel on a multiple of ten from 10 to 90.
  for (int v = 20; v <= 29; ++v) {
    int r = red_of(get_image("plain.bmp", v).pixel(3, 3));
    EXPECT_GE(r, 10) << v;
    EXPECT_LE(r, 90) << v;
    EXPECT_EQ(r % 10, 0) << v;
  }
}

TEST_F(ImageTest, SizeVariantsTruncate) {
  write_bmp("wide.bmp", 20, 10, colors::olive);
  // Scaled sizes truncate: variant 13 gives 20 x 1.25 = 25 wide and 12.5 cut to 12 high; the
  // bottom-right pixel still holds the source colour.
  const SizeCase cases[] = {{6, 10, 5},   {9, 40, 20},  {10, 30, 15}, {12, 60, 30},
                            {13, 25, 12}, {14, 16, 8},  {16, 80, 40}, {17, 100, 50}};
  for (const auto& c : cases) {
    Bitmap& b = get_image("wide.bmp", c.variant);
    EXPECT_EQ(b.width(), c.w) << "variant " << c.variant;
    EXPECT_EQ(b.height(), c.h) << "variant " << c.variant;
    EXPECT_EQ(b.pixel(c.w - 1, c.h - 1), colors::olive);
  }
}

TEST_F(ImageTest, HatchedVariantTakesItsOwnSlot) {
  write_bmp("icon_field2.bmp", 8, 8, rgb(200, 100, 50));
  Bitmap& plain = get_image("icon_field2.bmp", 0);
  // Variant 3 takes a cache slot of its own, so two loads bring icon_cg_n to 2; it halves each
  // channel and blacks out pixels whose coordinates sum to an odd number, as (0,1) and (1,0) show.
  Bitmap& hatched = get_image("icon_field2.bmp", 3);
  EXPECT_NE(&plain, &hatched);
  EXPECT_EQ(icon_cg_n, 2);
  EXPECT_EQ(plain.pixel(1, 1), rgb(200, 100, 50));
  EXPECT_EQ(hatched.pixel(1, 1), rgb(100, 50, 25));
  EXPECT_EQ(hatched.pixel(0, 1), colors::black);
  EXPECT_EQ(hatched.pixel(1, 0), colors::black);
  // Asking again for a cached key returns the same bitmap.
  EXPECT_EQ(&get_image("icon_field2.bmp", 0), &plain);
}

TEST_F(ImageTest, HumanMarkerOnlyOnHumanPictures) {
  write_bmp("human_mark.bmp", 16, 16, colors::white);
  write_bmp("tree_mark.bmp", 16, 16, colors::white);
  // Variant 1 darkens white to 153 grey only for a file whose name holds human.
  EXPECT_EQ(get_image("human_mark.bmp", 1).pixel(7, 7), rgb(153, 153, 153));
  EXPECT_EQ(get_image("tree_mark.bmp", 1).pixel(7, 7), colors::white);
}

TEST_F(ImageTest, RingEvictsTheOldestAfter200Loads) {
  write_bmp("ring.bmp", 4, 4, colors::navy);
  // The ring has 200 slots and starts filling at slot 1: after 200 loads the counter is back at 0
  // with key 299 there, so load 300 overwrites slot 1 and evicts variant 100.
  Bitmap& first = get_image("ring.bmp", 100);
  EXPECT_EQ(image_cache.key[1], "ring.bmp,100");
  for (int v = 101; v <= 299; ++v) get_image("ring.bmp", v);
  EXPECT_EQ(icon_cg_n, 0);
  EXPECT_EQ(image_cache.key[0], "ring.bmp,299");
  EXPECT_EQ(image_cache.key[1], "ring.bmp,100");
  get_image("ring.bmp", 300);
  EXPECT_EQ(icon_cg_n, 1);
  EXPECT_EQ(image_cache.key[1], "ring.bmp,300");
  // The evicted picture loads again into the next slot.
  Bitmap& again = get_image("ring.bmp", 100);
  EXPECT_EQ(icon_cg_n, 2);
  EXPECT_NE(&again, &first);
}

TEST_F(ImageTest, DarkSuffixesLoadThePlainFileTinted) {
  write_bmp("icon_x.bmp", 4, 4, rgb(100, 100, 100));
  // A dark_red suffix loads the plain file with variant 4's tint, and the cache key keeps the
  // suffix; dark_balck gives variant 8's darkening.
  Bitmap& red = get_image("icon_x.bmp,dark_red", 0);
  EXPECT_EQ(red.pixel(1, 1), rgb(70, 70, 110));
  EXPECT_EQ(image_cache.key[icon_cg_n], "icon_x.bmp,dark_red,0");
  EXPECT_EQ(get_image("icon_x.bmp,dark_balck", 0).pixel(1, 1), rgb(70, 70, 70));
}

TEST_F(ImageTest, MissingPictureRaisesOnceAndNeverShowsAStalePicture) {
  write_bmp("old.bmp", 6, 6, colors::red);
  // Filling the whole ring makes slot 1 the next one, so the missing file lands where old.bmp,100
  // sat.
  for (int v = 100; v < 300; ++v) get_image("old.bmp", v);  // fills slots 1..199 and 0
  ASSERT_EQ(image_cache.key[1], "old.bmp,100");
  EXPECT_THROW(get_image("gone.bmp", 0), PictureLoadError);
  ASSERT_EQ(image_cache.key[1], "gone.bmp,0");
  // The second request finds the failed slot and returns its one-pixel transparent picture instead
  // of raising again or showing the red picture left there.
  Bitmap& b = get_image("gone.bmp", 0);  // no second error
  EXPECT_NE(b.pixel(0, 0), colors::red);
  EXPECT_EQ(b.width(), 1);
  EXPECT_TRUE(b.transparent);
  // Sprites follow the same rule: one error, then a one-pixel picture.
  EXPECT_THROW(get_sprite("gone_strip.bmp", 0, 0, 4, 1.0), PictureLoadError);
  EXPECT_EQ(get_sprite("gone_strip.bmp", 0, 0, 4, 1.0).width(), 1);
}

TEST_F(ImageTest, EmptyAndPlaceholderNamesReturnTheVersionPicture) {
  Form1.FormCreate();
  // An empty name and mark_.bmp both return pool picture 12; mark_.bmp is logged as an error only
  // in developer mode.
  EXPECT_EQ(&get_image("", 0), &Form1.bmp_pool[12]);
  EXPECT_EQ(&get_image("mark_.bmp", 0), &Form1.bmp_pool[12]);
  EXPECT_FALSE(log_has("mark_.bmp error"));
  my.player_id = developer_code();
  get_image("mark_.bmp", 0);
  EXPECT_TRUE(log_has("mark_.bmp error"));
}

TEST_F(ImageTest, ShiftColorSpillsOverflowOntoAllChannels) {
  const struct {
    Color in;
    int delta;
    Color out;
  } cases[] = {
      {rgb(255, 0, 0), 50, rgb(255, 75, 75)},       {rgb(0, 153, 204), -70, rgb(0, 48, 99)},
      {rgb(100, 100, 100), 10, rgb(110, 110, 110)}, {rgb(250, 250, 250), 10, rgb(255, 255, 255)},
      {rgb(10, 10, 10), -20, rgb(0, 0, 0)},         {rgb(0, 0, 0), 0, rgb(0, 0, 0)},
  };
  // A channel pushed past its range is clamped and half the excess goes onto the others: 255 + 50
  // overflows by 50, so green and blue get 50 + 25 = 75; 0 - 70 falls short by 70, so green
  // becomes 153 - 70 - 35 = 48.
  for (const auto& c : cases) EXPECT_EQ(shift_color(c.in, c.delta), c.out) << c.delta;
}

// A strip of `frames` frames of 8 x 8; frame k filled with colours[k].
Bitmap strip_of(const std::vector<Color>& colours) {
  // Each frame keeps its first and last columns white around the filled 6 x 8 band, giving a white
  // key border.
  Bitmap b(8 * static_cast<int>(colours.size()), 8, colors::white);
  for (size_t k = 0; k < colours.size(); ++k)
    for (int y = 0; y < 8; ++y)
      for (int x = 1; x < 7; ++x) b.set_pixel(static_cast<int>(k) * 8 + x, y, colours[k]);
  return b;
}

TEST_F(ImageTest, SpriteSchemeFemaleChildFrameScaled) {
  Bitmap strip = strip_of({colors::gray, rgb(88, 46, 46), colors::gray, colors::gray});
  strip.set_pixel(9, 0, rgb(139, 77, 77));
  strip.set_pixel(10, 0, rgb(31, 31, 31));
  write_bmp("human_anime_child_f.bmp", strip);
  // Prefix 1 picks a recolour scheme for human_anime_child_f.bmp; frame 1 at scale 2 is 16 x 16,
  // so pixel (6,6) samples source (3,3) of the 88,46,46 frame, and (2,0) and (4,0) sample strip
  // pixels 9 and 10 of row 0.
  Bitmap& s = get_sprite("1human_anime_child_f.bmp", 1, 0, 4, 2.0);
  EXPECT_EQ(s.width(), 16);
  EXPECT_EQ(s.height(), 16);
  EXPECT_EQ(s.pixel(6, 6), rgb(157, 69, 25));
  EXPECT_EQ(s.pixel(2, 0), rgb(238, 156, 0));
  EXPECT_EQ(s.pixel(4, 0), rgb(0, 90, 125));
  EXPECT_EQ(s.pixel(0, 5), colors::white);
  EXPECT_TRUE(s.transparent);
  EXPECT_FALSE(s.auto_key);
  EXPECT_EQ(s.key_color, colors::white);
  // The sprite cache key holds name, frame, mirror flag and scale.
  EXPECT_EQ(sprite_cache.key[anime_Cg_n], "1human_anime_child_f.bmp,1,0,2");
}

TEST_F(ImageTest, SpriteSchemesByLook) {
  const struct {
    const char* request;
    const char* file;
    Color from, to;
  } cases[] = {
      {"1human.bmp", "human.bmp", rgb(51, 51, 51), rgb(184, 148, 19)},
      {"1human_f.bmp", "human_f.bmp", rgb(51, 51, 51), rgb(170, 121, 28)},
      {"1human_child.bmp", "human_child.bmp", rgb(139, 96, 77), rgb(224, 191, 64)},
      {"2human.bmp", "human.bmp", rgb(190, 117, 87), rgb(94, 60, 30)},
      {"2human.bmp", "human.bmp", rgb(89, 89, 89), rgb(71, 46, 0)},
      {"2human_child.bmp", "human_child.bmp", rgb(88, 59, 46), rgb(69, 45, 0)},
      {"2human_child_f.bmp", "human_child_f.bmp", rgb(139, 77, 77), rgb(91, 66, 0)},
      {"3human.bmp", "human.bmp", rgb(139, 96, 77), rgb(63, 187, 238)},
      {"4human.bmp", "human.bmp", rgb(139, 77, 77), rgb(237, 107, 157)},
      {"human.bmp", "human.bmp", rgb(51, 51, 51), rgb(51, 51, 51)},
      {"human.bmp,light", "human.bmp", rgb(100, 100, 100), rgb(90, 130, 160)},
      {"human.bmp,light", "human.bmp", rgb(10, 230, 200), rgb(0, 254, 254)},
  };
  for (const auto& c : cases) {
    // Caches are reset for each case, so each rewritten file is read again.
    reset_image_caches();
    write_bmp(c.file, strip_of({c.from}));
    EXPECT_EQ(get_sprite(c.request, 0, 0, 1, 1.0).pixel(3, 3), c.to) << c.request;
  }
}

TEST_F(ImageTest, SpriteMirrorDeadAndTinyScale) {
  write_bmp("cat.bmp", strip_of({colors::red, colors::lime, colors::blue, colors::yellow}));
  // Mirroring cuts from the mirrored strip: frame 0 shows the strip's last frame.
  EXPECT_EQ(get_sprite("cat.bmp", 0, 1, 4, 1.0).pixel(3, 3), colors::yellow);
  EXPECT_EQ(get_sprite("cat.bmp", 1, 1, 4, 1.0).pixel(3, 3), colors::blue);
  EXPECT_EQ(get_sprite("cat.bmp", 1, 0, 4, 1.0).pixel(3, 3), colors::lime);
  // A scale of 0.01 shrinks 8 pixels to under one, which is kept at 1 x 1, and the result is
  // cached.
  Bitmap& tiny = get_sprite("cat.bmp", 0, 0, 4, 0.01);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
  EXPECT_EQ(&get_sprite("cat.bmp", 0, 0, 4, 0.01), &tiny);

  Bitmap body(8, 8, colors::white);
  for (int x = 1; x < 7; ++x) body.set_pixel(x, 0, rgb(100, 100, 100));  // head at the top
  write_bmp("man.bmp", body);
  // The dead suffix turns the picture upside down, so the grey head row moves to row 7 and reddens
  // to 140,70,70.
  Bitmap& dead = get_sprite("man.bmp,dead", 0, 0, 1, 1.0);
  EXPECT_EQ(dead.pixel(3, 7), rgb(140, 70, 70));  // upside down, reddened
  EXPECT_EQ(dead.pixel(3, 0), colors::white);
  EXPECT_EQ(dead.pixel(0, 7), colors::white);
}
