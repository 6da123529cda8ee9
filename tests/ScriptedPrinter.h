#pragma once
// The printer of the screen tests and benchmarks. Until told otherwise it is
// the Qt page linked in (the default printer, or a PDF file in the documents
// folder when there is none); a test can have every printout for the default
// printer run on a recording page, or script what the printer says in place
// of printing, or have no default printer. A PDF file the user named is
// always written. The print preview is the real one, and what it shows is
// kept on a recording page of its own as well.

#include "printing/LinkedPrinter.h"
#include "printing/RecordingPage.h"

#include <QStringList>
#include <functional>

class ScriptedPrinter final : public Printer {
public:
    // What the printer says after a printout for the employee named, of the
    // printout's title, without running it.
    using Answer = std::function<std::expected<QString, QString>(const QString& employeeName,
                                                                 const QString& printoutTitle)>;

    // Every printout runs on `page`, which then says nothing.
    void printOn(RecordingPage& page) {
        page_ = &page;
        answer_ = nullptr;
    }
    void answerWith(Answer answer) { answer_ = std::move(answer); }
    // No default printer: the printouts for it go to a new PDF file in the
    // documents folder, as the linked printer does when none is set up.
    void withoutDefaultPrinter() { noPrinter_ = true; }

    PrintTarget defaultTarget(const QString& employeeName, const QString& printoutTitle) override {
        askedFor << employeeName + QStringLiteral(" / ") + printoutTitle;
        employeeName_ = employeeName;
        printoutTitle_ = printoutTitle;
        if (noPrinter_)
            return PrintTargetFor(QString(), employeeName, printoutTitle);
        if (page_ || answer_)
            return {};
        return linked_.defaultTarget(employeeName, printoutTitle);
    }
    std::expected<QString, QString> run(const PrintTarget& target, const QString& jobName,
                                        const Printout& printout) override {
        ++jobs;
        // A PDF file the user named is written for real.
        const bool namedPdf = !target.pdfPath.isEmpty() && !target.insteadOfPrinter;
        if (answer_ && !namedPdf)
            return answer_(employeeName_, printoutTitle_);
        if (!page_ || namedPdf || noPrinter_)
            return linked_.run(target, jobName, printout);
        if (auto printed = printout(*page_); !printed)
            return std::unexpected(printed.error());
        return QString();
    }

    // The real preview. Every time it draws its pages, the job's printout
    // runs on `previewed` too, which then holds the pages it showed.
    std::expected<void, QString> preview(const PreviewRequest& request) override {
        ++previews;
        PreviewRequest teed = request;
        teed.job.printout = [this, printout = request.job.printout](TextPage& page) {
            previewed = RecordingPage();
            if (auto drawn = printout(previewed); !drawn)
                return drawn;
            return printout(page);
        };
        return linked_.preview(teed);
    }

    // "<name> / <printout title>" of every printout sent to the default printer.
    QStringList askedFor;
    int jobs = 0; // printouts run, each one print job
    int previews = 0;
    RecordingPage previewed;

private:
    LinkedPrinter linked_;
    RecordingPage* page_ = nullptr;
    Answer answer_;
    bool noPrinter_ = false;
    QString employeeName_, printoutTitle_;
};
