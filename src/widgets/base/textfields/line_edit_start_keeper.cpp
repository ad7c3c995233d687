#include "line_edit_start_keeper.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// QLineEdit's own gap between its text area and the first letter.
constexpr int kLineEditTextInset = 2;
} // namespace

LineEditStartKeeper *LineEditStartKeeper::attach(QLineEdit *field)
{
    return new LineEditStartKeeper(field);
}

LineEditStartKeeper::LineEditStartKeeper(QLineEdit *field)
    : QObject(field), m_field(field), m_textColor(field->palette().color(QPalette::Text))
{
    m_cut = PlainLabel::make(field);
    m_cut->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cut->setAttribute(Qt::WA_TranslucentBackground);
    m_cut->setTextFormat(Qt::PlainText);
    m_cut->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_cut->hide();
    field->installEventFilter(this);
    // After whoever set the text has placed the caret.
    connect(field, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(field, &QLineEdit::textChanged, this, [this] {
        m_textReplaced = true;
        showStartLater();
    });
    showStart();
}

QString LineEditStartKeeper::shownCut() const
{
    return m_cut->isVisible() ? m_cut->text() : QString();
}

void LineEditStartKeeper::showStartLater()
{
    QTimer::singleShot(0, this, [this] { showStart(); });
}

void LineEditStartKeeper::showStart()
{
    const QString text = m_field->text();
    const QRect area = m_field->contentsRect().marginsRemoved(m_field->textMargins());
    const int room = area.width() - 2 * kLineEditTextInset;
    const QFontMetrics metrics(m_field->font());
    const bool cut = metrics.horizontalAdvance(text) > room;
    m_field->setToolTip(PlainLabel::toolTip(cut ? text : QString()));
    const bool standIn = cut && !m_field->hasFocus() && m_field->echoMode() == QLineEdit::Normal;
    const bool replaced = m_textReplaced && !m_typed;
    m_textReplaced = false;
    m_typed = false;
    if (!m_field->hasFocus())
        m_field->setCursorPosition(0);
    else if (replaced && cut)
        // A name put in while the field has the focus (a pick from its list) reads from its
        // first letter, selected as a focused field's text is, so that typing replaces it.
        m_field->setSelection(int(text.size()), -int(text.size()));
    if (standIn) {
        m_cut->setFont(m_field->font());
        VDKitPalette::setTextColor(m_cut, m_textColor);
        m_cut->setLayoutDirection(m_field->layoutDirection());
        m_cut->setText(metrics.elidedText(text, Qt::ElideRight, room));
        m_cut->setGeometry(area.adjusted(kLineEditTextInset, 0, -kLineEditTextInset, 0));
        m_cut->show();
    } else {
        m_cut->hide();
    }
    setOwnTextShown(!standIn);
}

void LineEditStartKeeper::setOwnTextShown(bool shown)
{
    if (m_hidingOwnText == !shown)
        return;
    m_hidingOwnText = !shown;
    m_settingPalette = true;
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Text, shown ? m_textColor : QColor(Qt::transparent));
    m_field->setPalette(palette);
    m_settingPalette = false;
}

bool LineEditStartKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The field's own text at once, before the caret shows.
        m_cut->hide();
        setOwnTextShown(true);
        break;
    case QEvent::PaletteChange:
        // A restyle of the field brings its own colour: keep it as the one to give back.
        // A change that only reaches the field from its parent leaves its own clear colour.
        if (!m_settingPalette && !(m_hidingOwnText && m_field->palette().color(QPalette::Text).alpha() == 0)) {
            m_textColor = m_field->palette().color(QPalette::Text);
            m_hidingOwnText = false;
            showStartLater();
        }
        break;
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange: showStartLater(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
