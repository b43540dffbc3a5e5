/*
 * Answers whether printing is possible: true for any installed printer, or else when Qt's own PDF
 * output can be selected.
 */
#include "platform/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace dunmor {

bool SystemHasPrinters()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return true;
    // The built-in PDF printer.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.outputFormat() == QPrinter::PdfFormat;
}

}  // namespace dunmor
