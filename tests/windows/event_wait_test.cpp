// The window's wait on Windows (frontends/window/event_wait_windows.cpp), on
// wine's display: it waits on the message queue itself rather than through SDL,
// and must still hand over every event SDL's own wait would.
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontends/window/event_wait.hpp"

namespace {

class EventWait : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display for wine";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Hidden and named apart: the window's and the screensaver's checks look
        // for a shown window named Facetraglass on the same display.
        window_ = SDL_CreateWindow("event_wait_test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 48,
                                   SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info)) << SDL_GetError();
        hwnd_ = info.info.win.window;
        // What showing the window brought: taken, so that each case starts empty.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window_ = nullptr;
    HWND hwnd_ = nullptr;
};

bool is_close(const SDL_Event& e) { return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE; }

// Waits until WM_CLOSE's event comes. A wait may also end for a message SDL
// makes no event of, or with an event of the window's own: those are waited past.
bool close_comes() {
    for (int waits = 0; waits < 20; ++waits) {
        SDL_Event e;
        if (window::wait_event(e, 10'000) && is_close(e)) return true;
    }
    return false;
}

TEST_F(EventWait, NothingComingEndsAtTheTimeout) {
    SDL_Event e;
    EXPECT_FALSE(window::wait_event(e, 20));
}

// Events SDL made on its own (as when the window is resized from our side) have
// no message behind them to wake a wait on the queue.
TEST_F(EventWait, AnEventSdlAlreadyHoldsComesAtOnce) {
    SDL_Event pushed{};
    pushed.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&pushed), 1) << SDL_GetError();
    SDL_Event e;
    ASSERT_TRUE(window::wait_event(e, 0));
    EXPECT_EQ(e.type, SDL_USEREVENT);
}

TEST_F(EventWait, AMessageQueuedBeforeTheWaitComesAsItsEvent) {
    ASSERT_TRUE(PostMessageW(hwnd_, WM_CLOSE, 0, 0));
    EXPECT_TRUE(close_comes());
}

TEST_F(EventWait, AMessageArrivingDuringTheWaitEndsIt) {
    std::thread poster([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    });
    const bool came = close_comes();
    poster.join();
    EXPECT_TRUE(came);
}

}  // namespace
