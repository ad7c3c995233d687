/*
 * Watches a line edit through an event filter and, on focus in, queues a select-all for the next
 * turn of the event loop.
 */
#include "auto_select_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

AutoSelectTextField::AutoSelectTextField(QLineEdit *field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
}

QLineEdit *AutoSelectTextField::withAutoSelect(QLineEdit *field)
{
    // A field that already has a helper as a direct child is left alone, so repeated calls add no
    // second filter; null is handed back as null.
    if (field && !field->findChild<AutoSelectTextField *>(QString(), Qt::FindDirectChildrenOnly))
        new AutoSelectTextField(field);
    return field;
}

bool AutoSelectTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusIn) {
        // After the focus event: a click that gave the focus would place the caret over it.
        QPointer<QLineEdit> field = m_field;
        QTimer::singleShot(0, this, [field] {
            if (field && field->hasFocus() && !field->text().isEmpty())
                field->selectAll();
        });
    }
    return QObject::eventFilter(watched, event);
}
