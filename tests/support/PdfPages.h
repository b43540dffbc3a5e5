#pragma once
// The number of pages in a PDF file written by the printer (Qt's PDF writer).
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace dunmor::test {

inline int PdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page(R"(/Type\s*/Page(?![s\w]))");
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

}  // namespace dunmor::test
