/*
 * Checks the print layout. LayOutPrint takes margin and scale texts, paper and picture sizes, and
 * the previous layout. It returns the printable area, the image size and offsets in twips, which
 * margins place the picture, and each text written back to the left, top and scale boxes, in
 * order. The helpers are checked on their own: raising and lowering a margin text against a bound,
 * rounding to twips, the preview paper and image rectangles, and the scale for printing a window.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/RunError.h"
#include "output/PrintLayout.h"

using namespace dunmor;

namespace {

// Letter, 8.5 x 11 inches, with 0.25-inch offsets: a printable area of 11520 x 15120 twips.
PrintLayoutInput Letter(double picW, double picH, bool fit, bool center, const char* scale, const char* left,
                        const char* top)
{
    PrintLayoutInput in;
    in.left = left;
    in.top = top;
    in.scale = scale;
    in.minLeft = 0.25f;
    in.minTop = 0.25f;
    in.paperWidth = 8.5;
    in.paperHeight = 11;
    in.pictureWidth = picW;
    in.pictureHeight = picH;
    in.fit = fit;
    in.center = center;
    // The previous layout, in PrintLayout's field order: printw, printh, imgw, imgh, offx, offy,
    // widthLimited. Its distinct image and offset values show where a case keeps them.
    in.previous = {11520, 15120, 111, 222, 33, 77, true};
    return in;
}

std::string Writes(const PrintLayoutResult& r)
{
    std::string s;
    for (const PrintBoxText& w : r.writes)
        s += std::string(w.box == PrintBox::Left ? "L" : w.box == PrintBox::Top ? "T" : "S") + "=" + w.text + " ";
    return s;
}

struct Case {
    const char* name;
    PrintLayoutInput in;
    PrintLayout out;
    PlacingMargins placing;
    const char* writes;  // box=text, in the order written
};

// Works on a copy, so a case can alter a field Letter does not take without touching any other
// case.
PrintLayoutInput With(PrintLayoutInput in, void (*change)(PrintLayoutInput&))
{
    change(in);
    return in;
}

// The boxes show every margin the layout settles on, the clamped one on the way included; a
// step that fails keeps the previous layout's value and the others go on.
TEST(PrintLayout, PlacesThePictureAndWritesTheBoxes)
{
    using P = PlacingMargins;
    // At 1440 twips an inch the printable area is 8 × 1440 by 10.5 × 1440. An offset is the margin
    // less the 0.25-inch minimum, so a top of 1.00 gives 1080. In the first case, the 600 × 400
    // picture fit to 11520 wide is 7680 high.
    const Case cases[] = {
        {"fit across the width: the top margin places it", Letter(600, 400, true, false, "100", "", "1.00"),
         {11520, 15120, 11520, 7680, 0, 1080, true}, P::Top, "L=0.25 L=0.25 T=1.00 S=100 "},
        {"fit down the height: the left margin places it", Letter(400, 600, true, false, "100", "1.00", "3.00"),
         {11520, 15120, 10080, 15120, 1080, 0, false}, P::Left, "L=1.00 T=0.25 S=100 "},
        {"a left margin past the paper is lowered, then gives way to the picture",
         Letter(600, 400, false, false, "50", "20", "1.00"), {11520, 15120, 5760, 3840, 5760, 1080, true}, P::Both,
         "L=7.50 L=4.25 T=1.00 S=50 "},
        {"centred at a scale", Letter(600, 400, false, true, "50", "1.00", "1.00"),
         {11520, 15120, 5760, 3840, 2880, 5640, true}, P::None, "L=2.25 T=4.17 S=50 "},
        {"an empty picture keeps the previous height", Letter(0, 0, true, false, "100", "0.25", "1.00"),
         {11520, 15120, 11520, 222, 0, 1080, true}, P::Top, "L=0.25 T=1.00 S=100 "},
        {"no printable area: the previous shape holds and no scale is written",
         With(Letter(600, 400, true, false, "100", "1.00", "0.25"),
              [](PrintLayoutInput& in) { in.previous = {0, 0, 111, 222, 33, 77, false}; }),
         {0, 0, 0, 0, 1080, 0, false}, P::Left, "L=1.00 T=0.25 "},
        {"a margin beyond the twips range keeps the previous offset",
         With(Letter(600, 400, false, false, "50", "1.00", "1e9"),
              [](PrintLayoutInput& in) { in.paperHeight = 1e10; }),
         {11520, 15120, 5760, 3840, 1080, 77, true}, P::Both, "L=1.00 T=0.30 S=50 "},
    };
    // At scale 50 the image is half of the fitted 11520 × 7680. A left lowered to 7.50 would leave
    // no room, so it gives way to 11520 - 5760 = 5760 twips, 4 inches plus 0.25, which is 4.25.
    // Centring puts offx at 2880 and offy at (15120 - 3840) / 2 = 5640, which reads as 3.92 + 0.25
    // = 4.17 inches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintLayoutResult r = LayOutPrint(c.in);
        EXPECT_EQ(r.layout.printw, c.out.printw);
        EXPECT_EQ(r.layout.printh, c.out.printh);
        EXPECT_EQ(r.layout.imgw, c.out.imgw);
        EXPECT_EQ(r.layout.imgh, c.out.imgh);
        EXPECT_EQ(r.layout.offx, c.out.offx);
        EXPECT_EQ(r.layout.offy, c.out.offy);
        EXPECT_EQ(r.layout.widthLimited, c.out.widthLimited);
        EXPECT_EQ(r.placing, c.placing);
        EXPECT_EQ(Writes(r), c.writes);
    }
}

TEST(PrintLayout, MarginsRaisedAndLowered)
{
    EXPECT_EQ(RaiseMargin("", 0.25f), "0.25");
    // A new text comes back only when the margin is raised, and the raised value is written with
    // two decimals.
    EXPECT_EQ(RaiseMargin("0.1", 0.25f), "0.25");
    EXPECT_EQ(RaiseMargin("x", 0.25f), "0.25");  // not a number reads as 0
    EXPECT_EQ(RaiseMargin("0.25", 0.25f), std::nullopt);
    // Likewise, lowering returns nothing when the margin is already at the bound.
    EXPECT_EQ(LowerMargin("8", 7.5), "7.50");
    EXPECT_EQ(LowerMargin("7.5", 7.5), std::nullopt);
}

TEST(PrintLayout, RoundTwips)
{
    // Halves go to the even neighbour. A value outside the int range, or an infinite one, throws
    // RunError.
    EXPECT_EQ(RoundTwips(7672.5), 7672);  // halves to even
    EXPECT_EQ(RoundTwips(7673.5), 7674);
    EXPECT_EQ(RoundTwips(-0.6), -1);
    EXPECT_THROW(RoundTwips(3e9), RunError);
    EXPECT_THROW(RoundTwips(std::numeric_limits<double>::infinity()), RunError);
}

// The preview box of the smallest window is 2475 twips square.
TEST(PrintLayout, PreviewShapes)
{
    // The paper's longer side is 200 shorter than the box and starts 80 in. The shorter side is
    // scaled by the paper's proportions and centred.
    const PageRect port = PreviewPaper(2475, 2475, 8.5, 11, false);
    EXPECT_DOUBLE_EQ(port.height, 2275);
    EXPECT_DOUBLE_EQ(port.width, 2275 * 8.5 / 11);
    EXPECT_DOUBLE_EQ(port.x, (2475 - port.width) / 2);
    EXPECT_DOUBLE_EQ(port.y, 80);
    // Landscape swaps the roles: the width takes 2275 and starts at 80.
    const PageRect land = PreviewPaper(2475, 2475, 11, 8.5, true);
    EXPECT_DOUBLE_EQ(land.width, 2275);
    EXPECT_DOUBLE_EQ(land.height, port.width);
    EXPECT_DOUBLE_EQ(land.x, 80);
    EXPECT_DOUBLE_EQ(land.y, port.x);
    EXPECT_THROW(PreviewPaper(2475, 2475, 8.5, 0, false), RunError);

    // A preview of 306 x 396 pixels shows Letter at 36 pixels an inch.
    const PageRect img = PreviewImage({11520, 15120, 5760, 3840, 0, 0, true}, 1, 2, 306, 396, 12240, 15840);
    EXPECT_DOUBLE_EQ(img.x, 36);
    EXPECT_DOUBLE_EQ(img.y, 72);
    EXPECT_DOUBLE_EQ(img.width, 144);
    EXPECT_DOUBLE_EQ(img.height, 96);
    EXPECT_THROW(PreviewImage({}, 1, 1, 306, 396, 0, 15840), RunError);
}

TEST(PrintLayout, WindowPrintsAtScreenSizeOrSmaller)
{
    // A window that fits the printable area prints at 1. Otherwise it shrinks by the overflowing
    // side's ratio: 23040 is twice 11520 and 30240 is twice 15120.
    EXPECT_DOUBLE_EQ(WindowPrintScale(9000, 7000, 11520, 15120), 1);
    EXPECT_DOUBLE_EQ(WindowPrintScale(23040, 7000, 11520, 15120), 0.5);
    EXPECT_DOUBLE_EQ(WindowPrintScale(9000, 30240, 11520, 15120), 0.5);
}

}  // namespace
