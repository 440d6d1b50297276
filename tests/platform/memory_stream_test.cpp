// What goes into the stream in memory comes back as written, whatever the OS keeps
// it in: every byte (a text mode would turn LF into CRLF and end at Ctrl+Z), and
// more than one read's worth.
#include "platform/machine/memory_stream.hpp"

#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"

namespace {

struct StreamCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name << " (" << c.bytes.size() << " bytes)"; }

std::string repeated(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

const StreamCase kStreamCases[] = {
    {"nothing", ""},
    {"traceLines", "1000 initgraph driver=9 mode=2 = 0\n2000 closegraph\n"},
    {"lineEndsAndCtrlZ", std::string("a\nb\r\nc\x1a"
                                     "d\0e\xff",
                                     11)},
    {"longerThanARead", repeated(200'000)},
};

class MemoryStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(MemoryStreams, GiveBackWhatWasWritten) {
    const StreamCase& c = GetParam();
    pc::MemoryStream stream;
    ASSERT_NE(stream.file(), nullptr);
    ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), stream.file()), c.bytes.size());
    const std::string back = stream.take();
    EXPECT_EQ(back.size(), c.bytes.size());
    EXPECT_TRUE(back == c.bytes);
    EXPECT_EQ(stream.file(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryStreams, testing::ValuesIn(kStreamCases), case_name::by(&StreamCase::name));

}  // namespace
