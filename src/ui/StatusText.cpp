// SPDX-License-Identifier: MIT
#include "ui/StatusText.h"

#include <QCoreApplication>
#include <array>

#include "playback/Playback.h"

namespace tavrel::ui {
namespace {

// The playback speaks the program's own language; lupdate finds its texts here, and the checks
// below keep them the playback's.
constexpr std::array PlaybackTexts = {
    QT_TRANSLATE_NOOP("TForm1", "音声出力を開けません"),
    QT_TRANSLATE_NOOP("TForm1", "音声出力が停止しました"),
};
static_assert(PlaybackTexts[0] == Playback::OutputNotOpenedText);
static_assert(PlaybackTexts[1] == Playback::OutputStoppedText);

}  // namespace

QString StatusText(std::string_view text) {
    for (const char* source : PlaybackTexts) {
        if (text == source) {
            return QCoreApplication::translate("TForm1", source);
        }
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tavrel::ui
