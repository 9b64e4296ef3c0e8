#pragma once

#include <QAbstractSpinBox>

namespace tavrel::controls {

// An integer field with arrow buttons whose value is whatever integer its text holds. Unlike
// QSpinBox it lets a number outside its range stand while the user types (the window recalculates
// on every keystroke, so 44 on the way to 440 must be readable) and only forces the text back into
// the range when the field loses the focus.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Declared in the order a form sets them, so that value is clamped to the final range.
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed USER true)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minValue() const { return minValue_; }
    int maxValue() const { return maxValue_; }
    void setMinValue(int minValue);
    void setMaxValue(int maxValue);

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

    int minValue_ = 0;
    int maxValue_ = 100;
};

}  // namespace tavrel::controls
