#pragma once
// The console library: the text screen and the keyboard.

namespace pc {

void clrscr();
int kbhit();
int getch();

// The console's switch for direct screen writes.
struct DirectVideoSwitch {
    DirectVideoSwitch& operator=(int on);
    operator int() const;
};
inline DirectVideoSwitch directvideo;

}  // namespace pc
