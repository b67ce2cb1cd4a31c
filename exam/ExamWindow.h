// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

namespace exam {

// The labels the exam writes, named after their role (window names in the comments).
enum class Label : std::uint8_t {
    StartTime,  // RzLabel1
    EndTime,    // RzLabel2
    Clock,      // RzLabel4, inside the clock panel
    TotalWords, // RzLabel6, inside the result panel
    TypedWords, // RzLabel8, inside the result panel
    Verdict,    // RzLabel10, inside the result panel
};

enum class Memo : std::uint8_t {
    Answer,   // suiMemo1, where the candidate types
    ExamText, // suiMemo2, the text to be copied
};

enum class Panel : std::uint8_t {
    Clock,  // AdvSmoothPanel1
    Result, // AdvSmoothPanel2
};

// Everything the exam logic does to the main window. The logic reads and writes the window only
// through these operations, so a whole exam runs against a fake window in the tests.
class ExamWindow {
public:
    virtual ~ExamWindow() = default;

    // Shows the new text at once; the label sizes itself to it.
    virtual void setCaption(Label label, const QString& text) = 0;
    // Exactly the text last set, or the start caption.
    virtual QString caption(Label label) const = 0;
    // The memo's whole content, lines joined by CR LF; a disabled memo can be read too.
    virtual QString memoText(Memo memo) const = 0;
    // Enabled: takes input again, text unchanged, focus not moved. Disabled: refuses input, gives
    // up the focus, keeps the text.
    virtual void setAnswerEnabled(bool enabled) = 0;
    // Showing a shown panel or hiding a hidden one changes nothing.
    virtual void setPanelVisible(Panel panel, bool visible) = 0;
    // Switching on a running timer changes nothing and its rhythm goes on; switching on a stopped
    // one starts a new rhythm whose first tick comes one interval later. Throws ExamError
    // "Not enough timers available" when the window system has no timer to give.
    virtual void setTimerOn(bool on) = 0;
    // Runs the open dialog modally; true and the chosen full path when the user confirmed a file.
    virtual bool runOpenDialog(QString& path) = 0;
    // Replaces the whole exam-text area with the text in one step. When it throws std::bad_alloc,
    // the area keeps the text it had.
    virtual void replaceExamText(const QString& text) = 0;
};

} // namespace exam
