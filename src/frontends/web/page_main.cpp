// The page's entry points, called from page/page.js: the settings from the
// address, one run of the program at a time, its keys, and the picture's place.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "frontends/common/picture_fit.hpp"
#include "frontends/web/moment_script.hpp"
#include "frontends/web/page_host.hpp"
#include "frontends/web/page_io.hpp"
#include "frontends/web/page_settings.hpp"
#include "platform/machine/machine.hpp"
#include "settings/setting_error.hpp"

namespace {

web::PageSettings page_settings;
std::string setting_text;  // a setting's name, then its value, as the page's script put them
std::string refusal;
std::string output;
std::string typed_script;
std::string moment;
web::PageIo* running = nullptr;
// The run's clock at power-on, and after it ends what it typed and showed last.
pc::CivilTime run_clock;
std::vector<web::TypedKey> ended_typed;
std::int64_t ended_shown_ns = 0;
// Between runs the page's hotkeys still work; keystrokes go nowhere.
web::PageKeys idle_keys;

// The address's keys and those typed, as the program met them.
std::vector<web::TypedKey> all_keys(const std::vector<web::TypedKey>& typed) {
    std::vector<web::TypedKey> keys = typed;
    for (const frontends::ScriptedKey& k : page_settings.keys)
        keys.push_back({k.time_ns, pc::is_break(k.input), pc::keystroke_of(k.input).value_or(pc::Keystroke{})});
    return keys;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_clear_settings() { page_settings = {}; }

// Room for a setting of the address, its name and value one after the other, on
// the heap: a value may be longer than any stack, and hold a NUL.
EMSCRIPTEN_KEEPALIVE char* web_setting_room(int bytes) {
    setting_text.assign(static_cast<std::size_t>(bytes), '\0');
    return setting_text.data();
}

// The setting put in the room, of name_bytes then value_bytes; empty when it is
// accepted, else the line to show.
EMSCRIPTEN_KEEPALIVE const char* web_setting(int name_bytes, int value_bytes) {
    refusal.clear();
    const std::string_view text = setting_text;
    try {
        web::apply_query_setting(
            page_settings, text.substr(0, static_cast<std::size_t>(name_bytes)),
            text.substr(static_cast<std::size_t>(name_bytes), static_cast<std::size_t>(value_bytes)));
    } catch (const settings::SettingError& e) { refusal = e.what(); }
    return refusal.c_str();
}

// Runs the program until it ends; the page's script awaits it. Returns the
// pc::EndReason.
EMSCRIPTEN_KEEPALIVE int web_run() {
    web::PageIo io;
    web::PageHost host(io, page_settings.keys, page_settings.until_ns);
    // The host's time of day, read here rather than by the machine, so that a
    // shared moment names the clock the run had.
    pc::Settings machine = page_settings.machine;
    if (!machine.clock) machine.clock = pc::host_local_time();
    run_clock = *machine.clock;
    pc::Machine m(machine);
    m.set_host(&host);
    std::vector<std::string> words{"facetraglass"};
    words.insert(words.end(), page_settings.args.begin(), page_settings.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    running = &io;
    const pc::RunResult r = m.run([&] { facetraglass_main(static_cast<int>(words.size()), argv.data()); }, nullptr);
    running = nullptr;
    m.set_host(nullptr);
    output = m.output();
    typed_script = web::key_script(io.typed(), INT64_MAX);
    ended_typed = io.typed();
    ended_shown_ns = io.shown_ns();
    return static_cast<int>(r.reason);
}

// What the program wrote to standard output in the last run.
EMSCRIPTEN_KEEPALIVE const char* web_output() { return output.c_str(); }

// The keys the last run's program met, as a key script for `keys`.
EMSCRIPTEN_KEEPALIVE const char* web_typed() { return typed_script.c_str(); }

// The moment on the canvas, as three lines: the clock at power-on, the emulated
// seconds of the picture, and the key script of every key up to then.
EMSCRIPTEN_KEEPALIVE const char* web_moment() {
    const std::int64_t shown = running ? running->shown_ns() : ended_shown_ns;
    moment = web::clock_text(run_clock) + "\n" + web::script_seconds(shown) + "\n" +
             web::key_script(all_keys(running ? running->typed() : ended_typed), shown);
    return moment.c_str();
}

// Room for the strings of a keydown event: KeyboardEvent.code, then its text.
EMSCRIPTEN_KEEPALIVE char* web_key_buffers() {
    static char buffers[2 * 64];
    return buffers;
}

// A keydown event; returns web::KeyAnswer bits. `mods`: 1 Shift, 2 Ctrl, 4 Alt,
// 8 Num Lock, 16 Caps Lock.
EMSCRIPTEN_KEEPALIVE int web_key(const char* code, const char* text, int mods) {
    pc::KeyMods m;
    m.shift = (mods & 1) != 0;
    m.ctrl = (mods & 2) != 0;
    m.alt = (mods & 4) != 0;
    m.num_lock = (mods & 8) != 0;
    m.caps_lock = (mods & 16) != 0;
    if (running) return running->key_down(code, text, m);
    std::vector<frontends::KeyAction> nowhere;
    return idle_keys.key_down(code, text, m, nowhere) & ~web::key_used;
}

// Where a picture of pw x ph goes in a viewport of vw x vh device pixels, as the
// window puts it: the 4:3 letterbox x, y, w, h, then the whole-multiple size the
// sharp stage enlarges to before the smooth one.
EMSCRIPTEN_KEEPALIVE const int* web_fit(int vw, int vh, int pw, int ph) {
    static int out[6];
    const picture::Rect r = frontends::letterbox_4_3({vw, vh});
    const frontends::Size k = frontends::whole_multiple_fit({pw, ph}, {r.w, r.h});
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.w;
    out[3] = r.h;
    out[4] = k.w;
    out[5] = k.h;
    return out;
}

}  // extern "C"
