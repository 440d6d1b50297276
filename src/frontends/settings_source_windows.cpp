/*
 * Finds a setting's text by name, falling back from the environment to the registry. read_value
 * fetches a registry value as UTF-8, with wide and narrow converting to and from the UTF-16 that
 * the registry calls use. Values found there are kept in a static map, which keeps the returned
 * pointers valid and spares a second registry read.
 */
#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

#include "frontends/settings_source.hpp"

namespace frontends {

namespace {

constexpr wchar_t key_path[] = L"Software\\Facetraglass";

std::wstring wide(const char* s) {
    // With -1 the count includes the closing null: "AB" gives n = 3 and a string of 2. A failed
    // conversion gives 0 and so an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    return w;
}

std::string narrow(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    return s;
}

// A string value, or a number as its decimal digits (a DWORD value of 1 for
// FACETRAGLASS_FULLSCREEN reads as "1").
bool read_value(HKEY root, const std::wstring& name, std::string& out) {
    DWORD number = 0, size = sizeof number;
    if (RegGetValueW(root, key_path, name.c_str(), RRF_RT_REG_DWORD, nullptr, &number, &size) == ERROR_SUCCESS) {
        out = std::to_string(number);
        return true;
    }
    size = 0;
    // This call asks only for the size in bytes; the one below fetches the text.
    if (RegGetValueW(root, key_path, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(root, key_path, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return false;
    // Cuts at the first null, so that neither the terminator nor the spare character allocated
    // above ends up in the value.
    text.resize(wcsnlen(text.c_str(), text.size()));
    out = narrow(text);
    return true;
}

}  // namespace

// The environment first, as on every other system, so that one run can differ;
// then the user's key, then the machine's.
settings::GetEnv settings_source() {
    return [](const char* name) -> const char* {
        // A variable set to nothing counts as unset, so the registry is still asked.
        if (const char* v = std::getenv(name); v && *v) return v;
        static std::map<std::string, std::string> found;
        if (const auto it = found.find(name); it != found.end()) return it->second.c_str();
        std::string value;
        const std::wstring w = wide(name);
        if (!read_value(HKEY_CURRENT_USER, w, value) && !read_value(HKEY_LOCAL_MACHINE, w, value)) return nullptr;
        // Map entries stay where they are as others are added, so earlier pointers hold.
        return found.emplace(name, std::move(value)).first->second.c_str();
    };
}

const char* settings_source_elsewhere() {
    return "or as string values of the same names under HKEY_CURRENT_USER\\Software\\Facetraglass "
           "(or HKEY_LOCAL_MACHINE\\Software\\Facetraglass)";
}

}  // namespace frontends
