#pragma once
// A running program for GUI tests: the one record state, the rate values,
// scripted file dialog and message boxes, and the screen flow, driven
// through the real windows by their controls' object names.

#include "ScriptedPrinter.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "screens/FrmEmployee.h"
#include "screens/FrmPayroll.h"
#include "screens/FrmPaystub.h"
#include "screens/ScreenFlow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// The record state as a command handed it to the paystub screen, taken just
// before that screen runs its own opening step.
struct Handover {
    int StubCount = 0;
    int CurrentStub = 0;
    bool OpenOnNewStub = false;
    QString RecordPath;
    std::vector<QString> messages;
};

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : ScreenTest(scriptedMessages) {}
    explicit ScreenTest(QuestionBoxes& messageSeam)
        : context{record, rates, dialog, messageSeam, printer, [] { return QDate(2024, 6, 14); }},
          savedConfigHome(qgetenv("XDG_CONFIG_HOME")) {
        // The rate settings of each test live in a folder of its own, also
        // when the tests run side by side.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }
    ~ScreenTest() override {
        flow.reset();
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }

    // Program start: the main screen loaded (rate settings read) and shown;
    // with a record named, as `brenvik FILE.pch` starts, then that record
    // loaded as Load Record would.
    void start(const std::optional<QString>& recordName = std::nullopt) {
        flow = std::make_unique<ScreenFlow>(context);
        QObject::connect(flow.get(), &ScreenFlow::paystubScreenLoading, [this] {
            handover = Handover{record.StubCount, record.CurrentStub, record.OpenOnNewStub,
                                record.RecordPath, scriptedMessages.shown};
        });
        QObject::connect(flow.get(), &ScreenFlow::exitRequested, [this] { ++exits; });
        if (!recordName) {
            flow->start();
            activate(mainScreen());
            return;
        }
        flow->startWithRecord(*recordName);
        activate(employeeScreen() ? static_cast<QWidget*>(employeeScreen()) : mainScreen());
    }

    FrmPayroll* mainScreen() const { return flow->mainScreen(); }
    FrmEmployee* employeeScreen() const { return flow->employeeScreen(); }

    // The window that the flow shows next takes the keyboard, as it would
    // on a desktop.
    static void activate(QWidget* window) {
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

public:
    template <typename Control = QWidget>
    static Control* control(QWidget* window, const QString& name) {
        auto* c = window ? window->findChild<Control*>(name) : nullptr;
        EXPECT_TRUE(c) << "no control " << name.toStdString();
        return c;
    }
    static QLineEdit* box(QWidget* window, const QString& name) {
        return control<QLineEdit>(window, name);
    }
    static QLineEdit* employeeBox(QWidget* window, int i) {
        return box(window, QStringLiteral("TxtEmployee(%1)").arg(i));
    }

    static void click(QWidget* window, const QString& name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    // Clicks into the box (it takes the focus) and types over its text.
    static void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

protected:
    void startNew() {
        click(mainScreen(), QStringLiteral("CmdCreate"));
        activate(employeeScreen());
    }
    void loadRecord(const QString& path) {
        dialog.answers.push_back(path);
        click(mainScreen(), QStringLiteral("CmdOpen"));
        activate(employeeScreen());
    }
    void typeHeader(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            type(employeeBox(employeeScreen(), i), texts[i]);
    }

    // A record file in the test's folder, written as the program writes one.
    QString writeRecord(const QString& name, const std::array<QString, 6>& header,
                        const std::vector<std::vector<std::pair<int, QString>>>& stubs) {
        Module1 contents;
        contents.EmployeeInfo = header;
        contents.StubCount = static_cast<std::int16_t>(stubs.size());
        for (size_t n = 0; n < stubs.size(); ++n)
            for (const auto& [field, text] : stubs[n])
                contents.stub(field, static_cast<int>(n) + 1) = text;
        return writeBytes(name, SerializeRecord(contents));
    }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray readBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Module1 record;
    RateValues rates;
    ScriptedFileDialog dialog;
    ScriptedMessages scriptedMessages;
    ScriptedPrinter printer;
    ScreenContext context;
    std::unique_ptr<ScreenFlow> flow;
    std::optional<Handover> handover;
    int exits = 0;
    TempFolder folder;

private:
    TempFolder configHome;
    QByteArray savedConfigHome;
};
