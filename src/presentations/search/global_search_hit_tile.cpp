/*
 * Lays out one product hit as a row: an optional picture, the code above the description, and an
 * optional cell at the end. The full texts and the query are kept as members, and elide() writes
 * them to the labels through showMarked, so the shown text can be redone from the originals at a
 * new width.
 */
#include "global_search_hit_tile.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Ignoring the width hint lets a long line be cut to the tile instead of widening it.
QLabel *hitTileLine(QWidget *parent, int size, int weight, const QColor &color, const QString &name)
{
    QLabel *label = GlobalSearchTile::textLine(parent, size, weight, color, Qt::RichText);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
} // namespace

GlobalSearchHitTile::GlobalSearchHitTile(const QString &code, const QString &description, const QString &query,
                                         QWidget *parent)
    : GlobalSearchTile(true, parent), m_codeText(code), m_descriptionText(description), m_query(query)
{
    setObjectName(QStringLiteral("searchHitTile"));
    setMinimumHeight(AppSpacing::pageBreak + AppSpacing::blockGap);
    const AppColors &colors = styles().colors();
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(AppSpacing::groupGap, AppSpacing::iconGap, AppSpacing::groupGap, AppSpacing::iconGap);
    m_row->setSpacing(AppSpacing::groupGap);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppSpacing::textGap);
    m_code = hitTileLine(this, AppTypeScale::bodyLarge, 600, colors.textColor, QStringLiteral("searchHitCode"));
    m_description =
        hitTileLine(this, AppTypeScale::note, 400, colors.mutedTextColor, QStringLiteral("searchHitDescription"));
    texts->addStretch(1);
    texts->addWidget(m_code);
    texts->addWidget(m_description);
    texts->addStretch(1);
    m_row->addLayout(texts, 1);
    // Must come last, as it writes to both labels; until then they are empty.
    elide();
}

void GlobalSearchHitTile::setLeading(QWidget *leading)
{
    m_leading = leading;
    leading->setParent(this);
    // Lets the pointer reach the tile through the picture, so hovering or clicking it counts for
    // the whole row. The trailing cell is not set up this way and can take clicks of its own.
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Position 0 puts the picture before the texts, which the constructor has already added.
    m_row->insertWidget(0, leading, 0, Qt::AlignVCenter);
}

void GlobalSearchHitTile::setTrailing(QWidget *trailing)
{
    m_trailing = trailing;
    trailing->setParent(this);
    m_row->addWidget(trailing, 0, Qt::AlignVCenter);
}

void GlobalSearchHitTile::elide()
{
    showMarked(m_code, m_codeText, m_query);
    showMarked(m_description, m_descriptionText, m_query);
}
