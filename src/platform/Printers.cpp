#include "platform/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace dunmor {

namespace {
std::optional<bool> g_override;
}

void OverrideHavePrinters(std::optional<bool> answer) { g_override = answer; }

bool HavePrinters()
{
    if (g_override) return *g_override;
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return true;
    // The built-in PDF printer.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.outputFormat() == QPrinter::PdfFormat;
}

}  // namespace dunmor
