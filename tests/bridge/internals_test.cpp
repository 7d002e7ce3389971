// The pieces behind the exports: bounded text copies, the user-name
// conversion and the key pool.
#include "bridge/mem_buf.h"
#include "bridge/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each destination is pre-filled with '#' and must end up NUL-terminated within size, never
// stopping part-way through a UTF-8 sequence: a four-byte sequence fits into 5 bytes with its
// terminator, but 4 bytes leave an empty string.
TEST(BridgeText, BoundedCopyCutsBeforeAnIncompleteCharacter) {
    struct Row {
        std::string src;
        std::size_t size;
        std::string want;
    };
    const std::vector<Row> rows = {
        {"abc", 8, "abc"},
        {"abcdefgh", 8, "abcdefg"},
        {"abcdef\xC3\xA9", 8, "abcdef"},          // é would need bytes 6 and 7
        {"abcde\xC3\xA9z", 8, "abcde\xC3\xA9"},    // é fits whole
        {"ab\xE3\x81\x82\xE3\x81\x82", 8, "ab\xE3\x81\x82"},
        {"\xF0\x9F\x8C\xB4\xF0\x9F\x8C\xB4", 5, "\xF0\x9F\x8C\xB4"},
        {"\xF0\x9F\x8C\xB4", 4, ""},
        {"x", 1, ""},
    };
    for (const auto& r : rows) {
        std::vector<char> dst(r.size, '#');
        qelsw::copy_bounded(dst.data(), dst.size(), r.src.c_str());
        EXPECT_EQ(std::string(dst.data()), r.want) << r.src << " into " << r.size;
    }
    // A null source still writes an empty string over the old "zz".
    char dst[4] = "zz";
    qelsw::copy_bounded(dst, sizeof dst, nullptr);
    EXPECT_EQ(std::string(dst), "");
}

// Characters the target set lacks and invalid bytes become '?', a trailing incomplete sequence is
// dropped, and an unknown charset name still passes plain ASCII through.
TEST(BridgeText, ConversionToTheLocalesCharacterSet) {
    struct Row {
        const char* charset;
        std::string src;
        std::size_t size;
        std::string want;
    };
    const std::vector<Row> rows = {
        {"ANSI_X3.4-1968", "Wren \xC3\xA9\xE3\x81\x82.", 256, "Wren ??."},
        {"ISO-8859-1", "caf\xC3\xA9 \xE3\x81\x82", 256, "caf\xE9 ?"},
        {"EUC-JP", "\xE3\x82\x8F\xE3\x82\x8C", 256, "\xA4\xEF\xA4\xEC"},
        {"EUC-JP", "\xE3\x82\x8F\xE3\x82\x8C", 4, "\xA4\xEF"}, // never half a character
        {"UTF-8", std::string(254, 'a') + "\xC3\xA9", 256, std::string(254, 'a')},
        {"UTF-8", "bad \xFF byte", 256, "bad ? byte"},
        {"UTF-8", "cut \xE3\x81", 256, "cut "},
        {"no-such-charset", "plain", 256, "plain"},
    };
    // In the UTF-8 row of 254 'a's, the two-byte é would fill all 256 bytes and leave no room for
    // the terminator, so it is cut.
    for (const auto& r : rows) {
        std::vector<char> dst(r.size, '#');
        qelsw::convert_text(dst.data(), dst.size(), r.src.c_str(), r.charset);
        EXPECT_EQ(std::string(dst.data()), r.want) << r.charset << ": " << r.src;
    }
}

// The sink receives the formatted text, cut to 1023 characters for a 5000-character argument; the
// previous sink is put back at the end.
TEST(BridgeText, ErrorSinkGetsTheFormattedTextBounded) {
    // Static so the lambda needs no capture.
    static std::string got;
    auto old = qelsw::set_error_sink([](const char* text) { got = text; });
    qelsw::show_error_box("RequestStats - failed, %d\n", 2);
    EXPECT_EQ(got, "RequestStats - failed, 2\n");
    qelsw::show_error_box("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(got.size(), 1023u);
    qelsw::set_error_sink(old);
}

TEST(BridgeKeyPool, TextsNeverMoveWhenThePoolGrows) {
    qelsw::CMemBuf pool;
    ASSERT_TRUE(pool.create());
    EXPECT_EQ(pool.capacity(), 65536);
    std::vector<std::pair<const char*, std::string>> keys;
    // Each key is 45 to 48 characters plus its terminator, so 3000 of them need over 135,000 bytes
    // and push the pool past its first 65536-byte block; every earlier pointer must still read its
    // own text.
    for (int i = 0; i < 3000; ++i) {
        std::string k = "ACH_" + std::to_string(i) + std::string(40, 'k');
        const char* p = pool.add_text(k.c_str());
        ASSERT_NE(p, nullptr);
        keys.emplace_back(p, k);
    }
    EXPECT_GT(pool.block_count(), 1u);
    EXPECT_EQ(pool.capacity() % 65536, 0);
    EXPECT_GE(pool.capacity(), pool.used());
    for (auto& [p, k] : keys)
        ASSERT_EQ(std::string(p), k);
    EXPECT_EQ(pool.add_text(nullptr), nullptr);
}
