#pragma once
// The printed page's layout: how large a page picture prints and where on the printable area,
// from the fit or scale, the margins and the centring the user chose; and the shapes the print
// window's preview draws. Sizes and places on the paper are twips, margins inches.
//
// The margin and scale boxes hold texts as the user typed them. The layout reads them as the
// program reads any typed number and writes back the values it settles on, in order, so that
// the window shows each of them as it is written.
//
// The layout goes on past a step that fails (a division by zero when the picture or the
// printable area has no width, a size beyond the twips range): that step's value stays as it
// was in the previous layout, and the steps after it go on.
#include <optional>
#include <string>
#include <vector>

namespace dunmor {

struct PrintLayout {
    int printw = 0, printh = 0;  // printable area
    int imgw = 0, imgh = 0;      // printed image
    int offx = 0, offy = 0;      // image corner from the printable area's corner
    bool widthLimited = true;    // the picture fills the width (else the height) when fitted
};

// The margins that place the picture: a centred picture has none, a fitted one only the margin
// across the side it does not fill, a scaled one both.
enum class PlacingMargins { None, Left, Top, Both };

// The boxes the layout writes to.
enum class PrintBox { Left, Top, Scale };

struct PrintBoxText {
    PrintBox box = PrintBox::Left;
    std::string text;
};

struct PrintLayoutInput {
    std::string left, top, scale;        // the boxes' texts: inches, inches, per cent
    float minLeft = 0, minTop = 0;       // the printer's smallest margins, inches
    double paperWidth = 0, paperHeight = 0;  // inches
    double pictureWidth = 0, pictureHeight = 0;  // only their proportions count
    bool fit = true;                     // fit to the page, else print at the scale
    bool center = false;
    PrintLayout previous;                // holds the printable area; kept where a step fails
};

struct PrintLayoutResult {
    PrintLayout layout;
    std::vector<PrintBoxText> writes;  // the boxes' new texts in the order written
    PlacingMargins placing = PlacingMargins::Both;
};

PrintLayoutResult LayOutPrint(const PrintLayoutInput& in);

// A margin text raised to the least margin (an empty text too), or lowered to the most; nothing
// when the text may stay.
std::optional<std::string> RaiseMargin(const std::string& text, float least);
std::optional<std::string> LowerMargin(const std::string& text, double most);

// A length in twips rounded to the nearest whole twip, halves to even; "Overflow" beyond the
// range of int or for a value that is not finite.
int RoundTwips(double twips);

struct PageRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// The paper on the preview box (boxw x boxh twips): 200 twips less than the box across its
// longer side, in the paper's proportions, centred and moved 20 twips towards the top (portrait)
// or the left (landscape).
PageRect PreviewPaper(double boxw, double boxh, double paperw, double paperh, bool landscape);

// The printed image on a preview picture of previeww x previewh pixels that shows the whole
// paper (paperw x paperh twips), at the margins shown (inches).
PageRect PreviewImage(const PrintLayout& layout, double leftInches, double topInches, double previeww,
                      double previewh, double paperw, double paperh);

// The scale a window's picture prints at: its size on the screen, made smaller when it does not
// fit the printable area (all twips).
double WindowPrintScale(double w, double h, double printw, double printh);

}  // namespace dunmor
