// The plug-in as a script host sees it: loaded with dlopen, driven through
// host_info, on the in-memory store.
#include "bridge/host/host.h"
#include "bridge/store/memory_store.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <set>

using qelsw_host::ErrorCapture;
using qelsw_host::Host;
using qelsw_host::Library;
using qelsw_host::Param;
using P = qelsw_host::Param;

namespace {

// Loads the bridge library through the host harness and drives every exported script entry point
// against the in-memory store, checking return codes, the values written into script variables,
// and the store's counters. SetUp gives each test the store from basic_store and a fresh Host, and
// TearDown calls steambye so no connection outlives a test. Results of asynchronous requests reach
// the bridge only inside steamupdate, so the helpers open, open_with_stats and find_board chain
// init, request and update in the order the bridge needs before anything can be read. Fault flags
// on the store make single calls fail, and ErrorCapture collects the text the bridge reports. A
// small ELF reader checks that the library exports exactly the expected names.
constexpr store::UserId me = 76561190000000001ULL;

// Every test starts from this store: three achievements with only the third achieved, one int
// stat, one float stat, and a descending numeric board where the local user's 500 sits between
// friends at 900 and 300. Sorted, that gives entry 0 = user 1001 (900), entry 1 = the local user
// (500), entry 2 = user 1002 (300), which the leaderboard tests read back by index. With
// create_missing_boards false, a find for a name not in boards fails, as the no_such_board cases
// expect.
store::memory::Config basic_store() {
    store::memory::Config c;
    c.user = me;
    c.achievements = {{"ACH_HOUSE", "First house", "Build a house.", false},
                      {"ACH_HARVEST", "Harvest", "Bring in a harvest.", false},
                      {"ACH_OLD", "Old age", "An islander reaches 80.", true}};
    c.int_stats = {{"houses", 3}};
    c.float_stats = {{"best_time", 12.5f}};
    c.boards = {{"island_score", store::sort_descending, store::display_numeric,
                 {{me, 500}, {1001, 900}, {1002, 300}}}};
    c.friend_names = {{1001, "Tansy"}, {1002, "Rook"}};
    c.create_missing_boards = false;
    return c;
}

// The library is shared by the whole suite as a static, while each test gets its own Host over it
// and a store reset to basic_store.
class Bridge : public ::testing::Test {
protected:
    // The library is loaded once per suite. If loading failed, SetUp's ASSERT on ok() reports the
    // loader's error in each test rather than dereferencing a broken library.
    static void SetUpTestSuite() { lib = new Library(QELSW_LIBRARY); }
    static void TearDownTestSuite() {
        delete lib;
        lib = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(lib->ok()) << lib->error();
        // The store is reset before the Host is made, so counters, faults and config edits from an
        // earlier test do not leak into this one.
        store::memory::reset(basic_store());
        host = std::make_unique<Host>(*lib);
    }
    // steambye returns 0 even with the connection closed, as the closed-state table shows, so
    // calling it on every teardown is harmless after a test that already closed.
    void TearDown() override { host->call("steambye"); }

    std::int32_t call(const std::string& name, std::vector<Param> params = {}) {
        return host->call(name, std::move(params));
    }
    // Flags are passed through unchanged. The tests use 1 where the user's name must come back as
    // raw bytes instead of being converted for the locale.
    void open(std::int32_t flags = 0) { ASSERT_EQ(call("steaminit", {P::of(flags)}), 0); }
    // Pumps the store once and returns the status the script would see.
    std::int32_t update() {
        // Clearing the captured stores first means value("s") can only be what this steamupdate
        // wrote. The -100 sentinel stands for nothing being stored and matches none of the
        // statuses the tests expect.
        host->clear_stores();
        EXPECT_EQ(call("steamupdate", {P::var("s")}), 0);
        const auto* v = host->value("s");
        return v ? v->i : -100;
    }
    // Opens with the store's achievements read.
    void open_with_stats() {
        open();
        ASSERT_EQ(call("steamset_achievement"), -3);
        call("steamreq_status");
        ASSERT_EQ(update(), 2);
    }
    // The output variable "t" is put first, so callers pass only the export's inputs. The sentinel
    // text makes a missing store distinguishable from a stored empty string.
    std::string text_of(const std::string& name, std::vector<Param> params) {
        host->clear_stores();
        params.insert(params.begin(), P::var("t"));
        EXPECT_EQ(call(name, std::move(params)), 0);
        const auto* v = host->value("t");
        return v ? v->s : "<nothing stored>";
    }
    // Unlike text_of, the return code is not checked, because several getters return -1 while
    // still storing a value. Only the stored integer matters, with -100 if nothing was stored.
    std::int32_t int_of(const std::string& name, std::vector<Param> params) {
        host->clear_stores();
        params.insert(params.begin(), P::var("t"));
        call(name, std::move(params));
        const auto* v = host->value("t");
        return v ? v->i : -100;
    }
    // A find is only a request; after the update reports 2 the board handle is known, and
    // downloads and uploads are accepted from then on.
    void find_board(const char* name = "island_score") {
        ASSERT_EQ(call("steamreq_leaderboard", {P::of(name)}), 0);
        ASSERT_EQ(update(), 2);
    }

    static Library* lib;
    std::unique_ptr<Host> host;
};

Library* Bridge::lib = nullptr;

// Counts the symbols the library defines in its dynamic symbol table.
std::set<std::string> defined_dynamic_symbols(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // A file shorter than an ELF header gives an empty set, so the export comparison fails instead
    // of reading past the buffer.
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return names;
    Elf64_Ehdr eh;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    // Section headers start at e_shoff and are fixed-size Elf64_Shdr records; only SHT_DYNSYM
    // sections hold the names the dynamic loader can see.
    for (int i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, bytes.data() + eh.e_shoff + i * sizeof sh, sizeof sh);
        if (sh.sh_type != SHT_DYNSYM)
            continue;
        Elf64_Shdr strtab;
        // The sh_link of a dynamic symbol section is the index of its string table section, and
        // st_name is an offset into that table.
        std::memcpy(&strtab, bytes.data() + eh.e_shoff + sh.sh_link * sizeof strtab, sizeof strtab);
        for (std::size_t j = 0; j < sh.sh_size / sizeof(Elf64_Sym); ++j) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + sh.sh_offset + j * sizeof sym, sizeof sym);
            int bind = ELF64_ST_BIND(sym.st_info);
            // Undefined symbols are imports, such as functions from libc, and local bindings are
            // not exported. Keeping only defined global or weak symbols yields exactly the
            // library's exported names.
            if (sym.st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
                names.insert(bytes.data() + strtab.sh_offset + sym.st_name);
        }
    }
    return names;
}

} // namespace

// The library must leave no export unresolved, define exactly the names in export_names and no
// helper symbol, and must not answer to a decorated form of a name.
TEST_F(Bridge, ExportsExactlyTheTwentyThreeNamesAndNothingElse) {
    EXPECT_TRUE(lib->unresolved().empty());
    std::set<std::string> want(qelsw_host::export_names.begin(), qelsw_host::export_names.end());
    EXPECT_EQ(defined_dynamic_symbols(QELSW_LIBRARY), want);
    EXPECT_EQ(lib->lookup("_steaminit@16"), nullptr);
}

// Every row of the export table with the connection closed.
TEST_F(Bridge, WithoutStateEveryExportGivesItsClosedResult) {
    // Stores are written as "var=int" or "var=\"text\"", so an empty text and a zero are told
    // apart in the expected lists.
    struct Row {
        const char* name;
        std::vector<Param> params;
        std::int32_t result;
        std::vector<std::string> stores; // "v=<int>" or "v=\"text\""
    };
    // With no connection, the getters return -1 and store nothing, the setters and requests return
    // 0, and download and upload return -1. Only the leaderboard getters and steamget_name store
    // anything: a 0, or empty text when mode 0x10 asks for a user name.
    const std::vector<Row> rows = {
        {"steambye", {}, 0, {}},
        {"steamupdate", {P::var("v")}, -1, {}},
        {"steamset_max", {P::of(5)}, 0, {}},
        {"steamreg_achievement", {P::of(0), P::of("ACH")}, 0, {}},
        {"steamset_achievement", {}, 0, {}},
        {"steamreq_status", {}, 0, {}},
        {"steamunlock_achievement", {P::of(0)}, 0, {}},
        {"steamunlock_achievementkey", {P::of("ACH")}, 0, {}},
        {"steamclear_achievement", {P::of(0)}, 0, {}},
        {"steamclear_achievementkey", {P::of("ACH")}, 0, {}},
        {"steamget_achievement", {P::var("v"), P::of(0)}, -1, {}},
        {"steamget_achievementstr", {P::var("v"), P::of(0), P::of(1)}, -1, {}},
        {"steamget_status", {P::var("v"), P::of("houses")}, -1, {}},
        {"steamget_statusf", {P::var("v"), P::of("best_time")}, -1, {}},
        {"steamset_status", {P::of("houses"), P::of(4)}, 0, {}},
        {"steamset_statusf", {P::of("best_time"), P::of(1.5)}, 0, {}},
        {"steamreq_leaderboard", {P::of("island_score")}, 0, {}},
        {"steamreq_leaderboarddata", {}, -1, {}},
        {"steamget_leaderboardmax", {P::var("v")}, 0, {"v=0"}},
        {"steamget_leaderboard", {P::var("v"), P::of(0), P::of(0)}, 0, {"v=0"}},
        {"steamget_leaderboard", {P::var("v"), P::of(0x10), P::of(0)}, 0, {"v=\"\""}},
        {"steamget_name", {P::var("v")}, 0, {"v=\"\""}},
        {"steamset_leaderboarddata", {P::of(100)}, -1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Stores are cleared per row, so each row is compared only with what its own call wrote.
        host->clear_stores();
        EXPECT_EQ(call(row.name, row.params), row.result);
        std::vector<std::string> got;
        for (auto& s : host->stores())
            got.push_back(s.var + "=" + (s.type == qelsw_type_text ? "\"" + s.s + "\"" : std::to_string(s.i)));
        EXPECT_EQ(got, row.stores);
    }
    // Zero counts prove that no row reached the store's init, stats request or board find while
    // closed.
    EXPECT_EQ(store::memory::counters().init, 0);
    EXPECT_EQ(store::memory::counters().request_stats, 0);
    EXPECT_EQ(store::memory::counters().find, 0);
}

// Every row with the connection open and the store's achievements read.
TEST_F(Bridge, WithStateEveryExportActs) {
    open_with_stats();
    // An achieved entry reads -1 (a script true) and an unachieved one reads 0. An index past the
    // three-entry table also reads 0, not an error.
    EXPECT_EQ(int_of("steamget_achievement", {P::of(2)}), -1); // achieved
    EXPECT_EQ(int_of("steamget_achievement", {P::of(0)}), 0);
    EXPECT_EQ(int_of("steamget_achievement", {P::of(7)}), 0); // out of range
    // The second argument picks the field: 0 for the key, 1 for the name, 2 for the description.
    // Index 3 is past the table and gives empty text.
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(1)}), "Harvest");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(2)}), "Bring in a harvest.");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(0)}), "ACH_HARVEST");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(3), P::of(1)}), "");

    EXPECT_EQ(int_of("steamget_status", {P::of("houses")}), 3);
    EXPECT_EQ(call("steamget_status", {P::var("v"), P::of("houses")}), 0);
    // An unknown stat name returns -1 but still stores 0 into the variable, so a script never sees
    // an old value.
    EXPECT_EQ(call("steamget_status", {P::var("v"), P::of("nothing")}), -1);
    EXPECT_EQ(host->value("v")->i, 0);
    host->clear_stores();
    EXPECT_EQ(call("steamget_statusf", {P::var("v"), P::of("best_time")}), 0);
    // Float stats are stored with the double type, not as integers.
    EXPECT_EQ(host->value("v")->type, qelsw_type_double);
    EXPECT_DOUBLE_EQ(host->value("v")->d, 12.5);
    EXPECT_EQ(call("steamget_statusf", {P::var("v"), P::of("nothing")}), -1);
    EXPECT_DOUBLE_EQ(host->value("v")->d, 0.0);

    // Changes wait for the next update.
    EXPECT_EQ(call("steamset_status", {P::of("houses"), P::of(9)}), 0);
    EXPECT_EQ(call("steamset_statusf", {P::of("best_time"), P::of(8.25)}), 0);
    EXPECT_EQ(call("steamunlock_achievementkey", {P::of("ACH_HOUSE")}), 0);
    EXPECT_EQ(call("steamclear_achievement", {P::of(2)}), 0);
    // The set, unlock and clear calls only mark the stats as pending; nothing reaches the store
    // until the next update hands them over.
    EXPECT_EQ(store::memory::counters().store_stats, 0);
    EXPECT_EQ(update(), 3);
    EXPECT_EQ(store::memory::counters().store_stats, 1);
    EXPECT_EQ(store::memory::config().int_stats["houses"], 9);
    EXPECT_FLOAT_EQ(store::memory::config().float_stats["best_time"], 8.25f);
    // Stored, then the unlock makes the bridge read the stats again.
    EXPECT_EQ(update(), 3);
    // Sequence here: the first update stores the changes, the second handles the stored result,
    // and the unlock makes the bridge request the stats again; the third update handles the
    // received stats, so index 0 now reads achieved and index 2 cleared.
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(int_of("steamget_achievement", {P::of(0)}), -1);
    EXPECT_EQ(int_of("steamget_achievement", {P::of(2)}), 0);
    // The key form and the index form act on the same table entries: ACH_HOUSE is index 0 and is
    // cleared here while index 1 is unlocked.
    EXPECT_EQ(call("steamclear_achievementkey", {P::of("ACH_HOUSE")}), 0);
    EXPECT_EQ(call("steamunlock_achievement", {P::of(1)}), 0);
    EXPECT_EQ(update(), 3);
    EXPECT_FALSE(store::memory::config().achievements[0].achieved);
    EXPECT_TRUE(store::memory::config().achievements[1].achieved);

    EXPECT_EQ(text_of("steamget_name", {}), "Wren");
    // An argument of 1 makes steamget_name store empty text instead of the local user's name.
    EXPECT_EQ(text_of("steamget_name", {P::of(1)}), "");

    find_board();
    EXPECT_EQ(call("steamreq_leaderboarddata", {}), 0);
    EXPECT_EQ(update(), 2);
    // After the download, mode 1 reads the score of entry 0 (900, the top of the descending board)
    // and mode 0 reads 3 for entry 2. Mode 2 and index 3, past the three entries, both store -1.
    EXPECT_EQ(int_of("steamget_leaderboardmax", {}), 3);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(1), P::of(0)}), 900);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(0), P::of(2)}), 3);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(2), P::of(0)}), -1);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(1), P::of(3)}), -1);
    // Uploading 1000 with the default method keeps the better score. 1000 beats the local user's
    // 500, so the store's record for that user, first in its list, becomes 1000.
    EXPECT_EQ(call("steamset_leaderboarddata", {P::of(1000)}), 0);
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(store::memory::board("island_score")->scores[0].score, 1000);

    // steambye disconnects and unregisters every callback and call result; afterwards the getters
    // are back to their closed result of -1.
    EXPECT_EQ(call("steambye"), 0);
    EXPECT_FALSE(store::memory::connected());
    EXPECT_EQ(store::memory::registered_callbacks(), 0u);
    EXPECT_EQ(store::memory::registered_call_results(), 0u);
    EXPECT_EQ(call("steamget_achievement", {P::var("v"), P::of(0)}), -1);
}

// When the host cannot fetch a parameter it gives an error word. Every export must return that
// word unchanged, store nothing, and make no store call.
TEST_F(Bridge, HostErrorWordIsReturnedUnchangedAndNothingHappens) {
    open_with_stats();
    const std::int32_t code = 0x5A17;
    struct Row {
        const char* name;
        std::vector<Param> params;
    };
    // The bad parameter is placed in different positions, including after the parameters a caller
    // normally passes, so every parameter an export reads is fetched and checked before it acts.
    const std::vector<Row> rows = {
        {"steamupdate", {P::var("v"), P::bad(code)}},
        {"steamreg_achievement", {P::bad(code), P::of("ACH")}},
        {"steamreg_achievement", {P::of(0), P::bad(code)}},
        {"steamset_achievement", {P::bad(code)}},
        {"steamunlock_achievement", {P::bad(code)}},
        {"steamunlock_achievementkey", {P::bad(code)}},
        {"steamclear_achievement", {P::bad(code)}},
        {"steamclear_achievementkey", {P::bad(code)}},
        {"steamget_achievement", {P::var("v"), P::bad(code)}},
        {"steamget_achievementstr", {P::var("v"), P::of(0), P::bad(code)}},
        {"steamget_status", {P::var("v"), P::bad(code)}},
        {"steamget_statusf", {P::bad(code), P::of("houses")}},
        {"steamset_status", {P::of("houses"), P::bad(code)}},
        {"steamset_statusf", {P::of("best_time"), P::bad(code)}},
        {"steamreq_leaderboard", {P::of("island_score"), P::bad(code)}},
        {"steamreq_leaderboarddata", {P::of(0), P::bad(code)}},
        {"steamget_leaderboardmax", {P::bad(code)}},
        {"steamget_leaderboard", {P::var("v"), P::bad(code)}},
        {"steamget_name", {P::var("v"), P::bad(code)}},
        {"steamset_leaderboarddata", {P::bad(code)}},
    };
    auto before = store::memory::counters();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host->clear_stores();
        EXPECT_EQ(call(row.name, row.params), code);
        EXPECT_TRUE(host->stores().empty());
    }
    auto after = store::memory::counters();
    // The sums before and after must match, so none of the listed store operations ran for any
    // row.
    EXPECT_EQ(after.set_achievement + after.clear_achievement + after.set_stat + after.find + after.download +
                  after.upload + after.run_callbacks,
              before.set_achievement + before.clear_achievement + before.set_stat + before.find + before.download +
                  before.upload + before.run_callbacks);

    // A mistyped parameter is the host's error too, and a string fetch that
    // gives nothing is refused.
    EXPECT_EQ(call("steamget_achievement", {P::var("v"), P::of("zero")}), qelsw_host::error_mistyped);
    // An integer where an output variable is required is also reported as the host's mistyped
    // error.
    EXPECT_EQ(call("steamget_status", {P::of(3), P::of("houses")}), qelsw_host::error_mistyped);
    host->clear_stores();
    // A null text parameter is refused with -1, with no store and no achievement call.
    EXPECT_EQ(call("steamget_status", {P::var("v"), P::null()}), -1);
    EXPECT_EQ(call("steamunlock_achievementkey", {P::null()}), -1);
    EXPECT_EQ(call("steamset_status", {P::null(), P::of(1)}), -1);
    EXPECT_TRUE(host->stores().empty());
    EXPECT_EQ(store::memory::counters().set_achievement, after.set_achievement);
}

TEST_F(Bridge, OmittedParametersTakeTheirDefaults) {
    open();
    find_board();
    // Omitted parameters give a global request for entries 1 to 10.
    EXPECT_EQ(call("steamreq_leaderboarddata", {P::none(), P::none(), P::none()}), 0);
    auto d = store::memory::last_download();
    EXPECT_EQ(d.request, store::request_global);
    EXPECT_EQ(d.start, 1);
    EXPECT_EQ(d.end, 10);
    // With a request type of 1 and a start of -2 the download is around the user. The end, still
    // omitted, keeps its default of 10.
    EXPECT_EQ(call("steamreq_leaderboarddata", {P::of(1), P::of(-2)}), 0);
    d = store::memory::last_download();
    EXPECT_EQ(d.request, store::request_around_user);
    EXPECT_EQ(d.start, -2);
    EXPECT_EQ(d.end, 10);
    // This update consumes the pending download before the stat change, so the next status is the
    // stats store alone.
    update();
    // An omitted float value sets the stat to 0.0.
    EXPECT_EQ(call("steamset_statusf", {P::of("best_time"), P::none()}), 0);
    EXPECT_EQ(update(), 3);
    EXPECT_FLOAT_EQ(store::memory::config().float_stats["best_time"], 0.0f);
}

TEST_F(Bridge, LeaderboardFlagsPickSortDisplayAndUploadMethod) {
    open();
    struct Row {
        std::int32_t flags;
        store::LeaderboardSort sort;
        store::LeaderboardDisplay display;
    };
    // Flag bit 1 picks ascending order, bit 2 seconds and bit 4 milliseconds. Flags 7 sets all
    // three and gives ascending with milliseconds, so milliseconds takes precedence over seconds.
    for (auto row : {Row{0, store::sort_descending, store::display_numeric},
                     Row{1, store::sort_ascending, store::display_numeric},
                     Row{2, store::sort_descending, store::display_seconds},
                     Row{4, store::sort_descending, store::display_milliseconds},
                     Row{7, store::sort_ascending, store::display_milliseconds}}) {
        call("steamreq_leaderboard", {P::of("island_score"), P::of(row.flags)});
        EXPECT_EQ(store::memory::last_find_sort(), row.sort) << row.flags;
        EXPECT_EQ(store::memory::last_find_display(), row.display) << row.flags;
    }
    // Only the last of the five finds is awaited, and this update reports its result.
    EXPECT_EQ(update(), 2);
    // Method 0 keeps the best score, so 10 loses to the stored 500. Method 1 forces the update,
    // and 10 replaces it.
    call("steamset_leaderboarddata", {P::of(10), P::of(0)});
    EXPECT_EQ(store::memory::last_upload_method(), store::upload_keep_best);
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(store::memory::board("island_score")->scores[0].score, 500); // kept the better one
    call("steamset_leaderboarddata", {P::of(10), P::of(1)});
    EXPECT_EQ(store::memory::last_upload_method(), store::upload_force_update);
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(store::memory::board("island_score")->scores[0].score, 10);
}

TEST_F(Bridge, LeaderboardUserNamesOnlyInModeHex10) {
    open(1);
    find_board();
    call("steamreq_leaderboarddata");
    update();
    // Mode 0x10 gives the name of the entry's user: entry 0 is the friend with 900 and entry 1 is
    // the local user. Mode 0x11 and index 3, past the end, give empty text, still stored with the
    // text type.
    EXPECT_EQ(text_of("steamget_leaderboard", {P::of(0x10), P::of(0)}), "Tansy");
    EXPECT_EQ(text_of("steamget_leaderboard", {P::of(0x10), P::of(1)}), "Wren");
    EXPECT_EQ(text_of("steamget_leaderboard", {P::of(0x11), P::of(0)}), "");
    EXPECT_EQ(text_of("steamget_leaderboard", {P::of(0x10), P::of(3)}), "");
    EXPECT_EQ(host->stores().back().type, qelsw_type_text);
}

// 25 store achievements, only the last one achieved, replace a three-entry table filled by hand.
// steamset_achievement returns -25 and overwrites HAND_0 with ACH_0.
TEST_F(Bridge, SetAchievementTakesTheStoresListOverATableBuiltByHand) {
    auto& c = store::memory::config();
    c.achievements.clear();
    for (int i = 0; i < 25; ++i)
        c.achievements.push_back({"ACH_" + std::to_string(i), "Name " + std::to_string(i), "", i == 24});
    open();
    EXPECT_EQ(call("steamset_max", {P::of(3)}), 0);
    EXPECT_EQ(call("steamreg_achievement", {P::of(0), P::of("HAND_0")}), 0);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(0)}), "HAND_0");
    EXPECT_EQ(call("steamset_achievement"), -25);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(0)}), "ACH_0");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(24), P::of(0)}), "ACH_24");
    call("steamreq_status");
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(int_of("steamget_achievement", {P::of(24)}), -1);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(24), P::of(1)}), "Name 24");

    // With the store's list emptied, steamset_achievement returns 0 and keeps the previous table.
    c.achievements.clear();
    EXPECT_EQ(call("steamset_achievement"), 0);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(24), P::of(0)}), "ACH_24"); // table kept
}

TEST_F(Bridge, SetMaxRefusesAbsurdSizesAndKeepsTheTable) {
    open();
    EXPECT_EQ(call("steamset_max", {P::of(2)}), 0);
    call("steamreg_achievement", {P::of(1), P::of("KEEP")});
    // 10001 is refused with -1. -5 and 0 return 0, but the table and its KEEP entry are left as
    // they were.
    EXPECT_EQ(call("steamset_max", {P::of(10001)}), -1);
    EXPECT_EQ(call("steamset_max", {P::of(-5)}), 0);
    EXPECT_EQ(call("steamset_max", {P::of(0)}), 0);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(0)}), "KEEP");
    // 10000 is accepted and makes a new, empty table, so index 1 loses KEEP and index 9999 exists
    // with empty text.
    EXPECT_EQ(call("steamset_max", {P::of(10000)}), 0);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(0)}), "");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(9999), P::of(1)}), "");
}

TEST_F(Bridge, EntriesWithoutAKeyAreSkippedAndRefuseUnlocks) {
    open();
    call("steamset_max", {P::of(3)});
    call("steamreg_achievement", {P::of(0), P::of("ACH_OLD")});
    call("steamreg_achievement", {P::of(2), P::of("ACH_HOUSE")});
    // Index 3 is past a table of three and -1 is negative, so both registrations are ignored and
    // index 1 keeps no key.
    call("steamreg_achievement", {P::of(3), P::of("ACH_HARVEST")}); // out of range: ignored
    call("steamreg_achievement", {P::of(-1), P::of("ACH_HARVEST")});
    call("steamreq_status");
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), "Old age");
    EXPECT_EQ(int_of("steamget_achievement", {P::of(0)}), -1);
    // An entry without a key gets no name or key from the stats. Unlocking or clearing it returns
    // -1, while an index past the table returns 0 and does nothing.
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(1)}), "");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(0)}), "");
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(2), P::of(2)}), "Build a house.");
    EXPECT_EQ(call("steamunlock_achievement", {P::of(1)}), -1);
    EXPECT_EQ(call("steamclear_achievement", {P::of(1)}), -1);
    EXPECT_EQ(call("steamunlock_achievement", {P::of(5)}), 0); // out of range does nothing
    EXPECT_EQ(store::memory::counters().set_achievement, 0);
    // No change was made, so the update hands nothing to the store and store_stats stays 0.
    EXPECT_EQ(update(), 2); // nothing pending
    EXPECT_EQ(store::memory::counters().store_stats, 0);
}

TEST_F(Bridge, KeysStayValidWhenThePoolGrowsPast64K) {
    open();
    // Each key is 99 characters plus a terminator: 1500 keys need 150,000 bytes.
    const int n = 1500; // 1500 keys of 100 bytes: three blocks
    ASSERT_EQ(call("steamset_max", {P::of(n)}), 0);
    auto key = [](int i) {
        std::string k = "KEY_" + std::to_string(i) + "_";
        k.resize(99, static_cast<char>('a' + i % 26));
        return k;
    };
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(call("steamreg_achievement", {P::of(i), P::of(key(i))}), 0);
    // With 100-byte keys, 655 fit in 65,500 bytes. Indices 654/655/656 and 1310 sit where a
    // 65,536-byte block would end, so a key moved or cut when the pool grows would show up here.
    for (int i : {0, 1, 654, 655, 656, 1310, n - 1})
        EXPECT_EQ(text_of("steamget_achievementstr", {P::of(i), P::of(0)}), key(i)) << i;
    // A key longer than a whole block still fits.
    std::string huge(70000, 'k');
    // A 70,000-byte key is larger than a whole block; it must be kept whole and leave key 0
    // untouched.
    call("steamreg_achievement", {P::of(3), P::of(huge)});
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(3), P::of(0)}), huge);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(0)}), key(0));
}

TEST_F(Bridge, CallbacksOfAnotherGameChangeNothing) {
    open();
    EXPECT_EQ(call("steamset_achievement"), -3);
    // Results tagged with another game are ignored. The stats never count as received, so names
    // stay empty and index 2 reads unachieved.
    store::memory::faults().foreign_game_id = true;
    call("steamreq_status");
    EXPECT_EQ(update(), 3);
    EXPECT_EQ(update(), 3);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(2), P::of(1)}), "");
    EXPECT_EQ(int_of("steamget_achievement", {P::of(2)}), 0);
    // The failed store result is also foreign, so no retry is made and no error is reported:
    // store_stats stays 1 and the captured text stays empty.
    store::memory::faults().stats_stored_result = store::result_fail;
    call("steamunlock_achievement", {P::of(0)});
    ErrorCapture capture;
    update();
    EXPECT_EQ(update(), 3);
    EXPECT_EQ(store::memory::counters().store_stats, 1); // no failure seen, no retry
    EXPECT_EQ(capture.text(), "");
}

TEST_F(Bridge, FailedFindLeavesNoBoardSoDownloadAndUploadRefuse) {
    open();
    find_board();
    call("steamreq_leaderboarddata");
    update();
    EXPECT_EQ(int_of("steamget_leaderboardmax", {}), 3);
    // A failed find drops the previous board and its entries. The count reads 0, getters store -1,
    // and download and upload return -1 without reaching the store.
    call("steamreq_leaderboard", {P::of("no_such_board")});
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(int_of("steamget_leaderboardmax", {}), 0);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(1), P::of(0)}), -1);
    EXPECT_EQ(call("steamreq_leaderboarddata"), -1);
    EXPECT_EQ(call("steamset_leaderboarddata", {P::of(5)}), -1);
    EXPECT_EQ(store::memory::counters().upload, 0);
}

TEST_F(Bridge, StoreRefusalsAndInputOutputFailuresReportStatusOne) {
    open();
    auto& f = store::memory::faults();

    // When the store returns no call handle for a find, the next update reports status 1.
    f.no_call_find = true;
    call("steamreq_leaderboard", {P::of("island_score")});
    EXPECT_EQ(update(), 1);
    f.no_call_find = false;

    // An input/output failure flagged on the find result counts as a failed find, so a download is
    // refused afterwards.
    f.io_failure = true;
    call("steamreq_leaderboard", {P::of("island_score")});
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(call("steamreq_leaderboarddata"), -1);
    f.io_failure = false;

    find_board();
    f.no_call_download = true;
    // A download the store refuses outright returns -2 at once rather than waiting for an update.
    EXPECT_EQ(call("steamreq_leaderboarddata"), -2);
    f.no_call_download = false;

    call("steamreq_leaderboarddata");
    update();
    f.io_failure = true;
    // The download is accepted, but its failed result leaves no entries: the count is 0 and entry
    // 1 reads -1. An upload failing the same way also gives status 1.
    EXPECT_EQ(call("steamreq_leaderboarddata"), 0);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(int_of("steamget_leaderboardmax", {}), 0);
    EXPECT_EQ(int_of("steamget_leaderboard", {P::of(1), P::of(0)}), -1);
    EXPECT_EQ(call("steamset_leaderboarddata", {P::of(5)}), 0);
    EXPECT_EQ(update(), 1);
    f.io_failure = false;

    f.no_call_upload = true;
    // A refused upload returns -2; the following update still reports 1.
    EXPECT_EQ(call("steamset_leaderboarddata", {P::of(5)}), -2);
    EXPECT_EQ(update(), 1);
    f.no_call_upload = false;

    f.upload_fails = true;
    EXPECT_EQ(call("steamset_leaderboarddata", {P::of(5)}), 0);
    EXPECT_EQ(update(), 1);
    f.upload_fails = false;

    // A failed stats request also reports status 1.
    f.request_stats_fails = true;
    call("steamreq_status");
    EXPECT_EQ(update(), 1);
}

TEST_F(Bridge, FailedStoreStatsStaysPendingUntilItWorks) {
    open_with_stats();
    auto& f = store::memory::faults();
    f.store_stats_fails = true;
    call("steamset_status", {P::of("houses"), P::of(4)});
    // While storing fails, each update tries again, so two updates make two store calls.
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(store::memory::counters().store_stats, 2);
    f.store_stats_fails = false;
    // The third call is accepted, 3 in all; later updates make no further call.
    EXPECT_EQ(update(), 1); // handed over; the store's answer comes with the next update
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(store::memory::counters().store_stats, 3);

    // The store takes the call but reports failure later: handed over again at once.
    f.stats_stored_result = store::result_fail;
    call("steamset_status", {P::of("houses"), P::of(5)});
    ErrorCapture capture;
    EXPECT_EQ(update(), 3);
    f.stats_stored_result = store::result_ok;
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(capture.text(), "error: StoreStats - failed, 2\n");
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(store::memory::counters().store_stats, 5);
}

TEST_F(Bridge, StoreErrorsGoToTheErrorSink) {
    auto& f = store::memory::faults();
    {
        ErrorCapture capture;
        f.init_fails = true;
        // A failed init reports the store's init error and returns -1.
        EXPECT_EQ(call("steaminit", {P::of(0)}), -1);
        EXPECT_EQ(capture.text(), "error: SteamAPI_Init() failed\n");
    }
    f.init_fails = false;
    {
        ErrorCapture capture;
        // When the user is not logged on, init returns -1 and the store ends disconnected, so the
        // connection opened before that check was shut down again.
        f.not_logged_on = true;
        EXPECT_EQ(call("steaminit", {P::of(0)}), -1);
        EXPECT_EQ(capture.text(), "error: Steam user is not logged in\n");
        EXPECT_FALSE(store::memory::connected());
        EXPECT_EQ(store::memory::counters().init, store::memory::counters().shutdown + 1);
    }
    f.not_logged_on = false;
    open_with_stats();
    {
        ErrorCapture capture;
        // A failed stats result reports status 1 and writes the result code into the error text.
        f.stats_received_result = store::result_timeout;
        call("steamreq_status");
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(capture.text(), "error: RequestStats - failed, 16\n");
    }
    {
        // Some values failed validation: the corrected values are read back.
        ErrorCapture capture;
        f.stats_received_result = store::result_ok;
        f.stats_stored_result = store::result_invalid_param;
        call("steamunlock_achievement", {P::of(0)});
        // The name is changed in the store after the unlock call, so it can only reach the bridge
        // by reading the stats again.
        store::memory::config().achievements[1].name = "Corrected";
        EXPECT_EQ(update(), 3);
        // Before that reread, the bridge still has the old name.
        EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(1)}), "Harvest");
        EXPECT_EQ(update(), 3); // read back, then the unlock asks for the stats again
        EXPECT_EQ(update(), 2);
        EXPECT_EQ(capture.text().rfind("error: StoreStats - some failed to validate\n", 0), 0u);
        EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(1)}), "Corrected");
    }
}

TEST_F(Bridge, ResultsArriveOnlyInsideUpdate) {
    open();
    // Neither queued result is handled before update: names stay empty and a download is refused
    // because no board is known yet. One update handles both.
    EXPECT_EQ(call("steamset_achievement"), -3);
    call("steamreq_status");
    call("steamreq_leaderboard", {P::of("island_score")});
    EXPECT_EQ(store::memory::queued_results(), 2u);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), "");
    EXPECT_EQ(call("steamreq_leaderboarddata"), -1);
    EXPECT_EQ(update(), 2);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), "First house");
    EXPECT_EQ(call("steamreq_leaderboarddata"), 0);
}

TEST_F(Bridge, CallResultsForgottenCallsAndStrangePayloadsAreIgnored) {
    open();
    find_board();
    // A second find replaces the first: only the later one's result counts.
    call("steamreq_leaderboard", {P::of("island_score")});
    call("steamreq_leaderboard", {P::of("no_such_board")});
    // Only one call result is registered, so the earlier find's result is dropped and the failing
    // later one sets status 1.
    EXPECT_EQ(store::memory::registered_call_results(), 1u);
    EXPECT_EQ(update(), 1);
    // A callback payload of the wrong size is dropped.
    char junk[3] = {1, 2, 3};
    store::memory::post_callback(store::user_stats_received_id, junk, sizeof junk);
    // The malformed payload is ignored and the status stays 1.
    EXPECT_EQ(update(), 1);
}

TEST_F(Bridge, LongNamesAreCutToTheirBuffersAtCharacterBoundaries) {
    auto& c = store::memory::config();
    c.achievements[0].name = std::string(300, 'n');
    c.achievements[0].desc = std::string(299, 'd') + "\xC3\xA9";         // ends in a 2-byte character
    c.achievements[1].name = std::string(126, 'x') + "\xE3\x81\x82yz";  // a 3-byte character across the cut
    c.persona = std::string(254, 'p') + "\xC3\xA9";                     // 256 bytes
    open_with_stats();
    // Names are cut to 127 bytes and descriptions to 255. The 2-byte character after 299 'd's lies
    // past the cut anyway.
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), std::string(127, 'n'));
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(2)}), std::string(255, 'd'));
    // 126 'x' plus a 3-byte character would need 129 bytes, over the 127 limit, so the whole
    // character is dropped, not split.
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(1), P::of(1)}), std::string(126, 'x'));
    // Init with flag 1 makes steamget_name return raw bytes. 254 'p' plus a 2-byte character is
    // 256 bytes, so the character is dropped and 254 bytes remain.
    call("steaminit", {P::of(1)});
    EXPECT_EQ(text_of("steamget_name", {}), std::string(254, 'p'));
}

TEST_F(Bridge, StoreTextIsNeverAFormat) {
    auto& c = store::memory::config();
    c.achievements[0].name = "%s%n%x%%";
    c.persona = "%n%n%s";
    open(1);
    call("steamset_achievement");
    call("steamreq_status");
    update();
    // Percent signs in store text come back byte for byte, and a key full of them is passed to the
    // store as plain text.
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), "%s%n%x%%");
    EXPECT_EQ(text_of("steamget_name", {}), "%n%n%s");
    EXPECT_EQ(call("steamunlock_achievementkey", {P::of("%s%s%s%n")}), 0);
}

TEST_F(Bridge, UserNamesFollowTheLocaleUnlessRawTextsAreAsked) {
    store::memory::config().persona = "Wren \xE3\x82\x8F\xE3\x82\x8C\xC3\xA9";
    // The process locale is saved here and restored at the end, so later tests keep their own
    // locale.
    std::string old = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    open(0);
    // Under the "C" locale each non-ASCII character becomes a single '?'; under C.UTF-8 the name
    // comes back unchanged.
    EXPECT_EQ(text_of("steamget_name", {}), "Wren ???");
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(text_of("steamget_name", {}), store::memory::config().persona);
    std::setlocale(LC_CTYPE, "C");
    // With flag 1 the raw bytes are returned even under "C". Without a persona name the result is
    // empty text.
    open(1);
    EXPECT_EQ(text_of("steamget_name", {}), store::memory::config().persona);
    store::memory::faults().no_persona_name = true;
    EXPECT_EQ(text_of("steamget_name", {}), "");
    std::setlocale(LC_CTYPE, old.c_str());
}

TEST_F(Bridge, InitAfterInitReconnectsAndAFailedOneLeavesItClosed) {
    open_with_stats();
    call("steamreq_leaderboard", {P::of("island_score")}); // awaited when the state goes
    // A second init shuts the first connection down before reconnecting: two inits, one shutdown,
    // three callbacks registered again, and the pending find forgotten.
    open(0);
    EXPECT_EQ(store::memory::counters().init, 2);
    EXPECT_EQ(store::memory::counters().shutdown, 1);
    EXPECT_EQ(store::memory::registered_callbacks(), 3u);
    EXPECT_EQ(store::memory::registered_call_results(), 0u);
    EXPECT_EQ(text_of("steamget_achievementstr", {P::of(0), P::of(1)}), ""); // a fresh state

    store::memory::faults().init_fails = true;
    {
        ErrorCapture capture;
        // A failed reinit leaves everything closed. steambye still shuts the store down, which
        // makes two shutdowns.
        EXPECT_EQ(call("steaminit", {P::of(0)}), -1);
    }
    EXPECT_FALSE(store::memory::connected());
    EXPECT_EQ(store::memory::registered_callbacks(), 0u);
    EXPECT_EQ(call("steamupdate", {P::var("v")}), -1);
    EXPECT_EQ(call("steamreq_leaderboarddata"), -1);
    EXPECT_EQ(call("steambye"), 0);
    EXPECT_EQ(store::memory::counters().shutdown, 2);
}

TEST_F(Bridge, StateThatCannotBeCreatedFailsInit) {
    // When the store's utility interface is missing, the bridge state cannot be made, so init
    // fails and nothing stays connected.
    store::memory::faults().no_utils = true;
    EXPECT_EQ(call("steaminit", {P::of(0)}), -1);
    EXPECT_FALSE(store::memory::connected());
    EXPECT_EQ(call("steamupdate", {P::var("v")}), -1);
}

TEST_F(Bridge, WithoutUserStatsInterfaceRequestsFailInsteadOfCrashing) {
    store::memory::faults().no_user_stats = true;
    open();
    // Without the user stats interface no achievement list can be read, so steamset_achievement
    // returns 0. Requests report status 1 and per-stat calls return -1.
    EXPECT_EQ(call("steamset_achievement"), 0);
    EXPECT_EQ(call("steamreq_status"), 0);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(call("steamunlock_achievementkey", {P::of("ACH_HOUSE")}), -1);
    EXPECT_EQ(call("steamset_status", {P::of("houses"), P::of(1)}), -1);
    EXPECT_EQ(call("steamget_status", {P::var("v"), P::of("houses")}), -1);
    call("steamreq_leaderboard", {P::of("island_score")});
    EXPECT_EQ(update(), 1);
}

TEST_F(Bridge, ScenarioTranscript) {
    // One export per script line; '#' starts a comment, @name names an output variable (with an
    // optional index), '-' omits a parameter and '!' passes one the host cannot fetch. An unknown
    // export is reported with its position in the script, counting the comment line as 1, and the
    // run goes on.
    std::string t = qelsw_host::run_scenario(*host, R"(# comment
steamget_achievement @a 0
steaminit 0
steamget_name @n[2]
steamget_leaderboard @x - -
steamreg_achievement ! "K"
steamnothing 1
steamget_status @v "houses"
)");
    EXPECT_EQ(t,
              "steamget_achievement -> -1\n"
              "steaminit -> 0\n"
              "steamget_name -> 0 ; n[2]=\"Wren\"\n"
              "steamget_leaderboard -> 0 ; x=-1\n"
              "steamreg_achievement -> 2\n"
              "7: unknown export steamnothing\n"
              "steamget_status -> 0 ; v=3\n");
}
