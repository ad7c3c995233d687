#include "order_matrix_po_from_company_selector_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/no_result_found_widget.h"
#include "functions/failure_reason.h"
#include "core/shared_result_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLabel *poPartnerLabel(const QString &html, int size, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setFont(VDKitPalette::font(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}
} // namespace

OrderMatrixPOFromCompanySelectorWidget::OrderMatrixPOFromCompanySelectorWidget(
    bool isEdit, QProperty<std::optional<ChangeGroupPartnerRemoteModel>> *company, QWidget *parent)
    : QWidget(parent), m_isEdit(isEdit), m_company(company), m_controller(new VDTextController({}, this)),
      m_field(new textfields::VDTextField(1, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field->setController(m_controller);
    m_field->setHintText(Tr::constantSelect() + QLatin1Char(' ') + Tr::constantPartner());
    column->addWidget(m_field);

    QuoteToolSuggestionList::Options options;
    options.minWidth = OrderMatrixEditorStyle::defaults().companyListMinWidth;
    options.maxHeight = OrderMatrixEditorStyle::defaults().selectorListMaxHeight;
    options.wrapKeys = true;
    m_list = new QuoteToolSuggestionList(m_field, options, this);
    m_list->setRowsBuilder([this] { return buildRows(); });
    m_list->setOnOpened([this] {
        m_textAtOpening = m_field->text();
        // An emptied slot (a failed load) loads again rather than showing an empty list.
        SettingsController::instance().startChangeGroupPartnersLoad(true);
        m_list->rebuild();
        launchDetached(awaitPartners(), QStringLiteral("order_matrix_po_from_company_selector"),
                       QStringLiteral("open"));
    });
    m_list->setOnChoose([this](int index, bool) {
        if (index >= 0 && index < m_rows.size())
            *m_company = m_rows.at(index);
        followCompany();
    });
    m_list->setOnClosed([this](bool chosen) {
        if (chosen || m_field->text() == m_textAtOpening)
            return;
        QPointer<OrderMatrixPOFromCompanySelectorWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->followCompany();
        });
    });
    connect(m_controller, &VDTextController::textChanged, this, [this] {
        if (m_list->isOpen())
            m_list->rebuild();
    });
    Reactive::watch<std::optional<ChangeGroupPartnerRemoteModel>>(
        this, [company] { return company->value(); },
        [this](const std::optional<ChangeGroupPartnerRemoteModel> &) { followCompany(); });
}

OrderMatrixPOFromCompanySelectorWidget::~OrderMatrixPOFromCompanySelectorWidget() = default;

void OrderMatrixPOFromCompanySelectorWidget::followCompany()
{
    const std::optional<ChangeGroupPartnerRemoteModel> partner = m_company->value();
    const QString name = partner ? partner->text : QString();
    if (m_controller->text() != name)
        m_controller->setText(name);
    m_field->setToolTip(PlainLabel::toolTip(name));
    m_field->setFieldEnabled(!(m_isEdit && partner));
}

QCoro::Task<void> OrderMatrixPOFromCompanySelectorWidget::awaitPartners()
{
    QPointer<OrderMatrixPOFromCompanySelectorWidget> self(this);
    const std::optional<SettingsController::ChangeGroupPartnersLoad> load =
        SettingsController::instance().changeGroupPartnersLoad();
    if (!load || load->isFinished())
        co_return;
    try {
        (void)co_await load->wait();
    } catch (...) {
        // Shown in the list.
    }
    if (self && self->m_list->isOpen())
        self->m_list->rebuild();
}

QString OrderMatrixPOFromCompanySelectorWidget::failureText(const std::exception_ptr &error)
{
    return Tr::constantErrorFetchingPartnersData() + QStringLiteral(". ")
           + FailureReason::textFor(error, Tr::constantPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> OrderMatrixPOFromCompanySelectorWidget::buildRows()
{
    QList<QWidget *> rows;
    m_rows.clear();
    const std::optional<SettingsController::ChangeGroupPartnersLoad> load =
        SettingsController::instance().changeGroupPartnersLoad();
    if (load && !load->isFinished()) {
        for (int i = 0; i < 5; ++i) {
            auto *bar = new VDShimmerBox(6);
            bar->setFixedHeight(AppSpacing::barHeight);
            rows.append(bar);
        }
        return rows;
    }
    if (!load || load->hasFailed()) {
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        NoResultFoundWidget::Options options;
        options.imageSize = OrderMatrixEditorStyle::defaults().selectorFailureImage;
        options.textSize = AppTypeScale::control;
        options.message = failureText(load ? finishedFailure(*load) : nullptr);
        column->addWidget(new NoResultFoundWidget(options, panel));
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), panel);
        retry->setObjectName(QStringLiteral("poPartnerRetry"));
        column->addWidget(retry, 0, Qt::AlignHCenter);
        QPointer<OrderMatrixPOFromCompanySelectorWidget> self(this);
        retry->setOnPressed([self] {
            if (!self)
                return;
            SettingsController::instance().startChangeGroupPartnersLoad(false);
            self->m_field->focusInput();
            self->m_list->rebuild();
            launchDetached(self->awaitPartners(), QStringLiteral("order_matrix_po_from_company_selector"),
                           QStringLiteral("retry"));
        });
        rows.append(panel);
        return rows;
    }
    const QString query = m_field->text().trimmed();
    const AppColors &colors = styles().colors();
    for (const ChangeGroupPartnerRemoteModel &partner :
         load->valueIfReady().value_or(QList<ChangeGroupPartnerRemoteModel>())) {
        m_rows.append(partner);
        auto *row = new QuoteToolSuggestionRow;
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                                   AppSpacing::itemGap);
        column->setSpacing(AppSpacing::textGap);
        auto *first = new QHBoxLayout;
        first->addWidget(
            poPartnerLabel(highlightedTextHtml(buildHighlightedText(partner.text, query)), 14, colors.textColor, row),
            1);
        first->addWidget(poPartnerLabel(partner.type.toHtmlEscaped(), 12, colors.mutedTextColor, row));
        column->addLayout(first);
        auto *second = new QHBoxLayout;
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = partner.value;
        flag.country = partner.country;
        flag.width = OrderMatrixEditorStyle::defaults().selectorFlagWidth;
        flag.height = OrderMatrixEditorStyle::defaults().selectorFlagHeight;
        flag.radius = OrderMatrixEditorStyle::defaults().selectorFlagRadius;
        second->addWidget(new VDCountryFlagViewerWidget(flag, row));
        second->addWidget(poPartnerLabel(highlightedTextHtml(buildHighlightedText(partner.country, query)), 12,
                                         colors.mutedTextColor, row),
                          1);
        column->addLayout(second);
        rows.append(row);
    }
    return rows;
}
