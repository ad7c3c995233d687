/*
 * Shows a round add button and opens a label popup beneath it, as a child of the window rather
 * than of the button. A press or the controller's show flag leads to showPopup, which places the
 * popup, repaints the button and, one event loop turn later, tells the CRM controller what the
 * labels are for. hidePopup undoes this in the same order: popup first, controller state a turn
 * later. Whether the popup is open is read from m_popup alone, so the button has to be repainted
 * after each change of that pointer.
 */
#include "crm_add_labels_button.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/crm/crm_controller.h"
#include "core/coalesced_change_watch.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/labels/crm_add_labels_popup.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/close_glyph_button.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTimer>

CRMAddLabelsButton::CRMAddLabelsButton(bool forSingleCustomer, std::optional<QString> title,
                                       std::optional<QString> customerId, std::optional<QString> customerType,
                                       QWidget *parent)
    : QWidget(parent), m_forSingleCustomer(forSingleCustomer), m_customerId(std::move(customerId)),
      m_customerType(std::move(customerType))
{
    setObjectName(QStringLiteral("CRMAddLabelsButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = CloseGlyphButton::withGlyph(
        this, styles().icons().add, AppTypeScale::sectionTitle, title.value_or(Tr::constantAddLabel()),
        [this] { showPopup(); }, nullptr, QStringLiteral("crmAddLabelsButton"));
    m_button->setFixedSize(AppSpacing::barHeight, AppSpacing::barHeight);
    row->addWidget(m_button);
    paintState();
    CRMController &crm = CRMController::instance();
    (new CoalescedChangeWatch(this, [this] {
        if (CRMController::instance().showAddLabelsPopup())
            showPopup();
    }))->watch(crm.bindableShowAddLabelsPopup());
}

// The popup belongs to the window and would outlive the button, so it is taken down here. The
// repaint inside hidePopup still works, because child widgets are destroyed only later, in
// QWidget's own destructor.
CRMAddLabelsButton::~CRMAddLabelsButton()
{
    hidePopup();
}

// Only the edge on the reading direction's end side is tested; showPopup's clamp handles the other
// one. With a popup of 340, half is 170: in a window 1000 wide, a left-to-right button at 900 with
// width 40 gives 900 + 40 + 170 = 1110, past 1000, so the popup is right-aligned. At 500 the sum
// is 710 and it is centred.
CRMAddLabelsButton::Placement CRMAddLabelsButton::placementFor(std::optional<QRect> button, int windowWidth,
                                                               bool rightToLeft)
{
    const int half = CrmAddLabelsPopup::width / 2;
    if (!button)
        return rightToLeft ? Placement::alignedLeft : Placement::alignedRight;
    if (rightToLeft && button->left() - half <= 0)
        return Placement::alignedLeft;
    if (!rightToLeft && button->left() + button->width() + half >= windowWidth)
        return Placement::alignedRight;
    return Placement::centred;
}

// Derives the look from m_popup, so call it after the pointer has been set or cleared, not before.
void CRMAddLabelsButton::paintState()
{
    const AppColors &colors = styles().colors();
    const bool open = m_popup != nullptr;
    const QColor icon = open ? colors.backgroundColor : colors.mutedTextColor;
    m_button->setColorProperty([icon](const VDButtonState &) { return icon; });
    m_button->setStyleSheet(QString());
    m_button->setAttribute(Qt::WA_StyledBackground);
    m_button->setStyleSheet(
        QStringLiteral("VDTertiaryTextButton { background: %1; border-radius: %2px; }")
            .arg(AppColors::toCss(open ? colors.accentColor : AppColors::withOpacity(colors.mutedTextColor, 0.1)),
                 QString::number(CRMLabelsStyle::defaults().addButtonRadius)));
}

void CRMAddLabelsButton::showPopup()
{
    // A press and the controller's flag can both ask for the popup; the second request leaves the
    // open one as it is.
    if (m_popup)
        return;
    QWidget *top = window();
    // The popup is deleted with a delay and can call back after the button has gone, hence the
    // guarded pointer in the close callback.
    QPointer<CRMAddLabelsButton> self(this);
    m_popup = new CrmAddLabelsPopup(
        m_forSingleCustomer,
        [self] {
            if (self)
                self->hidePopup();
        },
        top);
    m_popup->adjustSize();
    std::optional<QRect> at;
    if (m_button->isVisible())
        at = QRect(m_button->mapTo(top, QPoint(0, 0)), m_button->size());
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const Placement placement = placementFor(at, top->width(), rtl);
    // Without a visible button, a one-pixel rectangle in the window's top right corner stands in
    // as the anchor.
    const QRect anchor = at.value_or(QRect(top->width() - 1, 0, 1, 1));
    int x = anchor.center().x() - CrmAddLabelsPopup::width / 2;
    if (placement == Placement::alignedLeft)
        x = anchor.left();
    else if (placement == Placement::alignedRight)
        x = anchor.right() - CrmAddLabelsPopup::width + 1;
    // std::clamp needs an upper bound no lower than the lower one; the inner max ensures that in a
    // window narrower than the popup, which then starts at 0.
    x = std::clamp(x, 0, std::max(0, top->width() - CrmAddLabelsPopup::width));
    m_popup->move(x, anchor.bottom() + AppSpacing::itemGap);
    m_popup->show();
    m_popup->raise();
    paintState();
    // Controller changes and focus wait for the next event loop turn. With the button as context,
    // the call is dropped if the button is destroyed first, and the popup is checked again as it
    // may have closed meanwhile.
    QTimer::singleShot(0, this, [this] {
        CRMController &crm = CRMController::instance();
        if (!m_forSingleCustomer)
            crm.setMultiLeadsAction(CRMMultiLeadsActionEnum::addLabel);
        else if (m_customerId && m_customerType)
            crm.setSelectedLeads(crm.selectedLeads() << CRMSelectedLeadEntity{*m_customerId, *m_customerType});
        if (m_popup)
            m_popup->setFocus();
    });
}

void CRMAddLabelsButton::hidePopup()
{
    if (!m_popup)
        return;
    // The popup's own key and button handlers lead here, so it may still be running code and
    // cannot be deleted on the spot.
    VDLayoutItems::hideThenDeleteLater(m_popup);
    m_popup = nullptr;
    if (!QCoreApplication::closingDown()) {
        const bool single = m_forSingleCustomer;
        // The application is the context and only a copied bool is captured, so this reset also
        // runs when the button's destructor triggered it.
        QTimer::singleShot(0, QCoreApplication::instance(), [single] {
            CRMController &crm = CRMController::instance();
            if (!single)
                crm.setMultiLeadsAction(std::nullopt);
            // Unless the flag returns to false, setting it to true again would be no change of
            // value for the watch in the constructor.
            crm.setShowAddLabelsPopup(false);
            // The single-customer button added its customer to the selection itself, so it empties
            // the selection. The other kind leaves the picked leads selected.
            if (single)
                crm.setSelectedLeads({});
        });
    }
    paintState();
}
