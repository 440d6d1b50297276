#pragma once
// The PC services a DOS program of the period calls: the graphics library with its
// built-in EGA/VGA driver, the console library, the BIOS through int86, and the
// run-time library. This is everything the program sees of the machine.
#include <cstdint>

namespace pc {

// ---- graphics library -------------------------------------------------------
struct BgiDriver {
    const char* name;
};
extern const BgiDriver EGAVGA_driver;

int registerbgidriver(const BgiDriver& driver);
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void getmoderange(int graphdriver, int* lomode, int* himode);
void setgraphmode(int mode);
void closegraph();
void cleardevice();
int getmaxx();
int getmaxy();
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
void setrgbpalette(int colornum, int red, int green, int blue);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setfillstyle(int pattern, int color);
void line(int x1, int y1, int x2, int y2);
void fillpoly(int numpoints, const int* polypoints);
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
int textheight(const char* text);
int textwidth(const char* text);
void outtextxy(int x, int y, const char* text);
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// ---- console library --------------------------------------------------------
void clrscr();
int kbhit();
int getch();

// The console's switch for direct screen writes; assigning it sets the machine's.
struct DirectVideoSwitch {
    DirectVideoSwitch& operator=(int on);
    operator int() const;
};
inline DirectVideoSwitch directvideo;

// ---- BIOS -------------------------------------------------------------------
struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};
int int86(int intno, REGS* inregs, REGS* outregs);

// A real-mode address; only the colour text memory at B800:0000 is mapped.
void* MK_FP(unsigned segment, unsigned offset);

// ---- run-time library -------------------------------------------------------
int toupper(int c);
std::int32_t time(std::int32_t* timer);
void srand(unsigned seed);
int rand();
int printf(const char* text);
void* malloc(unsigned size);
[[noreturn]] void exit(int status);

// The emulated processor time of one pass of a counted delay loop; the loop's own
// arithmetic runs in the program.
void cpu_pass();

}  // namespace pc
