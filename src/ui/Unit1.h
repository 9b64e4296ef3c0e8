#pragma once

#include <QDialog>
#include <QPointer>

#include "OutputDevice.h"
#include "Playback.h"
#include "PlaybackWindow.h"
#include "ToneSynthesis.h"
#include "ui_TForm1.h"

class QCloseEvent;

// The program's one window. Its controls, texts and event wiring come from the form resource; the
// tone, the device and the course of a playback are its single instances of each.
class TForm1 : public QDialog, public tavrel::PlaybackWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

signals:
    void created();
    void closeQueried();

public slots:
    void FormCreate();
    void FormCloseQuery();
    void SpinEdit1Change();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window the way its close button does.
    void reject() override;

private:
    tavrel::ToneSettings ReadSettings() const override;
    void SetInputEnabled(Input input, bool enabled) override;
    void ShowStatus(std::string_view text) override;
    char DecimalSeparator() const override;

    QWidget* InputWidget(Input input) const;
    bool AnyInputLocked() const;

    Ui::TForm1 ui;
    // Where the keyboard focus was when a playback locked the inputs, to give it back afterwards.
    QPointer<QWidget> FocusBeforeLock;
    tavrel::ToneSynthesis Tone;
    tavrel::audio::OutputDevice Device;
    tavrel::Playback Player;
};
