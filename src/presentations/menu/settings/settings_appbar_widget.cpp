/*
 * Builds the settings pages' title bar: a row of fixed height with one styled label, whose text is
 * also kept in m_title for title() to return.
 */
#include "settings_appbar_widget.h"

#include "settings_style.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QLabel>

SettingsAppbarWidget::SettingsAppbarWidget(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setFixedHeight(SettingsStyle::defaults().appBarHeight);
    // The bar lies on the settings page's ground, rounded at the dialog's corner.
    const AppColors &colors = styles().colors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::sectionGap, 0);
    auto *label = PlainLabel::make(title, this);
    label->setObjectName(QStringLiteral("appbarTitle"));
    label->setStyleSheet(QStringLiteral("color: %1; %2 font-weight: 600;")
                             .arg(AppColors::toCss(colors.textColor))
                             .arg(AppTypeScale::fontSizeCss(AppTypeScale::appBarTitle)));
    // Stretch 1 gives the label's cell the whole row, while the alignment keeps the label at its
    // own size on the leading edge, which is the right one in a right-to-left layout.
    row->addWidget(label, 1, Qt::AlignLeading | Qt::AlignVCenter);
}
