// Typing slips in the written tables: counts, references that must resolve,
// pairs that must be set together, and picture and sound names that must exist.
#include <fstream>
#include <set>
#include <string>

#include "game/catalogues/base_rows.h"
#include "game/catalogues/kinds.h"
#include "tests/catalogues/fixture.h"

namespace {

// Collects the first tab-separated field of each manifest line. A line with no tab is kept whole.
// A missing file gives an empty set, which the picture test below treats as a failure.
std::set<std::string> manifest_names() {
  std::ifstream in(repository_dir() / "tools/assetgen/manifest.tsv");
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) names.insert(line.substr(0, line.find('\t')));
  return names;
}

// Fills the building and item tables, then the job and ruin tables, before each test, so each test
// starts from freshly filled tables.
class DataIntegrity : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    fill();
    init_job_data();
    init_ruin_table();
  }
  // A kind counts as defined only in slots 1 to 399 with a base name, and an item only in slots 1
  // to 999 with a name. Slot 0 is never defined, so an id of 0 reads as no reference.
  static bool kind_defined(int k) { return k >= 1 && k <= 399 && !build_table[k].base_name.empty(); }
  static bool item_defined(int k) { return k >= 1 && k <= 999 && !item_table[k].name.empty(); }
};

TEST_F(DataIntegrity, CountsOfEveryCatalogue) {
  int kinds = 0, items = 0, jobs = 0, ruins = 0, styles = 0;
  // Counting from 0 adds nothing for slot 0, which kind_defined rejects; slot 0 is checked on its
  // own below as empty.
  for (int k = 0; k <= 399; ++k) kinds += kind_defined(k);
  for (int k = 0; k <= 999; ++k) items += item_defined(k);
  // Together with the loop at the end of this test, 51 named jobs out of 0 to 99 means the named
  // jobs are exactly 0 to 50.
  for (int k = 0; k <= 99; ++k) jobs += !job_table[k].name.empty();
  for (int k = 0; k <= 100; ++k) ruins += !ruin_table[k].name.empty();
  // Styles are counted by picture rather than by name.
  for (int k = 0; k <= 99; ++k) styles += !style_table[k].pic.empty();
  EXPECT_EQ(kinds, 205);
  EXPECT_EQ(items, 111);
  EXPECT_EQ(jobs, 51);
  EXPECT_EQ(ruins, 40);
  EXPECT_EQ(styles, 20);
  EXPECT_TRUE(build_table[0].base_name.empty());
  for (int k = 0; k <= 50; ++k) EXPECT_FALSE(job_table[k].name.empty()) << k;
}

TEST_F(DataIntegrity, BuildingReferencesResolve) {
  for (int k = 1; k <= 399; ++k) {
    if (!kind_defined(k)) continue;
    const tbuild& b = build_table[k];
    SCOPED_TRACE(b.base_name);
    for (int i = 0; i < 5; ++i) {
      // An id and its count must be set together, so a material with no amount or an amount with
      // no material fails here.
      EXPECT_EQ(b.sozai[i] != 0, b.sozai_num[i] != 0) << "material " << i;
      if (b.sozai[i]) { EXPECT_TRUE(item_defined(b.sozai[i])) << b.sozai[i]; }
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(b.use_item[i] != 0, b.use_num[i] != 0) << "input " << i;
      if (b.use_item[i]) { EXPECT_TRUE(item_defined(b.use_item[i])) << b.use_item[i]; }
    }
    // Storage lists may hold zeros for unused slots; only nonzero entries must name a defined
    // item.
    for (int s : b.store_item)
      if (s) { EXPECT_TRUE(item_defined(s)) << s; }
    for (int item : {b.crop, b.crop2, b.fruit_item, b.offer_item, b.animal, b.animal2})
      if (item) { EXPECT_TRUE(item_defined(item)) << item; }
    if (b.need_build) { EXPECT_TRUE(kind_defined(b.need_build)) << b.need_build; }
    if (b.upgrade_to) { EXPECT_TRUE(kind_defined(b.upgrade_to)) << b.upgrade_to; }
    // Job 0 is one of the named jobs 0 to 50, so a building whose build or work job is 0 passes.
    EXPECT_FALSE(job_table[b.build_job].name.empty());
    EXPECT_FALSE(job_table[b.work_job].name.empty());
    EXPECT_FALSE(b.desc.empty());
    EXPECT_FALSE(b.base_name_jp.empty());
  }
}

TEST_F(DataIntegrity, ItemAndJobReferencesResolve) {
  for (int k = 1; k <= 999; ++k) {
    if (!item_defined(k)) continue;
    const titem& t = item_table[k];
    if (t.store_build) { EXPECT_TRUE(kind_defined(t.store_build)) << t.name; }
    if (t.store_build2) { EXPECT_TRUE(kind_defined(t.store_build2)) << t.name; }
    // Each defined item has exactly one of a still picture or an animation, never both and never
    // neither.
    EXPECT_NE(t.pic.empty(), t.anime.empty()) << t.name;
  }
  for (int j = 0; j <= 50; ++j)
    if (job_table[j].item) { EXPECT_TRUE(item_defined(job_table[j].item)) << job_table[j].name; }
}

TEST_F(DataIntegrity, PicturesAndSoundsExistInTheAssetList) {
  const auto names = manifest_names();
  // Stops the test here, since with no manifest every lookup below would fail.
  ASSERT_FALSE(names.empty()) << "asset manifest not found";
  // Pictures are listed under cg/ and sounds under dat/. An empty file name means none and is not
  // looked up.
  auto expect_cg = [&](const std::string& file, const std::string& who) {
    if (!file.empty()) { EXPECT_TRUE(names.count("cg/" + file)) << who << ": " << file; }
  };
  auto expect_dat = [&](const std::string& file, const std::string& who) {
    if (!file.empty()) { EXPECT_TRUE(names.count("dat/" + file)) << who << ": " << file; }
  };
  // Every slot is checked, defined or not, so any picture left in an unused slot must still exist.
  for (int k = 1; k <= 399; ++k) {
    const tbuild& b = build_table[k];
    for (const auto& p : b.pic) expect_cg(p, b.base_name);
    expect_cg(b.anime, b.base_name);
    // Every defined kind except tools must have its fifth picture set.
    if (kind_defined(k) && b.category != build_category::tool) {
      EXPECT_FALSE(b.pic[4].empty()) << b.base_name;
    }
  }
  for (int k = 1; k <= 999; ++k) {
    const titem& t = item_table[k];
    // Pointer lists let one loop walk several string members of the same row.
    for (const auto* s : {&t.pic, &t.anime}) expect_cg(*s, t.name);
    for (const auto* s : {&t.se1, &t.se2, &t.se3, &t.se4, &t.se5}) expect_dat(*s, t.name);
  }
  // Styles and jobs are walked over all 100 slots; empty entries pass through the lambdas without
  // a lookup.
  for (int k = 0; k <= 99; ++k) {
    expect_cg(style_table[k].pic, "style " + std::to_string(k));
    for (const auto* s : {&job_table[k].se_make, &job_table[k].se_work, &job_table[k].se_done})
      expect_dat(*s, job_table[k].name);
  }
  for (int k = 1; k <= 100; ++k) expect_cg(ruin_table[k].pic, ruin_table[k].name);
}

// Each space-separated entry gets .bmp. In an entry with a..b, the trailing number runs from its
// first value until its last digit reaches b, so tower2000..1 gives tower2000 and tower2001, and
// small_house_build0..3 gives four names.
TEST(PictureLists, ExpandRangesAndSingleNames) {
  EXPECT_EQ(expand_pictures("small_house_build0..3"),
            (std::vector<std::string>{"small_house_build0.bmp", "small_house_build1.bmp", "small_house_build2.bmp",
                                      "small_house_build3.bmp"}));
  EXPECT_EQ(expand_pictures("tower2000..1 a"),
            (std::vector<std::string>{"tower2000.bmp", "tower2001.bmp", "a.bmp"}));
  EXPECT_TRUE(expand_pictures("").empty());
}

TEST_F(DataIntegrity, SpotValuesFromEachTable) {
  EXPECT_EQ(build_table[build_kind::ark_convert_factory].radius, 6);
  EXPECT_EQ(build_table[build_kind::ark_convert_factory].capacity, 200);
  EXPECT_EQ(build_table[build_kind::destroy_area].xw, 0);
  EXPECT_EQ(build_table[build_kind::destroy_area].build_job, 0);
  EXPECT_EQ(build_table[build_kind::treasure_chest].pic[4], "trager_box.bmp");
  EXPECT_EQ(build_table[build_kind::treasure_chest].desc, "????");
  EXPECT_EQ(build_table[build_kind::garbage_storage_area].pic[8], "dirt_gomi_a4.bmp");
  EXPECT_EQ(build_table[build_kind::rice_field].anime, "rice_anime.bmp");
  EXPECT_EQ(build_table[build_kind::rice_field].anime_wait, 45);
  // Kinds 170 and 350 to 352 share recipe group 170 and all upgrade to the burger shop.
  for (int k : {170, 350, 351, 352}) {
    EXPECT_EQ(build_table[k].recipe_group, 170);
    EXPECT_EQ(build_table[k].upgrade_to, build_kind::burger_shop);
  }
  EXPECT_EQ(build_table[build_kind::port].fuel_use, 20);
  EXPECT_EQ(build_table[build_kind::dock].fuel_use, 0);
  EXPECT_EQ(build_table[build_kind::balloon_site].worker_max, 2);
  EXPECT_EQ(build_table[build_kind::balloon_site].worker_max_done, 1);
  // Each pair is a kind and its worker limit, matched by position to its total material amount.
  // For example, kind 304 takes 6 workers and its five material amounts add up to 95.
  const int builders[][2] = {{304, 6}, {305, 5}, {306, 4}};
  const int units[] = {95, 90, 50};
  for (int i = 0; i < 3; ++i) {
    const tbuild& b = build_table[builders[i][0]];
    EXPECT_EQ(b.worker_max, builders[i][1]);
    int sum = 0;
    for (int n : b.sozai_num) sum += n;
    EXPECT_EQ(sum, units[i]);
  }
  EXPECT_EQ(item_table[item_kind::slowly_medicine].value, -1);
  EXPECT_EQ(item_table[item_kind::hurricane].anime, "balloon.bmp");
  EXPECT_EQ(item_table[item_kind::wood].se5, "put_wood5.wav");
  EXPECT_EQ(job_table[job_id::clay_miner].chip_after, ground_chip::shore_dug);
  EXPECT_EQ(job_table[job_id::lumber_jack].chip2_after, upper_chip::tree2);
  EXPECT_EQ(style_table[96].pic, "style96.bmp");
  EXPECT_EQ(ruin_table[26].radius, 23);
  EXPECT_EQ(ruin_table[2].radius, 4);
  // Slot 41 has a radius but no name, so it is not among the 40 counted ruins.
  EXPECT_EQ(ruin_table[41].radius, 3);
  EXPECT_TRUE(ruin_table[41].name.empty());
}

}  // namespace

namespace {

// Records each kind's English description with the Books page open, then refills in Japanese.
// Every named kind must then have its own non-empty text with no brace left in it.
TEST_F(CatalogueTest, EveryKindHasItsOwnJapaneseDescription) {
  book_page = 1;  // names every kind
  fill();
  std::vector<std::string> english(400);
  for (int k = 1; k <= 399; ++k) english[k] = build_table[k].desc;
  my.lang = 1;
  fill();
  for (int k = 1; k <= 399; ++k) {
    // Kinds without a base name are unused slots and are skipped.
    if (build_table[k].base_name.empty()) continue;
    EXPECT_FALSE(build_table[k].desc.empty()) << k;
    EXPECT_NE(build_table[k].desc, english[k]) << k;
    EXPECT_EQ(build_table[k].desc.find('{'), std::string::npos) << k;
  }
}

}  // namespace
