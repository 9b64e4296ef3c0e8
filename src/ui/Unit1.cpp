// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <iterator>

#include "frontend/ResolveTone.h"
#include "platform/locale/DecimalSeparator.h"
#include "synthesis/PcmFormat.h"
#include "tuning/Pitch.h"
#include "ui/FailureText.h"
#include "ui/LabelWidths.h"

namespace {

// An editable combo box's text field is an input of its own to a screen reader, with no label of
// its own: it takes the name that the form gives its box, the text of the box's label. (The box
// itself Qt names by its text on Linux, and points to the label through a relation.)
void NameFieldAfterBox(QComboBox* box) {
    box->lineEdit()->setAccessibleName(box->accessibleName());
}

std::size_t PlaceOf(tavrel::PlaybackView::Input input) {
    const auto& inputs = tavrel::PlaybackView::LockedInputs;
    return static_cast<std::size_t>(std::ranges::find(inputs, input) - std::begin(inputs));
}

}  // namespace

TForm1::TForm1(QWidget* parent, std::optional<tavrel::Tuning> tuning)
    : QDialog(parent),
      tuning_(tuning.value_or(tavrel::EqualTemperament())),
      player_(*this),
      reportsReady_(player_.ReportsReadyDescriptor(), QSocketNotifier::Read) {
    ui_.setupUi(this);
    if (tuning) {
        setWindowTitle(
            QStringLiteral("%1 – %2").arg(windowTitle(), QString::fromStdString(tuning_.Name())));
    }
    // A fixed dialog frame: a title and a close button, nothing to resize, minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    NameFieldAfterBox(ui_.ComboBox1);
    NameFieldAfterBox(ui_.ComboBox2);
    tavrel::ui::WidenLabelsToTheirTexts(*this);
    // Reports arrive on the device's threads; this window's thread takes them when it wakes.
    connect(&reportsReady_, &QSocketNotifier::activated, this,
            [this] { player_.HandOverReports(std::chrono::milliseconds(0)); });
    emit created();
}

void TForm1::FormCreate() {
    CentreOnScreen();
    centredOuterSize_ = frameGeometry().size();
    player_.SetUp();
}

void TForm1::CentreOnScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = frameGeometry().size();
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

void TForm1::moveEvent(QMoveEvent* event) {
    // A window manager frames the window only once it is shown, and then moves it: the outer
    // size that it was centred by at creation left the frame out. Centred again by its first
    // real outer size, it stays where the user puts it from then on, whatever later changes the
    // frame (a theme, the scale, another screen).
    if (!centredInFrame_ && frameGeometry().size() != centredOuterSize_) {
        centredInFrame_ = true;
        CentreOnScreen();
    }
    QDialog::moveEvent(event);
}

void TForm1::FormCloseQuery() {
    player_.Close();
}

// The form wires the change events of all four inputs here: each of them can change what the
// status line shows, and the seconds, which do not change the frequency, rewrite it all the same.
void TForm1::SpinEdit1Change() {
    const long double frequency = SettingsTone().Frequency;
    UpdatePlay(frequency);
    ShowFrequency(frequency);
}

void TForm1::Button1Click() {
    player_.StartPlayback(SettingsTone());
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
    return {static_cast<std::int16_t>(ui_.SpinEdit1->value()), ui_.ComboBox1->currentIndex(),
            ui_.ComboBox2->currentIndex(), ui_.SpinEdit2->value()};
}

tavrel::Tone TForm1::SettingsTone() const {
    return tavrel::ResolveTone(ReadSettings(), tuning_);
}

void TForm1::UpdatePlay(long double frequency) {
    ui_.Button1->setEnabled(!lockedInputs_.test(PlaceOf(Input::Play)) &&
                            tavrel::IsPlayable(frequency));
}

void TForm1::SetInputEnabled(Input input, bool enabled) {
    // Disabling the focused input hands the focus on, and once all five are locked it is nowhere:
    // a second Space would do nothing. So the focus of the moment the lock began comes back when
    // the last input is unlocked.
    if (!enabled && lockedInputs_.none()) {
        focusBeforeLock_ = focusWidget();
    }
    lockedInputs_.set(PlaceOf(input), !enabled);
    if (input == Input::Play) {
        // A program, if not the user, can change the settings while the inputs are locked: Play
        // asks them afresh rather than trust what they were when it was pressed.
        UpdatePlay(SettingsTone().Frequency);
    } else {
        InputWidget(input)->setEnabled(enabled);
    }
    if (enabled && lockedInputs_.none() && focusBeforeLock_) {
        focusBeforeLock_->setFocus();
        focusBeforeLock_ = nullptr;
    }
}

void TForm1::ShowFrequency(long double frequency) {
    ui_.Panel1->setText(
        QString::fromStdString(tavrel::FrequencyText(frequency, tavrel::SystemDecimalSeparator())));
}

void TForm1::ShowFailure(const tavrel::Failure& failure) {
    ui_.Panel1->setText(tavrel::ui::FailureText(failure.What));
}

QWidget* TForm1::InputWidget(Input input) const {
    switch (input) {
        case Input::Play:
            return ui_.Button1;
        case Input::RefPitch:
            return ui_.SpinEdit1;
        case Input::Seconds:
            return ui_.SpinEdit2;
        case Input::Note:
            return ui_.ComboBox1;
        case Input::Octave:
            return ui_.ComboBox2;
    }
    return nullptr;
}
