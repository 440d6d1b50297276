#pragma once

namespace terminal {

// The characters a terminal can be sent: UTF-8, or plain ASCII where the user's
// locale has another character set (LANG=C, Latin-1), in which box lines and half
// blocks would come out as stray bytes.
enum class Charset { utf8, ascii };

// A character set name as nl_langinfo(CODESET) or a locale name spells it: UTF-8
// in any spelling ("UTF-8", "utf8"), anything else ASCII.
Charset charset_of_codeset(const char* codeset);

// The character set part of a locale name ("en_US.UTF-8@euro" gives UTF-8);
// ASCII for a name without one ("C", "POSIX") or none at all.
Charset charset_of_locale_name(const char* name);

// The character set of the user's locale for characters (LC_ALL, LC_CTYPE, LANG).
// When that locale is not installed, its name still says what the terminal
// expects. The process's own locale is left as it was.
Charset locale_charset();

}  // namespace terminal
