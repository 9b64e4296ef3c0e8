// SPDX-License-Identifier: MIT
#pragma once

// A stand-in for the real window class: it offers the form's signals and slots under the same
// names and counts the slot calls, so the form's wiring can be tested on its own.

#include <QDialog>

#include "ui_TForm1.h"

class FormHost : public QDialog {
    Q_OBJECT

public:
    FormHost() { form.setupUi(this); }

    Ui::TForm1 form;
    int formCreateCalls = 0;
    int spinEdit1ChangeCalls = 0;
    int button1ClickCalls = 0;
    int formCloseQueryCalls = 0;

signals:
    void created();
    void closeQueried();

private slots:
    void FormCreate() { ++formCreateCalls; }
    void SpinEdit1Change() { ++spinEdit1ChangeCalls; }
    void Button1Click() { ++button1ClickCalls; }
    void FormCloseQuery() { ++formCloseQueryCalls; }
};
