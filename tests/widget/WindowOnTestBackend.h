// SPDX-License-Identifier: MIT
#pragma once

// The real window on the test backend, and a driver that works it through its controls.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "frontend/WindowStart.h"
#include "platform/locale/DecimalSeparator.h"
#include "platform/waveout/testing/TestBackend.h"
#include "tuning/Pitch.h"
#include "ui/Unit1.h"

// How long a test waits for the window: the device opens on a thread of its own, and the end of
// the open reaches the window as an event.
constexpr int WaitTimeout = 10'000;  // milliseconds

// Reads and drives the real window through its controls, as a user would.
class WindowDriver {
public:
    explicit WindowDriver(TForm1& window) : window_(window) {}

    QWidget* Input(const char* name) {
        return window_.findChild<QWidget*>(QString::fromLatin1(name));
    }
    QString Status() {
        return window_.findChild<QWidget*>(QStringLiteral("Panel1"))->property("text").toString();
    }
    bool Enabled(const char* name) { return Input(name)->isEnabled(); }

    static QString Text(std::int16_t ref, int note, int octave) {
        return QString::fromStdString(tavrel::FrequencyText(
            tavrel::ComputeFrequency(ref, note, octave), tavrel::SystemDecimalSeparator()));
    }
    void Choose(const char* combo, int index) {
        auto* box = static_cast<QComboBox*>(Input(combo));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void Type(const char* name, const QString& text) {
        auto* edit = Input(name)->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static constexpr const char* LockedInputs[] = {"Button1", "SpinEdit1", "SpinEdit2", "ComboBox1",
                                                   "ComboBox2"};
    // Every input that a playback locks is enabled, or none is.
    void ExpectInputsEnabled(bool enabled) {
        for (const char* name : LockedInputs) {
            EXPECT_EQ(Enabled(name), enabled) << name;
        }
    }

private:
    TForm1& window_;
};

// The real window on the test backend: device reports reach it through its queued hand-over,
// which the test lets run by processing events.
class MainWindowTest : public testing::Test, protected WindowDriver {
protected:
    explicit MainWindowTest(tavrel::WindowStart start = {})
        : WindowDriver(window), window(nullptr, std::move(start)) {}

    void ClickPlay() {
        QTest::mouseClick(Input("Button1"), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(AwaitBothBuffersQueued());
    }
    // The device has opened and the playback has queued its two buffers.
    void AwaitBothBuffersQueued() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return backend.QueuedCount() == 2; }, WaitTimeout));
    }
    void PlayAll() {
        while (backend.PlayNext()) {
            QCoreApplication::processEvents();
        }
    }

    tavrel::waveout::testing::ScopedTestBackend backend;
    TForm1 window;
};
