// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "ErrorBox.h"
#include "ExamError.h"
#include "TextLoading.h"
#include "WindowFaces.h"
#include "ui_Unit1.h"

using namespace Qt::StringLiterals;

TForm1* Form1 = nullptr;

namespace {

// The memory the exam-text area takes at its peak for each character it is given: the text, the
// document's copy, the lines laid out and the text read back. Measured at five to six times the
// text's own two bytes a character; the rest is margin. With a text of the exam's whole capacity
// the area still loads in about a second and a half and stays responsive to typing (bench/).
constexpr qsizetype AreaBytesPerCharacter = 16;

// The toolkit lays text out with allocations it never checks, so memory that runs out while the
// area takes a text ends the program. The room the area will need is asked for first and given
// back at once: std::bad_alloc, before the area is touched, when it cannot be had.
void EnsureAreaRoomFor(const QString& text) {
    const QByteArray room(text.size() * AreaBytesPerCharacter, Qt::Uninitialized);
    Q_UNUSED(room);
}

} // namespace

TForm1::TForm1(const exam::Clock& clock, exam::TimeDisplay display, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , m_exam(clock, std::move(display)) {
    TsuiForm::prepareWindow(this);
    // Before the controls exist, so that those without a face of their own start with this one.
    setFont(FontOf(faces::Window));
    ui->setupUi(this);
    giveOwnFaces();
    createNonVisualComponents();
    wireEvents();
    // Enter or Space starts an exam right away: the answer area is still disabled.
    ui->XiButton1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

void TForm1::giveOwnFaces() {
    ui->suiGroupBox1->setFont(FontOf(faces::AnswerCaption));
    ui->suiGroupBox2->setFont(FontOf(faces::ExamTextCaption));
    ui->suiMemo1->setFont(FontOf(faces::Answer));
    ui->suiMemo2->setFont(FontOf(faces::ExamText));
    ui->RzLabel10->setFont(FontOf(faces::Verdict));
}

void TForm1::createNonVisualComponents() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    XTMetinYkle1 = new TMenuItem(u"TXT Metin Yükle"_s, PopupMenu1);
    XTMetinYkle1->setObjectName(u"XTMetinYkle1"_s);
    PopupMenu1->addAction(XTMetinYkle1);
    // The frame and the exam-text area carry the menu; every other control passes a right-click
    // up to the frame.
    ui->suiForm1->setPopupMenu(PopupMenu1);
    ui->suiMemo2->setPopupMenu(PopupMenu1);

    OpenDialog1.Title = u"Velmor Metni Yükle"_s;
    OpenDialog1.Filter = u"TXT Dosyalar|*.txt"_s;
    OpenDialog1.FilterIndex = 1;

    Timer1 = new TTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
}

void TForm1::wireEvents() {
    connect(ui->XiButton1, &TXiButton::clicked, this,
            [this] { guarded(&TForm1::XiButton1Click, ui->XiButton1); });
    // The menu's command runs once the menu has closed and handed the keyboard back to the
    // window, as the platform's menus deliver their commands. The open dialog is then built and
    // activated on its own, not while the window is still being re-activated by the closing menu.
    connect(
        XTMetinYkle1, &TMenuItem::OnClick, this,
        [this](QObject* sender) { guarded(&TForm1::XTMetinYkle1Click, sender); },
        Qt::QueuedConnection);
    connect(Timer1, &TTimer::OnTimer, this,
            [this](QObject* sender) { guarded(&TForm1::Timer1Timer, sender); });
}

void TForm1::guarded(Handler handler, QObject* sender) {
    try {
        (this->*handler)(sender);
    } catch (const exam::ExamError& error) {
        ShowErrorBox(this, error.message());
    } catch (const std::bad_alloc&) {
        ShowErrorBox(this, exam::OutOfMemoryText);
    } catch (const std::exception& error) {
        ShowErrorBox(this, QString::fromUtf8(error.what()));
    }
}

void TForm1::XTMetinYkle1Click(QObject*) {
    exam::LoadExamText(*this);
}

void TForm1::XiButton1Click(QObject*) {
    m_exam.start(*this);
}

void TForm1::Timer1Timer(QObject*) {
    m_exam.tick(*this);
}

TRzLabel* TForm1::label(exam::Label label) const {
    switch (label) {
    case exam::Label::StartTime:
        return ui->RzLabel1;
    case exam::Label::EndTime:
        return ui->RzLabel2;
    case exam::Label::Clock:
        return ui->RzLabel4;
    case exam::Label::TotalWords:
        return ui->RzLabel6;
    case exam::Label::TypedWords:
        return ui->RzLabel8;
    case exam::Label::Verdict:
        return ui->RzLabel10;
    }
    Q_UNREACHABLE();
}

void TForm1::setCaption(exam::Label which, const QString& text) {
    label(which)->setCaption(text);
}

QString TForm1::caption(exam::Label which) const {
    return label(which)->caption();
}

QString TForm1::memoText(exam::Memo memo) const {
    return (memo == exam::Memo::Answer ? ui->suiMemo1 : ui->suiMemo2)->text();
}

void TForm1::setAnswerEnabled(bool enabled) {
    // A disabled answer area gives up the focus without handing it on: the window keeps it, and
    // the next Tab goes to the start button.
    if (!enabled && focusWidget() == ui->suiMemo1)
        ui->suiMemo1->clearFocus();
    ui->suiMemo1->setEnabled(enabled);
}

void TForm1::setPanelVisible(exam::Panel panel, bool visible) {
    (panel == exam::Panel::Clock ? ui->AdvSmoothPanel1 : ui->AdvSmoothPanel2)->setVisible(visible);
}

void TForm1::setTimerOn(bool on) {
    if (!Timer1->setEnabled(on))
        throw exam::ExamError(u"Not enough timers available"_s);
}

bool TForm1::runOpenDialog(QString& path) {
    if (!OpenDialog1.Execute(this))
        return false;
    path = OpenDialog1.FileName;
    return true;
}

void TForm1::replaceExamText(const QString& text) {
    EnsureAreaRoomFor(text);
    ui->suiMemo2->setText(text);
}
