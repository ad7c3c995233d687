#include "order_matrix_po_to_customer_selector_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "controllers/app_recent_history_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/partner_expired_icon_widget.h"
#include "functions/failure_reason.h"
#include "core/shared_result_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLabel *poCustomerLabel(const QString &html, int size, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setFont(VDKitPalette::font(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}
} // namespace

OrderMatrixPOToCustomerSelectorWidget::OrderMatrixPOToCustomerSelectorWidget(
    QProperty<std::optional<CustomerRemoteModel>> *customer, QWidget *parent)
    : QWidget(parent), m_customer(customer), m_controller(new VDTextController({}, this)),
      m_field(new textfields::VDTextField(1, this)), m_searchDelay(new QTimer(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field->setController(m_controller);
    m_field->setHintText(Tr::constantSelectCustomer());
    column->addWidget(m_field);
    OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);

    QuoteToolSuggestionList::Options options;
    options.minWidth = OrderMatrixEditorStyle::defaults().customerListMinWidth;
    options.maxHeight = OrderMatrixEditorStyle::defaults().selectorListMaxHeight;
    m_list = new QuoteToolSuggestionList(m_field, options, this);
    m_list->setAlignEnd(true);
    m_list->setRowsBuilder([this] { return buildRows(); });
    m_list->setOnOpened([this] {
        m_textAtOpening = m_field->text();
        m_typedSinceOpen = false;
        // Opening on a chosen name lists everything, not a search for the name.
        if (m_field->text().size() >= 3)
            OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
        else
            OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);
        m_list->rebuild();
        launchDetached(awaitLoad(), QStringLiteral("order_matrix_po_to_customer_selector"), QStringLiteral("open"));
    });
    m_list->setOnChoose([this](int index, bool) {
        if (index >= 0 && index < m_rows.size())
            *m_customer = m_rows.at(index);
        followCustomer();
    });
    m_list->setOnClosed([this](bool chosen) {
        m_searchDelay->stop();
        if (chosen || m_field->text() == m_textAtOpening || !m_customer->value())
            return;
        QPointer<OrderMatrixPOToCustomerSelectorWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->followCustomer();
        });
    });
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(searchDelayMs);
    connect(m_searchDelay, &QTimer::timeout, this, &OrderMatrixPOToCustomerSelectorWidget::startSearch);
    // Only changes of the text count: caret moves do not reach textChanged.
    connect(m_controller, &VDTextController::textChanged, this, [this](const QString &text) {
        if (!m_list->isOpen())
            return;
        if (text.trimmed() != m_textAtOpening.trimmed())
            m_typedSinceOpen = true;
        if (m_typedSinceOpen && text.size() >= 3)
            m_searchDelay->start();
        m_list->rebuild();
    });
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [customer] { return customer->value(); },
        [this](const std::optional<CustomerRemoteModel> &) { followCustomer(); });
}

OrderMatrixPOToCustomerSelectorWidget::~OrderMatrixPOToCustomerSelectorWidget()
{
    // The next opening starts from the full list.
    if (ControllerRegistry::isRegistered<OrderMatrixController>())
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
}

void OrderMatrixPOToCustomerSelectorWidget::startSearch()
{
    ++m_searchesSent;
    OrderMatrixPOEditorLoads::customersAndPartners(m_field->text(), false);
    m_list->rebuild();
    launchDetached(awaitLoad(), QStringLiteral("order_matrix_po_to_customer_selector"), QStringLiteral("search"));
}

void OrderMatrixPOToCustomerSelectorWidget::followCustomer()
{
    const std::optional<CustomerRemoteModel> customer = m_customer->value();
    const QString name = customer ? customer->companyName.value_or(QString()) : QString();
    if (m_controller->text() != name)
        m_controller->setText(name);
    m_field->setToolTip(PlainLabel::toolTip(name));
}

QCoro::Task<void> OrderMatrixPOToCustomerSelectorWidget::awaitLoad()
{
    QPointer<OrderMatrixPOToCustomerSelectorWidget> self(this);
    const std::optional<OrderMatrixController::CompaniesResult> load =
        OrderMatrixController::instance().customersAndPartners();
    if (!load || load->isFinished())
        co_return;
    try {
        (void)co_await load->wait();
    } catch (...) {
        // Shown in the list.
    }
    // Only the newest load is shown.
    if (self && self->m_list->isOpen() && OrderMatrixController::instance().customersAndPartners() == load)
        self->m_list->rebuild();
}

QString OrderMatrixPOToCustomerSelectorWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error,
                                  Tr::constantErrorFetchingCustomersDataPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> OrderMatrixPOToCustomerSelectorWidget::buildRows()
{
    QList<QWidget *> rows;
    m_rows.clear();
    const std::optional<OrderMatrixController::CompaniesResult> load =
        OrderMatrixController::instance().customersAndPartners();
    if (!load || !load->isFinished()) {
        for (int i = 0; i < 5; ++i) {
            auto *bar = new VDShimmerBox(6);
            bar->setFixedHeight(AppSpacing::barHeight);
            rows.append(bar);
        }
        return rows;
    }
    if (load->hasFailed()) {
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        NoResultFoundWidget::Options options;
        options.imageSize = OrderMatrixEditorStyle::defaults().selectorFailureImage;
        options.textSize = AppTypeScale::control;
        options.message = failureText(finishedFailure(*load));
        column->addWidget(new NoResultFoundWidget(options, panel));
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), panel);
        retry->setObjectName(QStringLiteral("poCustomerRetry"));
        column->addWidget(retry, 0, Qt::AlignHCenter);
        QPointer<OrderMatrixPOToCustomerSelectorWidget> self(this);
        retry->setOnPressed([self] {
            if (!self)
                return;
            OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
            self->m_field->focusInput();
            self->m_list->rebuild();
            launchDetached(self->awaitLoad(), QStringLiteral("order_matrix_po_to_customer_selector"),
                           QStringLiteral("retry"));
        });
        rows.append(panel);
        return rows;
    }
    const QString query = m_field->text().trimmed();
    const AppColors &colors = styles().colors();
    m_rows =
        CustomerSelectorWidget::orderedSuggestions(load->valueIfReady().value_or(QList<CustomerRemoteModel>()),
                                                   AppRecentHistoryController::instance().recentOrderedCustomers());
    for (const CustomerRemoteModel &customer : std::as_const(m_rows)) {
        auto *row = new QuoteToolSuggestionRow;
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                                   AppSpacing::itemGap);
        column->setSpacing(AppSpacing::textGap);
        auto *first = new QHBoxLayout;
        first->addWidget(poCustomerLabel(highlightedTextHtml(buildHighlightedText(
                                             customer.companyName.value_or(QStringLiteral("–")), query)),
                                         14, colors.textColor, row),
                         1);
        const QString am = customer.amName.value_or(QString()).trimmed();
        if (!am.isEmpty()) {
            QLabel *amLabel = poCustomerLabel(am.toHtmlEscaped(), 12, colors.accentColor, row);
            amLabel->setToolTip(PlainLabel::toolTip(QStringLiteral("AM")));
            first->addWidget(amLabel);
        }
        column->addLayout(first);
        auto *second = new QHBoxLayout;
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = customer.countryIso2.value_or(QString());
        flag.country = customer.country.value_or(QString());
        flag.width = OrderMatrixEditorStyle::defaults().selectorFlagWidth;
        flag.height = OrderMatrixEditorStyle::defaults().selectorFlagHeight;
        flag.radius = OrderMatrixEditorStyle::defaults().selectorFlagRadius;
        second->addWidget(new VDCountryFlagViewerWidget(flag, row));
        second->addWidget(
            poCustomerLabel(customer.country.value_or(QString()).toHtmlEscaped(), 12, colors.mutedTextColor, row));
        second->addWidget(poCustomerLabel(highlightedTextHtml(
                                              buildHighlightedText(customer.contactPerson.value_or(QString()), query)),
                                          12, colors.mutedTextColor, row),
                          1);
        column->addLayout(second);
        rows.append(row);
    }
    return rows;
}
