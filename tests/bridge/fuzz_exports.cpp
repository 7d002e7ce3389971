// libFuzzer target: random export sequences with random parameters through the
// test host, random store faults, and raw payloads handed to the handlers.
#include "bridge/host/host.h"
#include "bridge/store/memory_store.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the input front to back; once it is used up every read yields 0 rather than failing, so a
// short input still makes a complete, repeatable chain of choices.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}
    bool empty() const { return left_ == 0; }
    std::uint8_t byte() {
        if (left_ == 0)
            return 0;
        --left_;
        return *p_++;
    }
    // Big-endian, with missing bytes read as 0: with only 01 left the result is 0x01000000.
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return static_cast<std::int32_t>(v);
    }
    std::string text() {
        // Lengths under 250 are used as is; 250..255 become 250..500 in steps of 50 (255 gives 200
        // + 50 × 6). The copy stops when the input ends, so the text may be shorter than n.
        std::size_t n = byte();
        if (n >= 250)
            n = 200 + 50 * (n - 249); // now and then something longer than any buffer
        std::string s;
        for (std::size_t i = 0; i < n && !empty(); ++i)
            s.push_back(static_cast<char>(byte()));
        return s;
    }

private:
    const std::uint8_t* p_;
    std::size_t left_;
};

// Seven names, matching the % 7 below: fuzz_store's three achievements, its int stat, its float
// stat, its board, and one name the store lacks.
const char* const keys[] = {"ACH_HOUSE", "ACH_HARVEST", "ACH_OLD", "houses", "best_time", "island_score", "nothing"};

qelsw_host::Param random_param(Bytes& in) {
    using P = qelsw_host::Param;
    // Each case reads its own further bytes, so one changed input byte shifts every later choice.
    switch (in.byte() % 9) {
    case 0: return P::of(static_cast<std::int32_t>(static_cast<std::int8_t>(in.byte())));
    case 1: return P::of(in.int32());
    case 2: {
        double d;
        // Raw bit patterns, so NaNs, infinities and subnormals come up alongside ordinary values;
        // the uint32 cast keeps the low half from sign-extending over the high half.
        std::int64_t bits = static_cast<std::int64_t>(in.int32()) << 32 | static_cast<std::uint32_t>(in.int32());
        std::memcpy(&d, &bits, sizeof d);
        return P::of(d);
    }
    case 3: return P::of(std::string(keys[in.byte() % 7]));
    case 4: return P::of(in.text());
    case 5: return P::var(in.byte() % 2 ? "a" : "b", in.byte() % 3);
    case 6: return P::none();
    case 7: return P::bad(1 + in.byte() % 4);
    default: return P::null();
    }
}

void random_fault(Bytes& in) {
    // Flags are toggled, not set: each of selectors 0..12 flips one flag, and it stays that way
    // across steps until the same selector comes up again.
    auto& f = store::memory::faults();
    switch (in.byte() % 14) {
    case 0: f.init_fails = !f.init_fails; break;
    case 1: f.not_logged_on = !f.not_logged_on; break;
    case 2: f.no_user_stats = !f.no_user_stats; break;
    case 3: f.no_utils = !f.no_utils; break;
    case 4: f.no_persona_name = !f.no_persona_name; break;
    case 5: f.request_stats_fails = !f.request_stats_fails; break;
    case 6: f.store_stats_fails = !f.store_stats_fails; break;
    case 7: f.no_call_find = !f.no_call_find; break;
    case 8: f.no_call_download = !f.no_call_download; break;
    case 9: f.no_call_upload = !f.no_call_upload; break;
    case 10: f.io_failure = !f.io_failure; break;
    case 11: f.upload_fails = !f.upload_fails; break;
    case 12: f.foreign_game_id = !f.foreign_game_id; break;
    default: f.stats_stored_result = in.byte() % 10; break;
    }
}

// A payload of the size its id expects (or not), mostly for this game.
void random_payload(Bytes& in) {
    int id = store::user_stats_received_id + in.byte() % 6;
    std::vector<std::uint8_t> bytes(in.byte() % 64);
    for (auto& b : bytes)
        b = in.byte();
    // When there is room, about half the payloads get the store's game id in their first eight
    // bytes; the rest keep random bytes there.
    if (bytes.size() >= sizeof(std::uint64_t) && in.byte() % 2) {
        std::uint64_t id64 = store::memory::game_id();
        std::memcpy(bytes.data(), &id64, sizeof id64);
    }
    // Ids up to user_achievement_stored_id go out as callbacks, higher ones as the result of one
    // of eight call handles.
    if (id <= store::user_achievement_stored_id)
        store::memory::post_callback(id, bytes.data(), bytes.size());
    else
        store::memory::post_call_result(static_cast<store::CallHandle>(in.byte() % 8), bytes.data(), bytes.size(),
                                        in.byte() % 2);
}

// ACH_HOUSE's name, ACH_HARVEST's description and one friend name all run past the 255-byte cut
// that check expects; the board holds the store's own user and two friends.
store::memory::Config fuzz_store() {
    store::memory::Config c;
    c.achievements = {{"ACH_HOUSE", std::string(300, 'n'), "Build a house.", false},
                      {"ACH_HARVEST", "Harvest", std::string(300, 'd'), false},
                      {"ACH_OLD", "Old age", "An islander reaches 80.", true}};
    c.int_stats = {{"houses", 3}};
    c.float_stats = {{"best_time", 12.5f}};
    c.boards = {{"island_score", store::sort_descending, store::display_numeric,
                 {{c.user, 500}, {1001, 900}, {1002, 300}}}};
    c.friend_names = {{1001, "Tansy \xE3\x82\x8F"}, {1002, std::string(400, 'r')}};
    c.persona = "%s%n";
    return c;
}

// What any call may give back: 0, -1, -2, minus the store's 3 achievements, or
// the host's error word (1..4) with nothing stored; stores go to the script's
// own variables with a known type. Store texts are cut to 255 bytes; only a key
// the script registered itself comes back longer, and those are at most 500.
void check(const qelsw_host::Host& host, std::int32_t r) {
    if (r < -3 || r > 4)
        __builtin_trap();
    // A host error word means the call returned exactly that word and stored nothing.
    if (host.error_word() != 0 && (r != host.error_word() || !host.stores().empty()))
        __builtin_trap();
    for (const auto& s : host.stores()) {
        if (s.var != "a" && s.var != "b")
            __builtin_trap();
        if (s.type != qelsw_type_int && s.type != qelsw_type_double && s.type != qelsw_type_text)
            __builtin_trap();
        // 500 is the longest text Bytes::text can make, so a script's own key may come back whole.
        if (s.type == qelsw_type_text && s.s.size() > 500)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Loaded once and kept for every input; only the store is rebuilt per input, by the reset
    // below.
    static qelsw_host::Library* lib = new qelsw_host::Library(QELSW_FUZZ_LIBRARY);
    if (!lib->ok())
        __builtin_trap();
    store::memory::reset(fuzz_store());
    Bytes in(data, size);
    {
        // Scoped so the host is destroyed after steambye and before returning.
        qelsw_host::Host host(*lib);
        host.call("steaminit", {qelsw_host::Param::of(static_cast<std::int32_t>(in.byte() % 2))});
        // Op 240..255 flips a fault, 230..239 posts a raw payload, and any lower op calls the
        // export at op modulo the name count, with 0..4 parameters.
        for (int step = 0; step < 200 && !in.empty(); ++step) {
            std::uint8_t op = in.byte();
            if (op >= 240) {
                random_fault(in);
                continue;
            }
            if (op >= 230) {
                random_payload(in);
                continue;
            }
            std::vector<qelsw_host::Param> params;
            int count = in.byte() % 5;
            for (int i = 0; i < count; ++i)
                params.push_back(random_param(in));
            // Earlier calls' stores are dropped so check judges this call alone.
            host.clear_stores();
            std::int32_t r =
                host.call(qelsw_host::export_names[op % qelsw_host::export_names.size()], std::move(params));
            check(host, r);
        }
        host.call("steambye");
    }
    return 0;
}
