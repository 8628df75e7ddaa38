#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

#include "Clipboard.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Services.h"

namespace quorvel::testing {

// One message box as the window asked for it.
struct ShownBox {
    QString text;
    QString caption;
    DialogIcon icon;
    DialogButtons buttons;
    QPointer<QWidget> parent; // the window the box belongs to
};

// One text question as the window asked it.
struct AskedText {
    QString prompt;
    QString caption;
};

// Records every box and answers Yes/No questions from a script (Yes when the script is empty).
// The callback, when set, runs while the "box" is open, so a test can look at the window at
// that moment.
class FakeDialogs final : public IDialogs {
public:
    int show(QWidget* parent, const QString& text, const QString& caption, DialogIcon icon,
             DialogButtons buttons) override
    {
        boxes.append({text, caption, icon, buttons, parent});
        if (whileOpen)
            whileOpen(boxes.back());
        if (buttons == DialogButtons::Ok)
            return DialogOk;
        if (answers.empty())
            return DialogYes;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void answerNext(int answer) { answers.push_back(answer); }
    QStringList texts() const
    {
        QStringList out;
        for (const ShownBox& box : boxes)
            out << box.text;
        return out;
    }

    QList<ShownBox> boxes;
    std::deque<int> answers;
    std::function<void(const ShownBox&)> whileOpen;

    // Text questions are answered from their own script; an empty script cancels.
    std::optional<QString> askText(QWidget*, const QString& prompt, const QString& caption) override
    {
        questions.append({prompt, caption});
        if (textAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    void answerTextNext(std::optional<QString> answer) { textAnswers.push_back(std::move(answer)); }

    QList<AskedText> questions;
    std::deque<std::optional<QString>> textAnswers;

    // File choosers record their caption and starting path (as prompt) and are answered from
    // their own script; an empty script cancels.
    std::optional<QString> askSaveFileName(QWidget*, const QString& caption,
                                           const QString& startPath) override
    {
        fileChoosers.append({startPath, caption});
        if (fileAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    QList<AskedText> fileChoosers;
    std::deque<std::optional<QString>> fileAnswers;

    // Open choosers share the file choosers' record and script.
    std::optional<QString> askOpenFileName(QWidget* parent, const QString& caption,
                                           const QString& startDirectory,
                                           const QStringList& /*nameFilters*/) override
    {
        return askSaveFileName(parent, caption, startDirectory);
    }

    // "Save the changes?" is recorded in saveQuestions and answered from its own script; an
    // empty script cancels, as the real box's Esc does.
    SaveChoice askSaveChanges(QWidget* parent, const QString& text, const QString& caption) override
    {
        saveQuestions.append(
            {text, caption, DialogIcon::Exclamation, DialogButtons::YesNo, parent});
        if (whileOpen)
            whileOpen(saveQuestions.back());
        if (saveChoices.empty())
            return SaveChoice::Cancel;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }

    QList<ShownBox> saveQuestions;
    std::deque<SaveChoice> saveChoices;
};

// Keeps the text as a program pasting it would get it; a text offered on demand is made at
// once, and counted. A paste reads the same text, so a test scripts a paste by setting it.
class FakeClipboard final : public IClipboard {
public:
    void replaceText(QString t) override
    {
        text = std::move(t);
        ++calls;
    }
    void replaceTextOnDemand(TextMaker makeUtf8) override
    {
        text = QString::fromUtf8(makeUtf8());
        ++calls;
        ++onDemand;
    }
    QString readText() const override
    {
        ++reads;
        return text;
    }
    QString text;
    int calls = 0;
    int onDemand = 0;
    mutable int reads = 0;
};

class FakeDesktop final : public IDesktop {
public:
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return opens;
    }
    bool openFile(const QString& path) override
    {
        files.append(path);
        return opens;
    }
    QList<QUrl> urls;
    QStringList files;
    bool opens = true; // false: as on a system without a program to open anything with
};

// A set of fakes with the Services that point at them.
struct FakeServices {
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeDesktop desktop;
    Services services() { return Services{&dialogs, &clipboard, &desktop, nullptr}; }
};

} // namespace quorvel::testing
