#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "widgets/base/textfields/line_edit_start_keeper.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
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

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCompanyPlaceholderRows = 5;

QLabel *companyPlainLabel(const QString &text, int size, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}
} // namespace

FromCompanySelectorWidget::FromCompanySelectorWidget(VDTextController *controller, std::function<void()> setHostState,
                                                     bool isHorizontalLayout, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_setHostState(std::move(setHostState)),
      m_quote(&QuoteToolController::instance())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new textfields::VDTextField(1, this);
    m_field->setController(controller);
    m_field->setHintText(Tr::constantSelectCompany());
    m_field->setMaximumWidth(QuoteToolCustomerStyle::defaults().companyFieldMaxWidth);
    m_field->lineEdit()->setObjectName(QStringLiteral("fromCompanySelector"));
    m_field->setSuffix(QuoteToolSuggestionList::paddedAffix(
        companyPlainLabel(styles().shortcuts().generateShortcut(QStringLiteral("j"), false, true), 13,
                          styles().colors().mutedTextColor, nullptr)));
    column->addWidget(m_field);
    updateCompany(std::nullopt);

    QuoteToolSuggestionList::Options options;
    options.minWidth = QuoteToolCustomerStyle::defaults().companyListMinWidth;
    options.maxHeight = QuoteToolCustomerStyle::defaults().companyListMaxHeight;
    m_list = new QuoteToolSuggestionList(m_field, options, this);
    m_list->setAlignEnd(isHorizontalLayout);
    m_list->setRowsBuilder([this] { return buildRows(); });
    m_list->setOnOpened([this] {
        m_textAtOpening = m_field->text();
        m_textChanged = false;
        launchDetached(awaitBranches(), QStringLiteral("from_company_selector"), QStringLiteral("branches"));
    });
    m_list->setOnChoose([this](int index, bool byKey) {
        if (index < 0 || index >= m_rows.size() || !m_quote)
            return;
        const FromCompanyBranchRemoteModel branch = m_rows.at(index);
        const std::optional<FromCompanyBranchRemoteModel> current = m_quote->fromCompany();
        if (!byKey && current && current->branchCompanyId == branch.branchCompanyId) {
            if (m_controller)
                m_controller->setText(branch.companyName);
            return;
        }
        onSuggestedCompanySelected(branch, m_setHostState);
    });
    m_list->setOnClosed([this](bool chosen) {
        m_textChanged = false;
        if (chosen || !m_controller || m_controller->text() == m_textAtOpening)
            return;
        QPointer<FromCompanySelectorWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_quote && self->m_quote->fromCompany() && self->m_controller && self->m_shown)
                self->m_controller->setText(self->m_shown->companyName);
        });
    });
    connect(controller, &VDTextController::textChanged, this, [this](const QString &text) {
        if (!m_list->isOpen())
            return;
        if (text.trimmed() != m_textAtOpening.trimmed())
            m_textChanged = true;
        m_list->rebuild();
    });
    m_field->lineEdit()->installEventFilter(this);
    LineEditStartKeeper::attach(m_field->lineEdit());

    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    if (!manager.fromCompanyFuture())
        (void)manager.fromCompanies();
    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<std::optional<FromCompanyBranchRemoteModel>>(
        this, [quote] { return quote ? quote->fromCompany() : std::nullopt; },
        [this](const std::optional<FromCompanyBranchRemoteModel> &branch) {
            if (branch)
                updateCompany(branch);
        });
    Reactive::watch<std::optional<QTFocusNodesEnum>>(
        this, [quote] { return quote ? quote->focusTarget() : std::nullopt; },
        [this](const std::optional<QTFocusNodesEnum> &target) {
            if (target == QTFocusNodesEnum::fromCompanyFocusNode && isVisible())
                m_field->focusInput();
        },
        false);
}

FromCompanySelectorWidget::~FromCompanySelectorWidget() = default;

void FromCompanySelectorWidget::setHorizontalLayout(bool horizontal)
{
    m_list->setAlignEnd(horizontal);
}

void FromCompanySelectorWidget::onSuggestedCompanySelected(const FromCompanyBranchRemoteModel &branch,
                                                           const std::function<void()> &setHostState)
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setFromCompany(branch);
    if (branch.branch)
        quote.updateExworksWithFromCompany(*branch.branch);
    if (setHostState)
        setHostState();
}

bool FromCompanySelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_field->lineEdit()
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        if (!pasted.isEmpty() && m_controller)
            m_controller->setText(pasted);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> FromCompanySelectorWidget::awaitBranches()
{
    QPointer<FromCompanySelectorWidget> self(this);
    const std::optional<QuoteToolManagerController::FromCompanyFuture> future =
        QuoteToolManagerController::instance().fromCompanyFuture();
    if (!future || future->isFinished())
        co_return;
    try {
        (void)co_await future->wait();
    } catch (...) {
        // Shown in the list; reported by the load.
    }
    if (self && self->m_list->isOpen())
        self->m_list->rebuild();
}

QString FromCompanySelectorWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error,
                                  Tr::constantErrorFetchingCompaniesDataPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> FromCompanySelectorWidget::buildRows()
{
    QList<QWidget *> rows;
    m_rows.clear();
    const std::optional<QuoteToolManagerController::FromCompanyFuture> future =
        QuoteToolManagerController::instance().fromCompanyFuture();
    if (!future || !future->isFinished()) {
        for (int i = 0; i < kCompanyPlaceholderRows; ++i) {
            auto *bar = new VDShimmerBox(6);
            bar->setFixedHeight(AppSpacing::barHeight);
            rows.append(bar);
        }
        return rows;
    }
    if (future->hasFailed()) {
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        NoResultFoundWidget::Options options;
        options.imageSize = QuoteToolCustomerStyle::defaults().selectorFailureImage;
        options.textSize = AppTypeScale::control;
        options.message = failureText(finishedFailure(*future));
        column->addWidget(new NoResultFoundWidget(options, panel));
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), panel);
        retry->setObjectName(QStringLiteral("fromCompanyRetry"));
        column->addWidget(retry, 0, Qt::AlignHCenter);
        QPointer<FromCompanySelectorWidget> self(this);
        retry->setOnPressed([self] {
            if (!self)
                return;
            QuoteToolManagerController::instance().clearFromCompanyFuture();
            (void)QuoteToolManagerController::instance().fromCompanies();
            if (self->m_quote)
                self->m_quote->handleFromCompanyFocusNodeShortcut();
            self->m_list->rebuild();
            launchDetached(self->awaitBranches(), QStringLiteral("from_company_selector"), QStringLiteral("retry"));
        });
        rows.append(panel);
        return rows;
    }
    const QString query = m_field->text().trimmed();
    const std::optional<QuoteToolFromCompaniesResult> result = future->valueIfReady();
    const std::optional<QString> filter = m_textChanged ? std::optional<QString>(query) : std::nullopt;
    const AppColors &colors = styles().colors();
    for (const FromCompanyBranchRemoteModel &branch :
         result ? result->branchesList : QList<FromCompanyBranchRemoteModel>()) {
        if (!StringAdvancedContains::containsQuery(branch.companyName, filter))
            continue;
        m_rows.append(branch);
        auto *row = new QuoteToolSuggestionRow;
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                                   AppSpacing::itemGap);
        column->setSpacing(AppSpacing::textGap);
        auto *title = PlainLabel::make(row);
        title->setTextFormat(Qt::RichText);
        title->setText(highlightedTextHtml(buildHighlightedText(branch.companyName, query)));
        title->setFont(VDKitPalette::font(AppTypeScale::body, 500));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
        column->addWidget(title);
        auto *line = new QHBoxLayout;
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = branch.iso.value_or(QString());
        flag.country = branch.country.value_or(QString());
        flag.width = QuoteToolCustomerStyle::defaults().companyRowFlagWidth;
        flag.height = QuoteToolCustomerStyle::defaults().companyRowFlagHeight;
        flag.radius = QuoteToolCustomerStyle::defaults().companyRowFlagRadius;
        line->addWidget(new VDCountryFlagViewerWidget(flag, row));
        line->addWidget(companyPlainLabel(branch.country.value_or(QString()), 12, colors.mutedTextColor, row), 1);
        column->addLayout(line);
        rows.append(row);
    }
    return rows;
}

void FromCompanySelectorWidget::updateCompany(const std::optional<FromCompanyBranchRemoteModel> &branch)
{
    if (branch) {
        m_shown = branch;
        if (m_controller && m_controller->text() != branch->companyName)
            m_controller->setText(branch->companyName);
    }
    if (m_shown) {
        VDCountryFlagViewerParams flag;
        flag.countryIso2 = m_shown->iso.value_or(QString());
        flag.country = m_shown->country.value_or(QString());
        flag.width = QuoteToolCustomerStyle::defaults().fieldFlagWidth;
        flag.height = QuoteToolCustomerStyle::defaults().fieldFlagHeight;
        flag.radius = QuoteToolCustomerStyle::defaults().fieldFlagRadius;
        auto *prefix = new VDCountryFlagViewerWidget(flag);
        prefix->setToolTip(PlainLabel::toolTip(m_shown->country.value_or(QString())));
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(prefix));
    } else {
        auto *person =
            companyPlainLabel(styles().icons().person.glyph(), 18, styles().colors().mutedTextColor, nullptr);
        person->setFont(VDKitPalette::iconFont(QuoteToolCustomerStyle::defaults().personGlyph));
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(person));
    }
    m_field->setToolTip(PlainLabel::toolTip(m_shown ? m_shown->companyName : QString()));
}
