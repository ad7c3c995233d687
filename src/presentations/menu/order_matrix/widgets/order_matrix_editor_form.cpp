/*
 * Holds what the order matrix editor forms share: the title bar with number and date, the side
 * column of fields, the lines area with its tools and totals, and the way from confirmation to
 * save. A form builds its parts with these methods and joins them with `assemble`; tab fields must
 * be made before `sideColumn`, which reads the start values and callbacks they leave behind.
 * Fields are known by number in one map of glows, through which errors are shown and cleared. A
 * save goes from `confirm` to `runSave`, which sets the shared loading flag, reports the outcome
 * and calls `onDone` after a success.
 */
#include "order_matrix_editor_form.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_date_picker_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form_parts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_save.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_keys.h"
#include "constants/app_type_scale.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/widget_glow.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

OrderMatrixEditorForm::OrderMatrixEditorForm(QProperty<bool> *isLoading, std::function<void(bool)> onDone,
                                             std::function<void()> onClose, QWidget *parent,
                                             const OrderMatrixEditorStyle &style)
    : QWidget(parent), m_style(style), m_isLoading(isLoading), m_onDone(std::move(onDone)),
      m_onClose(std::move(onClose)), m_amText(new VDTextController(QString(), this))
{
}

OrderMatrixEditorForm::~OrderMatrixEditorForm()
{
    // The picker is opened over the window, not inside the form, so it would stay behind if the
    // form did not remove it.
    if (m_picker)
        m_picker->deleteLater();
}

void OrderMatrixEditorForm::assemble(QWidget *titleBar, QWidget *side, QWidget *main)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(titleBar);
    column->addWidget(new VDDividerWidget(Qt::Horizontal, this));
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    // The side column keeps its own width; the main part has the only stretch and takes the rest.
    body->addWidget(side);
    body->addWidget(new VDDividerWidget(Qt::Vertical, this));
    body->addWidget(main, 1);
    column->addLayout(body, 1);
}

QWidget *OrderMatrixEditorForm::titleBar(const TitleBar &spec)
{
    // Kept because `refreshDate` and `openDatePicker` need them long after the spec is gone.
    m_dateCaptionText = spec.dateCaption;
    m_dateHint = spec.dateHint;
    m_dateField = spec.dateField;
    auto *bar = new QWidget(this);
    QHBoxLayout *row = OrderMatrixEditorFormParts::titleBarRow(bar, spec.title, &m_title, m_style);
    auto *field =
        OrderMatrixEditorFormParts::numberField(spec.number, spec.numberLabel, spec.emptyNumber, bar, m_style);
    m_dateButton = OrderMatrixEditorFormParts::iconButton(styles().icons().reminder, m_style.dateIcon, {}, bar);
    connect(m_dateButton, &QToolButton::clicked, this, &OrderMatrixEditorForm::openDatePicker);
    // The date button stands inside the field's end, clear of its outline.
    QWidget *dateSuffix = spec.dateGlow ? static_cast<QWidget *>(glow(m_dateButton, bar, {spec.dateField}, 3))
                                        : static_cast<QWidget *>(m_dateButton);
    field->setSuffix(textfields::VDTextField::paddedAffix(dateSuffix, 0, m_style.dateButtonEnd));
    WidgetGlow *numberGlow = glow(field, bar, spec.numberFields);
    // Entering the field puts out its error glow; leaving it changes nothing. The glow is caught
    // directly, so this also works when it stands for several number fields.
    connect(field, &textfields::VDTextField::inputFocusChanged, this, [numberGlow](bool focus) {
        if (focus)
            OrderMatrixPOShipmentGlow::set(numberGlow, false);
    });
    // At the kit's height of a field, in the middle of the bar: stretched to the bar's height its
    // outline would lie on the divider under the bar.
    row->addWidget(numberGlow, 0, Qt::AlignVCenter);
    OrderMatrixEditorFormParts::addDateColumn(row, spec.dateCaption, bar, &m_dateCaption, &m_dateText, m_style);
    m_save = new VDPrimaryTextButton(spec.saveText, bar);
    if (!spec.saveIcon.isNull())
        m_save->setIcon(spec.saveIcon);
    m_save->setOnPressed(spec.onSave);
    OrderMatrixEditorFormParts::addSaveAndClose(row, m_save, bar, m_onClose, &m_close, m_style);
    // Must come after the date button, caption and text are made, as it writes to all three. It
    // also shows a date that was set before the bar existed.
    refreshDate();
    return bar;
}

// Describes a row of tabs whose option values are their positions as text: the third title has the
// value "2". The start position and the callback are only stored here; `sideColumn` loads the one
// and calls the other, turning the text back into a number.
VDFormField OrderMatrixEditorForm::tabsField(const QString &key, const QString &label, const QStringList &titles,
                                             int index, std::function<void(int)> onChosen,
                                             std::optional<qreal> textSize)
{
    VDFormField field;
    field.key = key;
    field.kind = VDFormFieldKind::tabs;
    field.label = [label] { return label; };
    for (int i = 0; i < titles.size(); ++i)
        field.options.append(VDFormOption{QString::number(i), titles.at(i)});
    field.style.textSize = textSize;
    m_sideValues.insert(key, QString::number(index));
    m_onChosen.insert(key, std::move(onChosen));
    return field;
}

QList<VDFormField> OrderMatrixEditorForm::openingFields(QProperty<OrderMatrixPOExworkEnum> *exworks,
                                                        QProperty<OrderMatrixPOCurrencyEnum> *currency)
{
    // The signs stand in the order of the controller's currencies, while the tab's position is
    // cast to the enum and back. The two orders must therefore agree, or a tab would choose
    // another currency than the one it shows.
    QStringList signs;
    for (const auto &[value, label] : OrderMatrixController::currencies()) {
        Q_UNUSED(label);
        signs.append(OrderMatrixRequestWire::_getOrderCurrency(value));
    }
    // Positions are clamped before the cast, so the property cannot get a value outside the tabs:
    // 5 would become 2 for ex works and 3 for the currency. A new place or currency needs a new
    // upper bound here too.
    return {tabsField(OrderMatrixEditorKeys::exworks, Tr::constantExWorks(),
                      {QStringLiteral("Dubai"), QStringLiteral("China"), QStringLiteral("India")},
                      static_cast<int>(exworks->value()),
                      [exworks](int i) { *exworks = static_cast<OrderMatrixPOExworkEnum>(std::clamp(i, 0, 2)); }),
            tabsField(
                OrderMatrixEditorKeys::currency, Tr::constantCurrency(), signs, static_cast<int>(currency->value()),
                [currency](int i) { *currency = static_cast<OrderMatrixPOCurrencyEnum>(std::clamp(i, 0, 3)); },
                AppTypeScale::bodyLarge)};
}

VDFormField OrderMatrixEditorForm::amField(const AmField &spec)
{
    VDFormField field;
    field.key = OrderMatrixEditorKeys::am;
    field.kind = VDFormFieldKind::widget;
    // Called after this method has returned, when the field's widget is wanted, so the spec is
    // captured by value. The list of AMs is also read only then.
    field.make = [this, spec](VDFormWidgetEditor &, QWidget *parent) -> QWidget * {
        QList<VDDropDownTileDataEntity> ams;
        for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms()) {
            VDDropDownTileDataEntity entry;
            entry.title = name;
            entry.value = id;
            ams.append(entry);
        }
        // The field edits the form's own text controller, so `setAm` can write the name whether or
        // not the field has been built.
        m_amField = new VDSuggestionTextField(m_amText, VDSuggestionTextField::clickable(std::move(ams)), parent);
        m_amField->field()->setLabelText(Tr::constantSelect() + QStringLiteral(" AM*"));
        m_amField->field()->setHintText(Tr::constantSelect() + QStringLiteral(" AM"));
        if (spec.personPrefix) {
            auto *person = PlainLabel::make(parent);
            person->setPixmap(
                styles().icons().person.pixmap(m_style.amIcon, styles().colors().mutedTextColor, devicePixelRatioF()));
            m_amField->field()->setPrefix(person);
        }
        const int glowField = spec.glowField;
        VDSuggestionTextField::Callbacks callbacks;
        // The glow goes out in one of two ways: on a tap when `clearOnTap` is set, otherwise once
        // an AM is selected.
        callbacks.onSelected = [this, glowField, onSelect = !spec.clearOnTap](const QVariant &value) {
            setAm(value.toString());
            if (onSelect)
                setGlow(glowField, false);
        };
        if (spec.clearOnTap)
            callbacks.onTap = [this, glowField] { setGlow(glowField, false); };
        // When focus leaves, text that differs from the chosen AM's name is replaced by that name:
        // with "North" chosen, a leftover "Nor" becomes "North" again. With no AM chosen the typed
        // text stays, and an id missing from the list changes nothing.
        callbacks.onFocusChange = [this](bool focus) {
            if (focus || !m_selectedAmId)
                return;
            // A chosen AM can be replaced, not cleared by typing.
            for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
                if (id == *m_selectedAmId && m_amText->text().trimmed() != name)
                    m_amText->setText(name);
        };
        m_amField->setCallbacks(std::move(callbacks));
        return glow(m_amField, parent, {glowField});
    };
    return field;
}

QWidget *OrderMatrixEditorForm::sideColumn(QList<VDFormField> fields, const QVariantMap &values,
                                           const QHash<int, QString> &glows)
{
    // Starts from the positions stored by `tabsField`; a value given for the same key replaces the
    // stored one.
    QVariantMap start = m_sideValues;
    start.insert(values);
    auto *model = new VDFormModel(this);
    model->load(start);
    // One section, its fields one under another.
    if (!fields.isEmpty())
        fields.first().style.sectionColumns = 1;
    VDFormFieldSet set;
    set.sections = {VDFormSection{{}, std::move(fields)}};
    m_side = new VDFormView(set, model, this, m_style.side());
    m_side->setEditing(true);
    // Connected after the load, so filling in the start values does not run the tabs' callbacks.
    // Keys without a callback, such as those of text fields, are passed over.
    connect(model, &VDFormModel::valueChanged, this, [this](const QString &key, const QVariant &value) {
        if (const auto chosen = m_onChosen.value(key))
            chosen(value.toString().toInt());
    });
    // Finds the tab controller among the direct children of the field's editor; the result is null
    // when the form has no such field.
    const auto tabsOf = [this](const QString &key) {
        QWidget *bar = m_side->editor(key);
        return bar ? bar->findChild<VDTabController *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    };
    m_exworksTabs = tabsOf(OrderMatrixEditorKeys::exworks);
    m_currencyTabs = tabsOf(OrderMatrixEditorKeys::currency);
    // Links the form's field numbers to glows the view has made under its own keys, so `setGlow`
    // reaches them like those made by `glow`. Keys for which the view has no glow are skipped.
    for (auto it = glows.cbegin(); it != glows.cend(); ++it)
        if (WidgetGlow *made = m_side->glow(it.value()))
            m_glows.insert(it.key(), made);
    return m_side;
}

// Gives null before `sideColumn` has run and when the key has no text field, so callers must check
// the result.
VDTextController *OrderMatrixEditorForm::sideText(const QString &key) const
{
    const auto *field = m_side ? m_side->editorAs<textfields::VDTextField>(key) : nullptr;
    return field ? field->controller() : nullptr;
}

QVBoxLayout *OrderMatrixEditorForm::mainColumn(QWidget *main)
{
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, m_style.areaTop, 0, 0);
    column->setSpacing(0);
    return column;
}

void OrderMatrixEditorForm::addLineTools(QVBoxLayout *column, QWidget *main, const LineTools &tools)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(m_style.linesInset, tools.gapAbove ? m_style.toolsGap : 0, m_style.linesInset,
                            m_style.toolsGap);
    row->addWidget(OrderMatrixEditorFormParts::caption(Tr::sidebarTileProducts(), main));
    row->addStretch();
    // Captures by reference, which is fine only because it is called before this method returns;
    // the button's own connection copies `onRemove`.
    const auto makeRemove = [&] {
        m_remove = OrderMatrixEditorFormParts::iconButton(styles().icons().deleteIcon, m_style.toolIcon, {}, main);
        m_remove->setIcon(styles().icons().deleteIcon.icon(m_style.toolIcon, styles().colors().errorColor));
        connect(m_remove, &QToolButton::clicked, this, tools.onRemove);
    };
    // The remove button is made before or after the switch to match its place in the row, since
    // Qt's default Tab order follows the order of creation.
    if (tools.removeFirst)
        makeRemove();
    m_removalSwitch = OrderMatrixEditorFormParts::iconButton(styles().icons().checklist, m_style.toolIcon,
                                                             Tr::constantSelect(), main);
    // No list means that lines are not being selected; an empty list means selection is on with
    // nothing picked yet. Turning it off therefore drops the picks. The pointer is copied because
    // `tools` is only a reference, so the property must outlive the button.
    connect(m_removalSwitch, &QToolButton::clicked, this, [selection = tools.selection] {
        if (selection->value())
            *selection = std::nullopt;
        else
            *selection = QList<quint64>{};
    });
    if (!tools.removeFirst)
        makeRemove();
    row->addWidget(tools.removeFirst ? m_remove : m_removalSwitch);
    row->addWidget(tools.removeFirst ? m_removalSwitch : m_remove);
    // Without `onAdd` the form gets no add button and `m_addLine` is not set.
    if (tools.onAdd) {
        m_addLine = OrderMatrixEditorFormParts::iconButton(styles().icons().addSquare, m_style.addIcon, {}, main);
        connect(m_addLine, &QToolButton::clicked, this, tools.onAdd);
        row->addWidget(m_addLine);
    }
    column->addLayout(row);
}

QScrollArea *OrderMatrixEditorForm::addLines(QVBoxLayout *column, QWidget *main, QWidget *table, bool fitWidth)
{
    auto *area = new QScrollArea(main);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Only the scroll bar is switched off, so with `fitWidth` the table itself must be able to
    // shrink to the area's width.
    if (fitWidth)
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(area);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(m_style.linesInset, 0, m_style.linesInset, m_style.linesEnd);
    innerColumn->addWidget(table);
    // Takes up the spare height, so a table with few lines stays at the top instead of being
    // spread out.
    innerColumn->addStretch();
    area->setWidget(inner);
    // The area takes the column's spare height, which keeps the totals added after it at the
    // bottom.
    column->addWidget(area, 1);
    return area;
}

void OrderMatrixEditorForm::addTotals(QVBoxLayout *column, QWidget *totals, const QList<int> &glowFields)
{
    column->addSpacing(m_style.totalsGap);
    totals->setMinimumHeight(m_style.totalsHeight);
    // Totals without glow fields go in bare; otherwise one glow around the whole block answers for
    // each listed field.
    column->addWidget(glowFields.isEmpty() ? totals : glow(totals, totals->parentWidget(), glowFields));
}

// Needs `addLineTools` to have run, as it writes to both buttons. With lines present there are
// three states: no selection hides the remove button, an empty selection shows it disabled with a
// hint to pick products, and a selection such as two keys enables it. Without lines both buttons
// are hidden, whatever the selection.
void OrderMatrixEditorForm::refreshLineTools(const std::optional<QList<quint64>> &selection, bool anyLine)
{
    const AppColors &colors = styles().colors();
    m_removalSwitch->setVisible(anyLine);
    m_removalSwitch->setToolTip(PlainLabel::toolTip(selection ? Tr::constantUnselect() : Tr::constantSelect()));
    m_removalSwitch->setIcon(
        styles().icons().checklist.icon(m_style.toolIcon, selection ? colors.accentColor : colors.mutedTextColor));
    m_remove->setVisible(anyLine && selection.has_value());
    m_remove->setEnabled(selection && !selection->isEmpty());
    m_remove->setToolTip(PlainLabel::toolTip(
        selection && !selection->isEmpty() ? Tr::constantDelete() : Tr::constantSelectProductsToDelete()));
}

WidgetGlow *OrderMatrixEditorForm::glow(QWidget *child, QWidget *parent, const QList<int> &fields, int count)
{
    WidgetGlow *made = OrderMatrixPOShipmentGlow::make(child, parent, count);
    // Several fields may share one glow, so lighting or clearing one of them does so for all of
    // them. A field registered again points to the newer glow.
    for (int field : fields)
        m_glows.insert(field, made);
    return made;
}

void OrderMatrixEditorForm::setGlow(int field, bool on)
{
    OrderMatrixPOShipmentGlow::set(m_glows.value(field), on);
}

bool OrderMatrixEditorForm::isGlowing(int field) const
{
    // A field without a glow counts as not glowing.
    const WidgetGlow *made = m_glows.value(field);
    return made && made->params().animate;
}

void OrderMatrixEditorForm::flag(int field, const QString &message)
{
    setGlow(field, true);
    OrderMatrixEditorFormParts::showError(message);
}

std::optional<QString> OrderMatrixEditorForm::amName(const QString &id)
{
    // The whole list is searched, so with a repeated id the last name wins; an unknown id gives no
    // name.
    std::optional<QString> found;
    for (const auto &[amId, name] : SettingsController::instance().vtxAndChangeAms())
        if (amId == id)
            found = name;
    return found;
}

// Changes only the id and leaves the shown text alone, unlike `setAm`, which also rewrites the
// text.
void OrderMatrixEditorForm::keepAm(const std::optional<QString> &id)
{
    m_selectedAmId = id;
}

void OrderMatrixEditorForm::setAm(const std::optional<QString> &id)
{
    m_selectedAmId = id;
    // An id that is not in the list is still kept as the selection, but its text is shown empty.
    // No id clears both.
    const QString name = id ? amName(*id).value_or(QString()) : QString();
    m_amText->setText(name);
    m_amText->setCursorPosition(static_cast<int>(name.size()));
}

void OrderMatrixEditorForm::setDate(std::optional<QDate> date)
{
    m_date = date;
    refreshDate();
}

void OrderMatrixEditorForm::refreshDate()
{
    // Before the title bar exists there is nothing to redraw; the date is already stored and
    // `titleBar` shows it later.
    if (!m_dateButton)
        return;
    const QString shown = m_date ? AppDateFormat::format(*m_date, QStringLiteral("MMM dd, yyyy")) : QString();
    m_dateButton->setToolTip(
        PlainLabel::toolTip(m_date ? m_dateCaptionText + QStringLiteral(": ") + shown : m_dateHint));
    // Caption and text are hidden together without a date; the button's tooltip then gives the
    // hint instead of the caption and date.
    m_dateCaption->setVisible(m_date.has_value());
    m_dateText->setVisible(m_date.has_value());
    m_dateText->setText(shown);
}

void OrderMatrixEditorForm::openDatePicker()
{
    // The glow goes out even when a picker is already open; the check after it keeps a second one
    // from opening.
    setGlow(m_dateField, false);
    if (m_picker)
        return;
    const auto [first, last] = dateRange();
    // The picker lives outside the form, so its callback must not rely on the form still being
    // there.
    QPointer<OrderMatrixEditorForm> self(this);
    m_picker = OrderMatrixDatePickerWidget::open({m_date, m_dateButton, first, last, [self](std::optional<QDate> date) {
                                                      if (!self)
                                                          return;
                                                      // The callback comes from the picker itself, so it
                                                      // is deleted only after control has returned to the
                                                      // event loop. Clearing the pointer at once lets the
                                                      // date button open a new one straight away.
                                                      if (self->m_picker)
                                                          self->m_picker->deleteLater();
                                                      self->m_picker = nullptr;
                                                      // An empty result is stored too and clears the
                                                      // form's date.
                                                      self->setDate(date);
                                                  }});
}

// Builds one table row, with the label's cell first or, for right-to-left text, last and both
// aligned right. The label is escaped here but the value is inserted as given, so it may carry
// markup and plain text must be escaped by the caller. Both go in through one `arg` call, so a
// "%2" inside the label is not taken for a placeholder.
QString OrderMatrixEditorForm::confirmRow(const QString &label, const QString &value, bool rtl)
{
    if (rtl)
        return QStringLiteral(
                   "<tr><td width=\"63%\" align=\"right\">%2</td><td width=\"37%\" align=\"right\">%1</td></tr>")
            .arg(label.toHtmlEscaped(), value);
    return QStringLiteral("<tr><td width=\"37%\">%1</td><td width=\"63%\">%2</td></tr>")
        .arg(label.toHtmlEscaped(), value);
}

QCoro::Task<void> OrderMatrixEditorForm::confirm(std::shared_ptr<OrderMatrixEditorFormParts::BusyGuard> busy,
                                                 const QString &rows, const QString &tableStyle,
                                                 const QString &confirmTitle, std::function<SaveStep()> step,
                                                 QString library)
{
    QPointer<OrderMatrixEditorForm> self(this);
    // The sentence is escaped, while `rows` and `tableStyle` go in as markup; `tableStyle` lands
    // inside the table tag, so it must start with a space when it is not empty.
    const QString message =
        (Tr::constantPleaseMakeSureThatEveryInformationYouHaveProvidedIsCorrect() + QLatin1Char('.')).toHtmlEscaped()
        + QStringLiteral("<br><br><table cellspacing=\"6\"") + tableStyle + QLatin1Char('>') + rows
        + QStringLiteral("</table>");
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = confirmTitle;
    options.cancelButtonTitle = Tr::buttonCancel();
    // The step is built only on confirming, so its values are read then and not when the dialog
    // opens. The callback shares ownership of the guard, which keeps it alive as long as the
    // dialog may still call.
    auto onConfirm = [self, busy, step = std::move(step), library] {
        if (!self)
            return;
        // From here `runSave` sets and clears the loading flag itself, so the guard has to let go
        // before it starts.
        busy->release();
        launchDetached(self->runSave(step()), library, QStringLiteral("save"));
    };
    co_await showConfirmationDialog(this, Tr::constantAreYouSure() + QLatin1Char('?'), message,
                                    ConfirmationDialogTypeEnum::success, onConfirm, options);
}

// Raises the loading flag, awaits validation and save in one call, then takes the failure or the
// success path. The step is taken by value, so it lives in the coroutine for as long as the save
// runs.
QCoro::Task<void> OrderMatrixEditorForm::runSave(SaveStep step)
{
    QPointer<OrderMatrixEditorForm> self(this);
    *m_isLoading = true;
    QProperty<bool> *isLoading = m_isLoading;
    const OrderMatrixEditorSaveOutcome outcome =
        co_await OrderMatrixEditorSave::validateThenSave(step.number, step.save);
    // The form may have been deleted during the save; then none of its members are touched, and
    // neither signal nor callback follows.
    if (!self)
        co_return;
    // After a failure the flag is cleared and `onDone` is not called, so the form stays open for
    // another try. The number's field glows only when the number was taken.
    if (!outcome.saved) {
        *isLoading = false;
        if (outcome.numberTaken)
            setGlow(step.numberField, true);
        OrderMatrixEditorSave::showFailure(outcome, step.numberTaken, step.what);
        Q_EMIT saveFinished(false);
        co_return;
    }
    // Runs while the loading flag is still set, before the notification and before `onDone`.
    if (step.onSaved)
        step.onSaved();
    showNotification(NotificationModel(NotificationType::success, {.body = step.savedText}));
    *isLoading = false;
    // The lists are dropped before `onDone`, so a caller that asks for them in its callback does
    // not get those from before the save.
    OrderMatrixController::instance().dropOrderLists();
    OrdersAnalysisController::instance().storeCustomerOrdersAnalysis(step.subject);
    Q_EMIT saveFinished(true);
    // The dialog closes itself on the answer.
    const std::function<void(bool)> onDone = m_onDone;
    // The local copy is called because the callback may delete the form and `m_onDone` with it;
    // for the same reason it comes last and nothing of the form is used after it.
    if (onDone)
        onDone(true);
}
