// SPDX-License-Identifier: MIT
#include "ui/WindowLanguage.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tavrel::ui {

QString TranslationFor(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // By the name, since QLocale takes every language it does not know for C as well.
        if (name == u"C"_s || name == u"POSIX"_s) {
            return {};
        }
        switch (QLocale(name).language()) {
            case QLocale::Japanese:
                return {};
            case QLocale::German:
                return u":/i18n/tavrel_de.qm"_s;
            case QLocale::English:
                return u":/i18n/tavrel_en.qm"_s;
            default:
                break;
        }
    }
    return u":/i18n/tavrel_en.qm"_s;
}

WindowLanguage::WindowLanguage(const QLocale& locale) {
    const QString translation = TranslationFor(locale.uiLanguages());
    // The translations are built into the program, so only a broken build misses one; the window
    // then still works, in its own texts.
    installed_ = !translation.isEmpty() && translator_.load(translation) &&
                 QCoreApplication::installTranslator(&translator_);
}

WindowLanguage::~WindowLanguage() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace tavrel::ui
