/*
 * Builds a vertically centred column once, in the constructor: the logo, then either a headline
 * row with a label per search term, or a single message label. Which of the two it is depends only
 * on whether terms were given, and it stays so for the widget's life. The message label is found
 * again by its object name when the text changes, and the labels that wrap decide how wide the
 * size hint must be.
 */
#include "no_result_found_widget.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shell_logo_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *noResultText(const QString &content, const QColor &color, double size, double spacing, QWidget *parent)
{
    auto *label = PlainLabel::make(content, parent);
    QFont font(QString::fromLatin1(AppFonts::uiFamily));
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
    VDKitPalette::setTextColor(label, color);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

NoResultFoundWidget::NoResultFoundWidget(QWidget *parent) : NoResultFoundWidget(Options{}, parent) {}

// The body reads m_options throughout, since `options` has been moved from by then.
NoResultFoundWidget::NoResultFoundWidget(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("NoResultFoundWidget"));
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    auto *logo = new ShellLogoWidget(m_options.imageSize, this);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    // One given size replaces both defaults: 15 draws the message or headline and the terms at 15.
    const double mainSize = m_options.textSize.value_or(22);
    const double termSize = m_options.textSize.value_or(18);
    if (!m_options.searchTerms.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        auto *headline = noResultText(Tr::noResultFoundNoResultsFound(), colors.mutedTextColor, mainSize, 0.75, this);
        headline->setObjectName(QStringLiteral("headline"));
        row->addWidget(headline);
        row->addWidget(noResultText(QStringLiteral(" ") + Tr::noResultFoundForTheSearch() + QStringLiteral(": "),
                                    colors.mutedTextColor, mainSize, 0.75, this));
        row->addStretch(1);
        column->addLayout(row);
        for (const auto &term : termTexts(m_options.searchTerms, m_options.upperCaseTerms)) {
            auto *label = noResultText(term, colors.textColor, termSize, 1.05, this);
            label->setObjectName(QStringLiteral("term"));
            // Terms are shown letter for letter, so markup inside one is not rendered.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            column->addWidget(label);
        }
    } else {
        auto *message = noResultText(m_options.message.value_or(Tr::noResultFoundNoDataAvailable()),
                                     colors.mutedTextColor, mainSize, 0.75, this);
        message->setObjectName(QStringLiteral("message"));
        message->setWordWrap(true);
        column->addWidget(message);
    }
    column->addStretch(1);
}

void NoResultFoundWidget::setMessage(const QString &message)
{
    m_options.message = message;
    // A view with search terms has no label of this name: there the text is stored but nothing
    // drawn changes.
    if (auto *label = findChild<QLabel *>(QStringLiteral("message"), Qt::FindDirectChildrenOnly)) {
        label->setText(message);
        // The size hint depends on the label's text, so the layout around this widget has to ask
        // for it again.
        updateGeometry();
    }
}

QSize NoResultFoundWidget::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    int widest = 0;
    for (const QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // A label that does not wrap already asks for its full width through the layout's own
        // hint.
        if (!label->wordWrap())
            continue;
        // Without a word-wrap flag, and with a practically unlimited rectangle, lines break only
        // at the text's own newlines.
        const QRect unwrapped = label->fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                                  Qt::AlignLeft | Qt::TextExpandTabs, label->text());
        // An unset indent is -1 and counts as 0. A text 300 wide with no margin gives 302; layout
        // margins of 9 on each side then make it 320.
        widest = std::max(widest, unwrapped.width() + 2 * label->margin() + 2 * std::max(0, label->indent()) + 2);
    }
    if (const QLayout *column = layout()) {
        const QMargins margins = column->contentsMargins();
        widest += margins.left() + margins.right();
    }
    hint.setWidth(std::max(hint.width(), widest));
    return hint;
}

// Terms are compared as given, before any upper-casing: a and b give "A", with a comma and "B"
// without one. An empty list gives an empty list.
QStringList NoResultFoundWidget::termTexts(const QStringList &terms, bool upperCase)
{
    QStringList out;
    const QString last = terms.isEmpty() ? QString() : terms.last();
    for (const auto &term : terms) {
        QString shown = QLatin1Char('"') + (upperCase ? term.toUpper() : term) + QLatin1Char('"');
        if (term != last)
            shown += QLatin1Char(',');
        out << shown;
    }
    return out;
}
