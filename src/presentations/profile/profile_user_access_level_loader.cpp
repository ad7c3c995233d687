/*
 * Draws a still picture of the access-level editor out of shimmering boxes, built once in the
 * constructor with no data behind it. Every box comes from loaderBox and every horizontal line
 * from loaderRow, while the counts in the header and the sizes in ProfileStyle decide the shape.
 * The body sits in a scroll area, so a small dialog can still hold it.
 */
#include "profile_user_access_level_loader.h"

#include "presentations/profile/profile_style.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/bare_scroll_area.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The corner radius is half the height, so one helper makes both shapes: 36 by 36 gets a radius of
// 18 and is a circle, 100 by 36 is a pill with round ends.
VDShimmerBox *loaderBox(QSize size, QWidget *parent)
{
    auto *box = new VDShimmerBox(size.height() / 2.0, parent);
    box->setObjectName(QStringLiteral("accessLoaderBox"));
    box->setFixedSize(size);
    return box;
}

// A round box and its label's pill.
QWidget *loaderCheckBox(QWidget *parent)
{
    const ProfileStyle &style = ProfileStyle::defaults();
    auto *item = new QWidget(parent);
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style.loaderCheckGap);
    row->addWidget(loaderBox(QSize(style.loaderCheckCircle, style.loaderCheckCircle), item));
    row->addWidget(loaderBox(style.loaderCheckPill, item));
    return item;
}

// The row has no parent until the caller adds it to the column, which then owns it.
QHBoxLayout *loaderRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ProfileStyle::defaults().loaderItemGap);
    return row;
}

} // namespace

ProfileUserAccessLevelLoader::ProfileUserAccessLevelLoader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileUserAccessLevelLoader"));
    const ProfileStyle &style = ProfileStyle::defaults();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Clear: the dialog's card shows under it, its rounded corners not squared off.
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::clearViewport);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(style.pagePadding, style.pagePadding, style.pagePadding, style.pagePadding);
    column->setSpacing(style.loaderRowGap);

    QHBoxLayout *header = loaderRow();
    header->addWidget(loaderBox(style.loaderHeader, body));
    // Pushes the round box to the far end of the header.
    header->addStretch(1);
    header->addWidget(loaderBox(QSize(style.loaderHeaderCircle, style.loaderHeaderCircle), body));
    column->addLayout(header);

    // Each count makes one block: a title and a line of that many check boxes. Counts of 3, 2 and
    // 5 give three blocks with ten boxes.
    for (int count : checkRows) {
        column->addWidget(loaderBox(style.loaderBlockTitle, body));
        QHBoxLayout *row = loaderRow();
        for (int i = 0; i < count; ++i)
            row->addWidget(loaderCheckBox(body));
        // Keeps the boxes packed at the start instead of spread over the width.
        row->addStretch(1);
        column->addLayout(row);
    }

    column->addWidget(loaderBox(style.loaderPriceTitle, body));
    for (int r = 0; r < priceRows; ++r) {
        QHBoxLayout *row = loaderRow();
        row->addWidget(loaderBox(style.loaderPriceBar, body));
        for (int i = 0; i < pricesPerRow; ++i)
            row->addWidget(loaderCheckBox(body));
        row->addStretch(1);
        column->addLayout(row);
    }

    column->addStretch(1);
    QHBoxLayout *actions = loaderRow();
    actions->addStretch(1);
    for (int i = 0; i < buttons; ++i)
        actions->addWidget(loaderBox(style.loaderButton, body));
    column->addLayout(actions);
    scroll->setWidget(body);
    // Must follow setWidget, which turns the background filling on.
    body->setAutoFillBackground(false);
}
