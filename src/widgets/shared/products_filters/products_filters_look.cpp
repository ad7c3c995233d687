/*
 * Builds the small widgets that the filter panels share, each parented to the widget its caller
 * passes in. Switch rows carry a common object name and their text as accessible name, so the
 * lookup functions find them again by searching the widget tree and no list of rows is kept. A
 * switch row also stays tied to the property it shows, through a notifier that is released
 * together with its switch.
 */
#include "products_filters_look.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_horizontal_divider_widget.h"

#include "widgets/base/custom_switch_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyNotifier>

#include <memory>

namespace ProductsFiltersLook {

namespace {
// The object name that marks a switch panel's rows.
const QString kSwitchRowName = QStringLiteral("switchRow");
} // namespace

QLabel *label(const QString &text, qreal size, const QColor &color, QWidget *parent, int weight, qreal letterSpacing)
{
    auto *l = PlainLabel::make(text, parent);
    l->setFont(VDKitPalette::font(size, weight, letterSpacing));
    VDKitPalette::setTextColor(l, color);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return label(text, AppTypeScale::note, styles().colors().mutedTextColor, parent, 400, 0.85);
}

VDTertiaryTextButton *link(const QString &text, const QColor &color, qreal size, QWidget *parent)
{
    auto *b = new VDTertiaryTextButton(text, parent);
    b->setColor(color);
    b->setFontSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    b->setOnPressed([] {}); // enabled; the caller connects its action to clicked
    return b;
}

QWidget *divider(QWidget *parent)
{
    return new VDHorizontalDividerWidget(parent);
}

QWidget *switchRow(const QString &text, qreal textSize, const QColor &textColor, QBindable<bool> value,
                   qreal switchWidth, std::function<void(bool)> onChanged, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(kSwitchRowName);
    row->setAccessibleName(text);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(AppSpacing::itemGap);
    box->addWidget(label(text, textSize, textColor, row), 1);
    auto *toggle = new CustomSwitchWidget(value.value(), switchWidth, std::move(onChanged), row);
    box->addWidget(toggle);
    // The row repaints on its own switch only.
    auto *holder = new QObject(toggle);
    // The subscription ends when the notifier is destroyed, so something has to own it after this
    // function returns. The shared pointer lets the lambda below be that owner.
    auto notifier =
        std::make_shared<QPropertyNotifier>(value.addNotifier([toggle, value] { toggle->setValue(value.value()); }));
    // The holder is a child of the switch and goes with it; dropping the notifier then keeps a
    // later property change from calling a deleted switch.
    QObject::connect(holder, &QObject::destroyed, [notifier]() mutable { notifier.reset(); });
    return row;
}

QList<QWidget *> switchRows(const QWidget *panel)
{
    // The search is recursive, so rows nested deeper inside the panel are found too.
    return panel->findChildren<QWidget *>(kSwitchRowName);
}

QWidget *switchRowOf(const QWidget *panel, const QString &label)
{
    // The comparison is exact, and if two rows have the same text the first one wins.
    for (QWidget *row : switchRows(panel))
        if (row->accessibleName() == label)
            return row;
    return nullptr;
}

QStringList switchRowLabels(const QWidget *panel)
{
    QStringList out;
    for (QWidget *row : switchRows(panel))
        out << row->accessibleName();
    return out;
}

} // namespace ProductsFiltersLook
