#include "frontends/terminal/terminal_writer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace {

using terminal::TerminalWriter;
using Outcome = TerminalWriter::Outcome;

// Far more than a pipe or a pty holds.
std::string lots() {
    std::string s(1 << 20, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
}

bool non_blocking(int fd) { return (::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0; }

// The two ends a writer meets: a terminal (a pty, opened again by its name) and
// anything else (a pipe, written through the shared description).
struct Ends {
    int write_fd = -1, read_fd = -1;
    bool is_pty = false;
    static Ends make(bool pty) {
        Ends e;
        e.is_pty = pty;
        int fds[2];
        if (pty) {
            EXPECT_EQ(::openpty(&fds[0], &fds[1], nullptr, nullptr, nullptr), 0);
            e.read_fd = fds[0];
            e.write_fd = fds[1];
        } else {
            EXPECT_EQ(::pipe(fds), 0);
            e.read_fd = fds[0];
            e.write_fd = fds[1];
        }
        return e;
    }
    void close_reader() {
        if (read_fd >= 0) ::close(read_fd);
        read_fd = -1;
    }
    ~Ends() {
        close_reader();
        if (write_fd >= 0) ::close(write_fd);
    }
};

struct Wake {
    int fds[2] = {-1, -1};
    Wake() { EXPECT_EQ(::pipe(fds), 0); }
    ~Wake() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void ring() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
};

class TerminalWriterTest : public ::testing::TestWithParam<bool> {
protected:
    // A pipe without a reader would end us by SIGPIPE; a terminal sends none.
    void SetUp() override { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override { std::signal(SIGPIPE, previous_); }
    void (*previous_)(int) = SIG_DFL;
};

TEST_P(TerminalWriterTest, OwnDescriptionWhereTheTerminalOpensAgain) {
    Ends e = Ends::make(GetParam());
    TerminalWriter w(e.write_fd);
    EXPECT_EQ(w.owns_description(), e.is_pty);
    EXPECT_EQ(w.fd(), e.write_fd);
}

TEST_P(TerminalWriterTest, AReaderGetsEveryByteInOrder) {
    Ends e = Ends::make(GetParam());
    if (e.is_pty) {
        // Bytes as they are, not as a terminal's line discipline would change them.
        termios raw{};
        ASSERT_EQ(::tcgetattr(e.write_fd, &raw), 0);
        ::cfmakeraw(&raw);
        ASSERT_EQ(::tcsetattr(e.write_fd, TCSANOW, &raw), 0);
    }
    TerminalWriter w(e.write_fd);
    const std::string data = lots();
    std::string got;
    std::thread reader([&] {
        char buf[65536];
        while (got.size() < data.size()) {
            const ssize_t n = ::read(e.read_fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
    });
    EXPECT_EQ(w.write(data, -1), Outcome::whole);
    reader.join();
    EXPECT_EQ(got, data);
    EXPECT_FALSE(non_blocking(e.write_fd));
}

TEST_P(TerminalWriterTest, AWakeUpEndsTheWaitOfATerminalThatStoppedReading) {
    Ends e = Ends::make(GetParam());
    TerminalWriter w(e.write_fd);
    Wake wake;
    bool shared_non_blocking_while_waiting = false;
    std::thread waker([&] {
        // The writer is waiting for room once the reading end holds what it can.
        int held = -1;
        for (int i = 0; i < 2000; ++i) {
            int now = 0;
            ::ioctl(e.read_fd, FIONREAD, &now);
            if (now > 0 && now == held) break;
            held = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        shared_non_blocking_while_waiting = non_blocking(e.write_fd);
        wake.ring();
    });
    EXPECT_EQ(w.write(lots(), wake.fds[0]), Outcome::woken);
    waker.join();
    // A description of its own leaves the shared one alone; else the shared one
    // is non-blocking only while the writer waits.
    EXPECT_EQ(shared_non_blocking_while_waiting, !e.is_pty);
    EXPECT_FALSE(non_blocking(e.write_fd));
}

TEST_P(TerminalWriterTest, AfterTheWakeUpTheGraceIsAllItWaits) {
    Ends e = Ends::make(GetParam());
    TerminalWriter w(e.write_fd);
    Wake wake;
    wake.ring();
    EXPECT_EQ(w.write(lots(), wake.fds[0], 5'000'000), Outcome::woken);
    EXPECT_FALSE(non_blocking(e.write_fd));
}

TEST_P(TerminalWriterTest, ATerminalThatIsGoneEndsTheWrite) {
    Ends e = Ends::make(GetParam());
    TerminalWriter w(e.write_fd);
    e.close_reader();
    EXPECT_EQ(w.write("\x1b[0m", -1), Outcome::gone);
    EXPECT_FALSE(non_blocking(e.write_fd));
}

TEST_P(TerminalWriterTest, AlreadyNonBlockingStaysSo) {
    Ends e = Ends::make(GetParam());
    ASSERT_EQ(::fcntl(e.write_fd, F_SETFL, ::fcntl(e.write_fd, F_GETFL) | O_NONBLOCK), 0);
    TerminalWriter w(e.write_fd);
    Wake wake;
    wake.ring();
    EXPECT_EQ(w.write(lots(), wake.fds[0]), Outcome::woken);
    EXPECT_TRUE(non_blocking(e.write_fd));
}

INSTANTIATE_TEST_SUITE_P(PtyAndPipe, TerminalWriterTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Pty" : "Pipe"; });

}  // namespace
