/*
 * Edits labels as working copies kept beside the values they were stored with, and sends those
 * that differ in one request. Labels enter through showStoredLabels(), which fills m_labels and
 * ends in select(); that redraws the sidebar, the editor and the customers from m_labels and
 * m_selected. Field edits write to the selected copy and go through labelsEdited(). A temporary id
 * marks a label the server does not know yet. Requests run through busyRequest(), and while its
 * m_busy flag is set update() and deleteSelected() return at once. Positions in m_labels shift, so
 * the customers' callbacks find their label by id.
 */
#include "crm_labels_manager_widget.h"

#include "core/request_failure.h"
#include "functions/failure_notification.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/shared_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/show_notification.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "presentations/menu/crm/labels/build_label_customers_list_view_widget.h"
#include "presentations/menu/crm/labels/crm_color_picker_widget.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "presentations/menu/crm/labels/crm_label_dot.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

void crmManagerReport(std::exception_ptr error)
{
    showFailureNotification(error, QStringLiteral("CRM"), QStringLiteral("label manager"));
}

// The id prefix is the only mark of a label that has not been stored, so a new label must get its
// id from generateNewLabel().
bool crmManagerTemporary(const QString &id)
{
    return id.startsWith(QLatin1String(CrmLabelsManagerWidget::temporaryIdPrefix));
}

QLabel *crmManagerCaption(const QString &text, QWidget *parent)
{
    auto *caption = PlainLabel::make(text, parent);
    caption->setFont(AppTextStyle{styles().colors().mutedTextColor, 500, AppTypeScale::caption}.font());
    return caption;
}

} // namespace

// The order matters: the state pages and m_body live in m_states, and buildEditor() lays out
// m_editor, which must exist by then. Labels are shown or loaded last, because both paths switch
// pages and may fill every field built above.
CrmLabelsManagerWidget::CrmLabelsManagerWidget(bool isEmbedded, std::function<void()> onUpdated, QWidget *parent)
    : QWidget(parent), m_embedded(isEmbedded), m_onUpdated(std::move(onUpdated))
{
    setObjectName(QStringLiteral("CrmLabelsManagerWidget"));
    m_states = crmStatesStack(this);
    buildStatePages();

    m_body = new QWidget(m_states);
    m_body->setObjectName(QStringLiteral("crmManagerBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::groupGap, AppSpacing::blockGap, AppSpacing::groupGap);
    column->setSpacing(AppSpacing::groupGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppSpacing::blockGap);
    auto *side = new QWidget(m_body);
    side->setFixedWidth(CRMLabelsStyle::defaults().sidebarWidth);
    buildSidebar(side);
    row->addWidget(side);
    row->addWidget(new VDVerticalDividerWidget(m_body));
    m_editor = new QWidget(m_body);
    buildEditor();
    row->addWidget(m_editor, 1);
    column->addLayout(row, 1);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    // Cancel only emits a signal for the owner to act on; embedded, the manager has no dialog of
    // its own to close and gets no such button.
    if (!m_embedded) {
        auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), m_body);
        cancel->setObjectName(QStringLiteral("crmManagerCancel"));
        cancel->setOnPressed([this] { emit cancelRequested(); });
        actions->addWidget(cancel);
    }
    auto *updateButton = new VDPrimaryTextButton(Tr::constantUpdate(), m_body);
    updateButton->setObjectName(QStringLiteral("crmManagerUpdate"));
    updateButton->setOnPressed([this] { update(); });
    actions->addWidget(updateButton);
    column->addLayout(actions);
    m_states->addWidget(m_body);

    // The stored labels at once when the record holds any; else the CRM load runs first.
    const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
    if (record && !record->labels.isEmpty())
        showStoredLabels(record->labels);
    else
        reloadLabels();
}

// The state is read from the page on show and not kept in a field, so the two cannot disagree. Any
// page that is not one of the three state pages counts as the labels being shown.
CrmLabelsManagerWidget::LabelsState CrmLabelsManagerWidget::labelsState() const
{
    const QWidget *shown = m_states->currentWidget();
    if (shown == m_loadingPage)
        return LabelsState::loading;
    if (shown == m_failedPage)
        return LabelsState::failed;
    if (shown == m_emptyPage)
        return LabelsState::empty;
    return LabelsState::shown;
}

void CrmLabelsManagerWidget::buildStatePages()
{
    // Equal stretches above and below hold the content in the middle. Each page is added to the
    // stack here, so the callers only keep the pointer for switching to it.
    const auto centred = [this](QWidget *content, QWidget *below = nullptr) {
        auto *page = new QWidget(m_states);
        auto *column = new QVBoxLayout(page);
        column->addStretch(1);
        column->addWidget(content, 0, Qt::AlignHCenter);
        if (below) {
            column->addSpacing(AppSpacing::sectionGap);
            column->addWidget(below, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        content->setParent(page);
        if (below)
            below->setParent(page);
        m_states->addWidget(page);
        return page;
    };
    auto *spinner = new VDCircularProgressIndicator(AppSpacing::barHeight, 3, styles().colors().accentColor);
    m_loadingPage = centred(spinner);
    m_loadingPage->setObjectName(QStringLiteral("crmManagerLoading"));
    NoResultFoundWidget::Options failed;
    failed.message = Tr::messageBannerSomethingWentWrong();
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry());
    retry->setObjectName(QStringLiteral("crmManagerRetry"));
    retry->setOnPressed([this] { reloadLabels(); });
    m_failedPage = centred(new NoResultFoundWidget(failed), retry);
    m_failedPage->setObjectName(QStringLiteral("crmManagerFailed"));
    NoResultFoundWidget::Options empty;
    empty.message = Tr::constantNoLabelsAvailable();
    m_emptyPage = centred(new NoResultFoundWidget(empty));
    m_emptyPage->setObjectName(QStringLiteral("crmManagerEmpty"));
}

void CrmLabelsManagerWidget::reloadLabels()
{
    launchDetached(loadLabels(), QStringLiteral("CRM"), QStringLiteral("label manager labels"));
}

// Shows the loading page, makes sure the record has labels, then shows them or the failed page.
// After every wait this widget, the controller or both may be gone, hence the guarded pointers.
QCoro::Task<void> CrmLabelsManagerWidget::loadLabels()
{
    QPointer<CrmLabelsManagerWidget> self(this);
    // Each load takes a number and only the newest may change the page. If load 1 is still waiting
    // when a retry starts load 2, load 1 finds the number at 2 when it resumes and leaves without
    // a trace.
    const quint64 generation = ++m_labelsGeneration;
    m_states->setCurrentWidget(m_loadingPage);
    QList<CRMLabelLocalModel> labels;
    std::exception_ptr error;
    try {
        // The CRM's state goes at sign-out, which may come while its load runs.
        QPointer<CRMController> crm(&CRMController::instance());
        const std::optional<CRMLocalModel> held = crm->crmLocalModel();
        if (!held || held->labels.isEmpty()) {
            // The CRM load (the one running, else a new one) stores the record; it fetches the
            // user's labels only after it has completed, so they are fetched here and waited for.
            co_await SharedTask::wait(crm->startLoadCrm());
            // The second request is skipped when the user has signed out, the widget is gone or a
            // newer load has taken over, since its result would not be used here.
            if (crm && self && self->m_labelsGeneration == generation)
                co_await crm->syncLabelsFromServer(CrmSignedIn::profile());
        }
        // The record is read again because the waits above may have replaced it. With no
        // controller or no record the list stays empty, which leads to the empty page and not to
        // the failed one.
        const std::optional<CRMLocalModel> record = crm ? crm->crmLocalModel() : std::nullopt;
        if (record)
            labels = record->labels;
    } catch (...) {
        error = std::current_exception();
    }
    // The pointer is tested first, as m_labelsGeneration belongs to this widget and must not be
    // read once it is gone. An outdated load drops its error too.
    if (!self || m_labelsGeneration != generation)
        co_return;
    if (error) {
        reportUnexpectedError(error, QStringLiteral("CRM"), QStringLiteral("label manager labels"));
        m_states->setCurrentWidget(m_failedPage);
        co_return;
    }
    showStoredLabels(labels);
}

// Replaces the working copies with the stored labels, so edits to stored labels that were not sent
// are dropped here; only labels with a temporary id are carried over. The stored title, colour and
// global flag are kept in each copy to tell later what was edited.
void CrmLabelsManagerWidget::showStoredLabels(const QList<CRMLabelLocalModel> &stored)
{
    // Labels not yet stored stay in front of the stored ones.
    QList<Entity> labels;
    for (const Entity &e : std::as_const(m_labels))
        if (crmManagerTemporary(e.id))
            labels.append(e);
    for (const CRMLabelLocalModel &label : stored) {
        Entity e;
        e.id = label.id.value_or(QString());
        e.title = label.title.value_or(QString());
        e.storedTitle = label.title;
        // The colour is set only from four complete channels. Otherwise it stays invalid, which
        // leaves the sidebar without a dot and makes send() pick a colour. The raw channels are
        // kept as well, because a QColor holds them with less precision.
        if (label.red && label.green && label.blue && label.alpha) {
            e.color = QColor::fromRgbF(float(*label.red), float(*label.green), float(*label.blue), float(*label.alpha));
            e.storedColor = e.color;
            e.storedChannels = CrmColorChannels{*label.red, *label.green, *label.blue, *label.alpha};
        }
        e.isGlobal = e.storedGlobal = label.isGlobal;
        labels.append(e);
    }
    // The selection is carried over by id, as the positions in the new list may differ.
    const QString selectedId = m_selectedId;
    m_labels = labels;
    if (m_labels.isEmpty()) {
        m_selected = -1;
        m_states->setCurrentWidget(m_emptyPage);
        return;
    }
    m_states->setCurrentWidget(m_body);
    // The selection stays; else the first global label, else the first label.
    int first = indexOf(selectedId);
    // An id that is no longer in the list falls back as well, such as a temporary one whose label
    // has just been saved. For a personal, a global and another global label the result is 1; with
    // personal labels only it stays 0.
    if (selectedId.isEmpty() || first < 0) {
        first = 0;
        for (int i = 0; i < m_labels.size(); ++i)
            if (m_labels.at(i).isGlobal) {
                first = i;
                break;
            }
    }
    select(first);
}

void CrmLabelsManagerWidget::buildSidebar(QWidget *side)
{
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::itemGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppSpacing::itemGap);
    m_sidebarSearch = new textfields::VDTextField(1, side);
    m_sidebarSearch->setObjectName(QStringLiteral("crmManagerSearch"));
    m_sidebarSearch->setHintText(Tr::textFieldHintTextSearch());
    m_sidebarSearch->setShowClearButton(true);
    connect(m_sidebarSearch, &textfields::VDTextField::changed, this, [this](const QString &text) {
        m_sidebarFilter = text;
        refreshSidebar();
    });
    connect(m_sidebarSearch, &textfields::VDTextField::cleared, this, [this] {
        m_sidebarFilter = QString();
        refreshSidebar();
    });
    top->addWidget(m_sidebarSearch, 1);
    auto *add = new VDPrimaryTextButton(QString(), side);
    add->setObjectName(QStringLiteral("crmManagerAdd"));
    add->setIconGlyph(styles().icons().add.glyph());
    // Round: as wide as it is high.
    add->setPadding(QMargins());
    add->setFixedSize(AppSpacing::barHeight + AppSpacing::itemGap, AppSpacing::barHeight + AppSpacing::itemGap);
    add->setTooltipText(Tr::constantAddLabel());
    add->setOnPressed([this] { addLabel(); });
    top->addWidget(add);
    column->addLayout(top);
    m_sidebar = new QListWidget(side);
    m_sidebar->setObjectName(QStringLiteral("crmManagerSidebar"));
    connect(m_sidebar, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Headings carry no index and are passed over. The index is copied out before the focus is
        // cleared: if that causes a refresh of the sidebar, the clicked item is deleted.
        const QVariant index = item->data(Qt::UserRole);
        if (!index.isValid())
            return;
        // A name being typed is taken before another label is selected.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        select(index.toInt());
    });
    column->addWidget(m_sidebar, 1);
}

// The name's caption over its field and the field's error.
QVBoxLayout *CrmLabelsManagerWidget::buildNameBox()
{
    auto *nameBox = new QVBoxLayout;
    nameBox->addWidget(crmManagerCaption(Tr::constantEnterLabelName(), m_editor));
    m_name = new textfields::VDTextField(1, m_editor);
    m_name->setObjectName(QStringLiteral("crmManagerName"));
    m_name->setHintText(Tr::constantEnterLabelName() + QStringLiteral("..."));
    m_name->setShowClearButton(true);
    m_name->setMinimumWidth(CRMLabelsStyle::defaults().nameMinWidth);
    m_name->setMaximumWidth(CRMLabelsStyle::defaults().fieldMaxWidth);
    // The kit's check after an edit: the same message the editor shows under the field.
    m_name->setValidator([this](const QString &) { return m_selected >= 0 ? titleError(m_selected) : std::nullopt; });
    connect(m_name, &textfields::VDTextField::changed, this, [this](const QString &text) { setTitle(text); });
    connect(m_name, &textfields::VDTextField::cleared, this, [this] { setTitle(QString()); });
    nameBox->addWidget(m_name);
    m_error = PlainLabel::make(m_editor);
    m_error->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(styles().colors().errorColor)));
    nameBox->addWidget(m_error);
    return nameBox;
}

void CrmLabelsManagerWidget::buildEditor()
{
    auto *column = new QVBoxLayout(m_editor);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::itemGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppSpacing::blockGap);

    // Left: name, colour, the global switch and delete.
    auto *form = new QHBoxLayout;
    form->setSpacing(AppSpacing::blockGap);
    form->addLayout(buildNameBox());
    auto *pickBox = new QVBoxLayout;
    pickBox->addWidget(crmManagerCaption(Tr::constantPickColor(), m_editor));
    m_picker = new CrmColorPickerWidget(
        true, styles().colors().accentColor, CRMController::getLabelColorsList(),
        [this](const QColor &color) {
            // The picker may only write to a selected label, since -1 would be an invalid index.
            // The refresh that follows redraws the sidebar's dot in the new colour.
            if (m_selected >= 0)
                m_labels[m_selected].color = color;
            labelsEdited();
        },
        m_editor);
    pickBox->addWidget(m_picker);
    pickBox->addStretch(1);
    form->addLayout(pickBox);
    auto *globalBox = new QVBoxLayout;
    m_globalCaption = crmManagerCaption(Tr::constantGlobalLabel(), m_editor);
    globalBox->addWidget(m_globalCaption);
    m_global = new VDSwitchWidget(
        false, CRMLabelsStyle::defaults().globalSwitchWidth,
        [this](bool on) {
            // The switch gets its new value before the label does, so both hold the same state
            // when the sidebar is redrawn under the other heading.
            m_global->setValue(on);
            setGlobal(on);
        },
        m_editor);
    m_global->setObjectName(QStringLiteral("crmManagerGlobal"));
    globalBox->addWidget(m_global);
    globalBox->addStretch(1);
    form->addLayout(globalBox);
    m_delete = new VDPrimaryTextButton(QString(), m_editor);
    m_delete->setObjectName(QStringLiteral("crmManagerDelete"));
    m_delete->setStyle(VDPrimaryTextButtonStyle::danger());
    m_delete->setIconGlyph(styles().icons().deleteIcon.glyph());
    m_delete->setTooltipText(Tr::constantDelete());
    m_delete->setOnPressed([this] { deleteSelected(); });
    form->addWidget(m_delete, 0, Qt::AlignVCenter);
    form->addStretch(1);
    top->addLayout(form, 7);

    // Right: the All view's search and the customers' views.
    auto *lists = new QHBoxLayout;
    lists->setSpacing(AppSpacing::groupGap);
    lists->addStretch(1);
    m_customerSearchField = new textfields::VDTextField(1, m_editor);
    m_customerSearchField->setObjectName(QStringLiteral("crmManagerCustomerSearch"));
    m_customerSearchField->setHintText(Tr::textFieldHintTextSearch());
    m_customerSearchField->setShowClearButton(true);
    m_customerSearchField->setMinimumWidth(CRMLabelsStyle::defaults().searchMinWidth);
    m_customerSearchField->setMaximumWidth(CRMLabelsStyle::defaults().fieldMaxWidth);
    connect(m_customerSearchField, &textfields::VDTextField::changed, this,
            [this](const QString &text) { setCustomersSearch(text); });
    connect(m_customerSearchField, &textfields::VDTextField::cleared, this, [this] { setCustomersSearch(QString()); });
    lists->addWidget(m_customerSearchField, 0, Qt::AlignBottom);
    auto *viewBox = new QVBoxLayout;
    viewBox->addWidget(crmManagerCaption(Tr::constantCustomerList(), m_editor));
    m_tabs = new VDTabController(2, 1, this);
    auto *tabBar = new VDPrimaryTabbarWidget(
        {Tr::buttonAll(), Tr::constantLabel()}, m_tabs,
        [this](int index) {
            setCustomersView(index == 0 ? LabelCustomersViewEnum::all : LabelCustomersViewEnum::label);
        },
        m_editor);
    tabBar->setObjectName(QStringLiteral("crmManagerCustomerViews"));
    viewBox->addWidget(tabBar);
    lists->addLayout(viewBox);
    top->addLayout(lists, 5);
    column->addLayout(top);

    m_recordsFound = PlainLabel::make(m_editor);
    m_recordsFound->setObjectName(QStringLiteral("crmManagerRecordsFound"));
    m_recordsFound->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_recordsFound->setFont(AppTextStyle{styles().colors().mutedTextColor, 500, AppTypeScale::caption}.font());
    column->addWidget(m_recordsFound);
    m_customersBox = new QVBoxLayout;
    m_customersBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_customersBox, 1);
}

// Tells whether closing would lose anything: a label not yet stored, a changed title, flag or
// colour, or pending customer changes. send() picks the labels to send by the same test, so a
// change to one belongs in the other too; otherwise the dialog would ask about edits that are
// never sent, or close over ones that would be.
bool CrmLabelsManagerWidget::hasUnsavedEdits() const
{
    for (const Entity &e : m_labels)
        if (crmManagerTemporary(e.id) || e.storedTitle != e.title || e.storedGlobal != e.isGlobal
            || (e.storedColor && *e.storedColor != e.color) || !e.customers.isEmpty())
            return true;
    return false;
}

// Uses the stored title and not the one being typed, because customers are still filed under the
// old name until the save. A label stored as "VIP" and renamed to "Gold" goes on listing the
// customers of "VIP". A blank stored title, as on a new label, gives noLabelStatus.
QString CrmLabelsManagerWidget::labelStatusOf(const Entity &label)
{
    const QString stored = label.storedTitle.value_or(QString()).trimmed();
    return stored.isEmpty() ? QString::fromLatin1(noLabelStatus) : stored;
}

// Returns -1 for an id that is not there, which callers must test before indexing.
int CrmLabelsManagerWidget::indexOf(const QString &id) const
{
    for (int i = 0; i < m_labels.size(); ++i)
        if (m_labels.at(i).id == id)
            return i;
    return -1;
}

// Checks the titles as they are now, trimmed and in lower case: "VIP" and " vip " both become
// "vip" and fail, and so does a blank title. An empty list passes.
bool CrmLabelsManagerWidget::validLabels(const QList<Entity> &labels)
{
    QStringList seen;
    for (const Entity &e : labels) {
        const QString title = e.title.trimmed().toLower();
        if (title.isEmpty() || seen.contains(title))
            return false;
        seen.append(title);
    }
    return true;
}

// Gives the message for one label, or nothing when its name is usable; the index must be valid.
// The name is compared with the stored names of the others, so two new labels that share a name
// show no message here and are stopped by validLabels() on saving.
std::optional<QString> CrmLabelsManagerWidget::titleError(int index) const
{
    const QString title = m_labels.at(index).title.trimmed();
    if (title.isEmpty())
        return Tr::constantPleaseProvideAValidLabelName();
    // Lower-cased only to compare; the saved name keeps its letters.
    for (int i = 0; i < m_labels.size(); ++i)
        if (i != index && m_labels.at(i).storedTitle
            && m_labels.at(i).storedTitle->trimmed().compare(title, Qt::CaseInsensitive) == 0)
            return Tr::constantLabelNameAlreadyExists();
    return std::nullopt;
}

// Builds the label without adding it. The number in the title is the count of labels before it is
// added, so with three in the list it ends in 3. bounded(n) yields 0 to n - 1 and needs a positive
// n, hence the accent colour for an empty palette.
CrmLabelsManagerWidget::Entity CrmLabelsManagerWidget::generateNewLabel() const
{
    const QList<QColor> palette = CRMController::getLabelColorsList();
    Entity e;
    e.id = QLatin1String(temporaryIdPrefix) + QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    e.title = Tr::constantLabel() + QLatin1Char(' ') + QString::number(m_labels.size());
    e.color = palette.isEmpty() ? styles().colors().accentColor
                                : palette.at(QRandomGenerator::global()->bounded(int(palette.size())));
    return e;
}

// The new label goes to the front, which moves every other label up by one, so select(0) must
// follow at once. The filter is dropped first, or the new label could be missing from the sidebar.
void CrmLabelsManagerWidget::addLabel()
{
    m_labels.prepend(generateNewLabel());
    m_sidebarFilter.reset();
    select(0);
}

// Removes a label that is already deleted or was never stored, and picks the next selection. An
// unknown id changes nothing. When another label was selected, the index only follows the shift:
// with 3 selected and 1 removed, it becomes 2 and means the same label.
void CrmLabelsManagerWidget::labelDeleted(const QString &id)
{
    const int at = indexOf(id);
    if (at < 0)
        return;
    const bool wasSelected = at == m_selected;
    m_labels.removeAt(at);
    if (!wasSelected) {
        select(m_selected > at ? m_selected - 1 : m_selected);
        return;
    }
    // The label now at the removed place, else the first, else a new one.
    if (at < m_labels.size()) {
        select(at);
    } else if (!m_labels.isEmpty()) {
        select(0);
    } else {
        // The editor is never left without a label after a deletion: the last one removed is
        // replaced by a new one, which is not stored until it is saved.
        m_labels.append(generateNewLabel());
        select(0);
    }
}

// The one place that moves the selection and redraws all three parts. It has to be called after
// each change of positions in m_labels, even when the same label stays selected. The index must be
// valid, or -1 for none, which disables the editor and leaves the customers empty.
void CrmLabelsManagerWidget::select(int index)
{
    m_selected = index;
    const QString now = index >= 0 ? m_labels.at(index).id : QString();
    // Another label after the first: one not yet stored opens on all customers, a stored one on
    // its own.
    if (m_started && now != m_selectedId) {
        m_view = crmManagerTemporary(now) ? LabelCustomersViewEnum::all : LabelCustomersViewEnum::label;
        m_tabs->setIndex(m_view == LabelCustomersViewEnum::all ? 0 : 1);
    }
    m_selectedId = now;
    m_started = true;
    refreshSidebar();
    refreshEditor();
    rebuildCustomers();
}

// Takes a title from the field or from code. Typed text is already in the field, so it is written
// back only when it differs; this avoids resetting the field while the user types.
void CrmLabelsManagerWidget::setTitle(const QString &title)
{
    if (m_selected < 0)
        return;
    m_labels[m_selected].title = title;
    if (m_name->text() != title)
        m_name->setText(title);
    m_error->setText(titleError(m_selected).value_or(QString()));
    labelsEdited();
}

// Changes the working copy only; the server learns of it on saving. The refresh moves the label to
// its new group in the sidebar.
void CrmLabelsManagerWidget::setGlobal(bool global)
{
    if (m_selected < 0)
        return;
    m_labels[m_selected].isGlobal = global;
    labelsEdited();
}

// Runs after every edit. The filter is dropped because a renamed label might no longer match it
// and would vanish from the list while being edited.
void CrmLabelsManagerWidget::labelsEdited()
{
    m_sidebarFilter.reset();
    refreshSidebar();
}

// Does from code what typing in the search field does. The filter is set here as well, so the
// result does not depend on the field reporting a text set by code.
void CrmLabelsManagerWidget::setSidebarSearch(const QString &text)
{
    if (m_sidebarSearch->text() != text)
        m_sidebarSearch->setText(text);
    m_sidebarFilter = text;
    refreshSidebar();
}

// Returns positions in m_labels, global labels first, each group in list order. Personal, global,
// personal, global gives 1, 3, 0, 2. Without a filter every label is included.
QList<int> CrmLabelsManagerWidget::sidebarLabels() const
{
    QList<int> globals;
    QList<int> personal;
    for (int i = 0; i < m_labels.size(); ++i) {
        const Entity &e = m_labels.at(i);
        if (m_sidebarFilter && !StringAdvancedContains::containsQuery(e.title, m_sidebarFilter))
            continue;
        (e.isGlobal ? globals : personal).append(i);
    }
    return globals + personal;
}

// Includes the headings, so the rows do not match the positions in m_labels.
QStringList CrmLabelsManagerWidget::sidebarTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_sidebar->count(); ++i)
        texts.append(m_sidebar->item(i)->text());
    return texts;
}

// Rebuilds the list from scratch, which deletes all earlier items; no pointer to one may be kept
// across this call.
void CrmLabelsManagerWidget::refreshSidebar()
{
    const AppColors &colors = styles().colors();
    m_sidebar->clear();
    const QList<int> shown = sidebarLabels();
    const bool anyGlobal = std::any_of(shown.begin(), shown.end(), [this](int i) { return m_labels.at(i).isGlobal; });
    const bool anyPersonal =
        std::any_of(shown.begin(), shown.end(), [this](int i) { return !m_labels.at(i).isGlobal; });
    const auto caption = [this, &colors](const QString &text) {
        auto *heading = new QListWidgetItem(text, m_sidebar);
        // A heading has no flags, so it can be neither selected nor clicked as a label. Naming the
        // list as parent already appends the item, which is why the order of these calls is the
        // order on screen.
        heading->setFlags(Qt::NoItemFlags);
        heading->setFont(AppTextStyle{colors.mutedTextColor, 600, AppTypeScale::caption}.font());
    };
    if (anyGlobal)
        caption(Tr::constantGlobal());
    bool personalCaption = false;
    for (const int i : shown) {
        const Entity &e = m_labels.at(i);
        // Global labels come first, so the first personal one marks the border between the groups.
        // Its heading is added only when global labels stand above it.
        if (!e.isGlobal && !personalCaption) {
            personalCaption = true;
            if (anyGlobal && anyPersonal)
                caption(Tr::constantPersonal());
        }
        auto *item = new QListWidgetItem(e.title.trimmed().isEmpty() ? QStringLiteral("\u2013") : e.title, m_sidebar);
        // The position in m_labels is stored with the row, because headings, grouping and the
        // filter make the row number differ from it.
        item->setData(Qt::UserRole, i);
        // An error takes the place of the colour dot, so a name that needs attention shows even
        // while another label is selected. A label without a valid colour gets no icon.
        if (const std::optional<QString> error = titleError(i)) {
            item->setIcon(styles().icons().errorCircle.icon(16, colors.errorColor));
            item->setToolTip(PlainLabel::toolTip(*error));
        } else if (e.color.isValid()) {
            item->setIcon(crmLabelDot(e.color, CRMLabelsStyle::defaults().managerDot));
        }
        if (i == m_selected)
            m_sidebar->setCurrentItem(item);
    }
}

// Copies the selected label into the fields and sets what the user may do with it. A global label
// is open to administrators only: others see its name and colour locked and no delete button. The
// switch and its caption are for administrators in every case, so others cannot turn a personal
// label into a global one.
void CrmLabelsManagerWidget::refreshEditor()
{
    const bool admin = AuthController::instance().accessLevel().isAdmin;
    m_editor->setEnabled(m_selected >= 0);
    if (m_selected < 0)
        return;
    const Entity &e = m_labels.at(m_selected);
    m_name->setText(e.title);
    m_error->setText(titleError(m_selected).value_or(QString()));
    m_picker->setInputs(admin || !e.isGlobal, e.color);
    m_globalCaption->setVisible(admin);
    m_global->setVisible(admin);
    m_global->setValue(e.isGlobal);
    m_delete->setVisible(admin || !e.isGlobal);
    m_name->setFieldEnabled(admin || !e.isGlobal);
}

// The tab is set even when the view is unchanged, so a call from code and a click on the bar end
// in the same state. The customers are rebuilt only on a real change, which also ends the round if
// setting the tab calls back here.
void CrmLabelsManagerWidget::setCustomersView(LabelCustomersViewEnum view)
{
    m_tabs->setIndex(view == LabelCustomersViewEnum::all ? 0 : 1);
    if (!VDValue::replaced(m_view, view))
        return;
    rebuildCustomers();
}

void CrmLabelsManagerWidget::setCustomersSearch(const QString &text)
{
    if (m_customerSearchField->text() != text)
        m_customerSearchField->setText(text);
    // Blank text counts as no search: " ann " searches for "ann", and "   " for nothing. Adding a
    // space at the end therefore leaves the list as it is.
    const QString trimmed = text.trimmed();
    const std::optional<QString> next = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    if (!VDValue::replaced(m_customersSearch, next))
        return;
    rebuildCustomers();
}

// Makes a new customers' list for the selected label and view, as its inputs are given at
// construction. The old one leaves the layout and is deleted later, because this may run from a
// signal that is still being handled. The count goes back to zero until the new list reports its
// own.
void CrmLabelsManagerWidget::rebuildCustomers()
{
    m_customerSearchField->setVisible(m_view == LabelCustomersViewEnum::all);
    if (m_customers) {
        m_customersBox->removeWidget(m_customers);
        VDLayoutItems::hideThenDeleteLater(m_customers);
    }
    m_recordsFoundCount = 0;
    updateRecordsFound();
    if (m_selected < 0)
        return;
    const Entity &label = m_labels.at(m_selected);
    BuildLabelCustomersListViewWidget::Inputs inputs;
    inputs.labelId = label.id;
    // Pending changes are handed to the new list, so additions and removals not yet sent survive a
    // switch of view or label.
    inputs.changes = label.customers;
    inputs.view = m_view;
    // Each view uses one of the two inputs: all customers are narrowed by the search, a label's
    // own ones by its stored name. The search text is kept while the other view is shown and
    // applies again on return.
    if (m_view == LabelCustomersViewEnum::all)
        inputs.search = m_customersSearch;
    else
        inputs.labelStatuses = {labelStatusOf(label)};
    QPointer<CrmLabelsManagerWidget> self(this);
    // The callback keeps the id, since by the time it runs labels may have been added in front or
    // removed. An id that is gone drops the change.
    const QString id = label.id;
    m_customers = new BuildLabelCustomersListViewWidget(
        inputs,
        [self, id](const QList<CRMLabelCustomerEntity> &changes) {
            if (!self)
                return;
            if (const int at = self->indexOf(id); at >= 0) {
                self->m_labels[at].customers = changes;
                self->labelsEdited();
            }
        },
        [self](double total) {
            if (!self)
                return;
            self->m_recordsFoundCount = total;
            self->updateRecordsFound();
        },
        m_editor);
    m_customersBox->addWidget(m_customers);
}

BuildLabelCustomersListViewWidget *CrmLabelsManagerWidget::customersList() const
{
    return qobject_cast<BuildLabelCustomersListViewWidget *>(m_customers.data());
}

void CrmLabelsManagerWidget::updateRecordsFound()
{
    // The count is shown only for an active search over all customers; otherwise the line is
    // emptied. It arrives as a double and is cut to a whole number, so 12.0 reads as 12.
    const bool shown = m_view == LabelCustomersViewEnum::all && m_customersSearch;
    m_recordsFound->setText(shown ? Tr::constantRecordsFound() + QStringLiteral(": ")
                                        + QString::number(qint64(m_recordsFoundCount))
                                  : QString());
}

// Checks all labels and not just the edited ones, because a new name may clash with one left
// untouched. Nothing is sent while a request is running.
void CrmLabelsManagerWidget::update()
{
    if (m_busy)
        return;
    if (!validLabels(m_labels)) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantPleaseProvideTheValidData()}));
        return;
    }
    launchDetached(send(), QStringLiteral("CRM"), QStringLiteral("label save"));
}

// Builds the request from the edited labels before the first wait, so later edits cannot slip into
// it. It then sends, stores the results, and reloads the working copies from the record. A failure
// leaves all edits in place for another try.
QCoro::Task<void> CrmLabelsManagerWidget::send()
{
    QPointer<CrmLabelsManagerWidget> self(this);
    CrmUpdateLabelsApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    for (const Entity &e : m_labels) {
        const bool changed = crmManagerTemporary(e.id) || e.storedTitle != e.title || e.storedGlobal != e.isGlobal
                             || (e.storedColor && *e.storedColor != e.color) || !e.customers.isEmpty();
        if (!changed)
            continue;
        CrmUpdateLabelSingleLabelDataApiParamsModel label;
        // A label that is not stored goes without an id, so the temporary one never reaches the
        // server.
        if (!crmManagerTemporary(e.id))
            label.labelId = e.id;
        label.isGlobal = e.isGlobal;
        // The name exactly as typed.
        label.labelName = e.title;
        // A label stored without a full colour goes with a palette colour; the copy keeps none.
        const QList<QColor> palette = CRMController::getLabelColorsList();
        // An unchanged colour is sent with the channels as they were stored. Going through QColor
        // would round them, and a label that was only renamed would come back with a slightly
        // different colour.
        if (e.storedChannels && e.storedColor && *e.storedColor == e.color) {
            label.labelRed = e.storedChannels->red;
            label.labelGreen = e.storedChannels->green;
            label.labelBlue = e.storedChannels->blue;
            label.labelAlpha = e.storedChannels->alpha;
        } else {
            label.setColor(e.color.isValid() || palette.isEmpty()
                               ? e.color
                               : palette.at(QRandomGenerator::global()->bounded(int(palette.size()))));
        }
        // The action is sent as a flag: true adds the customer to the label, any other action is
        // sent as false.
        for (const CRMLabelCustomerEntity &customer : e.customers)
            label.customers.append(
                {customer.customerId, customer.customerType, customer.action == LabelCustomerActionEnum::add});
        params.labels.append(label);
    }
    // This lambda is a coroutine whose capture lives in the function object, so both `request` and
    // `params` must stay in this frame until busyRequest() has ended. The controller is checked
    // after each wait, as signing out removes it.
    const std::function<QCoro::Task<void>()> request = [&params]() -> QCoro::Task<void> {
        QPointer<CRMController> crm(&CRMController::instance());
        const QList<CrmUpdatedLabelResult> results = co_await crm->updateLabels(params);
        if (!crm)
            co_return;
        co_await crm->updateLabelsInLocalDB(results, CrmSignedIn::profile());
        if (crm)
            crm->toggleRefreshLists();
    };
    const bool sent = co_await busyRequest(request);
    if (!sent)
        co_return;
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::constantLabelsUpdatedSucessfully()}));
    if (!self)
        co_return;
    // The labels as now stored, the sent ones with their ids; the selection stays where it was.
    m_labels.removeIf([](const Entity &e) { return crmManagerTemporary(e.id); });
    if (const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel())
        showStoredLabels(record->labels);
    // This comes last because the callback may close the dialog that owns this widget; nothing may
    // touch a member after it.
    if (m_onUpdated)
        m_onUpdated();
}

void CrmLabelsManagerWidget::deleteSelected()
{
    if (m_selected < 0 || m_busy)
        return;
    // The label is passed as a copy, so the deletion concerns the one selected now, whatever is
    // selected when the user answers.
    launchDetached(remove(m_labels.at(m_selected)), QStringLiteral("CRM"), QStringLiteral("label delete"));
}

// Runs a request with m_busy set and returns whether it succeeded. A failure is reported here, so
// callers simply stop on false. The request is held by reference and has to live in the caller's
// frame until this returns.
QCoro::Task<bool> CrmLabelsManagerWidget::busyRequest(const std::function<QCoro::Task<void>()> &request)
{
    QPointer<CrmLabelsManagerWidget> self(this);
    m_busy = true;
    const std::exception_ptr error = co_await RequestFailure::of(request);
    // The widget may have been closed during the request, and then the flag is gone with it. An
    // error is still reported in that case.
    if (self)
        m_busy = false;
    if (error) {
        crmManagerReport(error);
        co_return false;
    }
    co_return true;
}

// Asks, deletes on the server where needed, then takes the label out of the list. The message
// names the label as typed, else as stored, else with a dash; the request uses the stored name,
// which is the one known outside this editor.
QCoro::Task<void> CrmLabelsManagerWidget::remove(Entity label)
{
    QPointer<CrmLabelsManagerWidget> self(this);
    const QString message =
        Tr::constantAreYouSureYouWantToDeleteTheLabel() + QStringLiteral("?<br>") + Tr::constantName().toHtmlEscaped()
        + QStringLiteral(": ")
        + (label.title.isEmpty() ? label.storedTitle.value_or(QStringLiteral("\u2013")) : label.title).toHtmlEscaped();
    const bool confirmed = co_await CRMGlobalFunctions::confirmedDelete(
        this, Tr::constantDeleteLabel() + QLatin1Char('?'), message, Tr::constantDelete());
    if (!confirmed || !self)
        co_return;
    // A label that was never stored needs no request and is only dropped from the list, after the
    // same confirmation and with the same notice.
    if (!crmManagerTemporary(label.id)) {
        const std::function<QCoro::Task<void>()> request = [&label] {
            return CRMGlobalFunctions::deleteLabel(label.id, label.storedTitle);
        };
        const bool sent = co_await busyRequest(request);
        if (!sent)
            co_return;
    }
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::constantLabelDeletedSuccessfully()}));
    // The notice above appears even if the manager was closed meanwhile; only the list update
    // needs the widget.
    if (self)
        labelDeleted(label.id);
}
