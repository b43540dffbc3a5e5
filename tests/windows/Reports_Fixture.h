#pragma once
// A started main window with a scripted page printer and the main window's controls that the
// output windows read (title, sample, coarse-bin label), for the tests of the output windows.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "frmMain_Fixture.h"
#include "common/Format.h"
#include "windows/output/frmCumulative.h"
#include "windows/output/frmPrint.h"
#include "windows/output/frmStats.h"
#include "ScriptedPagePrinter.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"

namespace dunmor::test {

class ReportsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        printer = std::make_shared<ScriptedPagePrinter>();  // Letter, 0.25-inch offsets
        services().printerFactory = [this]() -> std::shared_ptr<PagePrinter> { return printer; };
        frmMain& w = Start();
        // The edit view's boxes, where that view has not made them.
        if (!w.edit().titleBox) w.edit().titleBox = new QLineEdit(w.frEdit);
        if (!w.edit().sampleBox) w.edit().sampleBox = new QLineEdit(w.frEdit);
        if (!w.edit().labCoarse) w.edit().labCoarse = new QLabel(w.frEdit);
        if (!w.findChild<QRadioButton*>("opLN")) {
            auto* frame = new QWidget(w.frEdit);
            for (const char* name : {"opLN", "opDunfra", "opDunmor"}) {
                auto* o = new QRadioButton(name, frame);
                o->setObjectName(name);
            }
        }
    }
    void TearDown() override
    {
        Flush();
        if (frmStats* s = main().ExistingStats()) s->close();
        if (frmCumulative* c = main().ExistingCumulative()) c->close();
        Flush();
        main().UnloadPrint();
        services().printerFactory = nullptr;
        MainWindowTest::TearDown();
    }

    // The document and the main window's boxes as opening a file leaves them.
    void Use(const SampleDoc& doc)
    {
        main().doc = doc;
        main().edit().titleBox->setText(QString::fromStdString(doc.data.title));
        main().edit().sampleBox->setText(QString::fromStdString(doc.data.sample));
        main().edit().labCoarse->setText(QString::fromStdString(Format(doc.show.phiorg, "0")));
    }
    // A sample on the half-phi or full-phi grid with the given cumulative weights per class.
    static SampleDoc CumulativeDoc(int ndat, const std::vector<float>& cum, float phiorg)
    {
        SampleDoc doc;
        if (ndat == 26) SetUpFullPhi(doc); else SetUpHalfPhi(doc);
        for (int i = 1; i <= ndat; ++i) {
            float c = i <= int(cum.size()) ? cum[i - 1] : (cum.empty() ? 0 : cum.back());
            doc.data.wt[i] = c - (i > 1 ? doc.data.cumwt[i - 1] : 0);
            doc.data.cumwt[i] = c;
        }
        doc.data.wtot = doc.data.cumwt[ndat];
        doc.data.title = "T";
        doc.data.sample = "S";
        doc.show.phiorg = phiorg;
        return doc;
    }
    // The half-phi sample file beside the program.
    SampleDoc HalfSample()
    {
        SampleDoc doc;
        SetUpHalfPhi(doc);
        ReadDataFileInto(doc, (prog() + "TESTHALF.sdh").toStdString());
        doc.show.phiorg = CoarseBinFor(doc);
        return doc;
    }

    static void Flush()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

    std::shared_ptr<ScriptedPagePrinter> printer;
};

}  // namespace dunmor::test
