// Writes the form test page as a PDF: form_test_page OUT.pdf. The pictures in
// docs/printouts are made from it (scripts/screenshots).

#include "printing/FormTestPage.h"
#include "printing/LinkedPrinter.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: form_test_page OUT.pdf\n";
        return 2;
    }
    const PrintJob job = FormTestPageJob();
    const auto printed = LinkedPrinter().run(PdfPrintTarget(QString::fromLocal8Bit(argv[1])),
                                             job.jobName(), job.printout);
    if (!printed) {
        QTextStream(stderr) << printed.error() << '\n';
        return 1;
    }
    return 0;
}
