/*
 * Builds the dialog's content as one column inside a widget that draws its own rounded background
 * and shadow. The widget never closes itself: the close button and the "Later" button both raise
 * closeRequested, and open() connects that signal to the dialog it wraps around the box. The
 * install callback is kept as a member and called on each press. Colours, sizes and layout
 * direction are read once in the constructor, so a box already built does not follow later
 * changes.
 */
#include "build_installation_dialog_box_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/settings/app_update_view_parts.h"
#include "presentations/menu/settings/settings_style.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using AppUpdateViewParts::filledButton;
using AppUpdateViewParts::label;
using AppUpdateViewParts::outlinedButton;

BuildInstallationDialogBoxWidget::BuildInstallationDialogBoxWidget(const QStringList &releaseNotes,
                                                                   std::function<void()> onInstall, QWidget *parent)
    : QWidget(parent), m_onInstall(std::move(onInstall))
{
    // The style sheet below selects by this name; renaming one without the other would lose the
    // background and the rounded corners.
    setObjectName(QStringLiteral("installationDialog"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the box would have none.
    setAttribute(Qt::WA_StyledBackground);
    const SettingsStyle &style = SettingsStyle::defaults();
    setFixedWidth(style.installDialogWidth);
    // Set before any label is made, because label() reads its parent's direction once to choose
    // the alignment.
    setLayoutDirection(SettingsController::instance().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    const AppColors &colors = styles().colors();
    // The second selector goes from the scroll area through its viewport to the content widget, so
    // that the notes lie on the same colour as the rest of the box. %1 is filled in at both places
    // by the first arg() call.
    setStyleSheet(QStringLiteral("#installationDialog { background: %1; border-radius: %2px; }"
                                 "#installationDialog QScrollArea, #installationDialog QScrollArea > QWidget > QWidget"
                                 " { background: %1; }")
                      .arg(AppColors::toCss(colors.backgroundColor))
                      .arg(QString::number(style.installDialogRadius)));
    // Blur and offset both follow from one elevation value: an elevation of 24, for instance,
    // gives a blur radius of 48 and a shadow 8 lower than the box.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(style.installDialogElevation * 2);
    shadow->setOffset(0, style.installDialogElevation / 3);
    shadow->setColor(AppColors::withOpacity(colors.textColor, 0.25));
    setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap,
                               AppSpacing::cardPadding);
    column->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    QLabel *title = label(Tr::constantUpdateAvailable(), AppTypeScale::headline, 500, this);
    // label() has no parameter for letter spacing, so it is added to a copy of the font and the
    // copy is set back. The heading's underline below is done the same way.
    QFont titleFont = title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, style.installTitleLetterSpacing);
    title->setFont(titleFont);
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("installationDialogClose"));
    close->setText(styles().icons().close.glyph());
    close->setFont(AppFonts::iconFont(style.installCloseIcon));
    close->setCursor(Qt::PointingHandCursor);
    // The family goes into the sheet too: the application's sheet would replace the icon font.
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1;"
                                        " font-family: \"%2\"; %3 }")
                             .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.75)),
                                  AppFonts::iconFamily(), AppTypeScale::fontSizeCss(style.installCloseIcon)));
    // Only passes the click on as a signal; what closes is up to whoever listens.
    connect(close, &QToolButton::clicked, this, &BuildInstallationDialogBoxWidget::closeRequested);
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    column->addSpacing(AppSpacing::gap);

    column->addWidget(label(QStringLiteral("A new version of the app is ready with improvements and new features.")
                                + QLatin1Char(' ') + Tr::constantWouldYouLikeToInstallTheUpdateNowOrLater(),
                            AppTypeScale::control, 500, this));
    column->addSpacing(AppSpacing::cardPadding);

    QScrollArea *scroll = BareScrollArea::make(this);
    auto *list = new QWidget(scroll);
    auto *lines = VDLayoutItems::tight(new QVBoxLayout(list));
    QLabel *heading = label(Tr::constantWhatsNew(), AppTypeScale::bodyLarge, 400, list);
    heading->setObjectName(QStringLiteral("installationWhatsNew"));
    QFont underlined = heading->font();
    underlined.setUnderline(true);
    heading->setFont(underlined);
    lines->addWidget(heading);
    lines->addSpacing(AppSpacing::itemGap);
    // An empty list is allowed and leaves just the heading in the scroll area.
    for (const QString &note : releaseNotes)
        lines->addWidget(label(note, AppTypeScale::bodyLarge, 500, list));
    // Takes up spare height, so heading and notes stay together at the top.
    lines->addStretch(1);
    scroll->setWidget(list);
    // Shrinks to its content; scrolls once the dialog runs out of height.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    column->addWidget(scroll);
    column->addSpacing(AppSpacing::cardPadding);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppSpacing::controlPadding);
    buttons->addStretch(1);
    VDPrimaryTextButton *install = filledButton(Tr::constantInstallNow(), 4, this);
    install->setObjectName(QStringLiteral("installationInstallNow"));
    install->setPadding(QMargins(0, 0, 0, style.installLabelLift));
    // The check matters because calling an empty std::function throws. The callback is run in
    // place and not moved out, so a second press calls it again.
    install->setOnPressed([this] {
        if (m_onInstall)
            m_onInstall();
    });
    VDSecondaryTextButton *later = outlinedButton(Tr::constantLater(), 4, colors.mutedTextColor, 1, this);
    later->setObjectName(QStringLiteral("installationLater"));
    later->setPadding(QMargins(0, 0, 0, style.installLabelLift));
    later->setOnPressed([this] { Q_EMIT closeRequested(); });
    buttons->addWidget(install);
    buttons->addWidget(later);
    column->addLayout(buttons);
}

// Connects the two halves: the box does not know the dialog around it, so closeRequested is tied
// to reject() here. A box made through the constructor alone needs a listener of its own, or its
// close button and "Later" have no effect.
void BuildInstallationDialogBoxWidget::open(QWidget *context, const QStringList &releaseNotes,
                                            std::function<void()> onInstall)
{
    // Created without a parent and handed straight to the dialog, while `context` goes to the
    // dialog only.
    auto *box = new BuildInstallationDialogBoxWidget(releaseNotes, std::move(onInstall));
    auto *dialog = new ShellModalDialog(box, context);
    dialog->setObjectName(QStringLiteral("installationDialogRoute"));
    connect(box, &BuildInstallationDialogBoxWidget::closeRequested, dialog, &QDialog::reject);
    dialog->open();
}
