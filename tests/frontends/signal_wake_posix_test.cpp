// The POSIX signal catch (sigaction and a self-pipe) that the stop signals and the terminal's watch share.
#include "frontends/common/signal_wake.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <csignal>

namespace {

// The handler writes these and the tests read them, hence volatile sig_atomic_t. std::raise
// returns only after the handler has run, so a test can check them straight away.
volatile std::sig_atomic_t noted = 0;
volatile std::sig_atomic_t noted_count = 0;
volatile std::sig_atomic_t before_ran = 0;

void note(int sig) {
    noted = sig;
    // noted keeps just the latest signal, so the count is what shows repeats: USR2, USR1, USR1
    // leaves USR1 and 3.
    noted_count = noted_count + 1;
}

extern "C" void handler_before(int) { before_ran = 1; }

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    // The zero timeout makes this a check, not a wait. POLLIN is tested as well because poll also
    // returns 1 for an error or a hang-up.
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

class SignalWakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        noted = 0;
        noted_count = 0;
        before_ran = 0;
        // Must be in place before a SignalWake is built, so that there is a known handler to set
        // aside and bring back; the default action of SIGUSR1 would end the test process.
        old_ = std::signal(SIGUSR1, handler_before);
    }
    void TearDown() override {
        std::signal(SIGUSR1, old_);
        std::signal(SIGUSR2, SIG_DFL);
    }

private:
    void (*old_)(int) = nullptr;
};

TEST_F(SignalWakeTest, ASignalIsNotedAndWakesThePollUntilDrained) {
    constexpr int signals[] = {SIGUSR1, SIGUSR2};
    frontends::SignalWake wake(signals, note, true);
    ASSERT_GE(wake.wake_fd(), 0);
    EXPECT_FALSE(readable(wake.wake_fd()));

    std::raise(SIGUSR2);
    EXPECT_EQ(noted, SIGUSR2);
    EXPECT_TRUE(readable(wake.wake_fd()));
    std::raise(SIGUSR1);
    std::raise(SIGUSR1);
    EXPECT_EQ(noted, SIGUSR1);
    EXPECT_EQ(noted_count, 3);
    EXPECT_EQ(before_ran, 0) << "the handler before is set aside while caught";

    wake.drain();
    EXPECT_FALSE(readable(wake.wake_fd()));
    wake.drain();  // an empty pipe does not block
}

TEST_F(SignalWakeTest, ThePreviousHandlerComesBackAndTheFlagsAreAsAsked) {
    for (const bool restart : {true, false}) {
        {
            constexpr int signals[] = {SIGUSR1};
            frontends::SignalWake wake(signals, note, restart);
            // A null new action makes sigaction only report what is installed, here the flags in
            // force while the signal is caught.
            struct sigaction now {};
            ::sigaction(SIGUSR1, nullptr, &now);
            EXPECT_EQ((now.sa_flags & SA_RESTART) != 0, restart);
        }
        // The wake has gone out of scope, so this raise must reach handler_before and leave noted
        // at 0.
        std::raise(SIGUSR1);
        EXPECT_EQ(before_ran, 1);
        EXPECT_EQ(noted, 0);
        before_ran = 0;
    }
}

TEST_F(SignalWakeTest, OneAfterAnotherEachWakesItsOwnPipe) {
    constexpr int signals[] = {SIGUSR1};
    { frontends::SignalWake first(signals, note, true); }
    frontends::SignalWake second(signals, note, true);
    std::raise(SIGUSR1);
    EXPECT_TRUE(readable(second.wake_fd()));
    EXPECT_EQ(noted_count, 1);
}

}  // namespace
