#include "line_edit_start_keeper.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

LineEditStartKeeper *LineEditStartKeeper::attach(QLineEdit *field)
{
    return new LineEditStartKeeper(field);
}

LineEditStartKeeper::LineEditStartKeeper(QLineEdit *field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] {
        // After whoever set the text has placed the caret.
        QPointer<LineEditStartKeeper> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->showStart();
        });
    });
    showStart();
}

void LineEditStartKeeper::showStart()
{
    const QString text = m_field->text();
    const bool cut = QFontMetrics(m_field->font()).horizontalAdvance(text) > m_field->contentsRect().width();
    m_field->setToolTip(cut ? text : QString());
    if (!m_field->hasFocus())
        m_field->setCursorPosition(0);
}

bool LineEditStartKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusOut || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Show)) {
        QPointer<LineEditStartKeeper> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->showStart();
        });
    }
    return QObject::eventFilter(watched, event);
}
