/*
 * Keeps the three choices as string values under one registry key of the current user. Loading
 * passes whatever text is found through choices_from, so a missing or unreadable value becomes
 * that field's default.
 */
#include <windows.h>

#include <string>

#include "saver_store.hpp"

namespace saver {

namespace {

constexpr wchar_t key_path[] = L"Software\\Facetraglass\\Screensaver";

// The values are ASCII, as choices_from reads them.
std::string read(const wchar_t* name) {
    // Room for 31 characters and the terminator; a longer value makes the call fail and reads as
    // empty.
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, key_path, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    std::string s;
    for (const wchar_t* p = text; *p; ++p) s += *p < 128 ? static_cast<char>(*p) : '?';
    return s;
}

bool write(HKEY key, const wchar_t* name, const std::string& value) {
    const std::wstring w(value.begin(), value.end());
    // The size is in bytes and includes the terminator: "9" takes 4.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                          static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

SaverChoices load_choices() { return choices_from(read(L"Speed"), read(L"Background"), read(L"Adapter")); }

bool save_choices(const SaverChoices& c) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key_path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // Stops at the first failure, leaving the values already written in place.
    const bool ok = write(key, L"Speed", speed_text(c)) && write(key, L"Background", background_text(c)) &&
                    write(key, L"Adapter", c.adapter);
    RegCloseKey(key);
    return ok;
}

}  // namespace saver
