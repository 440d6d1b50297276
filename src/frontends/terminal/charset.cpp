/*
 * Decides from the user's locale whether the terminal gets UTF-8 or ASCII, and answers ASCII
 * whenever the codeset is not given or is another one.
 */
#include "frontends/terminal/charset.hpp"

#include <langinfo.h>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace terminal {

Charset charset_of_codeset(const char* codeset) {
    if (!codeset) return Charset::ascii;
    // Case, dashes and underscores are dropped, so "UTF-8" and "utf_8" both compare as "utf8".
    std::string letters;
    for (const char* p = codeset; *p; ++p)
        if (*p != '-' && *p != '_') letters += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    return letters == "utf8" ? Charset::utf8 : Charset::ascii;
}

Charset charset_of_locale_name(const char* name) {
    if (!name) return Charset::ascii;
    const char* dot = std::strchr(name, '.');
    if (!dot) return Charset::ascii;
    // A modifier is cut off: "de_DE.UTF-8@euro" leaves "UTF-8".
    const char* at = std::strchr(dot, '@');
    const std::string codeset = at ? std::string(dot + 1, at) : std::string(dot + 1);
    return charset_of_codeset(codeset.c_str());
}

Charset locale_charset() {
    // The program was written for the C locale; only the question is asked of
    // the user's.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string saved = current ? current : "C";
    Charset charset;
    if (std::setlocale(LC_CTYPE, "")) {
        charset = charset_of_codeset(nl_langinfo(CODESET));
    } else {
        // The locale is not installed, but its name can still tell the codeset: the first variable
        // that is set and not empty decides, in setlocale's own order.
        const char* name = nullptr;
        for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                name = v;
                break;
            }
        }
        charset = charset_of_locale_name(name);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return charset;
}

}  // namespace terminal
