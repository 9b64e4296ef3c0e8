// SPDX-License-Identifier: MIT
#include "platform/controls/SpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace tavrel::controls {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
    setValue(minimum_);
}

void SpinEdit::setMinimum(int minimum) {
    minimum_ = minimum;
    update();  // the arrows' enabled state depends on the range
}

void SpinEdit::setMaximum(int maximum) {
    maximum_ = maximum;
    update();
}

int SpinEdit::value() const {
    bool isInteger = false;
    const int typed = lineEdit()->text().toInt(&isInteger);
    return isInteger ? typed : minimum_;
}

void SpinEdit::setValue(int value) {
    const QString text = QString::number(bounded(value));
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

void SpinEdit::stepBy(int steps) {
    setValue(value() + steps);
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    // Anything made of the characters a number may hold is fine while typing; value() decides later
    // whether it reads as an integer.
    return isAllowed(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly()) {
        return StepNone;
    }
    StepEnabled enabled = StepNone;
    if (value() < maximum_) {
        enabled |= StepUpEnabled;
    }
    if (value() > minimum_) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const bool isRefusedCharacter =
        !typed.isEmpty() && typed.front().isPrint() && !isAllowed(typed);
    if (isEnter || isRefusedCharacter) {
        // Swallowed here, so Enter never reaches the dialog either.
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
}

bool SpinEdit::isAllowed(QStringView text) const {
    const QString decimalPoint = locale().decimalPoint();
    return std::all_of(text.begin(), text.end(), [&decimalPoint](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint == c;
    });
}

int SpinEdit::bounded(int value) const {
    return std::clamp(value, minimum_, std::max(minimum_, maximum_));
}

}  // namespace tavrel::controls
