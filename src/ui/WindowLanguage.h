// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tavrel::ui {

// The window's own texts are Japanese. It speaks the first of the user's languages that it knows:
// Japanese as it is, German and English through their translations. A C or POSIX locale asks for
// no language and keeps the Japanese; any other language gets the English.
//
// Gives the resource path of the translation to load, or nothing for the window's own texts.
QString TranslationFor(const QStringList& uiLanguages);

// Puts the window's texts into the user's language while it lives. Build it before the window:
// the form takes its texts as it is set up.
class WindowLanguage {
public:
    explicit WindowLanguage(const QLocale& locale = QLocale::system());
    ~WindowLanguage();
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace tavrel::ui
