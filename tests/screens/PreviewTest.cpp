// The print preview of the print dialogs, through the real widgets: it shows
// the pages that Print prints, prints them as one job from there (or saves a
// PDF when there is no printer), closes with Escape leaving the dialog as it
// was, and changes nothing in the record.

#include "PaystubScreenFixture.h"
#include "PreviewScript.h"
#include "printing/PageRecord.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace {

// Checks the preview against the printing it stands for, by comparing a description of the
// previewed pages with one of the pages that reach the recording page. Each test opens a print
// dialog on a record of three stubs and clicks Preview. Where a preview is expected, a
// WhenPreviewShows is set up first and acts inside it while the click is still waiting. Afterwards
// the tests look at what was printed or saved, which messages appeared, and whether the dialog has
// unloaded or is still open.
class PreviewTest : public PaystubScreenTest {
protected:
    // The record is completed before open(), so the screen starts from the finished third stub,
    // the one dated 01-18-2013 that the printouts name.
    void SetUp() override {
        printOnRecordingPage();
        rates.TxtCompany = QStringLiteral("Acme Farms");
        makeRecord(3);
        record.stub(HoursWorked, 3) = QStringLiteral("40:00");
        record.stub(SalaryBasis, 3) = QStringLiteral("1");
        open();
    }
    void clickInDialog(const char* name) {
        QTest::mouseClick(dialogControl<QAbstractButton>(name), Qt::LeftButton);
    }
    // Runs the pending deferred deletions before looking, so a dialog that has merely asked to be
    // deleted counts as unloaded.
    bool dialogUnloaded() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen()->openDialog() == nullptr;
    }
};

TEST_F(PreviewTest, ShowsThePagesPrintPrintsAndPrintsThemAsOneJob) {
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("2"));
    // A full copy, compared after printing to show that no field of the record has changed.
    const Module1 before = record;
    // Must exist before Preview is clicked: its timer fires in the event loop that runs while the
    // preview is open, and the click below does not return until then.
    WhenPreviewShows preview([&](PrintPreview& shown) {
        QPrintPreviewWidget* pages = PagesOf(shown);
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 2); // one page per copy
        EXPECT_EQ(shown.findChild<QLabel*>(QStringLiteral("LblPage"))->text(), u"Page 1 of 2");
        ClickInPreview(shown, "CmdNextPage");
        EXPECT_EQ(pages->currentPage(), 2);
        EXPECT_EQ(shown.findChild<QLabel*>(QStringLiteral("LblPage"))->text(), u"Page 2 of 2");
        // The starting factor is read from the widget, so the check asks for growth and not for a
        // particular zoom.
        const qreal zoom = pages->zoomFactor();
        ClickInPreview(shown, "CmdZoomIn");
        EXPECT_GT(pages->zoomFactor(), zoom);
        EXPECT_EQ(PrintButtonText(shown), u"Print");
        EXPECT_EQ(page.documentsBegun(), 0); // nothing printed by looking
        ClickInPreview(shown, "CmdPrintPreview");
    });
    clickInDialog("CmdPreview");
    ASSERT_TRUE(preview.ran());
    EXPECT_EQ(printer.previews, 1);
    // One job: the two copies the dialog asked for, on the default printer.
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.askedFor.last(), u"Pat Doe / paystub 01-18-2013");
    EXPECT_EQ(page.documentsFinished(), 2);
    // Compared as text, so that a difference between the previewed and the printed pages can be
    // read in the failure output.
    EXPECT_EQ(DescribePages(printer.previewed).toStdString(), DescribePages(page).toStdString());
    EXPECT_TRUE(dialogUnloaded()); // printed, as after Print
    EXPECT_TRUE(record == before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PreviewTest, EscapeClosesItAndTheDialogStaysAsItWas) {
    click("CmdPrintSummary");
    dialogControl<QLineEdit>("TxtStartDate")->setText(QStringLiteral("01-01-2013"));
    // Typed in another form than the start date, to show further down that previewing leaves the
    // text in the box as the user wrote it.
    dialogControl<QLineEdit>("TxtEndDate")->setText(QStringLiteral("1/11/13"));
    const Module1 before = record;
    WhenPreviewShows preview([&](PrintPreview& shown) {
        EXPECT_EQ(PagesOf(shown)->pageCount(), 1);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    clickInDialog("CmdPreview");
    ASSERT_TRUE(preview.ran());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog());
    // Pending deletions are run first, so this proves the dialog is staying and not just waiting
    // to be deleted.
    EXPECT_FALSE(dialogUnloaded());
    EXPECT_EQ(dialogControl<QLineEdit>("TxtStartDate")->text(), u"01-01-2013");
    EXPECT_EQ(dialogControl<QLineEdit>("TxtEndDate")->text(), u"1/11/13");
    EXPECT_EQ(page.documentsBegun(), 0);
    EXPECT_TRUE(record == before);
    // What the preview showed is what Print Summary then prints.
    clickInDialog("cmdprint");
    ASSERT_EQ(page.documentsFinished(), 1);
    // printer.previewed still holds the pages of the preview closed with Escape, while page holds
    // those printed just now.
    EXPECT_EQ(DescribePages(printer.previewed).toStdString(), DescribePages(page).toStdString());
    // The two stubs paid in the range.
    EXPECT_TRUE(page.lines(0).join(u'\n').contains(u"Gross Salary    2000.00"));
}

TEST_F(PreviewTest, WithoutAPrinterItSavesAPdfWhereTheUserSaysButNeverOverTheRecord) {
    printer.withoutDefaultPrinter();
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("1"));
    const QString pdf = folder.file(QStringLiteral("stub.pdf"));
    // The file question is answered from this list in order: the record's own path for the first
    // click on Save PDF, the new file for the second.
    files.answers = {record.RecordPath, pdf};
    WhenPreviewShows preview([&](PrintPreview& shown) {
        EXPECT_EQ(PrintButtonText(shown), u"Save PDF . . .");
        ClickInPreview(shown, "CmdPrintPreview"); // the record's own name: refused
        // The refusal leaves the preview open, which is what lets the second click ask for a name
        // again.
        EXPECT_EQ(QApplication::activeModalWidget(), &shown);
        ClickInPreview(shown, "CmdPrintPreview");
    });
    // Read before the preview opens, so the comparison at the end covers the refused attempt as
    // well as the successful save.
    const QByteArray recordBytes = [&] {
        QFile f(record.RecordPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    clickInDialog("CmdPreview");
    ASSERT_TRUE(preview.ran());
    ASSERT_EQ(files.calls.size(), 2u);
    // The suggested name is made from the same two parts the printer is asked with, the employee
    // and the printout, plus the .pdf ending.
    EXPECT_TRUE(files.calls[0].initialName.endsWith(u"/Pat Doe paystub 01-18-2013.pdf"))
        << files.calls[0].initialName.toStdString();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], QStringLiteral("%1 is the record itself; name another file for "
                                                "the PDF.")
                                     .arg(QDir::toNativeSeparators(record.RecordPath)));
    EXPECT_EQ(messages.shown[1],
              QStringLiteral("The page was saved as %1.").arg(QDir::toNativeSeparators(pdf)));
    EXPECT_TRUE(QFile::exists(pdf));
    QFile after(record.RecordPath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), recordBytes);
    // Saving the PDF ends the dialog just as printing does.
    EXPECT_TRUE(dialogUnloaded());
}

TEST_F(PreviewTest, WhatCannotBeShownIsSaidAndNoPreviewOpens) {
    // The two counts fail at different stages: 40000 is refused as a number, while 0 is accepted
    // and gives a preview without pages.
    const std::pair<const char*, const char*> cases[] = {
        {"40000", "Number of copies is out of range."},
        {"0", "There is nothing to preview: this printout has no pages."},
    };
    click("CmdPrintStub");
    for (const auto& [copies, said] : cases) {
        // Cleared for each count, so the comparison below proves that exactly one message was
        // shown for it.
        messages.shown.clear();
        dialogControl<QLineEdit>("TxtNum")->setText(QString::fromLatin1(copies));
        clickInDialog("CmdPreview");
        EXPECT_EQ(messages.shown, std::vector<QString>{QString::fromLatin1(said)}) << copies;
        EXPECT_EQ(QApplication::activeModalWidget(), dialog()) << copies;
    }
    EXPECT_EQ(printer.previews, 1); // the refused count never reached the printer
    EXPECT_EQ(page.documentsBegun(), 0);
}

} // namespace
