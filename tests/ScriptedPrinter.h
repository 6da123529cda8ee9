#pragma once
// The printer of the screen tests and benchmarks. Until told otherwise it is
// the Qt page linked in (the default printer, or a PDF file in the documents
// folder when there is none); a test can have every printout for the default
// printer run on a recording page, or script what the printer says in place
// of printing. A PDF file the user named is always written.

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

    PrintTarget defaultTarget(const QString& employeeName, const QString& printoutTitle) override {
        askedFor << employeeName + QStringLiteral(" / ") + printoutTitle;
        employeeName_ = employeeName;
        printoutTitle_ = printoutTitle;
        if (page_ || answer_)
            return {};
        return linked_.defaultTarget(employeeName, printoutTitle);
    }
    std::expected<QString, QString> run(const PrintTarget& target, const QString& jobName,
                                        const Printout& printout) override {
        // A PDF file the user named is written for real.
        const bool namedPdf = !target.pdfPath.isEmpty() && !target.insteadOfPrinter;
        if (answer_ && !namedPdf)
            return answer_(employeeName_, printoutTitle_);
        if (!page_ || namedPdf)
            return linked_.run(target, jobName, printout);
        if (auto printed = printout(*page_); !printed)
            return std::unexpected(printed.error());
        return QString();
    }

    // "<name> / <printout title>" of every printout sent to the default printer.
    QStringList askedFor;

private:
    LinkedPrinter linked_;
    RecordingPage* page_ = nullptr;
    Answer answer_;
    QString employeeName_, printoutTitle_;
};
