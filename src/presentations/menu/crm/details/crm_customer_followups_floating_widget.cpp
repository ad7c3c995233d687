/*
 * Shows a customer's follow-ups in a panel laid over the given window, with a single animation
 * driving both its entrance and its exit. Each animation step stores a progress value from 0
 * (hidden) to 1 (open), sets the panel's opacity from it and recomputes the geometry, so the fade
 * and slide stay in step. Dismissing runs the same animation back to 0, and its end emits the
 * closing signal and closes the widget, which then deletes itself. A filter on the window repeats
 * the placement whenever the window is resized.
 */
#include "crm_customer_followups_floating_widget.h"

#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/root_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/details/crm_customer_followups_widget.h"
#include "widgets/shared/headed_column.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/close_glyph_button.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

// The window must not be null: it becomes the parent and is given an event filter. The arguments
// are moved into the member, so the body reads m_arguments from there on. The widget shows itself
// and starts its entrance before the constructor returns.
CrmCustomerFollowupsFloatingWidget::CrmCustomerFollowupsFloatingWidget(CrmCustomerDetailPageArgumentsEntity arguments,
                                                                       QWidget *window)
    : QWidget(window), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("CrmCustomerFollowupsFloatingWidget"));
    // After closing, the object is deleted, so callers must not keep a raw pointer past closed().
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Read once here, so the panel keeps its edge even if the side bar selection changes while it
    // is open.
    m_openedFromQuoteTool = RootController::instance().sideBarEnum() == SideBarEnum::quoteTool;
    const AppColors &colors = styles().colors();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("crmFollowupsPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the child widgets, which a bare QWidget rule would also
    // match.
    m_panel->setStyleSheet(QStringLiteral("QWidget#crmFollowupsPanel { background: %1; border: %3px solid %2; }")
                               .arg(AppColors::toCss(colors.backgroundColor),
                                    AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.2)),
                                    QString::number(CRMDetailsStyle::defaults().line)));
    const auto [column, bar, barRow] = HeadedColumn::on(
        m_panel, {AppSpacing::sectionGap, AppSpacing::groupGap, AppSpacing::controlPadding, AppSpacing::groupGap});
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AppSpacing::textGap);
    auto *title = PlainLabel::make(Tr::constantFollowUps(), bar);
    title->setObjectName(QStringLiteral("followupsTitle"));
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::sectionTitle}.font());
    titles->addWidget(title);
    auto *name = PlainLabel::make(m_arguments.customerName, bar);
    name->setFont(AppTextStyle{colors.mutedTextColor, 500, AppTypeScale::body}.font());
    titles->addWidget(name);
    barRow->addLayout(titles, 1);
    // The panel's own add-label button for this customer (its follow-ups column shows none).
    const QString addLabelTitle =
        Tr::constantAddLabel() + QStringLiteral(" to \"") + m_arguments.customerName.trimmed() + QLatin1Char('"');
    m_addLabel = new CRMAddLabelsButton(true, addLabelTitle, m_arguments.customerId, m_arguments.customerType, bar);
    barRow->addWidget(m_addLabel, 0, Qt::AlignTop);
    barRow->addWidget(CloseGlyphButton::make(
                          bar, AppTypeScale::panelTitle, [this] { dismiss(); }, &AppColors::mutedTextColor,
                          QStringLiteral("crmFollowupsClose")),
                      0, Qt::AlignTop);
    column->addWidget(new VDHorizontalDividerWidget(m_panel));
    CRMCustomerFollowupsWidget::Inputs inputs;
    inputs.customerId = m_arguments.customerId;
    inputs.customerName = m_arguments.customerName;
    inputs.customerType = m_arguments.customerType;
    inputs.showAddLabel = false;
    m_followups = new CRMCustomerFollowupsWidget(inputs, m_panel);
    column->addWidget(m_followups, 1);

    auto *fade = new VDFadeEffect(m_panel);
    fade->setOpacity(0);
    m_panel->setGraphicsEffect(fade);
    // One animation serves both directions; dismiss() gives it a new range and duration.
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(200);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant &value) {
        m_progress = value.toReal();
        fade->setOpacity(m_progress);
        place();
    });
    // The entrance ends here too, hence the check on m_closing. closed() goes out before close(),
    // while the object is still intact for its listeners.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_closing)
            return;
        Q_EMIT closed();
        close();
    });
    window->installEventFilter(this);
    // Progress is still 0, so the first frame is already at the shifted, transparent starting
    // position.
    place();
    show();
    raise();
    // Key presses reach keyPressEvent() only with focus here or in a child that leaves the key
    // unhandled.
    setFocus();
    m_animation->start();
}

int CrmCustomerFollowupsFloatingWidget::panelWidth(int windowWidth)
{
    // A window 1000 wide gives 425, raised to 470; 1150 gives 488; 1200 gives 510, cut to 500.
    return std::clamp(int(windowWidth * 0.425), 470, 500);
}

void CrmCustomerFollowupsFloatingWidget::dismiss()
{
    // A second Escape or click during the exit would otherwise restart it.
    if (m_closing)
        return;
    m_closing = true;
    // Stopping midway does not emit finished, so the widget is not closed early even though
    // m_closing is already set.
    m_animation->stop();
    m_animation->setDuration(140);
    // Starting from the current progress avoids a jump: dismissed at 0.6, the panel leaves from
    // 0.6, not from fully open.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

void CrmCustomerFollowupsFloatingWidget::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    // Covers the whole window in the parent's own coordinates; only the panel inside it slides.
    setGeometry(window->rect());
    const int width = panelWidth(window->width());
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // Right-to-left layout flips the edge: the quote tool gives left normally and right when
    // mirrored, other origins the reverse.
    const bool left = m_openedFromQuoteTool != rtl;
    // The offset shrinks to 0 as progress reaches 1, and points outwards at either edge. At
    // progress 0.25 it is three quarters of the page padding.
    const int slide = int((1.0 - m_progress) * AppSpacing::pagePadding);
    const int x = left ? -slide : window->width() - width + slide;
    m_panel->setGeometry(x, 0, width, window->height());
}

bool CrmCustomerFollowupsFloatingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt does not resize a child along with its parent outside a layout. The event is passed on,
    // so the window still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void CrmCustomerFollowupsFloatingWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}
