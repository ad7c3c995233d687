/*
 * Collects a label's name, colour and global choice and sends them to the CRM for the currently
 * selected leads. The lead count and the suggestions are drawn from the CRM controller and
 * refreshed by watches while the popup is open. Typing, choosing a suggestion and picking a colour
 * change the popup's own state, which send() reads once when Add is pressed. send() is a coroutine
 * that may outlast both the popup and the controller, so it checks guarded pointers after each
 * wait. Closing is left to the owner, through the m_onClose callback.
 */
#include "crm_add_labels_popup.h"

#include "functions/failure_notification.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/format_text.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/labels/crm_color_picker_widget.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/shared/dialog_actions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

std::optional<LoginLocalModel> crmPopupLogin()
{
    return AuthController::instance().loginModel();
}

} // namespace

CrmAddLabelsPopup::CrmAddLabelsPopup(bool forSingleCustomer, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("CrmAddLabelsPopup"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(width);
    const AppColors &colors = styles().colors();
    // The numbered places are not in reading order: %3 is the border's width and %2 its colour,
    // matching the order of the arguments below.
    setStyleSheet(QStringLiteral("CrmAddLabelsPopup { background: %1; border: %3px solid %2; border-radius: %4px; }")
                      .arg(AppColors::toCss(colors.backgroundColor),
                           AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.25)),
                           QString::number(CRMLabelsStyle::defaults().line),
                           QString::number(CRMLabelsStyle::defaults().popupRadius)));
    const QList<QColor> palette = CRMController::getLabelColorsList();
    // Starts on a random palette colour. bounded(n) yields 0 to n - 1, so an empty palette has to
    // be caught first and gets the accent colour. The colour must be set before buildActions,
    // which hands it to the picker.
    m_color =
        palette.isEmpty() ? colors.accentColor : palette.at(QRandomGenerator::global()->bounded(int(palette.size())));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::sectionGap, AppSpacing::cardPadding, AppSpacing::sectionGap,
                               AppSpacing::cardPadding);
    column->setSpacing(AppSpacing::controlPadding);
    auto *title = PlainLabel::make(Tr::constantAddLabel(), this);
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::lead}.font());
    column->addWidget(title);

    column->addLayout(buildCountRow(forSingleCustomer));

    m_text = new VDTextController(QString(), this);
    m_field = new VDSuggestionTextField(m_text, {}, this);
    m_field->setObjectName(QStringLiteral("crmLabelName"));
    m_field->field()->setHintText(Tr::constantEnterLabelName());
    VDSuggestionTextField::Callbacks callbacks;
    // The error follows changes of the text, so a newly opened popup with an empty name shows none
    // yet.
    callbacks.onChanged = [this](const QString &text) {
        setError(text.trimmed().isEmpty() ? std::optional<QString>(Tr::constantPleaseProvideAValidLabelName())
                                          : std::nullopt);
    };
    callbacks.onSelected = [this](const QVariant &value) { chooseSuggestion(value.toInt()); };
    m_field->setCallbacks(callbacks);
    column->addWidget(m_field);
    m_errorLine = PlainLabel::make(this);
    m_errorLine->setObjectName(QStringLiteral("crmLabelError"));
    m_errorLine->setFont(AppTextStyle{colors.errorColor, 400, AppTypeScale::caption}.font());
    m_errorLine->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.errorColor)));
    // Reserves the line's height while it is empty, so the rows below do not jump when an error
    // appears or goes.
    m_errorLine->setMinimumHeight(AppSpacing::sectionGap);
    column->addWidget(m_errorLine);

    m_globalBox = new QCheckBox(Tr::constantGlobalLabel(), this);
    m_globalBox->setObjectName(QStringLiteral("crmLabelGlobal"));
    connect(m_globalBox, &QCheckBox::toggled, this, [this](bool on) { m_global = on; });
    column->addWidget(m_globalBox);

    column->addWidget(buildActions(palette));

    CRMController &crm = CRMController::instance();
    (new CoalescedChangeWatch(this, [this] { refreshCount(); }))->watch(crm.bindableSelectedLeads());
    (new CoalescedChangeWatch(this, [this] { refreshSuggestions(); }))->watch(crm.bindableCrmLocalModel());
    (new CoalescedChangeWatch(this, [this] {
        m_globalBox->setVisible(AuthController::instance().accessLevel().isAdmin);
    }))->watch(AuthController::instance().bindableAccessLevel());
    // The watches above serve later changes; these calls fill in the first state. Hiding the box
    // does not reset m_global, which is why send() checks for an administrator again.
    m_globalBox->setVisible(AuthController::instance().accessLevel().isAdmin);
    refreshCount();
    refreshSuggestions();
}

// The count of the selected leads, with Clear All when the labels go to several.
QHBoxLayout *CrmAddLabelsPopup::buildCountRow(bool forSingleCustomer)
{
    const AppColors &colors = styles().colors();
    auto *countRow = new QHBoxLayout;
    auto *selected = PlainLabel::make(QStringLiteral("Leads Selected:"), this);
    selected->setFont(AppTextStyle{colors.mutedTextColor, 500, AppTypeScale::note}.font());
    countRow->addWidget(selected);
    m_count = PlainLabel::make(this);
    m_count->setObjectName(QStringLiteral("crmLabelLeadsCount"));
    m_count->setFont(AppTextStyle{colors.accentColor, 600, AppTypeScale::note}.font());
    m_count->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.accentColor)));
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    if (!forSingleCustomer) {
        auto *clearAll = new VDTertiaryTextButton(Tr::buttonClearAll(), this);
        clearAll->setObjectName(QStringLiteral("crmLabelClearAll"));
        clearAll->setColor(colors.errorColor);
        // Empties the selection for the whole CRM, not just for this popup; the count follows
        // through its watch. m_field does not exist yet when this row is built, so it is read
        // through `this` at the time of the press.
        clearAll->setOnPressed([this] {
            CRMController::instance().setSelectedLeads({});
            m_field->field()->focusInput();
        });
        countRow->addWidget(clearAll);
    }
    return countRow;
}

// The colour picker with Cancel and Add, or the progress while the label is added.
QStackedWidget *CrmAddLabelsPopup::buildActions(const QList<QColor> &palette)
{
    const AppColors &colors = styles().colors();
    // The order of the pages matters: setBusy shows index 0 for the idle row and index 1 for the
    // progress.
    m_actions = new QStackedWidget(this);
    auto *idle = new QWidget(m_actions);
    auto *idleRow = new QHBoxLayout(idle);
    idleRow->setContentsMargins(0, 0, 0, 0);
    m_picker = new CrmColorPickerWidget(
        true, m_color, palette, [this](const QColor &color) { m_color = color; }, idle);
    idleRow->addWidget(m_picker);
    idleRow->addStretch(1);
    VDPrimaryTextButton *addButton = DialogActions::addCancelAnd(
        idleRow, idle,
        [this] {
            if (m_onClose)
                m_onClose();
        },
        QStringLiteral("crmLabelCancel"), {Tr::constantAdd(), [this] { add(); }, QStringLiteral("crmLabelAdd")});
    addButton->setStyle(VDPrimaryTextButtonStyle::success());
    m_actions->addWidget(idle);
    auto *busy = new QWidget(m_actions);
    auto *busyRow = new QHBoxLayout(busy);
    busyRow->addStretch(1);
    busyRow->addWidget(new VDCircularProgressIndicator(22, 2.5, colors.accentColor, busy));
    m_actions->addWidget(busy);
    return m_actions;
}

QString CrmAddLabelsPopup::name() const
{
    return m_text->text();
}

// Runs the same blank check as typing does, so a name set from code also raises or clears the
// error. A name of spaces counts as blank, while the text itself is kept untrimmed.
void CrmAddLabelsPopup::setName(const QString &name)
{
    m_text->setText(name);
    setError(name.trimmed().isEmpty() ? std::optional<QString>(Tr::constantPleaseProvideAValidLabelName())
                                      : std::nullopt);
}

void CrmAddLabelsPopup::refreshCount()
{
    FormatTextOptions quantity;
    quantity.isQuantity = true;
    m_count->setText(formatText(QString::number(CRMController::instance().selectedLeads().size()), quantity));
}

// Rebuilds the whole list from the stored record; without a record the suggestions become empty.
// Each entry carries its index in the record's labels as its value, which chooseSuggestion uses to
// find the label again.
void CrmAddLabelsPopup::refreshSuggestions()
{
    QList<VDDropDownTileDataEntity> suggestions;
    const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
    if (record) {
        for (qsizetype i = 0; i < record->labels.size(); ++i) {
            VDDropDownTileDataEntity entry;
            // An untitled label is listed as a dash, but choosing it fills in an empty name and so
            // shows the name error.
            entry.title = record->labels.at(i).title.value_or(QStringLiteral("\u2013"));
            entry.value = int(i);
            suggestions.append(entry);
        }
    }
    m_field->setSuggestions(VDSuggestionTextField::clickable(std::move(suggestions)));
}

void CrmAddLabelsPopup::chooseSuggestion(int index)
{
    const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
    // The record is read afresh and may have changed since the list was built, so the index is
    // checked against the present labels.
    if (!record || index < 0 || index >= record->labels.size())
        return;
    // Refers into the local `record`, so it stays valid while the setters below run.
    const CRMLabelLocalModel &label = record->labels.at(index);
    setName(label.title.value_or(QString()));
    m_text->setCursorPosition(int(m_text->text().size()));
    setGlobal(label.isGlobal);
    // The colour is taken over only when all four channels are stored; with one missing, the
    // present colour stays. Channels are fractions from 0 to 1, so 1, 0.5, 0 and 1 make an opaque
    // orange.
    if (label.red && label.green && label.blue && label.alpha) {
        m_color = QColor::fromRgbF(float(*label.red), float(*label.green), float(*label.blue), float(*label.alpha));
        // setInputs does not report back through the picker's callback, so m_color is assigned
        // separately above.
        m_picker->setInputs(true, m_color);
    }
}

// Sets the flag directly and mutes the box meanwhile, so its toggled handler does not run. Any
// user's popup can hold true here, for instance from a global suggestion; send() decides whether
// it counts.
void CrmAddLabelsPopup::setGlobal(bool global)
{
    m_global = global;
    const QSignalBlocker quiet(m_globalBox);
    m_globalBox->setChecked(global);
}

void CrmAddLabelsPopup::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    m_errorLine->setText(m_error.value_or(QString()));
}

void CrmAddLabelsPopup::setBusy(bool busy)
{
    m_busy = busy;
    m_actions->setCurrentIndex(busy ? 1 : 0);
}

// send() runs at once up to its first wait and sets m_busy on the way, so a second Add during the
// request is ignored.
void CrmAddLabelsPopup::add()
{
    if (m_busy)
        return;
    launchDetached(send(), QStringLiteral("CRM"), QStringLiteral("add label"));
}

// Up to the first co_await the popup is certainly alive. After it, members may be touched only
// once `self` has been checked, since Escape can close the popup during the request.
QCoro::Task<void> CrmAddLabelsPopup::send()
{
    QPointer<CrmAddLabelsPopup> self(this);
    setBusy(true);
    const QString labelName = name().trimmed();
    if (labelName.isEmpty()) {
        setError(Tr::constantPleaseProvideAValidLabelName());
        setBusy(false);
        co_return;
    }
    // Taken before the first wait, so the request and the local storing use the same login even if
    // the user signs out in between.
    const std::optional<LoginLocalModel> login = crmPopupLogin();
    CrmAddLabelApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(login ? login->profile : std::nullopt);
    // Only an administrator makes or sends a global label, also one chosen from the suggestions.
    params.isGlobal = m_global && AuthController::instance().accessLevel().isAdmin;
    params.labelName = labelName;
    params.setColor(m_color);
    for (const CRMSelectedLeadEntity &lead : CRMController::instance().selectedLeads())
        params.customers.append({lead.customerId.trimmed(), lead.customerType.trimmed()});
    // The exception is kept rather than handled in the catch block, so that success and failure
    // share the step that ends the busy state.
    std::exception_ptr error;
    try {
        // The CRM's state goes at sign-out, which may come while the label is on its way.
        QPointer<CRMController> crm(&CRMController::instance());
        // The label as the CRM returned it, not the typed input, goes to the local database, and
        // the lists are refreshed after that. The controller is checked again after each wait, and
        // a throw from any of these steps ends in the failure notification.
        const CrmLabelRemoteModel label = co_await crm->addLabel(params);
        std::optional<LoginProfileLocalModel> profile = login ? login->profile : std::nullopt;
        if (crm)
            co_await crm->addLabelLocalDb(label, std::move(profile));
        if (crm)
            crm->refreshListsAndDetails();
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        setBusy(false);
    if (error) {
        showFailureNotification(error, QStringLiteral("CRM"), QStringLiteral("add label"));
        co_return;
    }
    NotificationOptions note;
    // The name is escaped because the note is rich text: a name like A<B appears as typed. Passing
    // all three values in one arg call also matters, as a name containing %3 would be filled in by
    // a later, chained call.
    note.richBody = QStringLiteral("<span style=\"color:%1\">%2</span> %3.")
                        .arg(AppColors::toCss(styles().colors().accentColor), labelName.toHtmlEscaped(),
                             Tr::constantAddedSuccessfully().toHtmlEscaped());
    showNotification(NotificationModel(NotificationType::success, note));
    // `self` must be tested first, since m_onClose is a member of the popup.
    if (self && m_onClose)
        m_onClose();
}

void CrmAddLabelsPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Works while busy too: the popup goes, but the request carries on and still reports its
        // result. Returning without the base call keeps the event accepted, so the parent widgets
        // do not see this Escape.
        if (m_onClose)
            m_onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}
