#include "global_search_result_section.h"

#include "app_searched_page_header_widget.h"

#include "constants/app_spacing.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include <QGridLayout>

#include <algorithm>
#include <QVBoxLayout>

GlobalSearchResultSection::GlobalSearchResultSection(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The header lies over the top margin and is moved by pinHeader.
    column->setContentsMargins(0, AppSearchedPageHeaderWidget::headerHeight, 0, 0);
    column->setSpacing(0);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    column->addLayout(m_grid);
    m_header = new AppSearchedPageHeaderWidget(this);
    setVisible(false);
}

QList<QWidget *> GlobalSearchResultSection::tiles() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &tile : m_tiles)
        if (tile)
            shown.append(tile);
    return shown;
}

QString GlobalSearchResultSection::countedTitle(const QString &title, int count)
{
    return title + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

void GlobalSearchResultSection::clearTiles()
{
    for (const QPointer<QWidget> &w : std::as_const(m_tiles))
        delete w.data();
    for (const QPointer<QWidget> &w : std::as_const(m_dividers))
        delete w.data();
    m_tiles.clear();
    m_dividers.clear();
}

void GlobalSearchResultSection::showNothing()
{
    m_count = 0;
    clearTiles();
    setVisible(false);
    Q_EMIT resultShown();
}

void GlobalSearchResultSection::showResult(const QString &title, const std::optional<QString> &subtitle, int count,
                                           int limit, std::function<void()> onShowMore, const TileMaker &makeTile,
                                           int columns)
{
    clearTiles();
    m_count = count;
    m_header->setContent(title, subtitle, count > limit, std::move(onShowMore));
    const int shown = std::min(count, limit);
    const int step = columns > 1 ? 1 : 2;
    m_grid->setHorizontalSpacing(columns > 1 ? AppSpacing::gap : 0);
    m_grid->setVerticalSpacing(columns > 1 ? AppSpacing::gap : 0);
    m_grid->setContentsMargins(columns > 1 ? QMargins(AppSpacing::gap, AppSpacing::gap, AppSpacing::gap,
                                                      AppSpacing::gap)
                                           : QMargins());
    for (int i = 0; i < shown; ++i) {
        QWidget *tile = makeTile(i, this);
        if (!tile)
            continue;
        m_tiles.append(tile);
        if (columns > 1) {
            m_grid->addWidget(tile, i / columns, i % columns, Qt::AlignTop);
            continue;
        }
        if (i > 0) {
            auto *divider = new VDHorizontalDividerWidget(this);
            m_dividers.append(divider);
            m_grid->addWidget(divider, i * step - 1, 0);
        }
        m_grid->addWidget(tile, i * step, 0);
    }
    setVisible(true);
    m_header->raise();
    Q_EMIT resultShown();
}

void GlobalSearchResultSection::pinHeader(int visibleTop)
{
    const int top = std::clamp(visibleTop, 0, std::max(0, height() - AppSearchedPageHeaderWidget::headerHeight));
    m_header->setGeometry(0, top, width(), AppSearchedPageHeaderWidget::headerHeight);
    m_header->elide();
    m_header->raise();
}

void GlobalSearchResultSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_header->resize(width(), AppSearchedPageHeaderWidget::headerHeight);
}
