// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include "engine/Pitch.h"
#include "platform/locale/DecimalSeparator.h"
#include "ui/LabelWidths.h"
#include "ui/StatusText.h"

namespace {

// An editable combo box's text field is an input of its own to a screen reader, with no label of
// its own: it takes the name that the form gives its box, the text of the box's label. (The box
// itself Qt names by its text on Linux, and points to the label through a relation.)
void NameFieldAfterBox(QComboBox* box) {
    box->lineEdit()->setAccessibleName(box->accessibleName());
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QDialog(parent),
      // Reports arrive on the device's threads: only a queued call crosses to this window's thread.
      Player(*this, [this](const tavrel::audio::DeviceReport& report) {
          QMetaObject::invokeMethod(
              this, [this, report] { Player.OnDeviceReport(report); }, Qt::QueuedConnection);
      }) {
    ui.setupUi(this);
    // A fixed dialog frame: a title and a close button, nothing to resize, minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    NameFieldAfterBox(ui.ComboBox1);
    NameFieldAfterBox(ui.ComboBox2);
    tavrel::ui::WidenLabelsToTheirTexts(*this);
    emit created();
}

void TForm1::FormCreate() {
    CentreOnScreen();
    Player.SetUp();
}

void TForm1::CentreOnScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CentredOuterSize = frameGeometry().size();
    move((screen.width() - CentredOuterSize.width()) / 2,
         (screen.height() - CentredOuterSize.height()) / 2);
}

void TForm1::moveEvent(QMoveEvent* event) {
    // A window manager frames the window only once it is shown, and then moves it: the outer
    // size that it was centred by at creation left the frame out. Centred again by its real
    // outer size, it stays where the user puts it from then on, since that size no longer
    // changes.
    if (frameGeometry().size() != CentredOuterSize) {
        CentreOnScreen();
    }
    QDialog::moveEvent(event);
}

void TForm1::FormCloseQuery() {
    Player.Close();
}

// The form wires the change events of all four inputs here: each of them can change what the
// status line shows, and the seconds, which do not change the frequency, rewrite it all the same.
void TForm1::SpinEdit1Change() {
    const tavrel::ToneSettings settings = ReadSettings();
    const long double frequency =
        tavrel::ComputeFrequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex);
    ui.Button1->setEnabled(tavrel::IsPlayable(frequency));
    ShowStatus(tavrel::FrequencyText(frequency, DecimalSeparator()));
}

void TForm1::Button1Click() {
    Player.StartPlayback(ReadSettings());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window goes first: closing waits for an open still under way, which a server that
    // never answers holds for its whole wait.
    hide();
    emit closeQueried();
    event->accept();
}

void TForm1::reject() {
    close();
}

tavrel::ToneSettings TForm1::ReadSettings() const {
    // The reference is kept in 16 bits as it stands in the field, even while typed out of range.
    return {static_cast<std::int16_t>(ui.SpinEdit1->value()), ui.ComboBox1->currentIndex(),
            ui.ComboBox2->currentIndex(), ui.SpinEdit2->value()};
}

void TForm1::SetInputEnabled(Input input, bool enabled) {
    // Disabling the focused input hands the focus on, and once all five are locked it is nowhere:
    // a second Space would do nothing. So the focus of the moment the lock began comes back when
    // the last input is unlocked.
    if (!enabled && !AnyInputLocked()) {
        FocusBeforeLock = focusWidget();
    }
    InputWidget(input)->setEnabled(enabled);
    if (enabled && !AnyInputLocked() && FocusBeforeLock) {
        FocusBeforeLock->setFocus();
        FocusBeforeLock = nullptr;
    }
}

void TForm1::ShowStatus(std::string_view text) {
    ui.Panel1->setText(tavrel::ui::StatusText(text));
}

char TForm1::DecimalSeparator() const {
    return tavrel::SystemDecimalSeparator();
}

QWidget* TForm1::InputWidget(Input input) const {
    switch (input) {
        case Input::Play:
            return ui.Button1;
        case Input::RefPitch:
            return ui.SpinEdit1;
        case Input::Seconds:
            return ui.SpinEdit2;
        case Input::Note:
            return ui.ComboBox1;
        case Input::Octave:
            return ui.ComboBox2;
    }
    return nullptr;
}

bool TForm1::AnyInputLocked() const {
    for (const Input input : LockedInputs) {
        if (!InputWidget(input)->isEnabled()) {
            return true;
        }
    }
    return false;
}
