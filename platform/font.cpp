/*
 * Turns UTF-8 text into widths, drawn pixels and wrapped lines, using FreeType glyphs from faces
 * that fontconfig picks. Every public function locks the one FontSystem, whose caches are shared:
 * faces by lowercased family and boldness, fallback chains per face name and boldness, line cells
 * by face id and pixel size, and rendered glyphs by chain head, pixel size and code point. A
 * FontSpec becomes a chain (its own family, then the Japanese, then the Latin family) and a pixel
 * size. Each decoded code point takes its glyph from the first face in the chain that has one; the
 * glyph's advance is summed for widths, its coverage is blended into a Bitmap, or it is grouped
 * into words for wrapping.
 */
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/bitmap.h"

namespace {

constexpr const char* kLatinFamily = "Liberation Sans";
constexpr const char* kJapaneseFamily = "IPAPGothic";

// Lowercases byte by byte, so cache keys and family comparisons treat "Arial" and "ARIAL" as one
// name.
std::string lower_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The family we ask fontconfig for, given the face name the game uses.
std::string family_for(const std::string& face) {
  // An empty name means the Latin family. The multibyte name is compared exactly, not lowercased.
  // Any other name passes through unchanged, and fontconfig then picks whatever it matches for it.
  std::string l = lower_ascii(face);
  if (l.empty() || l == "arial" || l == "liberation sans") return kLatinFamily;
  if (l == "ms pgothic" || l == "ms gothic" || l == "ipa pgothic" || l == "ipapgothic" || l == "ipagothic" ||
      face == "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF")  // ＭＳ Ｐゴシック
    return kJapaneseFamily;
  return face;
}

// Decodes one code point at s[i] and advances i. Malformed input (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off
// sequences) yields '?' and skips a single byte.
char32_t next_code_point(std::string_view s, size_t& i) {
  // Precondition: i < s.size(). Example: the bytes C3 A9 give len 2 and cp 0x03, then (0x03 << 6)
  // | 0x29 = 0xE9. The overlong C0 80 builds cp 0, below min 0x80, so it becomes '?'; because only
  // one byte is skipped, the 80 that follows then yields a second '?'.
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0, min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return U'?';
  }
  // A sequence cut off by the end of the string is caught before any continuation byte is read, so
  // s is never indexed past its end.
  if (i + len > s.size()) {
    ++i;
    return U'?';
  }
  for (int k = 1; k < len; ++k) {
    unsigned char cc = b(i + k);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return U'?';
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return U'?';
  }
  i += len;
  return cp;
}

// Code points this accepts get no glyph and zero width, tab (0x09) included, so tabs take no room
// in measure_text or wrap_text.
bool is_control(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

// Characters a Japanese line may break before or after.
bool is_cjk(char32_t cp) {
  // Used by wrap_text, where each such character is a token of its own, and by has_cjk.
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Example: 9 pt gives (864 + 36) / 72 = 12 pixels and 10 pt gives (960 + 36) / 72 = 13. A negative
// size counts as its absolute value. The clamp caps the result at 933 pixels, which keeps ppem
// inside the 16 bits the glyph cache key gives it.
int pixel_size(const FontSpec& f) {
  // Points at 96 DPI, rounded to the nearest pixel (halves up).
  int pt = std::clamp(std::abs(f.size_pt), 1, 700);
  return (pt * 96 + 36) / 72;
}

// If init fails, lib stays null and face() loads nothing, so every chain is empty: drawing does
// nothing and measuring gives zero widths with the fallback cell.
struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  ~FtLibrary() {
    if (lib) FT_Done_FreeType(lib);
  }
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
};

// Loads the fontconfig configuration once; a null cfg makes match() report nothing.
struct FcConfigHolder {
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  ~FcConfigHolder() {
    if (cfg) FcConfigDestroy(cfg);
  }
  FcConfigHolder() = default;
  FcConfigHolder(const FcConfigHolder&) = delete;
  FcConfigHolder& operator=(const FcConfigHolder&) = delete;
};

struct FcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// id is given only to faces that loaded, starting at 1, so the cell and glyph keys built from it
// tell faces apart. synthetic_bold makes glyph() thicken outlines.
struct Face {
  FacePtr face;
  bool synthetic_bold = false;
  int id = 0;
};

// left and top place the bitmap relative to the pen and the baseline; advance is in whole pixels.
// An empty coverage is a glyph that only moves the pen.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;  // rows x width, 0..255
};

struct LineCell {
  int ascent = 0, descent = 0;
};

// Singleton built on first use. Its maps are not synchronized: callers hold mu around every member
// call, as the free functions below do.
class FontSystem {
 public:
  static FontSystem& instance() {
    static FontSystem fs;
    return fs;
  }

  std::mutex mu;

  // What fontconfig matched for a family, or null when nothing real was found.
  struct Match {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    bool embolden = false;  // fontconfig asks for a drawn-on bold (no real bold file)
    std::vector<std::string> families;
  };
  // Sets family, weight and upright slant, applies the configuration and default substitutions
  // before matching, and takes the best match. The match may belong to another family, so its
  // family names are kept for font_available.
  std::optional<Match> match(const std::string& family, bool bold) {
    if (!fc_.cfg) return std::nullopt;
    PatternPtr pat(FcPatternCreate());
    FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(fc_.cfg, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult res = FcResultNoMatch;
    PatternPtr found(FcFontMatch(fc_.cfg, pat.get(), &res));
    if (!found || res != FcResultMatch) return std::nullopt;
    Match m;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &m.index);
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &m.weight);
    FcBool emb = FcFalse;
    if (FcPatternGetBool(found.get(), FC_EMBOLDEN, 0, &emb) == FcResultMatch) m.embolden = emb == FcTrue;
    FcChar8* fam = nullptr;
    for (int k = 0; FcPatternGetString(found.get(), FC_FAMILY, k, &fam) == FcResultMatch; ++k)
      m.families.emplace_back(reinterpret_cast<const char*>(fam));
    return m;
  }

  // Each (lowercased family, bold) pair is resolved once. A failed match or load is cached as null
  // too, so it is not retried and callers get null every time.
  Face* face(const std::string& family, bool bold) {
    auto key = std::make_pair(lower_ascii(family), bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<Face> f;
    if (lib_.lib) {
      if (auto m = match(family, bold)) {
        FT_Face raw = nullptr;
        if (FT_New_Face(lib_.lib, m->file.c_str(), m->index, &raw) == 0) {
          f = std::make_unique<Face>();
          f->face.reset(raw);
          // Bold is drawn on when fontconfig asks for emboldening or when the file it matched for
          // a bold request is lighter than demibold.
          f->synthetic_bold = bold && (m->embolden || m->weight < FC_WEIGHT_DEMIBOLD);
          f->id = next_id_++;
        }
      }
    }
    Face* out = f.get();
    faces_.emplace(key, std::move(f));
    return out;
  }

  // The faces tried in order for each character: the asked face, then the
  // Japanese face, then the Latin face.
  const std::vector<Face*>& chain(const FontSpec& font_spec) {
    // The key uses the face name as given, unlike face(), so "Arial" and "arial" build separate
    // chains over the same Face objects. Repeats are dropped: a Japanese face name gives a
    // two-face chain. Faces that failed are left out, so a chain can be empty.
    auto key = std::make_pair(font_spec.face, font_spec.bold);
    auto it = chains_.find(key);
    if (it != chains_.end()) return it->second;
    std::vector<Face*> c;
    for (const std::string& fam : {family_for(font_spec.face), std::string(kJapaneseFamily), std::string(kLatinFamily)}) {
      Face* f = face(fam, font_spec.bold);
      if (f && std::find(c.begin(), c.end(), f) == c.end()) c.push_back(f);
    }
    // std::map nodes do not move, so the returned reference stays valid as more chains are added.
    return chains_.emplace(key, std::move(c)).first->second;
  }

  LineCell cell(Face* f, int ppem) {
    // Without a face, 12 px gives ascent 12 - 2 = 10 and descent 2.
    if (!f) return {ppem - ppem / 5, ppem / 5};
    uint64_t key = (static_cast<uint64_t>(f->id) << 32) | static_cast<uint32_t>(ppem);
    auto it = cells_.find(key);
    if (it != cells_.end()) return it->second;
    FT_Face ft = f->face.get();
    LineCell c;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    double upem = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    // The OS/2 Windows ascent and descent are preferred; otherwise the face's ascender and
    // descender are used. Both scale from font units, e.g. 1854 units at 2048 per em and 12 px
    // give lround(10.86) = 11.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      c.ascent = static_cast<int>(std::lround(os2->usWinAscent * ppem / upem));
      c.descent = static_cast<int>(std::lround(os2->usWinDescent * ppem / upem));
    } else {
      c.ascent = static_cast<int>(std::lround(ft->ascender * ppem / upem));
      c.descent = static_cast<int>(std::lround(-ft->descender * ppem / upem));
    }
    cells_.emplace(key, c);
    return c;
  }

  // The glyph for a character, or null for one that draws nothing.
  const Glyph* glyph(const std::vector<Face*>& faces, int ppem, char32_t cp) {
    if (faces.empty() || is_control(cp)) return nullptr;
    // The first face's id fills the top 16 bits, ppem the next 16, the code point the low 32.
    // Elements keep their addresses as entries are added, but the clear below drops them all, so a
    // caller uses each returned pointer before calling again.
    uint64_t key = (static_cast<uint64_t>(faces.front()->id) << 48) | (static_cast<uint64_t>(ppem) << 32) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (glyphs_.size() > 50000) glyphs_.clear();  // a bound for endless distinct text

    Face* use = faces.front();
    FT_UInt index = 0;
    // The first face that has the character wins; when none has it, index stays 0 and glyph 0 of
    // the front face is rendered.
    for (Face* f : faces) {
      index = FT_Get_Char_Index(f->face.get(), cp);
      if (index != 0) {
        use = f;
        break;
      }
    }
    Glyph g;
    FT_Face ft = use->face.get();
    // The size is set before every load because one FT_Face serves several pixel sizes. If either
    // call fails, an empty glyph with advance 0 is cached, so the character takes no room.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ppem)) == 0 &&
        FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
      FT_GlyphSlot slot = ft->glyph;
      FT_Pos extra = 0;
      if (use->synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Drawn-on bold for a face without a bold style: at least one pixel wider, never taller.
        extra = std::max<FT_Pos>(64, ((ppem * 64 / 24) + 32) & ~63);
        FT_Outline_EmboldenXY(&slot->outline, extra, 0);
      }
      // The 26.6 advance is rounded to the nearest pixel, e.g. (450 + 32) >> 6 = 7, then the bold
      // pixels are added.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + static_cast<int>(extra >> 6);
      // Only 8-bit gray bitmaps are copied, row by row because pitch can exceed width; any other
      // result keeps the advance without coverage.
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
        for (int y = 0; y < g.rows; ++y) {
          const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
          std::copy(src, src + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
        }
      }
    }
    return &glyphs_.emplace(key, std::move(g)).first->second;
  }

  int advance(const std::vector<Face*>& faces, int ppem, char32_t cp) {
    const Glyph* g = glyph(faces, ppem, cp);
    return g ? g->advance : 0;
  }

  // Width sums rounded advances, with no kerning; height is the first face's cell, e.g. 10 + 2 =
  // 12 for the fallback cell at 12 px. Empty text still gets the full height.
  TextMetrics measure(const FontSpec& font_spec, std::string_view s) {
    const auto& faces = chain(font_spec);
    int ppem = pixel_size(font_spec);
    LineCell c = cell(faces.empty() ? nullptr : faces.front(), ppem);
    TextMetrics m;
    m.height = c.ascent + c.descent;
    for (size_t i = 0; i < s.size();) m.width += advance(faces, ppem, next_code_point(s, i));
    return m;
  }

 private:
  FontSystem() = default;
  // Declared first so it is released last: every face belongs to it.
  FtLibrary lib_;
  FcConfigHolder fc_;
  std::map<std::pair<std::string, bool>, std::unique_ptr<Face>> faces_;
  std::map<std::pair<std::string, bool>, std::vector<Face*>> chains_;
  std::unordered_map<uint64_t, LineCell> cells_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int next_id_ = 1;
};

// Pixels are three bytes, blue, green, red. Each channel moves toward the colour by a/255: channel
// 0, colour 200, coverage 128 gives 0 + 200 * 128 / 255 = 100.
void blend(uint8_t* p, Color c, int a) {
  if (a <= 0) return;
  int rgbv[3] = {blue_of(c), green_of(c), red_of(c)};
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] + (rgbv[k] - p[k]) * a / 255);
}

}  // namespace

TextMetrics measure_text(const FontSpec& font, std::string_view utf8) {
  auto& fs = FontSystem::instance();
  std::lock_guard lock(fs.mu);
  return fs.measure(font, utf8);
}

int text_width(const FontSpec& font, std::string_view utf8) { return measure_text(font, utf8).width; }
int text_height(const FontSpec& font, std::string_view utf8) { return measure_text(font, utf8).height; }

void draw_text(Bitmap& dst, int x, int y, const FontSpec& font, std::string_view utf8) {
  auto& fs = FontSystem::instance();
  std::lock_guard lock(fs.mu);
  const auto& faces = fs.chain(font);
  if (faces.empty() || dst.empty()) return;
  int ppem = pixel_size(font);
  LineCell c = fs.cell(faces.front(), ppem);
  long long pen = x;
  // The baseline lies ascent below y, making y the top of the line cell; long long keeps x plus
  // many advances from overflowing.
  long long baseline = static_cast<long long>(y) + c.ascent;
  for (size_t i = 0; i < utf8.size();) {
    const Glyph* g = fs.glyph(faces, ppem, next_code_point(utf8, i));
    if (!g) continue;
    long long gx = pen + g->left, gy = baseline - g->top;
    pen += g->advance;
    // A glyph wholly off the bitmap is skipped, though the pen has already moved past it.
    if (gx >= dst.width() || gy >= dst.height() || gx + g->width <= 0 || gy + g->rows <= 0) continue;
    for (int row = 0; row < g->rows; ++row) {
      long long py = gy + row;
      if (py < 0 || py >= dst.height()) continue;
      uint8_t* d = dst.row(static_cast<int>(py));
      const uint8_t* cov = g->coverage.data() + static_cast<size_t>(row) * g->width;
      for (int col = 0; col < g->width; ++col) {
        long long px = gx + col;
        if (px < 0 || px >= dst.width()) continue;
        blend(d + px * 3, font.color, cov[col]);
      }
    }
    // Ends the loop once the pen is more than a million pixels past the right edge.
    if (pen > dst.width() + 1000000LL) break;
  }
}

std::vector<std::string> wrap_text(std::string_view utf8, const FontSpec& font, int width) {
  auto& fs = FontSystem::instance();
  std::lock_guard lock(fs.mu);
  const auto& faces = fs.chain(font);
  int ppem = pixel_size(font);
  auto adv = [&](char32_t cp) { return fs.advance(faces, ppem, cp); };

  std::vector<std::string> lines;
  size_t pos = 0;
  // CR, LF and CRLF each end a paragraph; a break at the very end adds no empty line, and empty
  // text gives no lines. Example: "a\r\n\nb" gives paragraphs "a", "" and "b", the middle one an
  // empty line.
  while (pos < utf8.size()) {
    size_t end = pos;
    while (end < utf8.size() && utf8[end] != '\r' && utf8[end] != '\n') ++end;
    std::string_view para = utf8.substr(pos, end - pos);
    if (end < utf8.size() && utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n') ++end;
    pos = end + 1;

    // Tokens: runs of spaces, runs of Latin letters (a word), single CJK characters.
    std::string line, pending;
    // pending holds the spaces since the last word and their width; they join the line only in
    // front of a word that fits on it, so spaces ending a paragraph are dropped.
    int line_w = 0, pending_w = 0;
    bool first_line = true;
    // Pushes the line and starts an empty one; clearing first_line makes later lines drop their
    // leading spaces.
    auto emit = [&] {
      lines.push_back(line);
      line.clear();
      line_w = 0;
      pending.clear();
      pending_w = 0;
      first_line = false;
    };
    size_t i = 0;
    bool para_has_line = false;
    while (i < para.size()) {
      size_t start = i;
      char32_t cp = next_code_point(para, i);
      if (cp == U' ' || cp == U'\t') {
        pending.append(para.substr(start, i - start));
        pending_w += adv(cp);
        continue;
      }
      // Collect one word (or one CJK character) with the width of each character.
      std::vector<std::pair<std::string_view, int>> chars{{para.substr(start, i - start), adv(cp)}};
      // A Latin word runs until a space, tab or CJK character, so a word followed by two CJK
      // characters gives three tokens and the line may break between any of them.
      if (!is_cjk(cp)) {
        while (i < para.size()) {
          size_t s2 = i;
          size_t j = i;
          char32_t c2 = next_code_point(para, j);
          if (c2 == U' ' || c2 == U'\t' || is_cjk(c2)) break;
          i = j;
          chars.emplace_back(para.substr(s2, j - s2), adv(c2));
        }
      }
      int word_w = 0;
      for (auto& ch : chars) word_w += ch.second;

      // Spaces that open a paragraph are kept; spaces at a wrap point are dropped.
      int lead = (line.empty() && !first_line) ? 0 : pending_w;
      std::string_view word = para.substr(start, i - start);
      para_has_line = true;
      // Example: width 100, line of 20, two spaces of 3 and a word of 40: 20 + 6 + 40 = 66 fits.
      // With a width of zero or less, no character of nonzero width fits.
      if (line_w + lead + word_w <= width) {
        if (lead) line += pending;
        line += word;
        line_w += lead + word_w;
        pending.clear();
        pending_w = 0;
        continue;
      }
      // The word starts a fresh line and its leading spaces are dropped; an empty line is not
      // pushed here, so no blank line appears.
      if (!line.empty()) emit();
      pending.clear();
      pending_w = 0;
      if (word_w <= width) {
        line = std::string(word);
        line_w = word_w;
        continue;
      }
      // A word wider than the whole line is cut where it overflows, at least one
      // character per line so the wrap always moves on.
      for (auto& ch : chars) {
        // Example: width 10, a five-character word of 4 pixels each: two characters (8) are pushed
        // when the third would make 12, the next line takes two more, and the last stays open for
        // what follows.
        if (!line.empty() && line_w + ch.second > width) emit();
        line.append(ch.first);
        line_w += ch.second;
      }
    }
    // A paragraph with no word at all, empty or only spaces, still gives one empty line, so blank
    // lines survive.
    if (!line.empty() || !para_has_line) lines.push_back(line);
  }
  return lines;
}

// Malformed bytes decode to '?', which is not CJK.
bool has_cjk(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (is_cjk(next_code_point(utf8, i))) return true;
  return false;
}

// Only a family name among the match's own families counts, compared case-insensitively, since the
// match for any request may be a face of another family.
bool font_available(const std::string& face) {
  auto& fs = FontSystem::instance();
  std::lock_guard lock(fs.mu);
  std::string family = family_for(face);
  auto m = fs.match(family, false);
  if (!m) return false;
  std::string want = lower_ascii(family);
  for (const auto& f : m->families)
    if (lower_ascii(f) == want) return true;
  return false;
}
