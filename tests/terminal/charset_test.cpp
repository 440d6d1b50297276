/*
 * Checks how the terminal's character set is chosen, first from codeset and locale names passed in
 * directly, then from the environment variables of the running process. The environment tests
 * share a fixture that saves three variables, lets a test change them and restores them, so that
 * no test affects the next.
 */
#include "frontends/terminal/charset.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using terminal::Charset;

TEST(Charset, CodesetNames) {
    const struct {
        const char* codeset;
        Charset want;
    } cases[] = {
        {"UTF-8", Charset::utf8},
        {"utf8", Charset::utf8},
        {"UTF8", Charset::utf8},
        {"utf-8", Charset::utf8},
        {"ANSI_X3.4-1968", Charset::ascii},
        {"ISO-8859-1", Charset::ascii},
        {"ISO-8859-15", Charset::ascii},
        {"UTF-16", Charset::ascii},
        {"", Charset::ascii},
        {nullptr, Charset::ascii},
    };
    // Null is a valid input here, but streaming a null char pointer is undefined, so the message
    // uses a word for it.
    for (const auto& c : cases)
        EXPECT_EQ(terminal::charset_of_codeset(c.codeset), c.want) << (c.codeset ? c.codeset : "null");
}

TEST(Charset, LocaleNames) {
    const struct {
        const char* name;
        Charset want;
    } cases[] = {
        {"en_US.UTF-8", Charset::utf8},     {"C.UTF-8", Charset::utf8},
        {"de_DE.utf8@euro", Charset::utf8}, {"de_DE.ISO-8859-1", Charset::ascii},
        {"de_DE@euro", Charset::ascii},     {"C", Charset::ascii},
        {"POSIX", Charset::ascii},          {"", Charset::ascii},
        {nullptr, Charset::ascii},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::charset_of_locale_name(c.name), c.want) << (c.name ? c.name : "null");
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    // The values are copied into strings because a later setenv may invalidate what getenv
    // returned. An empty optional means unset, which differs from set to an empty string.
    LocaleEnvironment() {
        for (const char* v : vars)
            saved_.push_back(std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
    }
    ~LocaleEnvironment() override {
        for (std::size_t i = 0; i < std::size(vars); ++i) {
            if (saved_[i])
                ::setenv(vars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(vars[i]);
        }
    }
    // Null unsets a variable. The order of values must match vars, since both are walked by one
    // index.
    void set(const char* lc_all, const char* lc_ctype, const char* lang) {
        const char* values[] = {lc_all, lc_ctype, lang};
        for (std::size_t i = 0; i < std::size(vars); ++i) {
            if (values[i])
                ::setenv(vars[i], values[i], 1);
            else
                ::unsetenv(vars[i]);
        }
    }
    static constexpr const char* vars[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    // One entry per name in vars, in the same order; the destructor relies on it.
    std::vector<std::optional<std::string>> saved_;
};

// LC_ALL goes before LC_CTYPE, and LC_CTYPE before LANG. With all three unset the result is ASCII.
TEST_F(LocaleEnvironment, FollowsTheUsersLocale) {
    set(nullptr, nullptr, "C");
    EXPECT_EQ(terminal::locale_charset(), Charset::ascii);
    set(nullptr, nullptr, nullptr);
    EXPECT_EQ(terminal::locale_charset(), Charset::ascii);
    // C.UTF-8 comes with every Debian system.
    set(nullptr, nullptr, "C.UTF-8");
    EXPECT_EQ(terminal::locale_charset(), Charset::utf8);
    set("C", nullptr, "C.UTF-8");  // LC_ALL rules
    EXPECT_EQ(terminal::locale_charset(), Charset::ascii);
    set(nullptr, "C.UTF-8", "C");
    EXPECT_EQ(terminal::locale_charset(), Charset::utf8);
}

// With no such locale to load, the answer has to come from the name itself, and LC_ALL still wins
// over LANG.
TEST_F(LocaleEnvironment, ALocaleThatIsNotInstalledStillNamesItsCharset) {
    set(nullptr, nullptr, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(terminal::locale_charset(), Charset::utf8);
    set("xx_NOWHERE.ISO-8859-1", nullptr, "C.UTF-8");
    EXPECT_EQ(terminal::locale_charset(), Charset::ascii);
}

TEST_F(LocaleEnvironment, LeavesTheProcessLocaleAsItWas) {
    // A null locale argument only queries. The result is copied because later setlocale calls may
    // overwrite the returned string.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    set(nullptr, nullptr, "C.UTF-8");
    terminal::locale_charset();
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), before);
}

}  // namespace
