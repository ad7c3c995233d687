/*
 * Builds the matrix filter panel and turns its clicks into new filter records. The panel keeps its
 * own copy of the record: a change makes a modified copy, publish stores it here and in the
 * matrix, notifies, and rebuild then recreates the pills from it. The date section and its picker
 * are built once and only shown or hidden, while the grouping and account manager rows are thrown
 * away on each rebuild. For that reason clicks inside those rows are deferred to the event loop.
 */
#include "quote_order_filters_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "functions/filters/quote_order_matrix_date_shortcuts.h"
#include "functions/filters/quote_order_matrix_filters_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/shared/headed_column.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_pill.h"
#include "widgets/shared/quote_order_filters/quote_order_matrix_date_picker_widget.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Per matrix, whether its date section was last left expanded; for the whole run.
QHash<QString, bool> &matrixDateSectionMemory()
{
    static QHash<QString, bool> memory;
    return memory;
}

void clearMatrixLayout(QLayout *layout)
{
    // takeAt hands over the item but not its widget, so the widget is deleted separately, and only
    // once the event loop gets to it. For a nested layout the item is the layout itself, so it is
    // emptied first and deleted once below.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        if (QLayout *inner = item->layout())
            clearMatrixLayout(inner);
        delete item;
    }
}

} // namespace

QuoteOrderFiltersWidget::QuoteOrderFiltersWidget(QuoteOrderMatrixFiltersHolder &matrix, QString matrixKey,
                                                 QBindable<int> tabIndex, std::function<void()> onHide,
                                                 std::function<void()> onReset, std::function<QDate()> today,
                                                 QWidget *parent)
    : QWidget(parent), m_matrix(matrix), m_matrixKey(std::move(matrixKey)), m_tabIndex(tabIndex),
      m_onHide(std::move(onHide)), m_onReset(std::move(onReset)), m_filters(matrix.filters())
{
    // Without a given day source the system date is used; it is asked anew on each call, so a
    // panel left open past midnight follows the day.
    if (!today)
        today = [] { return QDate::currentDate(); };
    m_today = today;
    setObjectName(QStringLiteral("QuoteOrderFiltersWidget"));
    const AppColors &colors = styles().colors();
    const auto [column, header, headerRow] =
        HeadedColumn::on(this, {AppSpacing::sectionGap, 0, AppSpacing::controlPadding, 0}, 70);
    headerRow->addWidget(ProductsFiltersLook::label(Tr::constantFilters(), 28, colors.textColor, header, 500, 0.95));
    headerRow->addStretch(1);
    m_reset = ProductsFiltersLook::link(Tr::constantReset(), colors.accentColor, AppTypeScale::control, header);
    m_reset->setObjectName(QStringLiteral("matrixFiltersReset"));
    m_reset->setOnPressed([this] { reset(); });
    headerRow->addWidget(m_reset);
    auto *close = new VDTertiaryTextButton(QString(), header);
    close->setObjectName(QStringLiteral("matrixFiltersClose"));
    close->setIconGlyph(styles().icons().close.glyph());
    close->setIconSize(30);
    close->setFixedSize(40, 40);
    close->setColor(colors.textColor);
    close->setColorProperty([c = QColor(colors.textColor)](const VDButtonState &) { return c; });
    close->setTooltipText(Tr::buttonTooltipCloseWithEsc());
    QPointer<QuoteOrderFiltersWidget> self(this);
    close->setOnPressed([self] {
        // Hiding waits until the press handler has returned, since the owner's callback may
        // destroy the panel and this button with it. The guard covers a panel that is gone by
        // then.
        QTimer::singleShot(0, self, [self] {
            if (self && self->m_onHide)
                self->m_onHide();
        });
    });
    headerRow->addWidget(close);

    auto *body = new QWidget(this);
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(12, 12, 12, 12);
    m_content->setSpacing(26);
    m_groupingRow = new QWidget(body);
    m_groupingRow->setObjectName(QStringLiteral("matrixGroupingRow"));
    new QVBoxLayout(m_groupingRow);
    m_content->addWidget(m_groupingRow);
    m_dateSection = new QWidget(body);
    m_dateSection->setObjectName(QStringLiteral("matrixDateSection"));
    auto *dateBox = new QVBoxLayout(m_dateSection);
    dateBox->setContentsMargins(0, 0, 0, 0);
    // The picker exists only when the record brings a date controller. Otherwise m_datePicker
    // stays null, which each later use checks.
    if (m_filters.datePickerController) {
        m_datePicker = new QuoteOrderMatrixDatePickerWidget(
            m_filters.datePickerController.get(), m_filters.selectionMode,
            [self](QuoteOrderMatrixSelectionMode mode, const QuoteOrderMatrixDateSelection::Values &) {
                if (self)
                    self->onDatePicked(mode);
            },
            today, m_dateSection);
        dateBox->addWidget(m_datePicker);
    }
    m_content->addWidget(m_dateSection);
    m_amSection = new QWidget(body);
    m_amSection->setObjectName(QStringLiteral("matrixAmSection"));
    new QVBoxLayout(m_amSection);
    m_content->addWidget(m_amSection);
    m_content->addStretch(1);
    column->addWidget(body, 1);

    const bool firstTab = m_tabIndex.value() == 0;
    // At the start the first tab shows the dates only if this matrix was last left expanded, and
    // folded is the default for a key not yet remembered. Another tab shows them at once. Without
    // a picker the section stays hidden.
    m_dateSection->setVisible(m_datePicker && (!firstTab || matrixDateSectionMemory().value(m_matrixKey, false)));
    // The subscription lives as long as the member holding it, so it ends with the panel.
    m_tabNotifier = m_tabIndex.addNotifier([self] {
        if (self)
            self->rebuild();
    });
    rebuild();
}

QuoteOrderFiltersPill *QuoteOrderFiltersWidget::groupingPill(QuoteOrderViewPickerEnum value) const
{
    // The pointer returned is good only until the next rebuild, which deletes the pills. Off the
    // first tab the list is empty and the result is null.
    for (const auto &[v, pill] : m_groupingPills)
        if (v == value)
            return pill;
    return nullptr;
}

QuoteOrderFiltersPill *QuoteOrderFiltersWidget::amPill(const QString &id) const
{
    // As with the grouping pills, a result must not be kept across a rebuild; an id without a pill
    // gives null.
    for (const auto &[v, pill] : m_amPills)
        if (v == id)
            return pill;
    return nullptr;
}

QWidget *QuoteOrderFiltersWidget::resetButton() const
{
    return m_reset;
}

QWidget *QuoteOrderFiltersWidget::customDateButton() const
{
    return m_customDate;
}

void QuoteOrderFiltersWidget::rebuild()
{
    const AppColors &colors = styles().colors();
    const bool firstTab = m_tabIndex.value() == 0;
    // The lookup lists and the date button pointer are emptied before the widgets go, so that none
    // of them points at a deleted pill.
    m_groupingPills.clear();
    m_amPills.clear();
    m_customDate = nullptr;
    clearMatrixLayout(m_groupingRow->layout());
    clearMatrixLayout(m_amSection->layout());
    m_groupingRow->setVisible(firstTab);
    if (firstTab) {
        auto *box = static_cast<QVBoxLayout *>(m_groupingRow->layout());
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(12);
        box->addWidget(ProductsFiltersLook::label(Tr::buttonView(), 16, colors.mutedTextColor, m_groupingRow));
        auto *wrap = new QWidget(m_groupingRow);
        auto *flow = new CenteredFlowLayout(12, 12, wrap);
        for (QuoteOrderViewPickerEnum value : QuoteOrderViewPicker::values()) {
            auto *pill = new QuoteOrderFiltersPill(
                QuoteOrderMatrixFiltersTexts::sortingOption(QuoteOrderViewPicker::name(value)),
                value == m_filters.viewPicker, wrap);
            // Choosing leads to a rebuild that discards this very pill, so it runs after the click
            // has been handled. With the panel as context, a pending call is dropped if the panel
            // is destroyed first.
            connect(pill, &QPushButton::clicked, this,
                    [this, value] { QTimer::singleShot(0, this, [this, value] { chooseGrouping(value); }); });
            m_groupingPills.append({value, pill});
            flow->addWidget(pill);
        }
        // With a date filter in force the button changes to the error colour and its tooltip sums
        // up the dates; without one the tooltip is empty.
        const bool dated = m_filters.isFilteringDates();
        m_customDate = new VDPrimaryTextButton(Tr::constantCustomDate(), wrap);
        m_customDate->setObjectName(QStringLiteral("matrixCustomDate"));
        VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
        style.background = dated ? colors.errorColor : colors.accentColor;
        style.foreground = colors.backgroundColor;
        m_customDate->setStyle(style);
        m_customDate->setIconGlyph(styles().icons().reminder.glyph());
        m_customDate->setIconSize(20);
        m_customDate->setFontSize(AppTypeScale::bodyLarge);
        m_customDate->setTooltipText(dated ? QuoteOrderMatrixFiltersTexts::dateSummary(m_filters) : QString());
        m_customDate->setOnPressed([this] { setDateSectionExpanded(true); });
        flow->addWidget(m_customDate);
        box->addWidget(wrap);
    }
    const IdNameList &ams = SettingsController::instance().vtxAndChangeAms();
    // With no account managers in the settings the whole section is hidden, caption included.
    m_amSection->setVisible(firstTab && !ams.isEmpty());
    if (firstTab && !ams.isEmpty()) {
        auto *box = static_cast<QVBoxLayout *>(m_amSection->layout());
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(12);
        auto *captionRow = new QHBoxLayout;
        captionRow->addWidget(ProductsFiltersLook::label(QStringLiteral("AM"), 15, colors.mutedTextColor, m_amSection));
        // The clear link is there only while something is selected; the rebuild after each change
        // adds or removes it.
        if (!m_filters.selectedAms.isEmpty()) {
            auto *clear = ProductsFiltersLook::link(Tr::buttonClear(), colors.errorColor, 14, m_amSection);
            clear->setObjectName(QStringLiteral("matrixAmClear"));
            clear->setUnderlineOnHover(true);
            clear->setOnPressed([this] { QTimer::singleShot(0, this, [this] { clearAms(); }); });
            captionRow->addWidget(clear);
        }
        captionRow->addStretch(1);
        box->addLayout(captionRow);
        auto *wrap = new QWidget(m_amSection);
        auto *flow = new CenteredFlowLayout(12, 12, wrap);
        for (const auto &[id, name] : ams) {
            auto *pill = new QuoteOrderFiltersPill(name, m_filters.selectedAms.contains(id), wrap);
            // The id refers into the settings list, so the click handler keeps a copy of its own.
            const QString key = id;
            connect(pill, &QPushButton::clicked, this,
                    [this, key] { QTimer::singleShot(0, this, [this, key] { toggleAm(key); }); });
            m_amPills.append({id, pill});
            flow->addWidget(pill);
        }
        box->addWidget(wrap);
    }
}

void QuoteOrderFiltersWidget::publish(QuoteOrderMatrixFiltersParamsEntity record)
{
    // The panel's copy is replaced first because both the matrix and rebuild are fed from it.
    // Taking the record by value lets a caller pass m_filters itself.
    m_filters = std::move(record);
    m_matrix.setFilters(m_filters);
    m_matrix.publish();
    rebuild();
}

void QuoteOrderFiltersWidget::chooseGrouping(QuoteOrderViewPickerEnum value)
{
    // Clicking the grouping already in force does nothing, so it keeps the chosen dates.
    if (value == m_filters.viewPicker)
        return;
    // The dates are cleared before publishing, so listeners do not meet the new grouping with the
    // old dates.
    if (m_filters.datePickerController)
        m_filters.datePickerController->clear();
    publish(m_filters.copyWith(value));
    setDateSectionExpanded(false);
}

void QuoteOrderFiltersWidget::toggleAm(const QString &id)
{
    // The change is made on a copy of the list. With A and B selected, toggling B leaves A, and
    // toggling B again appends it to give A, B.
    QStringList ams = m_filters.selectedAms;
    if (ams.contains(id))
        ams.removeAll(id);
    else
        ams.append(id);
    publish(m_filters.copyWith(std::nullopt, std::nullopt, ams));
}

void QuoteOrderFiltersWidget::clearAms()
{
    // An empty list is passed, not nullopt, which stands in these calls for a field that is not
    // being set.
    publish(m_filters.copyWith(std::nullopt, std::nullopt, QStringList()));
}

void QuoteOrderFiltersWidget::setDateSectionExpanded(bool expanded)
{
    m_dateSection->setVisible(expanded && m_datePicker);
    // The wish is remembered under the matrix key even when there is no picker to show.
    matrixDateSectionMemory().insert(m_matrixKey, expanded);
}

void QuoteOrderFiltersWidget::onDatePicked(QuoteOrderMatrixSelectionMode mode)
{
    if (!m_filters.datePickerController || !m_datePicker)
        return;
    // handOver passes the picker's working dates to the record's controller and says whether that
    // changed anything. Only a change is published; a mere switch of mode stays in the panel's
    // copy and redraws the rows.
    const bool changed = QuoteOrderMatrixDateShortcuts::handOver(mode, m_datePicker->working(),
                                                                 *m_filters.datePickerController, m_today());
    // The mode is stored ahead of both branches, since publish sends this whole record and rebuild
    // reads it.
    m_filters = m_filters.copyWith(std::nullopt, mode);
    if (changed)
        publish(m_filters);
    else
        rebuild();
}

void QuoteOrderFiltersWidget::reset()
{
    if (m_onReset)
        m_onReset();
    // This has to be read before resetFilters, which replaces the state it asks about.
    const bool narrowed = m_matrix.filters().isFiltering();
    // Not narrowed, the matrix's reset has the pages rebuild on its own.
    m_matrix.resetFilters();
    // With filters in force the matrix publishes the reset; otherwise only its date-dependent
    // lists are dropped.
    if (narrowed)
        m_matrix.publish();
    else
        m_matrix.dropDateDependentLists();
    // The matrix's fresh record is taken over before rebuild, or the pills would still show the
    // old selection.
    m_filters = m_matrix.filters();
    // The picker holds working dates of its own, which the matrix's reset does not reach.
    if (m_datePicker)
        m_datePicker->clearWorking();
    FiltersController::instance(m_matrixKey).clearFilters();
    rebuild();
}
