// The road of one sample through the program, as a user walks it: the half-phi sample file
// opened, analysed, fitted with its parameter file, optimised, truncated, its statistics shown,
// copied, printed to PDF files, saved as data and as spline, both opened again, and its
// cumulative curve shown on the three axes with its statistics. Each step is checked on what
// the window shows against values the test works out on its own from the sample file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

#include "frmMain_Fixture.h"
#include "output/Probability.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "platform/Chart.h"
#include "platform/DataGrid.h"
#include "ScriptedFileDialogs.h"
#include "platform/PagePrinter.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "PdfPages.h"

using namespace dunmor;

namespace {

using test::PdfPages;

// ---- Independent reading and arithmetic of the test ----

// The lines of a text file, without their line ends.
QStringList FileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// A sample file read line by line: the title record and the 51 class records.
struct SampleText {
    QString title, sample;
    std::vector<double> phi, wt;
    double total = 0;
};
SampleText ReadSampleText(const QString& path)
{
    SampleText s;
    const QStringList lines = FileLines(path);
    const QRegularExpressionMatch m = QRegularExpression(R"re(^"([^"]*)","([^"]*)"$)re").match(lines.value(0));
    s.title = m.captured(1);
    s.sample = m.captured(2);
    for (int i = 1; i <= 51 && i < lines.size(); ++i) {
        const QStringList f = lines[i].split(',');
        s.phi.push_back(f.value(0).toDouble());
        s.wt.push_back(f.value(1).toDouble());
        s.total += s.wt.back();
    }
    return s;
}

// The nine measures from the seven percentiles, in the window's order.
std::array<double, 9> Measures(const std::array<double, 7>& p)
{
    const double p5 = p[0], p16 = p[1], p25 = p[2], p50 = p[3], p75 = p[4], p84 = p[5], p95 = p[6];
    return {p50,
            (p84 - p16) / 2,
            (p16 + p84 - 2 * p50) / (p84 - p16),
            (p16 + p50 + p84) / 3,
            (p75 - p25) / 2,
            (p84 - p16) / 4 + (p95 - p5) / 6.6,
            (p25 + p75 - 2 * p50) / 2,
            (p16 + p84 - 2 * p50) / (2 * (p84 - p16)) + (p5 + p95 - 2 * p50) / (2 * (p95 - p5)),
            (p95 - p5) / (2.44 * (p75 - p25))};
}
constexpr double kLevels[7] = {5, 16, 25, 50, 75, 84, 95};

// Percentiles on straight lines between the class points (phi, cumulative per cent).
std::array<double, 7> ClassPercentiles(const std::vector<double>& phi, const std::vector<double>& cum)
{
    std::array<double, 7> out{};
    for (int k = 0; k < 7; ++k)
        for (size_t i = 1; i < cum.size(); ++i)
            if (cum[i] >= kLevels[k]) {
                out[k] = phi[i - 1] + (phi[i] - phi[i - 1]) * (kLevels[k] - cum[i - 1]) / (cum[i] - cum[i - 1]);
                break;
            }
    return out;
}

// Percentiles on the analysis grid's data curve inside the analysed range: the phi of the
// last point whose running share (itself included) does not pass the level. Summed in single
// precision, as the curve is kept.
std::array<double, 7> GridPercentiles(const SampleDoc& d)
{
    float w = 0;
    for (int j = 1; j <= kGridPoints; ++j)
        if (d.fit.gphi[j] > d.fit.trcoarse && d.fit.gphi[j] < d.fit.trfine) w += d.fit.gwt[j];
    std::array<double, 7> out{};
    float running = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (!(d.fit.gphi[j] > d.fit.trcoarse && d.fit.gphi[j] < d.fit.trfine)) continue;
        running += d.fit.gwt[j];
        for (int k = 0; k < 7; ++k)
            if (running / double(w) <= kLevels[k] / 100) out[k] = d.fit.gphi[j];
    }
    return out;
}

// The nine values shown in the statistics window's text, in order.
std::vector<double> ShownMeasures(const frmStats& s)
{
    std::vector<double> v;
    static const QRegularExpression value(R"(\t(-?\d+\.\d\d)(  \(.*\))?$)");
    for (const QString& line : s.statsText->toPlainText().split('\n')) {
        const QRegularExpressionMatch m = value.match(line);
        if (m.hasMatch()) v.push_back(m.captured(1).toDouble());
    }
    return v;
}
// The window's order moves mz .. kg: md, sigphi, skg, mz, sigi, qdphi, ski, skqphi, kg.
std::vector<double> InScreenOrder(const std::array<double, 9>& m)
{
    return {m[0], m[1], m[2], m[3], m[5], m[4], m[7], m[6], m[8]};
}

QString Fmt2(double v) { return QString::number(v, 'f', 2); }

// Mean and standard deviation of phi from the classes up to a fine limit, each class's weight
// at its centre (a class reaches to its phi from half a phi coarser), with the spread of a
// class's own width added (Sheppard's correction).
std::pair<double, double> ClassMoments(const std::vector<double>& phi, const std::vector<double>& wt, double fine)
{
    double w = 0, s1 = 0, s2 = 0;
    for (size_t i = 0; i < phi.size(); ++i)
        if (phi[i] <= fine) {
            const double c = phi[i] - 0.25;
            w += wt[i], s1 += wt[i] * c, s2 += wt[i] * c * c;
        }
    const double mean = s1 / w;
    return {mean, std::sqrt(s2 / w - mean * mean + 0.25 / 12)};
}
// The mean and standard deviation that the label labG shows.
std::pair<double, double> ShownMoments(const QLabel* labG)
{
    static const QRegularExpression re(R"(^Mean Diam\. = (-?\d+\.\d\d)---St\. Dev\. = (\d+\.\d\d)$)");
    const QRegularExpressionMatch m = re.match(labG->text());
    EXPECT_TRUE(m.hasMatch()) << labG->text().toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// The real printer on Qt's PDF printer, its print dialog answered "print to file".
class PdfPrinter : public QtPagePrinter {
public:
    PdfPrinter() { SelectPrinter(PdfPrinterName()); }
    void ShowDialog(const QString&) override { SetDialogResult(true, true, 1); }
};

class EndToEnd : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        files_ = std::make_unique<ScriptedFileDialogs>(services());
        services().printerFactory = [] { return std::make_shared<PdfPrinter>(); };
        Start();
    }
    void TearDown() override
    {
        if (frmStats* s = main().ExistingStats()) s->close();
        if (frmCumulative* c = main().ExistingCumulative()) c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main().UnloadPrint();
        services().printerFactory = nullptr;
        files_.reset();
        MainWindowTest::TearDown();
    }
    ScriptedFileDialogs& files() { return *files_; }

    // A menu command as the user picks it: it must be enabled; its file dialog is answered.
    void Pick(QAction* command, const QString& answer = QString())
    {
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        if (!answer.isEmpty()) files().QueueAnswer(answer);
        command->trigger();
    }
    void Press(QPushButton* b)
    {
        ASSERT_TRUE(b->isEnabled() && b->isVisibleTo(b->window())) << b->objectName().toStdString();
        b->click();
    }
    QStringList Messages()
    {
        QStringList t;
        for (const auto& s : dialogs().shown()) t << s.text;
        dialogs().clear();
        return t;
    }
    QString Cell(int row, int col) { return main().analysis().gridSubs->TextAt(row, col); }
    static std::vector<float> SetValues(Chart* c, int set) { return c->Plot().sets.at(set - 1).values; }
    // A picture of a window for a look, when DUNMOR_E2E_SHOT names a folder.
    static void Shot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("DUNMOR_E2E_SHOT");
        if (folder.isEmpty()) return;
        QCoreApplication::processEvents();
        window->grab().save(folder + "/" + name + ".png");
    }
    static void Flush()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Prints the page now in the print window to a PDF file and closes the print window.
    void PrintToPdf(const QString& path, QWidget* caller)
    {
        frmPrint* f = main().ExistingPrint();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        EXPECT_FALSE(caller->isEnabled());
        Shot(f, QFileInfo(path).baseName() + "-print");
        files().QueueAnswer(path);
        Press(f->cmdPrint);
        EXPECT_EQ(files().last().dialogTitle, "Print To File");
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_GT(bytes.size(), 2000);
        EXPECT_EQ(PdfPages(bytes), 1);
        if (!qEnvironmentVariableIsEmpty("DUNMOR_E2E_SHOT"))
            QFile::copy(path, qEnvironmentVariable("DUNMOR_E2E_SHOT") + "/" + QFileInfo(path).fileName());
        Press(f->cmdCancel);  // Done
        EXPECT_TRUE(caller->isEnabled());
    }

private:
    std::unique_ptr<ScriptedFileDialogs> files_;
};

TEST_F(EndToEnd, TheRoadOfOneSample)
{
    frmMain& w = main();
    const QString dataFile = services().dataPath + "TESTHALF.sdh";
    const SampleText file = ReadSampleText(dataFile);
    ASSERT_EQ(file.wt.size(), 51u);
    ASSERT_NEAR(file.total, 96.4, 1e-9);
    // The weights in per cent of the file's total, and their running sums.
    std::vector<double> pct, cum;
    for (double v : file.wt) {
        pct.push_back(v * 100 / file.total);
        cum.push_back((cum.empty() ? 0 : cum.back()) + pct.back());
    }

    // ---- File > Open > Data: the sample file that start-up put in the data folder ----
    Pick(w.mnuFileOpenData, dataFile);
    EXPECT_EQ(files().last().dialogTitle, "Open Data File");
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF.sdh)");
    EXPECT_EQ(w.edit().fileNameBox->text(), "TESTHALF");
    EXPECT_EQ(w.edit().titleBox->text(), file.title);
    EXPECT_EQ(w.edit().sampleBox->text(), file.sample);
    EXPECT_TRUE(w.edit().opHalf->isChecked());
    for (int i = 1; i <= 51; ++i) ASSERT_EQ(w.edit().gridData->TextAt(i, 1), QString::number(file.wt[i - 1], 'f', 3)) << i;
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 96.400 Wt%");
    EXPECT_EQ(w.edit().labCoarse->text(), "-3");  // two phi coarser than the first weight, at -1.5
    Shot(&w, "opened");
    EXPECT_TRUE(Messages().isEmpty());

    // ---- Analyze, normalising as the program recommends ----
    dialogs().QueueAnswer(kAnswerYes);
    Press(w.edit().cmdEok);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(Messages()[0], "Do you wish to normalize your data (recommended)?");
    EXPECT_TRUE(w.frCalc->isVisible());
    EXPECT_FALSE(w.frEdit->isVisible());
    for (int i = 1; i <= 51; ++i) ASSERT_NEAR(w.doc.data.wt[i], pct[i - 1], 1e-4) << i;
    EXPECT_EQ(w.analysis().labC->text(), "Truncated Coarse Tail   =  0.00 Wt%");
    EXPECT_EQ(w.analysis().labF->text(), "Truncated Fine Tail       =   0.00 Wt%");
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -10.00 to 15.00 phi");  // the file's limits
    // The data curve keeps the sample's weight: 1000 over the grid on half phi.
    double curve = 0;
    for (int j = 1; j <= kGridPoints; ++j) curve += w.doc.fit.gwt[j];
    EXPECT_NEAR(curve, 1000, 0.5);
    {
        const auto [mean, sd] = ShownMoments(w.analysis().labG);
        const auto [classMean, classSd] = ClassMoments(file.phi, file.wt, 15);
        EXPECT_NEAR(mean, classMean, 0.02);
        EXPECT_NEAR(sd, classSd, 0.02);
    }

    // ---- File > Open > Parameters: two subpopulations, fitted at once ----
    Pick(w.mnuFileOpenParam, services().dataPath + "TESTHALF.par");
    EXPECT_EQ(files().last().fileName, "TESTHALF.par");
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF.sdh)");
    EXPECT_EQ(w.analysis().tableHeading->text(), "Dunmor Parameters");
    EXPECT_TRUE(w.edit().opDunmor->isChecked());
    ASSERT_EQ(w.doc.fit.npop, 2);
    EXPECT_EQ(Cell(1, 1), "0.50");
    EXPECT_EQ(Cell(1, 2), "3.00");
    EXPECT_EQ(Cell(2, 1), "-0.75");
    EXPECT_EQ(Cell(2, 2), "-0.85");
    EXPECT_EQ(Cell(1, 3), "");
    const float fitted = w.doc.fit.sqres;
    EXPECT_TRUE(Messages().isEmpty());

    // ---- Optimize with "All" ----
    std::vector<QString> sounds;
    services().sounds.SetListener([&](const QString& name) { sounds.push_back(name); });
    Press(w.analysis().cmdOpt);
    EXPECT_TRUE(w.optimize().frPops->isVisible());
    w.optimize().chall->click();
    EXPECT_TRUE(w.optimize().ch[1]->isChecked() && w.optimize().ch[2]->isChecked());
    Press(w.optimize().cmdPopOK);
    EXPECT_EQ(Messages(), QStringList{"Optimization complete!"});
    EXPECT_EQ(sounds, std::vector<QString>{"Beep"});
    EXPECT_FALSE(w.optimize().frOpt->isVisible());
    EXPECT_LE(w.doc.fit.sqres, fitted);
    EXPECT_EQ(w.analysis().labR->text(),
              "Res. = " + Fmt2(w.doc.fit.absres) + "%---Sq. Res. = " + Fmt2(w.doc.fit.sqres));
    // The table shows the fit, ordered by mode, and the fraction-weighted averages.
    ASSERT_EQ(w.doc.fit.npop, 2);
    EXPECT_LT(w.doc.fit.pmode[1], w.doc.fit.pmode[2]);
    double fsum = 0, fmode = 0, fdisp = 0;
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(Cell(1, k), Fmt2(w.doc.fit.pmode[k]));
        EXPECT_EQ(Cell(2, k), Fmt2(w.doc.fit.pdisp[k]));
        EXPECT_EQ(Cell(4, k), Fmt2(w.doc.fit.pfrac[k]));
        fsum += w.doc.fit.pfrac[k];
        fmode += w.doc.fit.pfrac[k] * w.doc.fit.pmode[k];
        fdisp += w.doc.fit.pfrac[k] * w.doc.fit.pdisp[k];
    }
    EXPECT_NEAR(fsum, 1, 0.1);  // the two subpopulations make up the sample
    EXPECT_EQ(Cell(4, 7), Fmt2(fsum));
    EXPECT_EQ(Cell(1, 7), Fmt2(fmode / fsum));
    Shot(&w, "optimized");

    // ---- Truncate the fine tail at 5 phi ----
    Press(w.analysis().cmdTrun);
    EXPECT_TRUE(w.analysis().frTrun->isVisible());
    EXPECT_EQ(w.analysis().txtC->text(), "-10.00");
    EXPECT_EQ(w.analysis().txtF->text(), "15.00");
    Shot(&w, "truncate");
    w.analysis().txtF->setText("5");
    Press(w.analysis().cmdTrunok);
    EXPECT_FALSE(w.analysis().frTrun->isVisible());
    EXPECT_EQ(w.analysis().txtF->text(), "5.00");
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -10.00 to 5.00 phi");
    EXPECT_EQ(w.analysis().labC->text(), "Truncated Coarse Tail   =  0.00 Wt%");
    // The tail: the classes finer than 5 phi (from 5.5 on), in per cent.
    double tail = 0;
    for (size_t i = 0; i < 51; ++i)
        if (file.phi[i] > 5) tail += pct[i];
    EXPECT_NEAR(tail, 1.501, 1e-3);
    EXPECT_NEAR(w.doc.fit.wtfine, tail, 0.05);
    EXPECT_EQ(w.analysis().labF->text(), "Truncated Fine Tail       =   " + Fmt2(w.doc.fit.wtfine) + " Wt%");
    {
        const auto [mean, sd] = ShownMoments(w.analysis().labG);
        const auto [classMean, classSd] = ClassMoments(file.phi, file.wt, 5);
        EXPECT_NEAR(mean, classMean, 0.02);
        EXPECT_NEAR(sd, classSd, 0.02);
    }
    EXPECT_TRUE(Messages().isEmpty());

    // ---- "Log Normal Statistics" of the fit ----
    EXPECT_EQ(w.analysis().cmdStats->text(), "Log Normal Statistics");
    Press(w.analysis().cmdStats);
    {
        frmStats* s = main().ExistingStats();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FALSE(w.isEnabled());
        EXPECT_EQ(s->windowTitle(), "Dunmor Statistics");
        EXPECT_EQ(s->heading->text(), "Graphical (Log Normal) Statistics");
        EXPECT_EQ(s->interpolationLabel->text(), "Cubic Spline Curve Interpolation");
        EXPECT_EQ(s->sampleLabel->text(), "Sample: " + file.title + ": " + file.sample);
        EXPECT_EQ(s->fileLabel->text(), "File: TESTHALF.par");
        Shot(s, "fit-stats");
        // The grid curve's percentiles inside -10 < phi < 5, and the class curve's as a cross-check
        // (the fit's rule takes grid points without interpolation: within a grid step or two).
        const std::vector<double> shown = ShownMeasures(*s);
        const std::vector<double> grid = InScreenOrder(Measures(GridPercentiles(w.doc)));
        ASSERT_EQ(shown.size(), 9u) << s->statsText->toPlainText().toStdString();
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(shown[k], grid[k], 0.0051) << k;
        const std::array<double, 7> byClass = ClassPercentiles(file.phi, cum);
        EXPECT_NEAR(shown[0], byClass[3], 0.15);  // the median
        EXPECT_NEAR(shown[3], (byClass[1] + byClass[3] + byClass[5]) / 3, 0.15);  // the mean
        Press(s->cmdClose);
        Flush();
        EXPECT_TRUE(w.isEnabled());
    }

    // ---- File > Copy: the report on the clipboard ----
    Pick(w.mnuFileCopy);
    {
        const QString U(47, '_');
        const QString text = QGuiApplication::clipboard()->text();
        QString head = file.title + ": " + file.sample + "\r\nFile: TESTHALF.par\r\n\r\n" + U + "\r\n\r\n" +
                       "  Phi \tWeight\t\t  Phi \tWeight\r\n" + U + "\r\n\r\n";
        auto entry = [&](int i, bool right) {
            const double p = file.phi[i];
            const QString blanks = p >= 0 && p < 10 ? (right ? "  " : " ") : "";
            return blanks + Fmt2(p) + "\t" + QString::asprintf("%06.3f", pct[i]);
        };
        for (int r = 0; r < 26; ++r)
            head += entry(r, false) + (r + 26 < 51 ? "\t\t" + entry(r + 26, true) : QString()) + "\r\n";
        head += U + "\r\n\r\n\t\t\tTotal  = 100.000\r\n\r\nDunmor Parameters\r\n";
        EXPECT_EQ(text.left(head.size()), head);
        const QString mode1 = w.doc.fit.pmode[1] >= 0 ? " " : "", disp1 = w.doc.fit.pdisp[1] >= 0 ? " " : "";
        EXPECT_TRUE(text.contains("\r\n  1\t" + mode1 + Fmt2(w.doc.fit.pmode[1]) + "\t" + disp1 +
                                  Fmt2(w.doc.fit.pdisp[1]) + "\t\t   " + Fmt2(w.doc.fit.pfrac[1]) + "\r\n"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(" Ave.\t" + QString(fmode / fsum >= 0 ? " " : "") + Fmt2(fmode / fsum) + "\t" +
                                  QString(fdisp / fsum >= 0 ? " " : "") + Fmt2(fdisp / fsum) + "\t\t   " +
                                  Fmt2(fsum) + "\r\n" + U + "\r\n\r\n"))
            << text.toStdString();
    }

    // ---- File > Print > Print Data to a PDF file ----
    ASSERT_TRUE(frmMain::MenuEnabled(w.mnuFilePrint));
    Pick(w.mnuFilePrintData);
    ASSERT_NE(main().ExistingPrint(), nullptr);
    EXPECT_EQ(main().ExistingPrint()->windowTitle(), "Pexor Dunmor Print");
    // Fit to the page is on: the page spans the printable width, from the top margin asked.
    EXPECT_TRUE(main().ExistingPrint()->chkFit->isChecked());
    EXPECT_FALSE(main().ExistingPrint()->txtLeft->isEnabled());
    EXPECT_EQ(main().ExistingPrint()->txtTop->text(), "1.00");
    EXPECT_EQ(main().ExistingPrint()->txtScale->text(), "100");
    PrintToPdf(tempPath("data.pdf"), &w);

    // ---- The composite curve alone, then Print Graph to a PDF file ----
    // The copy took the chart's picture off the clipboard: showing a curve draws it again.
    Press(w.analysis().cmdPClear);
    Press(w.analysis().cmdPCom);
    EXPECT_EQ(w.analysis().graphFit->Plot().sets.size(), 2u);  // labels and the composite
    Shot(&w, "composite");
    const std::vector<float> shownCurve = SetValues(w.analysis().graphFit, 2);
    const int k0 = int(std::lround((w.doc.show.phiorg - w.doc.fit.gphi[1]) / 0.05)) + 1;  // the first grid point shown
    ASSERT_EQ(w.doc.fit.gphi[k0], w.doc.show.phiorg);
    Pick(w.mnuFilePrintGraph);
    {
        EXPECT_TRUE(Messages().isEmpty());
        const QImage chart = w.analysis().graphFit->Picture();
        const QImage& inverted = w.graphPicture->Picture();
        ASSERT_EQ(inverted.size(), chart.size());
        for (QPoint at : {QPoint(3, 3), QPoint(chart.width() / 2, chart.height() / 2)}) {
            const QColor a = chart.pixelColor(at), b = inverted.pixelColor(at);
            EXPECT_EQ(b, QColor(255 - a.red(), 255 - a.green(), 255 - a.blue()));
        }
    }
    PrintToPdf(tempPath("graph.pdf"), &w);

    // ---- File > Save As > Data, a new file ----
    const SampleDoc beforeSaving = w.doc;
    const QString residualsBeforeSaving = w.analysis().labR->text(), statsBeforeSaving = w.analysis().labG->text();
    const QString savedData = services().dataPath + "TESTHALF2.sdh";
    Pick(w.mnuFileSaveAsData, savedData);
    EXPECT_EQ(files().last().fileName, services().dataPath + "TESTHALF.sdh");  // proposed from the name box
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF2.sdh)");
    EXPECT_EQ(w.edit().fileNameBox->text(), "TESTHALF2");
    {
        SampleDoc back;
        SetUpHalfPhi(back);
        ReadDataFileInto(back, savedData.toStdString());
        EXPECT_EQ(back.data.title, file.title.toStdString());
        EXPECT_EQ(back.data.sample, file.sample.toStdString());
        EXPECT_EQ(back.data.wt, w.doc.data.wt);
        EXPECT_EQ(back.fit.npop, 2);
        EXPECT_EQ(back.fit.imodel, 3);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(back.fit.pmode[k], w.doc.fit.pmode[k]);
            EXPECT_EQ(back.fit.pdisp[k], w.doc.fit.pdisp[k]);
            EXPECT_EQ(back.fit.pfrac[k], w.doc.fit.pfrac[k]);
        }
        EXPECT_EQ(back.fit.trcoarse, -10.0f);
        EXPECT_EQ(back.fit.trfine, 5.0f);
        // And by the test's own reading: the per-cent weights of the original file.
        const SampleText again = ReadSampleText(savedData);
        for (int i = 0; i < 51; ++i) ASSERT_NEAR(again.wt[i], pct[i], 1e-4) << i;
        EXPECT_NEAR(again.total, 100, 1e-3);
    }

    // ---- File > Save As > Spline, the composite curve shown ----
    const QString savedSpline = services().dataPath + "TESTHALF2.ssh";
    Pick(w.mnuFileSaveAsSpline, savedSpline);
    EXPECT_EQ(files().last().fileName, services().dataPath + "TESTHALF2.ssh");
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF2.ssh)");
    EXPECT_TRUE(Messages().isEmpty());
    std::vector<double> splineCurve;
    {
        const QStringList lines = FileLines(savedSpline);
        ASSERT_EQ(lines.size(), 1 + 521 + 1 + 2 + 2 + 1);
        EXPECT_EQ(lines[0], "\"" + file.title + "\",\"" + file.sample + "\"");
        for (int j = 1; j <= kGridPoints; ++j) {
            const QStringList f = lines[j].split(',');
            ASSERT_EQ(f.size(), 2) << j;
            ASSERT_NEAR(f[0].toDouble(), -10.25 + 0.05 * (j - 1), 1e-4) << j;
            splineCurve.push_back(f[1].toDouble());
        }
        // The curve in the file is the one the chart showed, point for point.
        for (size_t n = 0; n < shownCurve.size(); ++n)
            ASSERT_NEAR(splineCurve[k0 - 1 + n], shownCurve[n], 1e-4 * std::max(1.0f, shownCurve[n])) << n;
        EXPECT_EQ(lines[522], "3,2");
        EXPECT_EQ(lines[527], "-10,5");
    }

    // ---- File > Open > Spline: the composite as a sample of its own ----
    Pick(w.mnuFileOpenSpline, savedSpline);
    EXPECT_EQ(files().last().fileName, "TESTHALF2.ssh");
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF2.ssh)");
    EXPECT_TRUE(w.frEdit->isVisible());
    EXPECT_EQ(w.edit().titleBox->text(), file.title);
    Shot(&w, "spline-opened");
    ASSERT_EQ(w.doc.fit.npop, 2);
    // Class v takes the curve at grid point 1 + 10 (v - 1).
    for (int v = 1; v <= 51; ++v)
        ASSERT_EQ(w.edit().gridData->TextAt(v, 1), QString::number(std::max(0.0, splineCurve[10 * (v - 1)]), 'f', 3)) << v;
    EXPECT_TRUE(Messages().isEmpty());

    // ---- File > Open > Data: the saved data file ----
    Pick(w.mnuFileOpenData, savedData);
    EXPECT_EQ(w.windowTitle(), "Pexor Dunmor (TESTHALF2.sdh)");
    EXPECT_EQ(w.edit().fileNameBox->text(), "TESTHALF2");
    for (int i = 1; i <= 51; ++i) ASSERT_EQ(w.edit().gridData->TextAt(i, 1), QString::asprintf("%.3f", pct[i - 1])) << i;
    EXPECT_EQ(w.edit().labTotal->text(), "Total: 100.000 Wt%");
    EXPECT_LE(w.edit().labTotal->fontMetrics().horizontalAdvance(w.edit().labTotal->text()), w.edit().labTotal->contentsRect().width());
    EXPECT_EQ(w.edit().labCoarse->text(), "-3");
    EXPECT_TRUE(Messages().isEmpty());

    // ---- Analyze again: the parameters, limits and fit come back as they were saved ----
    Press(w.edit().cmdEok);
    EXPECT_TRUE(Messages().isEmpty());  // a total of 100: no offer to normalise
    EXPECT_EQ(w.analysis().labP->text(), "Analyzed Range = -10.00 to 5.00 phi");
    EXPECT_EQ(w.analysis().labR->text(), residualsBeforeSaving);
    EXPECT_EQ(w.analysis().labG->text(), statsBeforeSaving);
    EXPECT_EQ(w.analysis().tableHeading->text(), "Dunmor Parameters");
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(Cell(1, k), Fmt2(beforeSaving.fit.pmode[k])) << k;
        EXPECT_EQ(Cell(2, k), Fmt2(beforeSaving.fit.pdisp[k])) << k;
        EXPECT_EQ(Cell(4, k), Fmt2(beforeSaving.fit.pfrac[k])) << k;
    }
    Press(w.analysis().cmdCalcret);  // Edit Data
    EXPECT_TRUE(w.frEdit->isVisible());

    // ---- Cumulative Graph: the three axes ----
    Press(w.edit().cmdGraph);
    EXPECT_TRUE(Messages().isEmpty());
    frmCumulative* c = main().ExistingCumulative();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(c->windowTitle(), "Dunmor Cumulative Curve Data");
    EXPECT_EQ(QString::fromStdString(c->graphDat->Plot().title), file.title + ": " + file.sample);
    Shot(c, "cumulative-line");
    // Fifteen phi from the coarse bin -3: classes 15 to 45.
    const int first = 14;
    {
        const std::vector<float> line = SetValues(c->graphDat, 1);
        ASSERT_EQ(line.size(), 31u);
        for (int n = 0; n < 31; ++n) ASSERT_NEAR(line[n], cum[first + n], 1e-3) << n;
    }
    c->optLog->click();
    Shot(c, "cumulative-log");
    {
        const std::vector<float> log = SetValues(c->graphDat, 1);
        ASSERT_EQ(log.size(), 31u);
        for (int n = 0; n < 31; ++n) {
            const double expected = std::clamp(cum[first + n], 0.01001, 99.999);
            ASSERT_NEAR(log[n], expected, 2e-3) << n;
        }
    }
    c->optProb->click();
    EXPECT_TRUE(c->graphDat->isHidden());
    EXPECT_FALSE(c->graphProb->isHidden());
    {
        const std::vector<float> prob = SetValues(c->graphProb, int(c->graphProb->Plot().sets.size()));
        ASSERT_EQ(prob.size(), 31u);
        for (int n = 0; n < 31; ++n) ASSERT_NEAR(prob[n], Prob(float(cum[first + n])), 1e-3) << n;
    }
    // The guides of the statistical percents.
    c->chkStats->click();
    EXPECT_EQ(c->graphProb->Plot().sets.size(), 7u);
    Shot(c, "cumulative-prob");
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(SetValues(c->graphProb, s)[0], Prob(float(std::vector<double>{5, 16, 25, 75, 84, 95}[s - 1]))) << s;

    // ---- Its statistics: straight lines between the class points ----
    Press(c->cmdStats);
    {
        frmStats* s = main().ExistingStats();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(c->isEnabled());
        EXPECT_EQ(s->interpolationLabel->text(), "Cumulative Curve Interpolation");
        EXPECT_EQ(s->sampleLabel->text(), "Sample: " + file.title + ": " + file.sample);
        EXPECT_EQ(s->fileLabel->text(), "File: TESTHALF2.sdh");
        Shot(s, "cumulative-stats");
        const std::array<double, 9> mine = Measures(ClassPercentiles(file.phi, cum));
        const std::vector<double> shown = ShownMeasures(*s);
        const std::vector<double> expected = InScreenOrder(mine);
        ASSERT_EQ(shown.size(), 9u);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(shown[k], expected[k], 0.0051) << k;
        const QStringList lines = s->statsText->toPlainText().split('\n');
        const double sigi = mine[5];
        const char* sorting = sigi < 0.35 ? "very well sorted" : sigi < 0.5 ? "well sorted"
                            : sigi < 0.71 ? "moderately well sorted" : sigi < 1 ? "moderately sorted"
                            : sigi <= 2 ? "poorly sorted" : "very poorly sorted";
        EXPECT_TRUE(lines.value(15).endsWith(QString("  (") + sorting + ")")) << lines.value(15).toStdString();
        // Its Copy: sample and file lines, then the report as shown.
        Press(s->cmdCopy);
        QString report = s->statsText->toPlainText();
        report.replace("\n", "\r\n");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Sample: " + file.title + ": " + file.sample +
                                                            "\r\nFile: TESTHALF2.sdh\r\n\r\n" + report + "\r\n");
        Press(s->cmdClose);
        Flush();
        EXPECT_TRUE(c->isEnabled());
        EXPECT_FALSE(w.isEnabled());
    }
    Press(c->cmdClose);
    Flush();
    EXPECT_EQ(main().ExistingCumulative(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(Messages().isEmpty());
}

}  // namespace
