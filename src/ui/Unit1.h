// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>

#include "engine/ToneSettings.h"
#include "engine/Tuning.h"
#include "playback/PlaybackWindow.h"
#include "playback/TonePlayer.h"
#include "ui_TForm1.h"

class QCloseEvent;
class QMoveEvent;

// The program's one window. Its controls, texts and event wiring come from the form resource; its
// player holds the program's single tone, output device and course of a playback. Given a tuning,
// it shows and plays the notes in it and names it in its caption; without one it is the usual
// equal-tempered window.
class TForm1 : public QDialog, public tavrel::PlaybackWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr, std::optional<tavrel::Tuning> tuning = std::nullopt);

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
    void moveEvent(QMoveEvent* event) override;
    // Escape closes the window the way its close button does.
    void reject() override;

private:
    tavrel::ToneSettings ReadSettings() const;
    void SetInputEnabled(Input input, bool enabled) override;
    void ShowStatus(std::string_view text) override;
    char DecimalSeparator() const override;

    QWidget* InputWidget(Input input) const;
    // Left = (screen width - outer width) div 2, Top likewise, on the primary screen.
    void CentreOnScreen();
    bool AnyInputLocked() const;

    Ui::TForm1 ui;
    // Where the keyboard focus was when a playback locked the inputs, to give it back afterwards.
    QPointer<QWidget> FocusBeforeLock;
    // The outer size the window was last centred by.
    QSize CentredOuterSize;
    const tavrel::Tuning Tuning;  // before the player, which holds on to it
    tavrel::TonePlayer Player;
};
