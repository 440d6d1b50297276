#pragma once

namespace pc {

// The graphics library's current settings, which every drawing call draws with.
// A mode set (initgraph, setgraphmode) puts them back to these defaults: colour 15,
// solid thin lines, solid fill in colour 15, the 8x8 font at size 1, text placed by
// its left and top.
class DrawingState {
public:
    static constexpr unsigned solid = 0xFFFF;

    void set_color(int c) { color_ = c & 15; }
    int color() const { return color_; }

    // Styles 0..3 are solid, dotted, centre and dashed; 4 takes `pattern`. Thickness
    // is 1 or 3.
    void set_line_style(int style, unsigned pattern, int thickness);
    unsigned line_pattern() const { return line_pattern_; }  // bit 15 first
    int thickness() const { return thickness_; }

    void set_fill_style(int pattern, int color);
    int fill_pattern() const { return fill_pattern_; }
    int fill_color() const { return fill_color_; }

    // Only the 8x8 bitmap font is built in, drawn horizontally; the size scales it.
    void set_text_style(int font, int direction, int size);
    void set_text_justify(int horiz, int vert);
    int text_size() const { return text_size_; }
    int justify_horiz() const { return justify_h_; }  // 0 left, 1 centre, 2 right
    int justify_vert() const { return justify_v_; }   // 0 bottom, 1 centre, 2 top
    int text_width(const char* s) const;
    int text_height(const char* s) const;

private:
    int color_ = 15;
    unsigned line_pattern_ = solid;
    int thickness_ = 1;
    int fill_pattern_ = 1;
    int fill_color_ = 15;
    int text_size_ = 1;
    int justify_h_ = 0, justify_v_ = 2;
};

}  // namespace pc
