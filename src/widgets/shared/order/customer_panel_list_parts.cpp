/*
 * Builds pieces that the lists put into their own layouts. What is made gets a parent from the
 * caller, so Qt's parent ownership frees it, and loaderPage() reuses divider() between its tiles.
 */
#include "customer_panel_list_parts.h"

#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget *CustomerPanelListParts::divider(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 6, 0, 6);
    column->addWidget(new VDHorizontalDividerWidget(holder));
    return holder;
}

QWidget *CustomerPanelListParts::loaderPage(QWidget *parent, int count, const std::function<QWidget *(QWidget *)> &tile)
{
    QScrollArea *scroll = BareScrollArea::make(parent, BareScrollArea::Trait::noSideways);
    auto *inner = new QWidget(scroll);
    auto *list = VDLayoutItems::tight(new QVBoxLayout(inner));
    for (int i = 0; i < count; ++i) {
        // The divider goes before each tile but the first: a count of 3 gives tile, divider, tile,
        // divider, tile, and 0 gives an empty page.
        if (i > 0)
            list->addWidget(divider(inner));
        list->addWidget(tile(inner));
    }
    // The scroll area takes ownership of the page here, once its layout is filled.
    scroll->setWidget(inner);
    return scroll;
}

VDPrimaryTextButton *CustomerPanelListParts::addFailure(QVBoxLayout *column, QWidget *parent, const QString &message,
                                                        std::function<void()> retry)
{
    // This stretch and the equal one at the end share the spare height, which centres the message
    // and button between them.
    column->addStretch(1);
    NoResultFoundWidget::Options options;
    options.message = message;
    options.textSize = AppTypeScale::subtitle;
    column->addWidget(new NoResultFoundWidget(options, parent));
    column->addSpacing(50);
    auto *button = new VDPrimaryTextButton(Tr::constantRetry(), parent);
    button->setOnPressed(std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return button;
}
