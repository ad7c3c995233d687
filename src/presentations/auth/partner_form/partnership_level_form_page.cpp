/*
 * Builds the section where the applicant picks a partner type, accepts the terms that go with it
 * and writes why they want to join. The controls start from the values in the shared
 * PartnerFormController and write changes straight back, so the page keeps no answers itself. The
 * chosen type decides through refresh() which groups of terms are shown. Glow frames around the
 * controls get predicates that compare the form's current error with their own requirement.
 * Callbacks and predicates hold a bare pointer to the form, which must therefore outlive the page.
 */
#include "partnership_level_form_page.h"

#include "core/reactive.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "controllers/partner_form_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_form_checks.h"
#include "presentations/auth/partner_form/partner_form_drop_down_selector.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_parts.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using R = PartnerFormReqEnum;

// Compares the stored type value, which stays untranslated; only the text on screen is localised.
// A value not listed here gives an empty string, so a new partner type needs a branch of its own.
QString localizeApplyFor(const QString &type)
{
    if (type == QLatin1String("Distributor"))
        return Tr::constantDistributor();
    if (type == QLatin1String("Reseller"))
        return Tr::constantReseller();
    if (type == QLatin1String("Any"))
        return Tr::constantAny();
    return {};
}

// A statement with its tick box; the box flips `flag` in place.
QWidget *statementRow(const QString &text, bool accepted, std::function<void(bool)> accept, PartnerFormTickBox **boxOut,
                      std::function<bool()> glowing, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, AppSpacing::itemGap, 0, AppSpacing::itemGap);
    layout->setSpacing(AppSpacing::controlPadding);
    auto *box = new PartnerFormTickBox;
    // The stored state is set before `toggled` is connected, so restoring a tick does not call
    // `accept`.
    box->setChecked(accepted);
    QObject::connect(box, &QAbstractButton::toggled, row, std::move(accept));
    // Top alignment keeps the box beside the first line when a long statement wraps.
    layout->addWidget(new PartnerFormGlowFrame(box, std::move(glowing), 1000, row), 0, Qt::AlignTop);
    auto *label = PartnerFormParts::label(text, AppTypeScale::control, true, 1.0);
    layout->addWidget(label, 1);
    *boxOut = box;
    // The caller gets the whole row to lay out, and the box itself through `boxOut`.
    return row;
}

} // namespace

PartnershipLevelFormPage::PartnershipLevelFormPage(QWidget *parent)
    : QWidget(parent), m_form(&PartnerFormController::instance())
{
    // A local copy of the pointer lets the lambdas below capture the form and not the page.
    auto *form = m_form;
    auto *layout = VDLayoutItems::tight(new QVBoxLayout(this));

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(PartnerFormParts::label(Tr::constantIAmInterestedInApplyingFor(), AppTypeScale::sectionTitle,
                                               true, 0.75, false));
    typeRow->addSpacing(AppSpacing::pagePadding);
    m_type = new PartnerFormDropDownSelector;
    m_type->setMinimumWidth(PartnerFormStyle::defaults().typeWidth);
    // Filled in the order of partnerTypes, because the selector is given values and texts as two
    // parallel lists.
    QStringList shown;
    for (const QString &type : PartnerFormController::partnerTypes)
        shown << localizeApplyFor(type);
    m_type->setOptions(PartnerFormController::partnerTypes, shown);
    m_type->setPlaceholder(Tr::constantSelectType());
    // The stored type is selected before the callback is set, so restoring it causes neither a
    // write nor a refresh.
    m_type->setSelected(form->partnerType());
    m_type->setOnChanged([this](const QString &value) {
        // The form is written first because refresh() reads the type back from it.
        m_form->setPartnerType(value);
        refresh();
    });
    m_typeGlow = new PartnerFormGlowFrame(
        m_type, [form] { return form->formError() == R::selectTypePartnershipLevel; }, 1000, this);
    typeRow->addWidget(m_typeGlow);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);
    layout->addSpacing(AppSpacing::sectionBreak);

    m_distributorGroup = new QWidget(this);
    auto *distributor = new QVBoxLayout(m_distributorGroup);
    distributor->setContentsMargins(0, 0, 0, AppSpacing::pageBreak);
    distributor->setSpacing(0);
    distributor->addWidget(
        PartnerFormParts::label(Tr::constantIUnderstandThatAsADistributor(), AppTypeScale::control, true));
    distributor->addSpacing(AppSpacing::cardPadding);
    const QString statements[] = {Tr::constantDistributorP1(), Tr::constantDistributorP2(),
                                  Tr::constantDistributorP3()};
    // The index is shared by the statements, the stored flags and the box members, so all three
    // must keep the same order. `at` is captured by value, which ties each row to its own flag.
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = std::size_t(i);
        distributor->addWidget(statementRow(
            statements[i], form->distributorTermsAccepted().at(at),
            [form, at](bool on) { form->setDistributorTermAccepted(at, on); }, &m_distributorBoxes[at],
            [form, at] {
                // Only statements not yet accepted glow. With flags true, false, true and the
                // distributor terms as the current error, the second row alone gives true, and it
                // gives false once its box is ticked.
                return form->formError() == R::distributorTermsPartnershipLevel
                       && !form->distributorTermsAccepted().at(at);
            },
            m_distributorGroup));
    }
    layout->addWidget(m_distributorGroup);

    m_resellerGroup = new QWidget(this);
    auto *reseller = new QVBoxLayout(m_resellerGroup);
    reseller->setContentsMargins(0, 0, 0, AppSpacing::pageBreak);
    reseller->setSpacing(0);
    reseller->addWidget(PartnerFormParts::label(Tr::constantIUnderstandThatAsAReseller(), AppTypeScale::control, true));
    reseller->addSpacing(AppSpacing::cardPadding);
    // There is a single reseller statement, hence the fixed index 0 for reading, writing and the
    // glow.
    reseller->addWidget(statementRow(
        Tr::constantResellerP1(), form->resellerTermsAccepted().at(0),
        [form](bool on) { form->setResellerTermAccepted(0, on); }, &m_resellerBox,
        [form] {
            return form->formError() == R::resellerTermsPartnershipLevel && !form->resellerTermsAccepted().at(0);
        },
        m_resellerGroup));
    layout->addWidget(m_resellerGroup);
    layout->addSpacing(AppSpacing::blockGap);

    layout->addWidget(PartnerFormParts::label(Tr::constantWhyDoYouWantToBe() + QStringLiteral(" VANTORIX ")
                                                  + Tr::constantChannelPartner() + QStringLiteral("?"),
                                              AppTypeScale::subtitle, true));
    layout->addSpacing(AppSpacing::cardPadding);
    // Starts with the stored message in an area 300 px high. An empty text is answered with this
    // question's own message, 1 to 99 characters with the general one about length.
    m_why = PartnerFormParts::longAnswer(
        Tr::constantPleaseTellWhyDoYouWantToJoinUs(), form->message(), 300,
        [form](const QString &text) { form->setMessage(text); }, this);
    layout->addWidget(new PartnerFormGlowFrame(
        m_why, [form] { return form->formError() == R::whyChannelPartnerPartnershipLevel; }, 14, this));
    layout->addSpacing(AppSpacing::sectionBreak);
    // Sets the starting visibility from the stored type; without this call both groups would show
    // until the first change.
    refresh();
}

// isHidden() tells whether the group itself was hidden, so the answer holds even before the page
// is on screen, when isVisible() would be false for both groups.
bool PartnershipLevelFormPage::distributorGroupShown() const
{
    return !m_distributorGroup->isHidden();
}

bool PartnershipLevelFormPage::resellerGroupShown() const
{
    return !m_resellerGroup->isHidden();
}

// The two checks are asked separately, so nothing here stops a type from showing both groups, or
// neither. Hiding a group leaves its accepted terms in the form as they were, and they are still
// ticked when it returns.
void PartnershipLevelFormPage::refresh()
{
    m_distributorGroup->setVisible(PartnerFormChecks::isDistributorType(m_form->partnerType()));
    m_resellerGroup->setVisible(PartnerFormChecks::isResellerType(m_form->partnerType()));
}
