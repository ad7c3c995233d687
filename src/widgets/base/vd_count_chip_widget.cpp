/*
 * Builds the bracketed count from three labels in a row without spacing, so the count can have its
 * own font and change without the brackets being touched.
 */
#include "vd_count_chip_widget.h"

#include "widgets/base/plain_label.h"
#include "shared/vd_kit_palette.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QLabel>

VDCountChipWidget::VDCountChipWidget(const QString &count, QWidget *parent)
    : QWidget(parent), m_open(PlainLabel::make(QStringLiteral("("), this)), m_count(PlainLabel::make(count, this)),
      m_close(PlainLabel::make(QStringLiteral(")"), this))
{
    auto *row = new QHBoxLayout(this);
    // Only the left side has a margin, which parts the chip from what stands before it.
    row->setContentsMargins(AppSpacing::inlineGap, 0, 0, 0);
    row->setSpacing(0);
    m_open->setFont(VDKitPalette::font(AppTypeScale::body));
    m_count->setFont(VDKitPalette::font(AppTypeScale::chipCount));
    m_close->setFont(VDKitPalette::font(AppTypeScale::body));
    row->addWidget(m_open, 0, Qt::AlignVCenter);
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    // Clicks pass through to the widget underneath, so the count does not block a clickable
    // parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VDCountChipWidget::setCount(const QString &count)
{
    m_count->setText(count);
}

QString VDCountChipWidget::shownText() const
{
    // Read back from the labels, so a count of 12 gives "(12)".
    return m_open->text() + m_count->text() + m_close->text();
}
