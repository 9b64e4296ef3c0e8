// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractSpinBox>

namespace tavrel::controls {

// An integer field with arrow buttons whose value is whatever integer its text holds. Unlike
// QSpinBox it lets a number outside its range stand while the user types (the window recalculates
// on every keystroke, so 44 on the way to 440 must be readable) and only forces the text back into
// the range when the field loses the focus.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Declared in the order a form sets them, so that value is clamped to the final range. Named
    // as QSpinBox names them: Qt's accessibility reads any spin box's range from "minimum" and
    // "maximum", and its value from "value".
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed USER true)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    // The integer written in the text, in or out of range; the minimum when the text is no integer.
    int value() const;
    // Writes value, brought into the range, as the text.
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // Every change of the text, typed or set.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether text holds only digits, signs and the locale's decimal separator.
    bool isAllowed(QStringView text) const;
    int bounded(int value) const;

    int minimum_ = 0;
    int maximum_ = 100;
};

}  // namespace tavrel::controls
