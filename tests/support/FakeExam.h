// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DateTime.h"
#include "ExamError.h"
#include "ExamWindow.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QTime>

// A clock the test sets by hand. Every reading can be scripted ahead, so a start that reads the
// clock twice can see a second boundary fall between its two readings.
class FakeClock final : public exam::Clock {
public:
    // Each reading takes the next scripted moment, if any, and keeps it as the current one. With
    // the script empty, every reading repeats the current moment, so set and advanceMs only show
    // once the script is used up.
    exam::TDateTime now() const override {
        if (!m_script.isEmpty())
            m_current = m_script.takeFirst();
        return m_current;
    }
    void set(QDate date, QTime time) { m_current = exam::ToDateTime(date, time); }
    void set(exam::TDateTime moment) { m_current = moment; }
    // The moment counts in days: advancing by MillisecondsPerDay milliseconds adds exactly 1.0.
    void advanceMs(qint64 ms) { m_current += static_cast<double>(ms) / exam::MillisecondsPerDay; }
    // The next readings, in order; afterwards the clock stays at the last one.
    void script(QList<exam::TDateTime> readings) { m_script = std::move(readings); }

private:
    // These are mutable because now() is const yet consumes the script.
    mutable exam::TDateTime m_current = 0;
    mutable QList<exam::TDateTime> m_script;
};

// A window that records every operation, in order, as a short line ("show Clock", "caption
// StartTime Başlangıç Saati : 10:00:00"), and keeps the state that the operations leave.
class FakeWindow final : public exam::ExamWindow {
public:
    // Captions start as the window's resting text, so a read before any setCaption returns these
    // strings; assigning them directly leaves the log empty.
    FakeWindow() {
        captions = {{exam::Label::StartTime, QStringLiteral("Başlangıç Saati : 00:00:00")},
                    {exam::Label::EndTime, QStringLiteral("Bitiş Saati : 00:00:00")},
                    {exam::Label::Clock, QStringLiteral("00:00:00")},
                    {exam::Label::TotalWords, QStringLiteral("0")},
                    {exam::Label::TypedWords, QStringLiteral("0")},
                    {exam::Label::Verdict, QStringLiteral("BAŞARDINIZ")}};
    }

    void setCaption(exam::Label label, const QString& text) override {
        log << QStringLiteral("caption %1 %2").arg(name(label), text);
        captions[label] = text;
    }
    // Reads are logged as well, so a test can check that a caption was read before or after it was
    // written; a label never set reads as an empty QString.
    QString caption(exam::Label label) const override {
        log << QStringLiteral("read %1").arg(name(label));
        return captions.value(label);
    }
    QString memoText(exam::Memo memo) const override {
        log << QStringLiteral("read %1").arg(
            memo == exam::Memo::Answer ? QStringLiteral("Answer") : QStringLiteral("ExamText"));
        // The text is returned as the test stored it in answer or examText, with no line-end
        // change.
        return memo == exam::Memo::Answer ? answer : examText;
    }
    void setAnswerEnabled(bool enabled) override {
        log << (enabled ? QStringLiteral("enable Answer") : QStringLiteral("disable Answer"));
        answerEnabled = enabled;
    }
    void setPanelVisible(exam::Panel panel, bool visible) override {
        const QString which =
            panel == exam::Panel::Clock ? QStringLiteral("Clock") : QStringLiteral("Result");
        log << (visible ? QStringLiteral("show ") : QStringLiteral("hide ")) + which;
        (panel == exam::Panel::Clock ? clockPanelVisible : resultPanelVisible) = visible;
    }
    // The request is logged before it may throw, so a refused start still shows "timer on" while
    // timerOn stays false. The counter grows only on an off-to-on change: on, on, off, on gives 2.
    void setTimerOn(bool on) override {
        log << (on ? QStringLiteral("timer on") : QStringLiteral("timer off"));
        if (on && refuseTimer)
            throw exam::ExamError(QStringLiteral("Not enough timers available"));
        if (on && !timerOn)
            ++timerRhythmsStarted;
        timerOn = on;
    }
    bool runOpenDialog(QString& path) override {
        log << QStringLiteral("dialog");
        // A null dialogAnswer is a cancel, and path is left as it was.
        if (dialogAnswer.isNull())
            return false;
        path = dialogAnswer;
        return true;
    }
    void replaceExamText(const QString& text) override {
        log << QStringLiteral("replace ExamText");
        examText = text;
    }

    // This is the word used in log lines; a value outside the switch gives an empty string.
    static QString name(exam::Label label) {
        switch (label) {
        case exam::Label::StartTime:
            return QStringLiteral("StartTime");
        case exam::Label::EndTime:
            return QStringLiteral("EndTime");
        case exam::Label::Clock:
            return QStringLiteral("Clock");
        case exam::Label::TotalWords:
            return QStringLiteral("TotalWords");
        case exam::Label::TypedWords:
            return QStringLiteral("TypedWords");
        case exam::Label::Verdict:
            return QStringLiteral("Verdict");
        }
        return {};
    }

    // The log is mutable so that const reads can record themselves.
    mutable QStringList log;
    QMap<exam::Label, QString> captions;
    QString answer;
    QString examText;
    bool answerEnabled = false;
    bool clockPanelVisible = false;
    bool resultPanelVisible = false;
    bool timerOn = false;
    // When set, every setTimerOn(true) throws ExamError after logging, until the test clears it.
    bool refuseTimer = false;
    int timerRhythmsStarted = 0;
    QString dialogAnswer; // null: the dialog is cancelled
};
