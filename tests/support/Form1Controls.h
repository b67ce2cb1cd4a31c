#pragma once

#include "TAdvSmoothPanel.h"
#include "TRzLabel.h"
#include "TXiButton.h"
#include "TsuiForm.h"
#include "TsuiGroupBox.h"
#include "TsuiMemo.h"

#include <QWidget>

// The control of the main window with this name in the window definition; stops the program
// when there is none.
template <typename T> T* FindControl(const QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("the main window has no %s named %s", T::staticMetaObject.className(), name);
    return control;
}

// The main window's controls that tests and benchmarks reach, found by their names: the window
// keeps the form built from its definition to itself.
struct Form1Controls {
    explicit Form1Controls(const QWidget& form)
        : suiForm1(FindControl<TsuiForm>(form, "suiForm1"))
        , suiMemo1(FindControl<TsuiMemo>(form, "suiMemo1"))
        , suiMemo2(FindControl<TsuiMemo>(form, "suiMemo2"))
        , XiButton1(FindControl<TXiButton>(form, "XiButton1"))
        , AdvSmoothPanel1(FindControl<TAdvSmoothPanel>(form, "AdvSmoothPanel1"))
        , AdvSmoothPanel2(FindControl<TAdvSmoothPanel>(form, "AdvSmoothPanel2"))
        , RzLabel1(FindControl<TRzLabel>(form, "RzLabel1"))
        , RzLabel2(FindControl<TRzLabel>(form, "RzLabel2"))
        , RzLabel4(FindControl<TRzLabel>(form, "RzLabel4"))
        , RzLabel6(FindControl<TRzLabel>(form, "RzLabel6"))
        , RzLabel8(FindControl<TRzLabel>(form, "RzLabel8"))
        , RzLabel10(FindControl<TRzLabel>(form, "RzLabel10")) {}

    TsuiForm* suiForm1;
    TsuiMemo* suiMemo1;
    TsuiMemo* suiMemo2;
    TXiButton* XiButton1;
    TAdvSmoothPanel* AdvSmoothPanel1;
    TAdvSmoothPanel* AdvSmoothPanel2;
    TRzLabel* RzLabel1;
    TRzLabel* RzLabel2;
    TRzLabel* RzLabel4;
    TRzLabel* RzLabel6;
    TRzLabel* RzLabel8;
    TRzLabel* RzLabel10;
};
