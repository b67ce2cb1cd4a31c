// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ExamRun.h"
#include "ExamWindow.h"
#include "TOpenDialog.h"
#include "TPopupMenu.h"
#include "TTimer.h"

#include <QWidget>

#include <memory>

class TRzLabel;

namespace Ui {
class TForm1;
}

// The main window. Its controls come from the window definition (Unit1.ui) and are reached
// through `ui`; the menu, the open dialog and the timer, which have no place on screen, are made
// here. Three events reach the exam logic, each through one handler, and the logic works on the
// window only through the ExamWindow operations below.
class TForm1 : public QWidget, public exam::ExamWindow {
    Q_OBJECT

public:
    TForm1(const exam::Clock& clock, exam::TimeDisplay display, QWidget* parent = nullptr);
    ~TForm1() override;

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* XTMetinYkle1 = nullptr;
    TOpenDialog OpenDialog1;
    TTimer* Timer1 = nullptr;

    void XTMetinYkle1Click(QObject* sender);
    void XiButton1Click(QObject* sender);
    void Timer1Timer(QObject* sender);

    const exam::ExamRun& examRun() const { return m_exam; }

    // ExamWindow
    void setCaption(exam::Label label, const QString& text) override;
    QString caption(exam::Label label) const override;
    QString memoText(exam::Memo memo) const override;
    void setAnswerEnabled(bool enabled) override;
    void setPanelVisible(exam::Panel panel, bool visible) override;
    void setTimerOn(bool on) override;
    bool runOpenDialog(QString& path) override;
    void replaceExamText(const QString& text) override;

private:
    using Handler = void (TForm1::*)(QObject*);
    // The one place where an error raised inside a handler becomes the error box; the window
    // goes on as the handler left it.
    void guarded(Handler handler, QObject* sender);
    // Gives the controls their faces where these are not the one their kind starts with; both
    // memos take theirs here (WindowFaces.h).
    void giveOwnFaces();
    void createNonVisualComponents();
    void wireEvents();
    TRzLabel* label(exam::Label label) const;

    std::unique_ptr<Ui::TForm1> ui;
    exam::ExamRun m_exam;
};

// The one main window, set by the program entry for the life of the process.
extern TForm1* Form1;
