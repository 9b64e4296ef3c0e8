// SPDX-License-Identifier: MIT
#include "platform/controls/StatusPanel.h"

#include <QAccessibleWidget>

namespace tavrel::controls {
namespace {

// A label's own accessible interface is Qt's private one, with the role of static text. This one
// gives the status-bar role and, like a label, its text as its name. QLabel::setText already
// reports every new text as a name change.
class StatusPanelAccessible : public QAccessibleWidget {
public:
    explicit StatusPanelAccessible(QWidget* panel)
        : QAccessibleWidget(panel, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AccessibleStatusPanel(const QString& className, QObject* object) {
    if (className == QLatin1String(StatusPanel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new StatusPanelAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleStatusPanel);
        return true;
    }();
    static_cast<void>(factoryInstalled);
}

}  // namespace tavrel::controls
