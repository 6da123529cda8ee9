#pragma once
// Scripted stand-ins for the file dialog and the message boxes: they answer
// from a queue and remember what they were asked.

#include "records/Seams.h"
#include "screens/QuestionBoxes.h"

#include <QStringList>
#include <deque>
#include <stdexcept>
#include <vector>

class ScriptedFileDialog : public FileDialog {
public:
    struct Call {
        QString title, filter, initialName;
        FileDialogMode mode;
        QString proposedName;
    };
    ScriptedFileDialog() = default;
    explicit ScriptedFileDialog(std::deque<QString> answers) : answers(std::move(answers)) {}

    // With no answer queued the user cancels, which returns the initial name.
    QString chooseFile(const QString& title, const QString& filter, const QString& initialName,
                       FileDialogMode mode, const QString& proposedName) override {
        calls.push_back({title, filter, initialName, mode, proposedName});
        if (answers.empty())
            return initialName;
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    // The same queue; with no answer queued the user cancels (the empty text).
    QString chooseOutputFile(const QString& title, const QString& filter,
                             const QString& proposedPath) override {
        calls.push_back({title, filter, proposedPath, FileDialogMode::Save, proposedPath});
        if (answers.empty())
            return QString();
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<QString> answers;
    std::vector<Call> calls;
};

class ScriptedMessages : public QuestionBoxes {
public:
    void inform(const QString& text) override { shown.push_back(text); }
    bool askYesNo(const QString& text) override {
        asked.push_back(text);
        if (answers.empty())
            throw std::logic_error("unexpected question: " + text.toStdString());
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer askYesNoCancel(const QString& text) override {
        asked.push_back(text);
        if (threeWayAnswers.empty())
            throw std::logic_error("unexpected question: " + text.toStdString());
        const Answer a = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return a;
    }
    std::vector<QString> shown;
    std::vector<QString> asked;
    std::deque<bool> answers;
    std::deque<Answer> threeWayAnswers;
};
