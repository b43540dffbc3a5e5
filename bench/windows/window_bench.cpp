// Benchmarks of the window layer on the offscreen platform: a chart redraw of ten curves, the
// search with and without its progress display (in a loop and as the first search of a
// process), and one sample's road through the program (open, analyse, fit, optimise, truncate,
// cumulative curve on three axes with its statistics).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../BenchSamples.h"
#include "../FreshProcess.h"
#include "Sandbox.h"
#include "analysis/Optimize.h"
#include "windows/main/AnalysisProgress.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmStats.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/Printers.h"
#include "platform/SysUtil.h"
#include "platform/Twips.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"

using namespace dunmor;

namespace {

// A main window started in the sandbox.
class Sandbox : public test::Sandbox {
public:
    Sandbox() : main_(std::make_unique<frmMain>(services)) { main_->Form_Load(); }
    ~Sandbox()
    {
        if (frmStats* s = main_->ExistingStats()) s->close();
        if (frmCumulative* c = main_->ExistingCumulative()) c->close();
        main_->close();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmMain& main() { return *main_; }

private:
    std::unique_ptr<frmMain> main_;
};

// A redraw between optimisation steps: ten sets of 321 points on the analysis graph's area.
void BM_ChartTenSetsOf321Points(benchmark::State& state)
{
    Chart c;
    c.resize(TwipsToPixelsX(12000), TwipsToPixelsY(6000));
    PlotDescription plot;
    plot.title = "Ten curves";
    plot.markerEvery = 10;
    plot.grid = GridLines::Both;
    plot.range = ValueRange{-2.5, 30};
    plot.area = PlotAreaRule::Analysis;
    plot.labelEvery = 20;
    plot.labels.clear();
    for (int i = 1; i <= 321; ++i) plot.labels.emplace_back(std::to_string(std::lround(-2 + (i - 1) * 0.05)));
    plot.sets.clear();
    for (int s = 1; s <= 10; ++s) {
        PlotSeries set;
        set.colour = s == 10 ? 15 : 3 + s;
        set.style = s == 10 ? SeriesStyle::Data : SeriesStyle::BoldLine;
        for (int i = 0; i < 321; ++i)
            set.values.push_back(float(25 * std::exp(-std::pow((i - 30.0 * s) / 25.0, 2)) - (s == 9 ? 2 : 0)));
        plot.sets.push_back(std::move(set));
    }
    c.Draw(plot);  // fonts loaded before the clock runs
    for (auto _ : state) c.Draw(plot);
}
BENCHMARK(BM_ChartTenSetsOf321Points)->Unit(benchmark::kMillisecond);

// The three-subpopulation sample entered and analysed in the main window, its optimisation
// frame shown, and the choice of a whole search ("All", mode and dispersion).
struct PreparedSearch {
    SampleDoc doc;
    PopChoice all;
};

PreparedSearch PrepareSearch(frmMain& w)
{
    w.edit().opHalf->setChecked(true);
    w.doc = bench::ThreePopSample();
    w.edit().titleBox->setText("Synthetic");
    w.EditData();
    w.edit().cmdEok->setEnabled(true);
    w.edit().cmdEok->click();  // analysed, normalising as asked
    w.optimize().frOpt->show();
    PreparedSearch p;
    p.all.all = p.all.mode = p.all.disp = true;
    for (int k = 1; k <= 3; ++k) p.all.sub[k] = true;
    p.doc = w.doc;
    p.doc.run.boptsel = 1;
    return p;
}

// One search from the prepared sample, with the analysis view's progress display or without,
// up to the painting of what it left on screen (as before the message that ends a search).
void Search(Sandbox& box, const PreparedSearch& prepared, bool display)
{
    SampleDoc doc = prepared.doc;
    std::unique_ptr<OptimizeProgress> progress;
    if (display)
        progress = std::make_unique<analysis_view::AnalysisProgress>(box.main().optimize(), box.services);
    else
        progress = std::make_unique<OptimizeProgress>();
    Optimize(doc, prepared.all, *progress, box.dialogs);
    progress.reset();  // the last values onto the labels
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(doc.fit.sqres);
}

// The whole search of the three-subpopulation sample, with no display (range 0) or with the
// analysis view's progress display (range 1), in a loop.
void BM_SearchWithProgress(benchmark::State& state)
{
    Sandbox box;
    const PreparedSearch prepared = PrepareSearch(box.main());
    for (auto _ : state) Search(box, prepared, state.range(0) == 1);
    box.main().optimize().frOpt->hide();
}
BENCHMARK(BM_SearchWithProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// `window_bench --one-search=D`: a main window started and the sample prepared, the window
// painted as a user sees it before the search, then one search timed (D 1 with the progress
// display, 0 without), up to the painting of what it left on screen; prints its time in
// nanoseconds.
int OneSearch(bool display)
{
    Sandbox box;
    const PreparedSearch prepared = PrepareSearch(box.main());
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    Search(box, prepared, display);
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(end - start).count()));
    return 0;
}

// The same search as the first one of a process of its own (this program started again with
// --one-search), 41 times, the median; only the search is timed.
void BM_SearchWithProgressFresh(benchmark::State& state)
{
    const QByteArray command = "'" + QCoreApplication::applicationFilePath().toLocal8Bit() +
                               "' --one-search=" + QByteArray::number(state.range(0)) + " 2>/dev/null";
    bench::TimeFreshRuns(state, command.toStdString());
}
BENCHMARK(BM_SearchWithProgressFresh)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The half-phi sample file's road through the windows, as a user walks it.
void BM_RoadOfOneSample(benchmark::State& state)
{
    for (auto _ : state) {
        Sandbox box;
        frmMain& w = box.main();
        box.files.QueueAnswer(box.services.dataPath + "TESTHALF.sdh");
        w.mnuFileOpenData->trigger();
        w.edit().cmdEok->click();
        box.files.QueueAnswer(box.services.dataPath + "TESTHALF.par");
        w.mnuFileOpenParam->trigger();
        w.analysis().cmdOpt->click();
        w.optimize().chall->click();
        w.optimize().cmdPopOK->click();
        w.analysis().cmdTrun->click();
        w.analysis().txtF->setText("5");
        w.analysis().cmdTrunok->click();
        w.analysis().cmdStats->click();
        if (frmStats* s = w.ExistingStats()) s->cmdClose->click();
        w.analysis().cmdCalcret->click();
        w.edit().cmdGraph->click();
        if (frmCumulative* c = w.ExistingCumulative()) {
            c->optLog->click();
            c->optProb->click();
            c->chkStats->click();
            c->cmdStats->click();
            if (frmStats* s = w.ExistingStats()) s->cmdClose->click();
            c->cmdClose->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.doc.fit.sqres);
    }
}
BENCHMARK(BM_RoadOfOneSample)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pexor");
    QApplication::setApplicationName("Dunmor");
    if (argc == 2 && std::strncmp(argv[1], "--one-search=", 13) == 0) return OneSearch(std::atoi(argv[1] + 13) == 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
