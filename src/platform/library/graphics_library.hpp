/*
 * Plain functions through which a program draws, with the settings and the open driver kept in the
 * machine's library state between calls. A successful initgraph comes first; until then, and after
 * closegraph, lines, polygons, text and images leave the screen alone.
 */
#pragma once
// The graphics library with its built-in EGA/VGA driver, as the program calls it.

namespace pc {

struct BgiDriver {
    const char* name;
};
extern const BgiDriver EGAVGA_driver;

int registerbgidriver(const BgiDriver& driver);
// Neither of the first two pointers may be null, as both are read for the trace even on failure;
// the path may be.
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

}  // namespace pc
