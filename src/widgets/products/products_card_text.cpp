/*
 * Gives the cards one way to test, measure and build their texts, so computed heights and shown
 * labels follow the same rules.
 */
#include "products_card_text.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"

#include <QFontMetrics>
#include <QLabel>

namespace ProductsCardText {

bool hasSubtitle(const std::optional<QString> &subtitle)
{
    return subtitle && !subtitle->trimmed().isEmpty();
}

int wrappedHeight(const QFont &font, const QString &text, int width)
{
    // A zero or negative width is measured as 1, and the huge height leaves the wrapped text
    // unconstrained vertically.
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

QLabel *label(const QString &text, const QFont &font, const QColor &color, Qt::Alignment alignment, QWidget *parent)
{
    auto *l = PlainLabel::make(text, parent);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(alignment);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    return l;
}

} // namespace ProductsCardText
