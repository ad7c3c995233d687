/*
 * Shows a header over a list of lines and opens or closes that list by animating its height. The
 * constructor sets the heights straight to the open or closed state, without a run. After that a
 * toggle flips m_expanded at once and starts the animation, whose steps reach applyProgress, which
 * resizes the items and then the whole widget. So m_expanded and expandedChanged tell the state
 * aimed at, while heightChanged follows the steps of the run.
 */
#include "expandable_container.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_click_area.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"

#include <QEasingCurve>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {
QLabel *expandableGlyph(const QString &glyph, int size, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(glyph, parent);
    label->setFont(AppFonts::iconFont(size));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    return label;
}
} // namespace

ExpandableContainer::ExpandableContainer(QString title, QList<DownloadTileItem> items, bool expanded, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_itemCount(int(items.size())), m_expanded(expanded),
      m_animation(new QVariantAnimation(this))
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));

    // A click anywhere on the header toggles the section.
    m_header = new VDClickArea([this] { toggle(); }, this);
    m_header->setObjectName(QStringLiteral("expandableHeader"));
    m_header->setFixedHeight(headerHeight);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto *label = PlainLabel::make(m_title, m_header);
    label->setFont(ProductTileStyle::tileFont(AppTypeScale::bodyLarge));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.accentColor)));
    headerRow->addWidget(label, 1);
    m_arrow = expandableGlyph(expanded ? icons.chevronUp.glyph() : icons.chevronDown.glyph(), 16, colors.accentColor,
                              m_header);
    headerRow->addWidget(m_arrow);
    column->addWidget(m_header);

    m_items = new QWidget(this);
    m_items->setObjectName(QStringLiteral("expandableItems"));
    auto *list = new QVBoxLayout(m_items);
    list->setContentsMargins(0, itemsGap, 0, 0);
    list->setSpacing(0);
    for (const DownloadTileItem &item : items) {
        auto *line = new QWidget(m_items);
        line->setFixedHeight(itemHeight);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *name = PlainLabel::make(line);
        name->setFont(ProductTileStyle::tileFont(AppTypeScale::body));
        name->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
        // Measured with the label's own font, so the font must be set first; a title cut at 240
        // pixels stays whole in the tooltip.
        name->setText(QFontMetrics(name->font()).elidedText(item.title, Qt::ElideRight, 240));
        name->setToolTip(PlainLabel::toolTip(item.title));
        row->addWidget(name, 1);
        // A line gets a button only for the actions its item carries, so an empty function is not
        // called on a click.
        if (item.onDownload) {
            auto *button = new ProductActionIconButton(icons.download.glyph(), colors.successColor, item.title,
                                                       item.onDownload, 24, line);
            button->setObjectName(QStringLiteral("expandableDownload"));
            row->addWidget(button);
        }
        if (item.onView) {
            auto *view = new QPushButton(Tr::buttonView(), line);
            view->setObjectName(QStringLiteral("expandableView"));
            view->setFlat(true);
            view->setCursor(Qt::PointingHandCursor);
            view->setFont(ProductTileStyle::tileFont(AppTypeScale::body));
            view->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 2px 6px; }")
                    .arg(AppColors::toCss(colors.accentColor)));
            // The function is copied into the handler because the item list is gone by the time of
            // a click.
            connect(view, &QPushButton::clicked, view, [onView = item.onView] { onView(); });
            row->addWidget(view);
        }
        list->addWidget(line);
    }
    column->addWidget(m_items);
    // With three items open the widget is 28 + 6 + 3 * 34 = 136 high and the items area 108;
    // closed, they are 28 and 0.
    m_items->setFixedHeight(heightFor(m_itemCount, expanded) - headerHeight);
    setFixedHeight(heightFor(m_itemCount, expanded));

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyProgress(value.toDouble()); });
}

int ExpandableContainer::heightFor(int itemCount, bool expanded)
{
    // The gap counts only when there are items, so an empty section is as high open as closed: 28.
    return headerHeight + (expanded && itemCount > 0 ? itemsGap + itemCount * itemHeight : 0);
}

void ExpandableContainer::toggle()
{
    m_expanded = !m_expanded;
    m_arrow->setText(m_expanded ? styles().icons().chevronUp.glyph() : styles().icons().chevronDown.glyph());
    // Read before the animation is stopped and given new ends: a click at 0.6 while opening closes
    // from 0.6 without a jump. At rest the run starts from the end opposite to the new state, as
    // m_expanded is already flipped.
    const double current = m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toDouble()
                                                                               : (m_expanded ? 0.0 : 1.0);
    m_animation->stop();
    m_animation->setDuration(m_expanded ? 700 : 400);
    m_animation->setStartValue(current);
    m_animation->setEndValue(m_expanded ? 1.0 : 0.0);
    m_animation->start();
    Q_EMIT expandedChanged(m_expanded);
}

void ExpandableContainer::finishAnimation()
{
    if (m_animation->state() != QAbstractAnimation::Running)
        return;
    m_animation->setCurrentTime(m_animation->duration());
    m_animation->stop();
    // Sets the final height from m_expanded, whatever value the animation delivered last.
    applyProgress(m_expanded ? 1.0 : 0.0);
}

void ExpandableContainer::applyProgress(double value)
{
    // The height follows the first 30 % of the forward run (the last 30 % of the backward one),
    // with an ease-in.
    const double share = std::clamp(value / 0.3, 0.0, 1.0);
    // Halfway through that part, at 0.15, the share is 0.5 and the eased value 0.25, so 108 pixels
    // of items show 27.
    const double eased = QEasingCurve(QEasingCurve::InQuad).valueForProgress(share);
    const int open = heightFor(m_itemCount, true) - headerHeight;
    m_items->setFixedHeight(int(open * eased));
    // Must follow the resize above, since it reads the new height back; swapped, the widget would
    // lag one step behind.
    setFixedHeight(headerHeight + m_items->height());
    // Sent at each step, also above 0.3 where the height no longer changes.
    Q_EMIT heightChanged();
}
